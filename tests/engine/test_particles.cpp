// Particle systems from property lists.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AssetFixture.h"
#include "engine/ActionArena.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/PropertyList.h"

using namespace engine;
using testsupport::stepFrames;

namespace {
// A short description of an emitter; the tests that need more fields, such as speed, add them. A
// duration of -1 runs without end and 0 never emits.
ValueMap emitter(float duration, int max, float rate, float life) {
    ValueMap d;
    d["duration"] = Value(static_cast<double>(duration));
    d["maxParticles"] = Value(max);
    d["emissionRate"] = Value(static_cast<double>(rate));
    d["particleLifespan"] = Value(static_cast<double>(life));
    return d;
}
}  // namespace

TEST_F(FixtureTest, ParticleFileFieldsAreRead) {
    ParticleSystem* p = ParticleSystem::create("particle/star.plist");
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    EXPECT_EQ(p->getTotalParticles(), 50);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 60);
    EXPECT_FLOAT_EQ(p->getLife(), 1);
    EXPECT_FLOAT_EQ(p->getAngle(), 90);
    EXPECT_FLOAT_EQ(p->getSpeed(), 100);
    EXPECT_EQ(p->getGravity(), Vec2(0, -50));
    EXPECT_FLOAT_EQ(p->getStartSize(), 20);
    EXPECT_FLOAT_EQ(p->getEndSize(), 4);
    EXPECT_EQ(p->getStartColor(), Color4F(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(p->getEndColor().a, 0);
    EXPECT_EQ(p->getTextureFile(), "particle/star.png");
    EXPECT_TRUE(p->isActive());
    // Without an emission rate: max particles over life.
    ValueMap d = emitter(-1, 30, 0, 2);
    // The helper writes a rate of 0; only erasing the key makes it missing. 30 particles over 2 s
    // of life give 15 a second.
    d.erase("emissionRate");
    EXPECT_FLOAT_EQ(ParticleSystem::createWithDictionary(d)->getEmissionRate(), 15);
}

TEST_F(FixtureTest, EmitsAtItsRateStopsAtItsDurationAndFinishes) {
    ParticleSystem* p = ParticleSystem::create("particle/star.plist");
    scene()->addChild(p);
    stepFrames(10);  // added outside a frame: it updates from the first step on
    EXPECT_EQ(p->getParticleCount(), 10);  // 60 a second, one a frame
    // Particles fly up at 100 px/s and fall at 50 px/s².
    const auto& first = p->getParticles();
    float highest = 0;
    for (auto& q : first) highest = std::max(highest, q.pos.y);
    // The oldest particle is about 10 frames old, 1/6 s: 16.67 up less 0.69 of fall is 15.97. The
    // slack of 2 covers an age one frame off, about 1.67 units.
    EXPECT_NEAR(highest, 100 * 10 / 60.0f - 0.5f * 50 * (10 / 60.0f) * (10 / 60.0f), 2.0f);
    stepFrames(20);  // 0.5 s: emission stops
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 30);
    // The last particle comes around frame 30 and lives 60 more; the extra frame leaves room for
    // rounding.
    stepFrames(61);  // every particle lived its second
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(p->getParent(), scene());  // stays without auto-remove
}

TEST_F(FixtureTest, DurationZeroEmitsNothingAndMinusOneRunsOn) {
    ParticleSystem* none = ParticleSystem::createWithDictionary(emitter(0, 100, 60, 1));
    ParticleSystem* ever = ParticleSystem::createWithDictionary(emitter(-1, 5, 60, 10));
    scene()->addChild(none);
    scene()->addChild(ever);
    stepFrames(200);
    EXPECT_EQ(none->getParticleCount(), 0);
    EXPECT_TRUE(none->isFinished());
    EXPECT_TRUE(ever->isActive());
    // With 10 s of life none dies within the 200 frames (3.3 s), so once five are there no place
    // comes free and the count stands still.
    EXPECT_EQ(ever->getParticleCount(), 5);  // capped at max particles
    ever->setDuration(0);
    stepFrames(1);
    EXPECT_FALSE(ever->isActive());
}

