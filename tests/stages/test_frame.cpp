/*
 * Steps the game frame by frame to check what GOOLABStageView supplies to the stages built on it:
 * their row of values, the placing of layouts and corner buttons, the delayed start, pause and
 * resume, and the hint overlay. A ProbeStage built from a row records the hooks the base calls,
 * and the tests read those records after taps and steps of time. Building through probe replaces
 * the current screen and steps one frame, so the timings count from one frame in. Guide flags and
 * the count of orders made are shared state, set before the stage is built where a test depends on
 * them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "bridge/SDKManager.h"
#include "engine/Particle.h"
#include "engine/SettingsStore.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "tests/stages/test_frame.h"

using namespace engine;
using stagetest::StageTest;
using testsupport::kFrame;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

// A stage on the making stage's layouts with the values of any row, recording what the frame
// hands it.
class ProbeStage : public GOOLABStageView {
public:
    explicit ProbeStage(const StageValues& v) : GOOLABStageView(v) {}
    // Returning false claims no gesture. A count of 0 after a tap therefore means the frame kept
    // the touch from the play.
    bool onStageTouchBegan(Touch*, Event*) override {
        ++stageTouches;
        return false;
    }
    void onGuideTalkEnd() override { ++talkEnds; }
    // Gets messages passed to callback, such as "resume", as well as "loading_max" when the
    // progress bar is full. They are kept in order of arrival, so a test can compare the whole
    // sequence.
    void onStageMessage(const std::string& m) override { messages.push_back(m); }
    void beforeReset() override { ++resets; }
    int stageTouches = 0;
    int talkEnds = 0;
    int resets = 0;
    std::vector<std::string> messages;
};

using Row = GOOLABStageView::StageValues;
using Reset = GOOLABStageView::ResetRule;

// The row of `scene` on the making stage's layouts.
Row onMakingLayouts(int scene) {
    // Copies the row, so the shared table stays untouched. The result is dereferenced, so the
    // scene must be one that valuesFor knows: 5 or 11 to 15, while 4, for example, gives null.
    Row v = *GOOLABStageView::valuesFor(scene);
    // Swapping just these two paths keeps the scene's own alignment, bar depth and reset rule,
    // while the node names "pause", "reset" and "home" resolve on one layout for each scene
    // tested.
    v.background = "y_slime_csb/y_zhizuo_bj.csb";
    v.layout = "y_slime_csb/y_zhizuo.csb";
    return v;
}

class FrameTest : public StageTest {
protected:
    // show clears MainLayer before it adds the new stage, so in a loop of cases a pointer from an
    // earlier call must not be used after the next one.
    ProbeStage* probe(const Row& v) { return probe_ = show(engine::create<ProbeStage>(v), v.scene); }
    // Reads probe_, so probe must have run first. The path "pause" names the next button in this
    // layout, not a pause control.
    Node* at(const std::string& path) const { return probe_->uiOptional(path); }
    // Loading screens up on EffectLayer.
    static int curtains() {
        int n = 0;
        // strcmp gives 0 for equal names, so a loading screen adds 1 and another child adds 0.
        for (Node* c : EffectLayer::getInstance()->getChildren()) n += std::strcmp(c->kindName(), "LoadingView") == 0;
        return n;
    }
    ProbeStage* probe_ = nullptr;
};

}  // namespace

TEST_F(FrameTest, TheFiveStagesValues) {
    struct Expected {
        int scene;
        const char* background;
        const char* layout;
        int align;
        // 0 stands for no bar, as in scene 15. INT_MAX - 1 puts the bar of scene 12 just below the
        // button bar, which sits at INT_MAX.
        int barZ;
        int next;
        bool hidesNext;
        Reset reset;
        bool home;
        int guide;
    };
    // Stands in the order of kStageValues, because the loop pairs the two by index.
    const Expected table[] = {
        {11, "y_slime_csb/y_zhizuo_bj.csb", "y_slime_csb/y_zhizuo.csb", 2, INT_MAX, 12, true, Reset::Never, true, 9},
        {12, "y_slime_csb/y_tiaose_bj.csb", "y_slime_csb/y_tiaose.csb", 2, INT_MAX - 1, 13, true, Reset::HiddenFirstMake,
         true, 13},
        {13, "y_slime_csb/y_hunhe_bj.csb", "y_slime_csb/y_hunhe.csb", 2, INT_MAX, 14, false, Reset::FromSecondMake, true,
         16},
        {14, "y_slime_csb/y_zhuangshi_bj.csb", "y_slime_csb/y_zhuangshi.csb", 2, INT_MAX, 8, true,
         Reset::FromSecondMake, true, 18},
        {15, "y_slime_csb/y_dianmian_bj.csb", "y_slime_csb/y_youxi.csb", 10, 0, 9, false, Reset::None, false, 22},
    };
    // Has to be fatal: the loop indexes kStageValues by the length of this table and would read
    // past a shorter one.
    ASSERT_EQ(GOOLABStageView::kStageValues.size(), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].scene);
        const Row& r = GOOLABStageView::kStageValues[i];
        const Expected& e = table[i];
        EXPECT_EQ(r.scene, e.scene);
        EXPECT_STREQ(r.background, e.background);
        EXPECT_STREQ(r.layout, e.layout);
        EXPECT_EQ(r.align, e.align);
        EXPECT_EQ(r.progressBarZ, e.barZ);
        EXPECT_EQ(r.nextScene, e.next);
        EXPECT_EQ(r.hidesNext, e.hidesNext);
        EXPECT_EQ(r.reset, e.reset);
        EXPECT_EQ(r.hasHome, e.home);
        EXPECT_EQ(r.firstGuideStep, e.guide);
        // Compares addresses, so valuesFor must return the table's own row and not an equal copy.
        EXPECT_EQ(GOOLABStageView::valuesFor(e.scene), &r);
    }
    // Scene 5 shares the first row, so the row it gets has 11 as its scene.
    EXPECT_EQ(GOOLABStageView::valuesFor(5), &GOOLABStageView::kStageValues[0]);
    for (int other : {0, 4, 6, 8, 10, 16}) EXPECT_EQ(GOOLABStageView::valuesFor(other), nullptr) << other;
}

TEST_F(FrameTest, BuildsLayoutsAndBarsForTheWindow) {
    director()->setWinSize(Size(1600, 800));
    // The ratios here are 1.322 and 1.176. The background takes the larger and covers the window,
    // running over in height (680 * 1.322 = 899 against 800). The layout takes the smaller and
    // fits whole, about 1424 wide.
    const float cover = std::max(1600.0f / 1210, 800.0f / 680);
    const float fit = std::min(1600.0f / 1210, 800.0f / 680);
    struct Case {
        int scene;
        Vec2 anchor, position;
        int barZ;  // 0: no bar
    };
    // Scene 15 has align 10 and stands on the middle of the bottom edge, (800, 0). The other two
    // have align 2 and are centred both ways.
    for (const Case& c : {Case{11, {0.5f, 0.5f}, {800, 400}, INT_MAX}, Case{12, {0.5f, 0.5f}, {800, 400}, INT_MAX - 1},
                          Case{15, {0.5f, 0}, {800, 0}, 0}}) {
        SCOPED_TRACE(c.scene);
        ProbeStage* s = probe(onMakingLayouts(c.scene));
        Node* bg = s->getUIBgNode();
        Node* layout = s->getUINode();
        ASSERT_TRUE(bg && layout);
        EXPECT_EQ(bg->getParent(), s);
        EXPECT_EQ(layout->getParent(), s);
        EXPECT_FLOAT_EQ(bg->getScale(), cover);
        EXPECT_FLOAT_EQ(layout->getScale(), fit);
        for (Node* n : {bg, layout}) {
            EXPECT_EQ(n->getAnchorPoint(), c.anchor);
            EXPECT_EQ(n->getPosition(), c.position);
        }
        // The background draws first.
        EXPECT_EQ(s->getChildrenInDrawOrder().front(), bg);
        GOOLABMainButtonView* buttons = s->buttonBar();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->getName(), "button_view");
        EXPECT_EQ(buttons->getLocalZOrder(), INT_MAX);
        GOOLABTotalLoadingView* bar = s->progressBar();
        if (c.barZ == 0) {
            EXPECT_EQ(bar, nullptr);
            EXPECT_EQ(s->getChildByName("total_loading_view"), nullptr);
        } else {
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->getLocalZOrder(), c.barZ);
        }
        // The stage takes no touches and has no guide step until the delayed start, 1.2 s after
        // building.
        EXPECT_FALSE(s->canTouch);
        EXPECT_EQ(s->guideStep, 0);
    }
}

TEST_F(FrameTest, NextHiddenByTheRowAndResetByItsRule) {
    struct Case {
        int scene;
        int made;
        bool next, reset;  // shown when built
    };
    // With no order made, scene 12 hides its reset button while 13 and 14 already show theirs,
    // although a tap on it does nothing until one order is made.
    const Case cases[] = {
        {11, 0, false, false}, {11, 3, false, false}, {12, 0, false, false}, {12, 1, false, true},
        {13, 0, true, true},   {13, 1, true, true},   {14, 0, false, true},  {14, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " made " << c.made);
        dm()->setHasZhiZuoGOOLAB(c.made);
        probe(onMakingLayouts(c.scene));
        EXPECT_EQ(at("pause")->isVisible(), c.next);
        EXPECT_EQ(at("reset")->isVisible(), c.reset);
        EXPECT_TRUE(at("home")->isVisible());
    }
}

TEST_F(FrameTest, CornerButtonsFromTheSafeAreaAndTheBannerLift) {
    struct Case {
        Size window;
        float safeLeft;
        bool bannerWanted, bannerLoaded;
        float lift;
    };
    // The lift of 65 needs the banner both wanted and loaded; the second and third cases meet one
    // condition each and stay at 0.
    const Case cases[] = {
        {{1210, 680}, 0, false, false, 0}, {{1600, 800}, 0, true, false, 0}, {{1600, 800}, 40, false, true, 0},
        {{1600, 800}, 40, true, true, 65}, {{2400, 1080}, 88, true, true, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << " inset " << c.safeLeft << " lift " << c.lift);
        director()->setWinSize(c.window);
        director()->setSafeAreaRect(Rect(c.safeLeft, 0, c.window.width - c.safeLeft, c.window.height));
        ProbeStage* s = probe(onMakingLayouts(13));
        // The flags change after building but before the 0.2 s layout, so the positions below come
        // out right only if the lift is read when the layout runs.
        SDKManager::getInstance()->setBannerVisible(c.bannerWanted);
        SDKManager::getInstance()->setBannerSuccess(c.bannerLoaded);
        EXPECT_FLOAT_EQ(GOOLABStageView::bannerLift(), c.lift);
        Node* next = at("pause");
        Node* reset = at("reset");
        Node* home = at("home");
        const Vec2 laidOut = next->getPosition();
        // The layout runs 0.2 s after building (one frame has passed).
        stepFrames(10);
        EXPECT_EQ(next->getPosition(), laidOut);
        // This is frame 12, at 60 a second the first to reach 0.2 s; the steps above ended on
        // frame 11, at 0.183 s.
        stepFrames(1);
        const float k = s->getUINode()->getScale();
        // Sizes are in layout units and need the scale k to compare with world points. Home is
        // placed by the size of the reset button, not its own: with k at 1, no inset and a reset
        // button 100 wide, home is at x 65 and reset at 65 + 120 = 185.
        const Size n = next->getContentSize(), r = reset->getContentSize();
        const Vec2 nextAt = world(next), resetAt = world(reset), homeAt = world(home);
        EXPECT_NEAR(nextAt.x, c.window.width - 0.65f * n.width * k, 0.01f);
        EXPECT_NEAR(nextAt.y, c.lift + 0.65f * n.height * k, 0.01f);
        EXPECT_NEAR(homeAt.x, c.safeLeft + 0.65f * r.width * k, 0.01f);
        EXPECT_NEAR(homeAt.y, c.lift + 0.65f * r.height * k, 0.01f);
        EXPECT_NEAR(resetAt.x, homeAt.x + 1.2f * r.width * k, 0.01f);
        EXPECT_NEAR(resetAt.y, homeAt.y, 0.01f);
    }
}

TEST_F(FrameTest, HomeLeavesForTheTitleBeforeTheStartAndDuringTheGuide) {
    // The start comes at 1.2 s, so 0.5 tries home while the stage is still closed to touch and 1.5
    // tries it with the guide dialogue open.
    for (double when : {0.5, 1.5}) {
        SCOPED_TRACE(when);
        dm()->setYindaoGOOLAB(std::vector<bool>(30, false));
        ProbeStage* s = probe(onMakingLayouts(11));
        stepSeconds(when - kFrame);
        ASSERT_EQ(s->getChildByName("dianzhu_yindao_view") != nullptr, when > 1.2);
        EXPECT_EQ(s->canTouch, when > 1.2);
        const int clicks = testsupport::effectsPlayed("click_btn.mp3");
        tap(worldCentre(at("home")));
        EXPECT_EQ(screens()->currentScene, 2);
        EXPECT_EQ(testsupport::effectsPlayed("click_btn.mp3"), clicks + 1);
        // Home, unlike next, leaves the stage unpaused. The stage must be read before the 3 s
        // step, because the title screen then replaces it.
        EXPECT_FALSE(s->isPaused());
        EXPECT_EQ(s->stageTouches, 0);
        stepSeconds(3);  // the title screen replaces the stage
        EXPECT_EQ(screens()->currentScene, 2);
    }
}

TEST_F(FrameTest, NextStaysHiddenAndDeadUntilTheOrderIsReady) {
    showAllSteps();
    ProbeStage* s = probe(onMakingLayouts(11));
    stepSeconds(1.3);
    ASSERT_TRUE(s->canTouch);
    Node* next = at("pause");
    tap(worldCentre(next));
    EXPECT_EQ(screens()->currentScene, 11);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(s->stageTouches, 1);  // the tap went to the stage's play

    // The start has already delivered the guide's end message, and without the clear the loop
    // below would stop on it at once.
    s->messages.clear();
    s->percentTo(100);
    // Stops on the very frame the message arrives, since the pulse checks below are timed from
    // there. The 120 frames bound the wait if it does not come.
    for (int i = 0; i < 120 && s->messages.empty(); ++i) stepFrames(1);
    EXPECT_EQ(s->messages, std::vector<std::string>{"loading_max"});
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(testsupport::effectsPlayed("chuxian.mp3"), 1);
    int sparkles = 0;
    for (Node* c : EffectLayer::getInstance()->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(c)) sparkles += p->getFileName() == "particle/chuxian/xiaoxing.plist";
    EXPECT_EQ(sparkles, 1);
    // The pulse: 1.05 after 0.75 s, back to 1 after 1.5 s, and again.
    const float base = next->getScale();
    stepSeconds(0.75);
    EXPECT_NEAR(next->getScale(), base * 1.05f, 1e-4);
    stepSeconds(0.75);
    EXPECT_NEAR(next->getScale(), base, 1e-4);
    stepSeconds(0.75);
    EXPECT_NEAR(next->getScale(), base * 1.05f, 1e-4);

    const int touches = s->stageTouches;
    tap(worldCentre(next));
    // The scene number moves on at once, from 11 to the row's next scene 12, while the old stage
    // still stands, paused and closed to touch.
    EXPECT_EQ(screens()->currentScene, 12);
    EXPECT_FALSE(s->canTouch);
    EXPECT_TRUE(s->isPaused());
    EXPECT_TRUE(s->getUINode()->isPaused());
    EXPECT_EQ(s->stageTouches, touches);
}

TEST_F(FrameTest, ResetRestartsTheStageByItsRule) {
    struct Case {
        int scene;
        int made;
        bool leaves;
    };
    // Scene 11 ignores the count of orders made; scenes 12 to 14 restart once at least one has
    // been made.
    const Case cases[] = {{11, 0, false}, {11, 4, false}, {12, 0, false}, {12, 1, true},
                          {13, 0, false}, {13, 1, true},  {14, 0, false}, {14, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " made " << c.made);
        dm()->setHasZhiZuoGOOLAB(c.made);
        showAllSteps();
        ProbeStage* s = probe(onMakingLayouts(c.scene));
        stepSeconds(1.3);
        at("reset")->setVisible(true);  // hidden resets are tested as if shown
        // The count of played effects carries over between cases, so the check compares against
        // this starting value.
        const int clicks = testsupport::effectsPlayed("click_btn.mp3");
        tap(worldCentre(at("reset")));
        EXPECT_EQ(curtains(), c.leaves ? 1 : 0);
        EXPECT_EQ(s->isPaused(), c.leaves);
        EXPECT_EQ(s->canTouch, !c.leaves);
        EXPECT_EQ(s->resets, c.leaves ? 1 : 0);
        EXPECT_EQ(testsupport::effectsPlayed("click_btn.mp3"), clicks + (c.leaves ? 1 : 0));
        // A reset button never hands its tap to the play; the making stage has none to speak of.
        EXPECT_EQ(s->stageTouches, c.scene == 11 ? 1 : 0);
        EXPECT_EQ(screens()->currentScene, c.scene);
        // The wait also clears the loading screen, which would otherwise be counted by curtains in
        // the next case.
        stepSeconds(3);  // a restart builds the scene anew
    }
}

TEST_F(FrameTest, DelayedStartSendsTheGuidesEndAtOnceWhenTheStepWasShown) {
    showAllSteps();
    ProbeStage* s = probe(onMakingLayouts(11));
    // Set to the opposite of the expected result, so the check below proves that the guide's end
    // hides the node.
    at("tishi_node")->setVisible(true);
    // Half frames: the start runs on the step whose sum reaches 1.2 s (one frame has passed).
    for (int half = 2; half < 143; ++half) director()->step(kFrame / 2);
    ASSERT_EQ(s->talkEnds, 0);
    EXPECT_FALSE(s->canTouch);
    director()->step(kFrame / 2);
    EXPECT_EQ(s->talkEnds, 1);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(s->guideStep, 9);
    EXPECT_FALSE(at("tishi_node")->isVisible());
    EXPECT_EQ(s->getChildByName("dianzhu_yindao_view"), nullptr);
}

TEST_F(FrameTest, DelayedStartOpensTheGuideWhenTheStepWasNotShown) {
    dm()->setYindaoGOOLAB(std::vector<bool>(30, false));
    ProbeStage* s = probe(onMakingLayouts(11));
    at("tishi_node")->setVisible(false);
    stepSeconds(1.2 - kFrame);
    auto* guide = dynamic_cast<GOOLABDianZhuYinDaoView*>(s->getChildByName("dianzhu_yindao_view"));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(at("tishi_node")->isVisible());
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(s->guideStep, 9);
    // Opening the dialogue does not yet mark the step. Step 9 is index 8 of the flag list, and is
    // also saved under its own key once the talk begins.
    EXPECT_FALSE(stepShown(9));
    stepSeconds(0.5);  // talk(9): marked shown and saved
    EXPECT_TRUE(stepShown(9));
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("yindao9", false));
    EXPECT_EQ(s->talkEnds, 0);
    stepSeconds(1);
    tap(Vec2(605, 340));  // any tap closes the shown text
    // The two waits separate two events: the dialogue reports its end 0.5 s after the tap and is
    // gone 0.5 s later.
    stepSeconds(0.6);
    EXPECT_EQ(s->talkEnds, 1);
    stepSeconds(0.6);
    EXPECT_EQ(s->getChildByName("dianzhu_yindao_view"), nullptr);
}

TEST_F(FrameTest, ResumeRunsThePausedStageAgain) {
    showAllSteps();
    ProbeStage* s = probe(onMakingLayouts(11));
    BaseView::game_pause(s);
    // Longer than the 1.2 s delay, so a count of 0 shows that the pause holds back the start
    // itself.
    stepSeconds(2);
    EXPECT_EQ(s->talkEnds, 0);
    s->callback("resume");
    EXPECT_FALSE(s->isPaused());
    EXPECT_FALSE(s->getUINode()->isPaused());
    stepSeconds(1.2);
    EXPECT_EQ(s->talkEnds, 1);
    EXPECT_EQ(s->messages, (std::vector<std::string>{"resume", "dianzhu_yindao_talk_end"}));
}

TEST_F(FrameTest, TheCancelButtonPausesTheStageAndContinueResumesIt) {
    showAllSteps();
    dm()->setHasZhiZuoGOOLAB(3);  // the cancel button shows from the fourth order on
    ProbeStage* s = probe(onMakingLayouts(11));
    stepSeconds(0.6);
    // The bar's child "next" is the cancel button, not the stage's own next button.
    tap(worldCentre(s->progressBar()->getJdtChild("next")));
    EXPECT_TRUE(s->isPaused());
    Node* dialog = nullptr;
    for (Node* c : s->getChildren())
        if (std::strcmp(c->kindName(), "GOOLABQuXiaoDingDanView") == 0) dialog = c;
    ASSERT_NE(dialog, nullptr);
    stepSeconds(2);
    EXPECT_EQ(s->talkEnds, 0);
    s->callback("resume");  // what the dialog's continue sends
    // About 0.617 s had run before the pause, and the 2 s spent paused do not count, so 0.7 s more
    // passes the 1.2 s start.
    stepSeconds(0.7);
    EXPECT_EQ(s->talkEnds, 1);
}

TEST_F(FrameTest, TouchesWhileTheProgressBarFillsNeverReachTheStage) {
    showAllSteps();
    ProbeStage* s = probe(onMakingLayouts(11));
    stepSeconds(1.3);
    s->percentTo(40);
    stepFrames(1);
    tap(Vec2(605, 300));
    // While the bar fills, the corner buttons are closed as well: this tap on home is lost and the
    // scene stays 11.
    tap(worldCentre(at("home")));
    EXPECT_EQ(s->stageTouches, 0);
    EXPECT_EQ(screens()->currentScene, 11);
    stepSeconds(0.6);  // 10 steps of 0.05 s
    tap(Vec2(605, 300));
    EXPECT_EQ(s->stageTouches, 1);
}

TEST_F(FrameTest, HintOverlayIsTheStagesChildAtTheTop) {
    ProbeStage* s = probe(onMakingLayouts(12));
    // Without a node to point at, no overlay is made and the result is null.
    EXPECT_EQ(s->addHintOverlay(nullptr, true, true, 0), nullptr);
    GOOLABTiShiView* hint = s->addHintOverlay(at("reset"), true, false, 0);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getName(), "tishi_node");
    EXPECT_EQ(hint->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(s->hintOverlay(), hint);
    EXPECT_EQ(s->addHintOverlay(at("home"), true, false, 0), hint);  // a second spotlight, one overlay
    // The stage forgets the overlay at once, but the node is looked for after 0.2 s. That search
    // goes by kind, so it does not depend on the node's name.
    s->removeHintOverlay();
    EXPECT_EQ(s->hintOverlay(), nullptr);
    stepSeconds(0.2);
    for (Node* c : s->getChildren()) EXPECT_STRNE(c->kindName(), "GOOLABTiShiView");
}
