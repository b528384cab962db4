// Particle files and layout timelines read once per asset name: what is kept, and when it goes.
#include <gtest/gtest.h>

#include <fstream>

#include "AssetFixture.h"
#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/Particle.h"
#include "support/TempDir.h"

using namespace engine;
using testsupport::TempDir;

namespace {
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string particleFile(int maxParticles) {
    return "<plist><dict><key>maxParticles</key><integer>" + std::to_string(maxParticles) +
           "</integer><key>duration</key><real>-1</real><key>textureFileName</key><string>t" +
           std::to_string(maxParticles) + ".png</string></dict></plist>";
}

std::string layoutFile(int length) {
    return R"({"root": {"kind": "node"}, "timeline": {"length": )" + std::to_string(length) + "}}";
}

class AssetCacheTest : public FixtureTest {
protected:
    TempDir a, b;
    void SetUp() override {
        FixtureTest::SetUp();
        write(a.file("p.plist"), particleFile(7));
        write(b.file("p.plist"), particleFile(9));
        write(a.file("l.layout.json"), layoutFile(12));
        write(b.file("l.layout.json"), layoutFile(30));
        FileUtils::getInstance()->setAssetRoot(a.path());
    }
};
}  // namespace

TEST_F(AssetCacheTest, SystemsOfOneFileShareItsSettingsButChangeAlone) {
    ParticleSystem* one = ParticleSystem::create("p.plist");
    ParticleSystem* two = ParticleSystem::create(std::string("p.plist"));
    one->setTotalParticles(2);
    one->setDuration(3);
    EXPECT_EQ(two->getTotalParticles(), 7);
    EXPECT_FLOAT_EQ(two->getDuration(), -1);
    EXPECT_EQ(two->getTextureFile(), "t7.png");
    EXPECT_EQ(two->getFileName(), "p.plist");
    EXPECT_EQ(ParticleSystem::create("p.plist")->getTotalParticles(), 7);
    // A dictionary read into a system from a file keeps the file's name, not its settings.
    ValueMap d;
    d["maxParticles"] = Value(4);
    one->initWithDictionary(d);
    EXPECT_EQ(one->getTotalParticles(), 4);
    EXPECT_EQ(one->getFileName(), "p.plist");
    EXPECT_EQ(one->getTextureFile(), "");
    EXPECT_EQ(ParticleSystem::create("p.plist")->getTextureFile(), "t7.png");
}

// What a name resolves to changes with the root, the search paths and a fresh engine; a file that
// could not be read is read again when asked for again.
TEST_F(AssetCacheTest, KeptDataGoesWhenWhatANameMeansMayHaveChanged) {
    auto particles = [] { return ParticleSystem::create("p.plist")->getTotalParticles(); };
    auto frames = [] { return layout::createTimeline("l.layout.json")->getDuration(); };
    EXPECT_EQ(particles(), 7);
    EXPECT_EQ(frames(), 12);
    FileUtils::getInstance()->setAssetRoot(b.path());
    EXPECT_EQ(particles(), 9);
    EXPECT_EQ(frames(), 30);

    // A search path added: the root still wins, yet the kept data is dropped and read again.
    write(b.file("p.plist"), particleFile(11));
    FileUtils::getInstance()->addSearchPath("sub");
    EXPECT_EQ(particles(), 11);

    write(b.file("l.layout.json"), layoutFile(40));
    Director::reset();
    FileUtils::getInstance()->setAssetRoot(b.path());
    EXPECT_EQ(frames(), 40);

    EXPECT_TRUE(ParticleSystem::create("late.plist")->isFinished());
    EXPECT_EQ(layout::createTimeline("late.layout.json")->getDuration(), 0);
    write(b.file("late.plist"), particleFile(5));
    write(b.file("late.layout.json"), layoutFile(8));
    EXPECT_EQ(ParticleSystem::create("late.plist")->getTotalParticles(), 5);
    EXPECT_EQ(layout::createTimeline("late.layout.json")->getDuration(), 8);
}

// Files of the writable folder (absolute names) may be rewritten while the game runs.
TEST_F(AssetCacheTest, AbsoluteNamesAreReadEveryTime) {
    FileUtils::getInstance()->setWritablePath(b.path());
    std::string name = b.file("p.plist");
    EXPECT_EQ(ParticleSystem::create(name)->getTotalParticles(), 9);
    write(name, particleFile(3));
    EXPECT_EQ(ParticleSystem::create(name)->getTotalParticles(), 3);
}
