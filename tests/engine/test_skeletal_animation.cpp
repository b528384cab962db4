/*
 * Tests loading skeleton and texture atlas descriptions from JSON and building armature displays
 * from them. The fixture writes small files into a temporary folder that serves as the asset root,
 * so they load by bare name. The factory is shared by the process and remembers what it loaded
 * until the director is reset. One test follows good files through to playing an animation, the
 * other feeds in malformed ones and checks that each is refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SkeletalAnimation.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Derived tests can overwrite or add files before loading them, since nothing is loaded during
// set-up.
class SkeletalAnimationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->resetToDefaults();
        FileUtils::getInstance()->setAssetRoot(dir.path());
        // The second armature has neither size nor animations, so both are optional in an accepted
        // file.
        write("ske.json", R"({"name": "fish", "armature": [
            {"name": "fish_armature", "size": [100, 50], "animation": [{"name": "swim"}, {"name": "turn"}]},
            {"name": "bubble_armature"}]})");
        write("tex.json", R"({"name": "fish", "imagePath": "fish_tex.png", "width": 256, "height": 128})");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Takes back the asset root, which would otherwise keep naming this test's temporary
        // folder.
        FileUtils::getInstance()->resetToDefaults();
    }
    void write(const std::string& name, const std::string& body) { std::ofstream(dir.file(name)) << body; }
    static SkeletonFactory* factory() { return SkeletonFactory::getInstance(); }
    testsupport::TempDir dir;
};

TEST_F(SkeletalAnimationTest, LoadedArmaturesBuildDisplaysThatPlayTheirAnimations) {
    ASSERT_TRUE(factory()->loadSkeletonData("ske.json", "", 2.0f));
    ASSERT_TRUE(factory()->loadTextureAtlas("tex.json"));
    EXPECT_TRUE(factory()->hasTextureAtlas("fish"));
    EXPECT_EQ(factory()->getLoadedFiles(), (std::vector<std::string>{"ske.json", "tex.json"}));

    ArmatureDisplay* fish = factory()->buildArmatureDisplay("fish_armature");
    ASSERT_NE(fish, nullptr);
    // The file's size of 100 by 50 is multiplied by the scale 2.0 given at loading.
    EXPECT_EQ(fish->getContentSize(), Size(200, 100));
    EXPECT_FALSE(fish->isPlaying());
    // 0, -1 and a positive count are all accepted and reported back unchanged.
    for (int times : {0, -1, 3}) {
        EXPECT_TRUE(fish->play("turn", times));
        EXPECT_EQ(fish->getPlayTimes(), times);
    }
    EXPECT_FALSE(fish->play("fly", 1));
    // Refusing the unknown animation leaves the previous one selected.
    EXPECT_EQ(fish->getAnimationName(), "turn");
    // The second argument limits the search to the skeleton data of that name, the top-level
    // "name" in the file, so a known armature is not found under "bird".
    EXPECT_NE(factory()->buildArmatureDisplay("bubble_armature", "fish"), nullptr);
    EXPECT_EQ(factory()->buildArmatureDisplay("bubble_armature", "bird"), nullptr);
    EXPECT_EQ(factory()->buildArmatureDisplay("shark_armature"), nullptr);

    Director::reset();  // forgets what was loaded
    EXPECT_EQ(factory()->buildArmatureDisplay("fish_armature"), nullptr);
    EXPECT_TRUE(factory()->getLoadedFiles().empty());
}

TEST_F(SkeletalAnimationTest, FilesThatAreNoSkeletonOrAtlasAreRefused) {
    // skeleton chooses which of the two loaders gets the text.
    struct Case {
        const char* body;
        bool skeleton;
    };
    // Covers JSON that ends early, a wrong top-level type, fields of the wrong type, a missing
    // name, a negative size and atlases without a usable image path or height.
    const Case cases[] = {
        {"{\"armature\": [", true},
        {"[1, 2]", true},
        {R"({"armature": {"name": "a"}})", true},
        {R"({"armature": [{"name": 5}]})", true},
        {R"({"armature": [{"size": [1, 2]}]})", true},
        {R"({"armature": [{"name": "a", "size": [-1, 2]}]})", true},
        {R"({"armature": [{"name": "a", "animation": [3]}]})", true},
        {R"({"name": "t", "width": 5})", false},
        {R"({"imagePath": "x.png", "height": "tall"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        write("bad.json", c.body);
        // Ensures that the line naming the file comes from this case, as every case uses the same
        // file name.
        clearLogLines();
        EXPECT_FALSE(c.skeleton ? factory()->loadSkeletonData("bad.json") : factory()->loadTextureAtlas("bad.json"));
        EXPECT_TRUE(logContains("bad.json"));
    }
    // The name alone has 1,048,576 letters, which puts the file above one mebibyte.
    write("big.json", "{\"name\": \"" + std::string(1 << 20, 'a') + "\", \"armature\": []}");
    EXPECT_FALSE(factory()->loadSkeletonData("big.json"));
    EXPECT_FALSE(factory()->loadSkeletonData("missing.json"));
    // A refused file is not listed as loaded.
    EXPECT_TRUE(factory()->getLoadedFiles().empty());
}

}  // namespace
