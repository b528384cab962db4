// Layout files: every node kind, the timeline and its key-frame timing, malformed files.
#include <gtest/gtest.h>

#include <cstring>

#include "AssetFixture.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/Widgets.h"

using namespace engine;
using testsupport::stepFrames;

namespace {
// Each test starts with a freshly loaded copy of the same layout, already attached to the scene,
// and picks out the node "ren", which the timeline tests watch.
class LayoutTest : public FixtureTest {
protected:
    void SetUp() override {
        FixtureTest::SetUp();
        res = layout::loadFile("y_slime_csb/every_kind.csb");
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use
        // res.node and ren without checking them again.
        ASSERT_TRUE(res.ok) << res.error;
        scene()->addChild(res.node);
        ren = res.node->getChildByName("ren");
        ASSERT_NE(ren, nullptr);
    }
    layout::Result res;
    // Points into the tree under res.node and owns nothing; it dangles once that tree is freed.
    Node* ren = nullptr;
};
}  // namespace

TEST(LayoutName, CsbNamesMapToLayoutJsonInTheSameFolder) {
    EXPECT_EQ(layout::mapLayoutName("y_slime_csb/loading.csb"), "y_slime_csb/loading.layout.json");
    EXPECT_EQ(layout::mapLayoutName("a.layout.json"), "a.layout.json");
    // The ending is matched with its dot, so a name that is just "csb" stays as it is.
    EXPECT_EQ(layout::mapLayoutName("csb"), "csb");
}

