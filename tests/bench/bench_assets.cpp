// Layout loading, timeline playback and particle simulation.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageRegistry.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Particle.h"
#include "engine/PropertyList.h"
#include "engine/Ref.h"

using namespace engine;

namespace {
void useFixtures() {
    Director::reset();
    setLogToStderr(false);
    FileUtils::getInstance()->resetToDefaults();
    FileUtils::getInstance()->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/tests/engine/fixtures");
    ImageRegistry::getInstance()->clear();
    ImageRegistry::getInstance()->loadFile("images.json");
}

// The every-kind fixture (13 nodes, a timeline) read from disk, parsed and built.
void BM_LoadLayout(benchmark::State& state) {
    useFixtures();
    for (auto _ : state) {
        layout::Result r = layout::loadFile("y_slime_csb/every_kind.csb");
        benchmark::DoNotOptimize(r.node);
        ReleasePool::instance().drain();
    }
}
BENCHMARK(BM_LoadLayout);

// One frame of a looping timeline over the fixture's tracks.
void BM_TimelineFrame(benchmark::State& state) {
    useFixtures();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    layout::Result r = layout::loadFile("y_slime_csb/every_kind.csb");
    scene->addChild(r.node);
    r.timeline->gotoFrameAndPlay(0, true);
    r.node->runAction(r.timeline);
    for (auto _ : state) r.timeline->step(1.0f / 60);
    Director::reset();
}
BENCHMARK(BM_TimelineFrame);

// One frame of a particle system holding `range(0)` live particles.
void BM_ParticleFrame(benchmark::State& state) {
    useFixtures();
    ValueMap d;
    int n = static_cast<int>(state.range(0));
    d["duration"] = Value(-1.0);
    d["maxParticles"] = Value(n);
    d["emissionRate"] = Value(static_cast<double>(n) * 10);
    d["particleLifespan"] = Value(1000.0);
    d["speed"] = Value(50.0);
    d["angleVariance"] = Value(180.0);
    d["gravityy"] = Value(-10.0);
    ParticleSystem* p = ParticleSystem::createWithDictionary(d);
    p->retain();
    while (p->getParticleCount() < n) p->update(1.0f);
    for (auto _ : state) p->update(1.0f / 60);
    p->release();
    Director::reset();
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000);

// Reading the fixture particle list (a 20-key dictionary).
void BM_ParsePropertyList(benchmark::State& state) {
    useFixtures();
    std::string text = FileUtils::getInstance()->getStringFromFile("particle/star.plist");
    for (auto _ : state) benchmark::DoNotOptimize(plist::parse(text.data(), text.size()));
}
BENCHMARK(BM_ParsePropertyList);
}  // namespace