TEST_F(FixtureTest, AutoRemoveTakesAFinishedSystemOffItsParent) {
    ParticleSystem* p = ParticleSystem::createWithDictionary(emitter(0.1f, 10, 60, 0.2f));
    p->setAutoRemoveOnFinish(true);
    p->setPosition(100, 200);
    p->setScale(1.5f);
    Node* holder = Node::create();
    holder->addChild(p);
    scene()->addChild(holder);
    // 0.1 s of emission plus 0.2 s of life is over after about 18 frames. The removal frees p, so
    // from here only holder may be asked.
    stepFrames(40);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(FixtureTest, RandomDrawsComeFromRand) {
    ValueMap d = emitter(-1, 1, 60, 1);
    d["angleVariance"] = Value(180.0);
    d["speed"] = Value(10.0);
    auto run = [&] {
        // Same seed before each run: the variance of 180 makes the direction depend on the random
        // draw, so equal results show that it comes from rand.
        std::srand(42);
        ParticleSystem* p = ParticleSystem::createWithDictionary(d);
        scene()->addChild(p);
        stepFrames(3);
        // Copied out, since the removal below frees the system and its particles.
        Vec2 dir = p->getParticles().at(0).dir;
        p->removeFromParent();
        return dir;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(FixtureTest, MissingOrMalformedParticleFileGivesAnEmptyFinishedSystem) {
    // One file that is not there and one that is no property list; both still give a system, so
    // the result can be added without a null check.
    for (const char* name : {"particle/none.plist", "images.json"}) {
        // Makes sure the line found below was logged for this name.
        clearLogLines();
        ParticleSystem* p = ParticleSystem::create(name);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isFinished()) << name;
        EXPECT_TRUE(logContains(std::string("particle file ") + name)) << name;
        scene()->addChild(p);
        stepFrames(5);
        EXPECT_EQ(p->getParticleCount(), 0);
    }
}

// A system made where a finished one was (its node memory and particle room kept for reuse)
// starts empty and emits exactly as a system made afresh: the same particles from the same
// random draws.
TEST_F(FixtureTest, ASystemInAFreedOnesPlaceStartsEmptyAndEmitsAsANewOne) {
    ValueMap d = emitter(0.5f, 200, 120, 0.4f);
    d["angleVariance"] = Value(180.0);
    d["speed"] = Value(40.0);
    d["startParticleSize"] = Value(8.0);
    d["startParticleSizeVariance"] = Value(4.0);
    auto run = [&](const void** at) {
        std::srand(7);
        ParticleSystem* p = ParticleSystem::createWithDictionary(d);
        *at = p;
        EXPECT_EQ(p->getParticleCount(), 0);
        EXPECT_EQ(p->getElapsed(), 0);
        EXPECT_TRUE(p->isActive());
        scene()->addChild(p);
        // 20 frames at 2 particles each make about 40, and with 0.4 s (24 frames) of life none has
        // died yet.
        stepFrames(20);
        std::vector<ParticleSystem::Particle> seen = p->getParticles();
        p->removeFromParent();  // freed
        return seen;
    };
    const void* first = nullptr;
    const void* second = nullptr;
    // The two initialisers run in order, so the first system is made and freed before the second
    // one is created.
    std::vector<ParticleSystem::Particle> a = run(&first), b = run(&second);
    // Only then is the same address expected; the particle comparison below has to hold either
    // way.
    if (kKeepFreedMemory) {
        EXPECT_EQ(first, second);  // the freed one's memory was taken
    }
    // Two empty lists would match and prove nothing, and the size check keeps b[i] in range.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].pos, b[i].pos) << i;
        EXPECT_EQ(a[i].dir, b[i].dir) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
        EXPECT_EQ(a[i].timeToLive, b[i].timeToLive) << i;
    }
}