TEST_F(LayoutTest, EveryKindIsBuiltWithItsProperties) {
    Node* root = res.node;
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(1210, 680));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    ASSERT_EQ(root->getChildrenCount(), 10u);

    // The casts in this test check the kind as well as giving access: a node built as the wrong
    // class yields null and stops the test.
    auto* bj = dynamic_cast<Sprite*>(root->getChildByTag(7));
    ASSERT_NE(bj, nullptr);
    EXPECT_EQ(bj->getName(), "bj");
    // The size is the unscaled one: the scale of 2 by 1.5 checked below does not enter into it.
    EXPECT_EQ(bj->getContentSize(), Size(1210, 680));  // from the registry
    EXPECT_EQ(bj->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(bj->getPosition(), Vec2(605, 340));
    EXPECT_FLOAT_EQ(bj->getScaleX(), 2);
    EXPECT_FLOAT_EQ(bj->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(bj->getRotationSkewY(), 30);
    EXPECT_EQ(bj->getColor(), Color3B(255, 128, 0));
    EXPECT_EQ(bj->getOpacity(), 200);
    EXPECT_EQ(bj->getLocalZOrder(), -1);
    EXPECT_TRUE(bj->isFlippedX());

    EXPECT_FALSE(ren->isVisible());
    EXPECT_EQ(ren->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(ren->getRotationSkewX(), 10);
    EXPECT_FLOAT_EQ(ren->getRotationSkewY(), 20);

    auto* msg = dynamic_cast<Label*>(root->getChildByName("msg"));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->getString(), "Hello slime");
    EXPECT_EQ(msg->getFontName(), "fonts/round.ttf");
    EXPECT_FLOAT_EQ(msg->getFontSize(), 20);
    EXPECT_EQ(msg->getTextColor(), Color4B(10, 20, 30, 255));
    EXPECT_EQ(msg->getHorizontalAlignment(), TextHAlignment::Center);
    // 60 px at 12 px a glyph is 5 per line: "Hello" / "slime".
    EXPECT_EQ(msg->getStringNumLines(), 2);
    // Two lines of 24 px make the height of 48; the width is the full 60 px of five glyphs.
    EXPECT_EQ(msg->getContentSize(), Size(60, 48));

    auto* gold = dynamic_cast<Label*>(root->getChildByName("gold"));
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->isBitmapFont());
    EXPECT_STREQ(gold->kindName(), "bmfont");
    EXPECT_EQ(gold->getBMFontFilePath(), "fonts/gold.fnt");
    EXPECT_EQ(gold->getContentSize(), Size(72, 36));

    auto* bar = dynamic_cast<LoadingBar*>(root->getChildByName("biaoti"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);
    EXPECT_EQ(bar->getContentSize(), Size(400, 40));

    auto* slider = dynamic_cast<Slider*>(root->getChildByName("slider"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 25);
    EXPECT_EQ(slider->getContentSize(), Size(400, 40));

    auto* sv = dynamic_cast<UIScrollView*>(root->getChildByName("scroll_view"));
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->getDirection(), UIScrollView::Direction::Vertical);
    EXPECT_FALSE(sv->isScrollBarEnabled());
    EXPECT_TRUE(sv->isBounceEnabled());
    EXPECT_EQ(sv->getInnerContainerSize(), Size(300, 800));
    // The scroll view answers for its inner container, so the lookups by tag on the view itself
    // find the entries.
    ASSERT_EQ(sv->getChildrenCount(), 2u);  // the entries, inside the inner container
    EXPECT_EQ(sv->getChildByTag(2)->getName(), "hezi");
    EXPECT_EQ(findChildByTag(root->getChildByName("scroll_view"), 1), sv->getChildByTag(1));
    // Both entries can carry the same name: the one with tag 2 is called "hezi" as well, yet the
    // path leads to the one with tag 1. A path gives the first match, so use tags to reach the
    // later ones.
    EXPECT_EQ(findNodeByPath(root, "scroll_view/hezi"), sv->getChildByTag(1));
    EXPECT_FLOAT_EQ(sv->getScrolledPercentVertical(), 0);  // shows the top

    auto* btn = dynamic_cast<Button*>(root->getChildByName("kaishi"));
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->getTitleText(), "Go");
    EXPECT_EQ(btn->getPressedFile(), "btn_down.png");
    EXPECT_EQ(btn->getContentSize(), Size(160, 80));

    auto* par = dynamic_cast<ParticleSystem*>(root->getChildByName("par"));
    ASSERT_NE(par, nullptr);
    EXPECT_EQ(par->getTotalParticles(), 50);
    EXPECT_EQ(par->getPosition(), Vec2(10, 20));

    auto* menu = dynamic_cast<Menu*>(root->getChildByName("menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(dynamic_cast<MenuItemImage*>(menu->getChildByName("item")), nullptr);
}

TEST_F(LayoutTest, TimelineKeyFramesLandOnTheirFrames) {
    Timeline* tl = res.timeline;
    EXPECT_EQ(tl->getDuration(), 60);
    EXPECT_TRUE(tl->isAnimationInfoExists("walk"));
    // The start frame and the looping choice are set before the timeline is run on the node; false
    // means that it plays once.
    tl->gotoFrameAndPlay(0, false);
    res.node->runAction(tl);
    EXPECT_EQ(ren->getPosition(), Vec2(100, 50));  // frame 0 shows at once
    EXPECT_EQ(ren->getOpacity(), 0);
    EXPECT_FALSE(ren->isVisible());
    // Visibility cannot be blended, so it holds its old value until the key frame itself: still
    // hidden at frame 14, shown at 15.
    stepFrames(14);  // run outside a frame: it moves from the first step on
    EXPECT_FALSE(ren->isVisible());
    stepFrames(1);  // frame 15
    EXPECT_TRUE(ren->isVisible());
    // Halfway between x = 100 at frame 0 and x = 400 at frame 30: 100 + 300 * 15 / 30 = 250.
    // Opacity goes from 0 to 255 over the same frames, hence about 128.
    EXPECT_NEAR(ren->getPositionX(), 250, 1e-3);
    EXPECT_NEAR(ren->getOpacity(), 128, 1);
    stepFrames(15);  // frame 30
    EXPECT_NEAR(ren->getPositionX(), 400, 1e-3);
    EXPECT_NEAR(ren->getPositionY(), 50, 1e-3);
    EXPECT_EQ(ren->getOpacity(), 255);
    stepFrames(15);  // frame 45
    // The second half moves y from 50 at frame 30 to 350 at frame 60, so frame 45 gives 200 while
    // x stays at 400.
    EXPECT_NEAR(ren->getPositionY(), 200, 1e-3);
    EXPECT_NEAR(ren->getScaleX(), 1.75f, 1e-4);
    EXPECT_NEAR(ren->getScaleY(), 2.5f, 1e-4);
    EXPECT_NEAR(ren->getRotationSkewX(), 67.5f, 1e-3);
    stepFrames(15);  // frame 60: the end, played once
    EXPECT_EQ(ren->getPosition(), Vec2(400, 350));
    EXPECT_FALSE(tl->isPlaying());
    // Stepping on after the end must neither restart the animation nor move the node away from its
    // last key.
    stepFrames(30);
    EXPECT_EQ(ren->getPosition(), Vec2(400, 350));
    // The image track swapped the second entry's texture at frame 10; the content size followed.
    auto* sv = static_cast<UIScrollView*>(res.node->getChildByName("scroll_view"));
    EXPECT_EQ(static_cast<Sprite*>(sv->getChildByTag(2))->getFileName(), "box_open.png");
    EXPECT_EQ(sv->getChildByTag(2)->getContentSize(), Size(140, 130));
}

TEST_F(LayoutTest, NamedAnimationLoopsAndTimeSpeedDividesDurations) {
    Timeline* tl = res.timeline;
    res.node->runAction(tl);
    int ends = 0;
    // Called each time the end of the range is reached, so a looping animation calls it once per
    // round.
    tl->setLastFrameCallFunc([&] { ++ends; });
    ASSERT_TRUE(tl->play("rise", true));
    tl->setTimeSpeed(2);
    EXPECT_EQ(ren->getPosition(), Vec2(400, 50));  // frame 30 before moving
    stepFrames(8);                                  // 16 frames at double speed
    // 16 of the 30 frames in the range are done: 50 + 300 * 16 / 30 = 210.
    EXPECT_NEAR(ren->getPositionY(), 50 + 300 * 16.0f / 30, 1e-2);
    // 8 + 7 steps at double speed cover the 30 frames of the range. The position wraps to the
    // start of "rise", frame 30, and not to frame 0 of the timeline.
    stepFrames(7);  // frame 60: the end, looping back to 30
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(tl->isPlaying());
    EXPECT_NEAR(tl->getCurrentFrame(), 30, 1e-3);
    stepFrames(15);
    EXPECT_EQ(ends, 2);
    // An unknown name is refused with a log line, so a mistyped animation can be noticed by the
    // return value.
    EXPECT_FALSE(tl->play("nope", false));
    EXPECT_TRUE(logContains("no animation named \"nope\""));
}

TEST_F(LayoutTest, TimelineStopsAndDiesWithItsNode) {
    Timeline* tl = res.timeline;
    // Looping keeps the timeline from finishing by itself, so it is certain to be still running
    // when its node is removed.
    tl->gotoFrameAndPlay(0, true);
    res.node->runAction(tl);
    EXPECT_EQ(res.node->getNumberOfRunningActions(), 1u);
    stepFrames(5);
    // From here on res.node, res.timeline and ren point to freed memory and must not be used.
    res.node->removeFromParent();  // frees the whole layout with its timeline
    stepFrames(5);                 // nothing left to touch freed nodes (ASan would tell)
    SUCCEED();
}

TEST_F(LayoutTest, TimelinesOfOneFileAreIndependent) {
    // The node and its timeline come from two separate calls on the same file; running the
    // timeline on this node is what ties it to this copy's children.
    Node* second = layout::createNode("y_slime_csb/every_kind.csb");
    Timeline* tl = layout::createTimeline("y_slime_csb/every_kind.csb");
    scene()->addChild(second);
    tl->gotoFrameAndPlay(0, false);
    second->runAction(tl);
    stepFrames(31);
    EXPECT_NEAR(second->getChildByName("ren")->getPositionX(), 400, 1e-3);
    // The first copy's timeline was never run in this test, so a change here could come only from
    // state shared between the copies.
    EXPECT_EQ(ren->getPosition(), Vec2(100, 50));  // the first copy did not move
}

TEST(KeyFrames, LinearBetweenKeysAndHeldOutside) {
    // Each key is a frame and two values. The two keys at frame 20 make a jump: up to it the
    // values head for the first, so frame 15 gives 5 and 50, and at frame 20 itself the second
    // applies, giving 50 and 50. Frame 30 is then halfway to the last key, with 60 and 50. Frames
    // 0 and 99 lie outside and take the nearest key.
    std::vector<TimelineTrack::NumKey> keys{{10, 0, 100}, {20, 10, 0}, {20, 50, 50}, {40, 70, 50}};
    struct Case {
        float frame, a, b;
    } cases[] = {{0, 0, 100}, {10, 0, 100}, {15, 5, 50}, {20, 50, 50}, {30, 60, 50}, {40, 70, 50}, {99, 70, 50}};
    for (auto& c : cases) {
        // No expected value is -1, so an output that was never written fails the comparison.
        float a = -1, b = -1;
        sampleKeys(keys, c.frame, a, b);
        EXPECT_FLOAT_EQ(a, c.a) << c.frame;
        EXPECT_FLOAT_EQ(b, c.b) << c.frame;
    }
}

// Uses the base fixture directly, as the good layout that LayoutTest loads is not needed here.
TEST_F(FixtureTest, MalformedLayoutsGiveAnEmptyNodeAndALoggedError) {
    struct Case {
        const char* text;
        // A piece of the expected error. Some rows include the place of the fault, such as
        // "root/0" for the first child of the root.
        const char* fault;
    } cases[] = {
        {"", "bad JSON"},
        {"{\"root\": {\"kind\": \"node\"", "bad JSON"},
        {"[1, 2]", "must hold an object"},
        {"{}", "no \"root\""},
        {R"({"root": {"kind": "wizard"}})", "unknown kind \"wizard\""},
        {R"({"root": {"position": [1]}})", "\"position\" must be [a, b]"},
        {R"({"root": {"position": [1, "x"]}})", "must be a number"},
        {R"({"root": {"opacity": 300}})", "\"opacity\" must be 0 to 255"},
        {R"({"root": {"color": "#12345"}})", "\"color\" must be"},
        {R"({"root": {"children": {}}})", "\"children\" must be an array"},
        {R"({"root": {"children": [{"kind": "sprite", "image": 5}]}})", "root/0: \"image\" must be a string"},
        {R"({"root": {"frames": {"position": [[0, 1]]}}})", "each key frame must be"},
        {R"({"root": {"frames": {"visible": [[-1, true]]}}})", "0 or more"},
        {R"({"root": {}, "timeline": {"fps": 0}})", "\"fps\""},
        {R"({"root": {}, "timeline": {"length": 10, "animations": {"a": [5, 20]}}})", "start <= end <= length"},
        {R"({"root": {"kind": "particle"}})", "needs \"file\""},
        {R"({"root": {"position": [1e300, 0]}})", "out of range"},
    };
    for (auto& c : cases) {
        // Without this, the message of an earlier row, which uses the same file name, would
        // satisfy the log check.
        clearLogLines();
        layout::Result r = layout::loadData(c.text, std::strlen(c.text), "bad.csb");
        EXPECT_FALSE(r.ok) << c.text;
        // A failed load still hands back a node and a timeline, both empty, so a caller that
        // ignores ok has something valid to add and run. Nothing that was parsed before the fault
        // may be left in them.
        ASSERT_NE(r.node, nullptr);
        EXPECT_EQ(r.node->getChildrenCount(), 0u);
        ASSERT_NE(r.timeline, nullptr);
        EXPECT_EQ(r.timeline->getDuration(), 0);
        EXPECT_NE(r.error.find(c.fault), std::string::npos) << c.text << " -> " << r.error;
        EXPECT_TRUE(logContains("cannot load layout bad.csb")) << c.text;
    }
    // Builds well-formed JSON with 100 nodes nested inside one another and an empty one at the
    // centre. Brackets and keys are all correct, so it is the depth that gets it refused.
    std::string deep = "{\"root\":";
    for (int i = 0; i < 100; ++i) deep += "{\"children\":[";
    deep += "{}";
    for (int i = 0; i < 100; ++i) deep += "]}";
    deep += "}";
    EXPECT_FALSE(layout::loadData(deep.data(), deep.size()).ok);
    clearLogLines();
    Node* missing = layout::createNode("y_slime_csb/none.csb");
    ASSERT_NE(missing, nullptr);
    // The message names the mapped file, the one actually looked for, and not the .csb name that
    // was asked for.
    EXPECT_TRUE(logContains("file y_slime_csb/none.layout.json not found"));
    stepFrames(1);
}
