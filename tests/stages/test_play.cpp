// The play stage: building, the guide steps 22 to 25, the mode icons, the progress panel, the
// task counters, the mood meter, the finale and the ways out.
#include <gtest/gtest.h>

#include "bridge/SDKManager.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "framework/HeadManager.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/GOOLABZanTingView.h"
#include "tests/stages/test_play.h"

using namespace engine;
using stagetest::PlayTest;
using testsupport::kFrame;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

using Mode = GOOLABYouWanView::Mode;

// Finds the dialogs that open on the stage. Both finders search again at each call and hand back
// nullptr when nothing is there, so the tests use them to check presence as well as to get a
// pointer.
class PlayStageTest : public PlayTest {
protected:
    GOOLABDianZhuYinDaoView* dialogue() const { return guideDialogue(stage_); }
    // Looks through the stage's direct children only and returns the first match.
    GOOLABZanTingView* pauseDialog() const {
        for (Node* c : stage_->getChildren())
            if (auto* d = dynamic_cast<GOOLABZanTingView*>(c)) return d;
        return nullptr;
    }
    // Closes the open dialogue with a tap outside every button.
    void closeDialogue() { closeGuideDialogue(stage_, Vec2(605, 620)); }
    static int effectLayerNodes() { return static_cast<int>(EffectLayer::getInstance()->getChildrenCount()); }
    // Step numbers count from 1 and the flags from 0, so step 22 sets flags[21]. The 30 flags
    // allow steps 1 to 30. The listed steps are the ones already shown: noStepsBut({22, 23, 24})
    // leaves guide 25 still to come.
    static std::vector<bool> noStepsBut(std::initializer_list<int> shown) {
        std::vector<bool> flags(30, false);
        for (int s : shown) flags[static_cast<std::size_t>(s - 1)] = true;
        return flags;
    }
};

}  // namespace

TEST_F(PlayStageTest, BuiltByTheNavigatorWithItsStartValuesAndThePosesPutAway) {
    showAllSteps();
    // Level 3 decides which of the six items in "zhanshi" are visible below: those with tags 1 to
    // 3.
    dm()->setLevelGOOLAB(3);
    director()->setWinSize(Size(1600, 680));
    build();
    ASSERT_NE(stage_, nullptr);
    EXPECT_STREQ(stage_->kindName(), "GOOLABYouWanView");
    // Every field at its start value, whatever the memory held before.
    EXPECT_FALSE(stage_->canTouch);
    EXPECT_EQ(stage_->pumpState, GOOLABYouWanView::kPumpOff);
    EXPECT_FALSE(stage_->pauseGuideWait);
    EXPECT_EQ(stage_->guideStep, 0);
    EXPECT_EQ(stage_->currentMode, 0);
    EXPECT_EQ(stage_->modeUsed, (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(stage_->gestureCount, 0);
    EXPECT_EQ(stage_->modesDone, 0);

    // The frame: bottom-centre layouts, the button bar, no progress bar, no home or reset.
    EXPECT_EQ(stage_->getUINode()->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(stage_->getUIBgNode()->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_NE(stage_->buttonBar(), nullptr);
    EXPECT_EQ(stage_->progressBar(), nullptr);
    EXPECT_TRUE(at("pause")->isVisible());

    for (const char* hidden : {"qi", "heng", "niu", "shu", "y_daqi", "qi_icon"})
        EXPECT_FALSE(root(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(root("start_icon")->isVisible());
    for (const char* layer : {"shou_diceng", "shou_shangceng"})
        for (Node* c : root(layer)->getChildren()) EXPECT_FALSE(c->isVisible()) << layer;
    ASSERT_EQ(root("zhanshi")->getChildrenCount(), 6u);
    for (Node* item : root("zhanshi")->getChildren()) EXPECT_EQ(item->isVisible(), item->getTag() <= 3) << item->getTag();
    for (int t = 1; t <= 4; ++t) EXPECT_FALSE(GOOLABStageView::child(stage_->modeIcon(t), "queren/tu")->isVisible());
    EXPECT_FALSE(at("jindut")->isVisible());
    // Tag 3 is the value the fixture's SetUp passes to setCurrentRenGOOLAB; the other children
    // stay hidden.
    for (Node* f : root("ren")->getChildren()) EXPECT_EQ(f->isVisible(), f->getTag() == 3) << f->getTag();
    EXPECT_GT(root("ren")->getChildByTag(3)->getChildByName("biyan")->getNumberOfRunningActions(), 0u);
    for (Node* s : root("xinqing/di")->getChildren()) EXPECT_FALSE(s->isVisible());
    // The poster stands on the background's anchor; the table spans the window's width.
    Node* anchor = stage_->getUIBgNode()->getChildByName("hb_node");
    EXPECT_EQ(world(root("haibao")), world(anchor));
    // The divisor is the UI scale, capped at 1. Here 1600 / 1210 is about 1.32, so the divisor is
    // 1 and the table is stretched by about 1.32. In a window narrower than 1210 the divisor would
    // cancel the shrinking of the UI node.
    EXPECT_FLOAT_EQ(root("zhuozi")->getScale(), (1600.0f / 1210) / std::min(1600.0f / 1210, 1.0f));
    EXPECT_FLOAT_EQ(root("zhuozi")->getBoundingBox().size.width * stage_->getUINode()->getScale(), 1600);
}

TEST_F(PlayStageTest, PauseSitsInTheLowerRightCornerAboveTheBannerAndNextOnItAtScaleZero) {
    showAllSteps();
    // Each pass sets both banner flags and then builds a new stage, so the placement is worked out
    // with the banner state of that pass.
    for (bool banner : {false, true}) {
        SCOPED_TRACE(banner);
        SDKManager::getInstance()->setBannerVisible(banner);
        SDKManager::getInstance()->setBannerSuccess(banner);
        build();
        // The buttons are placed on the eleventh frame. The scale of "next" is checked on both
        // sides of that frame: still 1 after ten frames, 0 after one more.
        stepFrames(10);
        EXPECT_FLOAT_EQ(at("next")->getScale(), 1);  // not yet placed
        stepFrames(1);
        const float lift = banner ? static_cast<float>(SDKManager::getInstance()->getBannerHeight()) : 0;
        const Size s = at("pause")->getContentSize();
        // The distance from the corner depends on the button's own size: a button 100 wide would
        // stand at x = 1210 - 65 = 1145. The banner height is added to y only.
        EXPECT_NEAR(world(at("pause")).x, 1210 - 0.65f * s.width, 0.01f);
        EXPECT_NEAR(world(at("pause")).y, lift + 0.65f * s.height, 0.01f);
        EXPECT_EQ(world(at("next")), world(at("pause")));
        EXPECT_FLOAT_EQ(at("next")->getScale(), 0);
    }
}

TEST_F(PlayStageTest, TheFirstPlayOpensGuide22WithTheIconsHintAndGuide23BeforeTheFirstMode) {
    dm()->setYindaoGOOLAB(noStepsBut({}));
    build();
    // At 60 frames a second this is 70 frames. The dialogue must still be missing after them and
    // be there after the 71st, which pins the opening to a single frame.
    stepSeconds(1.2 - 2 * kFrame);
    EXPECT_EQ(dialogue(), nullptr);
    stepFrames(1);
    ASSERT_NE(dialogue(), nullptr);
    EXPECT_EQ(stage_->guideStep, 22);
    EXPECT_FALSE(stage_->canTouch);
    stepSeconds(0.5);
    // The step is recorded as shown while its dialogue is still open, not when the player closes
    // it.
    EXPECT_TRUE(stepShown(22));
    stepSeconds(0.45);
    // The hint follows its dialogue by 1 s: it is absent after 0.5 + 0.45 s and present 0.05 s
    // later.
    EXPECT_EQ(stage_->hintOverlay(), nullptr);
    stepSeconds(0.05);
    // 2.2 s: the hint holds the four icons, each with a guide hand; the icons open.
    RefPtr<GOOLABTiShiView> hint = stage_->hintOverlay();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(stage_->canTouch);
    EXPECT_EQ(hint->getLocalZOrder(), GOOLABTiShiView::kZOrder);
    EXPECT_EQ(GOOLABStageView::child(hint->getUINode(), "root")->getChildrenCount(), 4u);
    // While the dialogue is open the hint has no gray layer. Closing the dialogue adds one to the
    // same hint object, which is why the pointer is compared again below.
    EXPECT_EQ(hint->getChildByName("grayLayer"), nullptr);
    closeDialogue();
    EXPECT_EQ(dialogue(), nullptr);
    ASSERT_EQ(stage_->hintOverlay(), hint.get());
    EXPECT_NE(hint->getChildByName("grayLayer"), nullptr);

    tapIcon(Mode::kTwist);
    EXPECT_EQ(stage_->hintOverlay(), nullptr);
    EXPECT_EQ(stage_->currentMode, Mode::kTwist);
    stepSeconds(1.0 - kFrame);
    EXPECT_EQ(dialogue(), nullptr);
    stepFrames(1);
    ASSERT_NE(dialogue(), nullptr);
    EXPECT_EQ(stage_->guideStep, 23);
    // The mode waits for the dialogue: no panel, nothing counted, the box still in place.
    stepSeconds(1.5);
    EXPECT_TRUE(stepShown(23));
    EXPECT_FALSE(at("jindut")->isVisible());
    EXPECT_FALSE(root("niu")->isVisible());
    // Index 9 is the twist's task. The list may still be shorter than ten entries, because
    // counting a task is what makes it grow, so the size is tested before the element is read.
    EXPECT_TRUE(dm()->getRenwuDataGOOLAB().size() < 10 || dm()->getRenwuDataGOOLAB()[9] == 0);
    closeDialogue();
    // No frame is stepped after the dialogue closes: the waiting mode starts, and its task is
    // counted, within the closing tap itself.
    EXPECT_TRUE(at("jindut")->isVisible());
    EXPECT_TRUE(root("niu")->isVisible());
    EXPECT_EQ(dm()->getRenwuDataGOOLAB().at(9), 1);
}

TEST_F(PlayStageTest, OnTheSecondPlayGuide25HoldsTheIconsUntilPauseAndContinue) {
    dm()->setYindaoGOOLAB(noStepsBut({22, 23, 24}));
    build();
    stepSeconds(1.2);
    EXPECT_TRUE(stage_->canTouch);
    EXPECT_EQ(stage_->guideStep, 25);
    // This flag is what holds the icons back here. canTouch is already true, yet the tap on the
    // twist icon below chooses nothing until the flag has been cleared.
    EXPECT_TRUE(stage_->pauseGuideWait);
    ASSERT_NE(dialogue(), nullptr);
    stepSeconds(1.0);
    // The reference keeps the hint alive after the stage lets go of it, so its parent can still be
    // asked for once it has faded out.
    RefPtr<GOOLABTiShiView> hint = stage_->hintOverlay();
    ASSERT_TRUE(hint);
    EXPECT_NE(GOOLABStageView::child(hint->getUINode(), "root/pause"), nullptr);
    closeDialogue();
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(stage_->guideStep, 25);  // the dialogue's end changes nothing
    tapIcon(Mode::kTwist);
    EXPECT_EQ(stage_->currentMode, 0);

    tap(worldCentre(at("pause")));
    EXPECT_TRUE(stage_->isPaused());
    ASSERT_NE(pauseDialog(), nullptr);
    // The stage gives up its hint at once, while the node itself is still fading; the reference
    // held above sees it leave its parent 0.2 s later.
    EXPECT_EQ(stage_->hintOverlay(), nullptr);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("tishiquan_head"), nullptr);
    stepSeconds(0.2);
    EXPECT_EQ(hint->getParent(), nullptr);  // faded out over the dialog although the stage is paused
    stepSeconds(0.5);
    tap(worldCentre(GOOLABStageView::child(pauseDialog()->getUINode(), "root/close")));
    // Tapping close is not enough to release the icons. The flag is cleared only during the
    // following 0.6 s, in which the dialog also goes and the stage runs again.
    EXPECT_TRUE(stage_->pauseGuideWait);
    stepSeconds(0.6);
    EXPECT_FALSE(stage_->pauseGuideWait);
    EXPECT_FALSE(stage_->isPaused());
    EXPECT_EQ(pauseDialog(), nullptr);
    tapIcon(Mode::kTwist);
    EXPECT_EQ(stage_->currentMode, Mode::kTwist);
}

TEST_F(PlayStageTest, LaterPlaysOpenTheIconsAtTheStartAndAModeStartsOnItsTap) {
    showAllSteps();
    build();
    stepSeconds(1.2 - 2 * kFrame);
    tapIcon(Mode::kPullSideways);
    EXPECT_EQ(stage_->currentMode, 0);
    stepFrames(1);
    EXPECT_TRUE(stage_->canTouch);
    EXPECT_EQ(stage_->guideStep, 25);
    EXPECT_EQ(dialogue(), nullptr);
    const int clicks = testsupport::effectsPlayed("click_btn.mp3");
    tapIcon(Mode::kPullSideways);
    EXPECT_EQ(testsupport::effectsPlayed("click_btn.mp3"), clicks + 1);
    EXPECT_EQ(stage_->currentMode, Mode::kPullSideways);
    // The step number moves on to 23 although that guide was shown before and no dialogue opens,
    // so guideStep alone does not tell whether a dialogue is on screen.
    EXPECT_EQ(stage_->guideStep, 23);
    EXPECT_TRUE(root("heng")->isVisible());
    EXPECT_EQ(guides().size(), 2u);
    EXPECT_TRUE(at("jindut")->isVisible());
    // The panel is made visible while fully transparent and then fades in, so visibility and
    // opacity are checked separately.
    EXPECT_EQ(at("jindut")->getOpacity(), 0);
    EXPECT_FLOAT_EQ(percent(), 0);
}

TEST_F(PlayStageTest, IconsAnswerOnlyAtFullOpacityAndEachModeIsChosenOnce) {
    started();
    tapIcon(Mode::kInflate);
    Node* tick = GOOLABStageView::child(stage_->modeIcon(1), "queren/tu");
    EXPECT_TRUE(tick->isVisible());
    EXPECT_EQ(stage_->modeUsed, (std::array<bool, 4>{true, false, false, false}));
    // Choosing a mode turns touch off for 1 s, the sum of the waits below (0.2 + 0.15 + 0.65).
    // After that only the transparent icons keep a second mode from being chosen.
    EXPECT_FALSE(stage_->canTouch);
    stepSeconds(0.2);
    // Mid-fade: the icons, the ticks and their pictures fade together.
    const uint8_t o = at("icon")->getOpacity();
    EXPECT_GT(o, 0);
    EXPECT_LT(o, 255);
    EXPECT_EQ(tick->getOpacity(), o);
    EXPECT_EQ(stage_->modeIcon(2)->getOpacity(), o);
    stepSeconds(0.15);
    EXPECT_EQ(at("icon")->getOpacity(), 0);
    stepSeconds(0.65);
    EXPECT_TRUE(stage_->canTouch);  // on again after 1 s, but the icons are transparent
    tapIcon(Mode::kTwist);
    EXPECT_EQ(stage_->currentMode, Mode::kInflate);
    // modeUsed counts from 0 and the modes from 1, so index 1 belongs to mode 2, the twist.
    EXPECT_FALSE(stage_->modeUsed[1]);

    // Back at full opacity after the mode, a used icon clicks and chooses nothing.
    for (int g = 0; g < 3; ++g) stroke();
    // The strokes are counted faster than the bar can fill, so the mode ends some time after the
    // last one. The limit of 300 frames, 5 s, makes a mode that never ends fail the checks below
    // instead of hanging the test.
    for (int i = 0; i < 300 && stage_->modesDone == 0; ++i) stepFrames(1);
    stepSeconds(0.3);
    EXPECT_LT(at("icon")->getOpacity(), 255);
    // The twist icon is unused and touch is on, so only the unfinished fade can refuse this tap.
    // The same icon is accepted at the end of the test, at full opacity.
    tapIcon(Mode::kTwist);
    EXPECT_EQ(stage_->currentMode, 0);
    stepSeconds(0.05);
    EXPECT_EQ(at("icon")->getOpacity(), 255);
    EXPECT_EQ(tick->getOpacity(), 255);
    const int clicks = testsupport::effectsPlayed("click_btn.mp3");
    tapIcon(Mode::kInflate);
    EXPECT_EQ(testsupport::effectsPlayed("click_btn.mp3"), clicks + 1);
    EXPECT_EQ(stage_->currentMode, 0);
    // A tap next to the icons does nothing either.
    tap(worldCentre(stage_->modeIcon(2)) + Vec2(-200, 0));
    EXPECT_EQ(stage_->currentMode, 0);
    tapIcon(Mode::kTwist);
    EXPECT_EQ(stage_->currentMode, Mode::kTwist);
}

TEST_F(PlayStageTest, EachModeCountsItsTask) {
    // For modes 1 to 4 the task is 11 minus the mode, so mode 3 counts task 8. The other values
    // tried give -1.
    const std::pair<int, int> table[] = {{1, 10}, {2, 9}, {3, 8}, {4, 7}};
    for (auto [mode, task] : table) EXPECT_EQ(GOOLABYouWanView::taskOfMode(mode), task) << mode;
    for (int other : {0, 5, -1}) EXPECT_EQ(GOOLABYouWanView::taskOfMode(other), -1);
    for (auto [mode, task] : table) {
        SCOPED_TRACE(mode);
        // Each counter starts at its own index, and the whole lists are compared afterwards, so a
        // wrong index or a second counted task would show up.
        dm()->setRenwuDataGOOLAB({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        dm()->setIsOverRenwuDataGOOLAB(std::vector<bool>(11, false));
        started();
        tapIcon(mode);
        std::vector<int> counters{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        counters[static_cast<std::size_t>(task)] += 1;
        std::vector<bool> done(11, false);
        done[static_cast<std::size_t>(task)] = true;
        EXPECT_EQ(dm()->getRenwuDataGOOLAB(), counters);
        EXPECT_EQ(dm()->getIsOverRenwuDataGOOLAB(), done);
    }
    // Lists shorter than the task index grow to hold it.
    dm()->setRenwuDataGOOLAB({});
    dm()->setIsOverRenwuDataGOOLAB({});
    started();
    tapIcon(Mode::kInflate);
    // Task 10 needs index 10, so the empty list grows to exactly 11 entries.
    ASSERT_EQ(dm()->getRenwuDataGOOLAB().size(), 11u);
    EXPECT_EQ(dm()->getRenwuDataGOOLAB()[10], 1);
    EXPECT_TRUE(dm()->getIsOverRenwuDataGOOLAB().at(10));
}

TEST_F(PlayStageTest, ThreeGesturesMoveTheBarTo33And66And100InStepsOfTwo) {
    started();
    tapIcon(Mode::kPullSideways);
    stepSeconds(0.55);
    EXPECT_EQ(at("jindut")->getOpacity(), 255);
    const int targets[] = {33, 66, 100};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        const float from = percent();
        trace(guides("youwan4_right").front());
        EXPECT_EQ(stage_->gestureCount, g + 1);
        EXPECT_FLOAT_EQ(percent(), from + 2);  // the first step comes at once
        int steps = 1;
        float last = percent();
        // A step of two takes 0.05 s, three frames, so a look at each frame misses none. Seventeen
        // steps take 0.85 s, well within the 120 frames allowed.
        for (int i = 0; i < 120 && percent() != static_cast<float>(targets[g]); ++i) {
            stepFrames(1);
            if (percent() != last) ++steps;
            last = percent();
        }
        // Each stretch takes 17 steps, the last one cut short where needed: 0 to 32 in 16 steps
        // and then 33, 33 to 65 in 16 and then 66, 66 to 100 in 17 full ones.
        EXPECT_EQ(steps, 17);
        EXPECT_FLOAT_EQ(percent(), static_cast<float>(targets[g]));
        stepSeconds(0.2);
        EXPECT_FLOAT_EQ(percent(), static_cast<float>(targets[g]));  // stopped on the mark
        // Only the first two gestures are followed by another guide; after the third the mode
        // closes.
        if (g < 2) {
            EXPECT_EQ(at("jindut")->getOpacity(), 255);
            for (int i = 0; i < 120 && guides("youwan4_right").empty(); ++i) stepFrames(1);
            stepSeconds(0.5);
        }
    }
    // At 100 the panel fades out and the bar goes back to 0.
    stepSeconds(0.3);
    EXPECT_EQ(at("jindut")->getOpacity(), 0);
    EXPECT_FLOAT_EQ(percent(), 0);
}

TEST_F(PlayStageTest, ANewTargetWhileTheBarMovesGoesOnFromWhereItIs) {
    started();
    tapIcon(Mode::kInflate);
    stepSeconds(0.55);
    stroke();
    stepSeconds(0.2);
    testsupport::press(centre("top"));
    stepFrames(1);
    const float reached = percent();
    EXPECT_GT(reached, 2);
    EXPECT_LT(reached, 33);
    testsupport::moveTouch(centre("bottom"));  // the second stroke
    stepFrames(1);
    // The new stroke adds its first step to the value reached, neither jumping to 33 first nor
    // starting again from 0.
    EXPECT_FLOAT_EQ(percent(), reached + 2);
    testsupport::releaseTouch(centre("bottom"));
    // Fewer than 64 percent remain, at most 32 steps of 0.05 s or 1.6 s, so 2 s are enough to
    // reach the mark.
    stepSeconds(2);
    EXPECT_FLOAT_EQ(percent(), 66);
}

TEST_F(PlayStageTest, ThreeModesLightTheMoodMeterOnceEachThenNextReplacesPauseAndLeadsToScene9) {
    // The log is emptied first, so the check after the loop covers only what this play writes.
    clearLogLines();
    started();
    const int modes[] = {Mode::kPullSideways, Mode::kInflate, Mode::kPullUp};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        playMode(modes[k]);
        stepSeconds(0.1);  // the step's fade-in
        for (Node* s : root("xinqing/di")->getChildren())
            EXPECT_EQ(s->isVisible(), s->getTag() <= k + 1) << s->getTag();
        EXPECT_EQ(root("xinqing/di")->getChildByTag(k + 1)->getOpacity(), 255);
        EXPECT_EQ(testsupport::effectsPlayed("Velloridge/guzhang.mp3"), k + 1);
        EXPECT_EQ(stage_->currentMode, 0);
        EXPECT_TRUE(root("start_icon")->isVisible());
        // After the third mode touch stays off and the icons stay transparent, so reopening is
        // checked for the first two only.
        if (k < 2) {
            EXPECT_TRUE(stage_->canTouch);
            EXPECT_EQ(at("icon")->getOpacity(), 255);  // the unchosen icons are open again
        }
    }
    EXPECT_EQ(stage_->modesDone, 3);
    testsupport::expectNothingLogged();
    EXPECT_FALSE(stage_->canTouch);
    EXPECT_EQ(at("icon")->getOpacity(), 0);
    EXPECT_FLOAT_EQ(at("pause")->getScale(), 0);
    EXPECT_FLOAT_EQ(at("next")->getScale(), 1);
    EXPECT_EQ(stage_->guideStep, 24);
    // The finale: laughter, ribbons, hearts at the customer, the mood meter faded.
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/nvhaixiao.mp3"), 1);
    // The effect layer can hold other particle systems as well, so the hearts are picked out by
    // their duration of 1.5 s.
    ParticleSystem* hearts = nullptr;
    for (Node* c : EffectLayer::getInstance()->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(c); p && p->getDuration() == 1.5f) hearts = p;
    ASSERT_NE(hearts, nullptr);
    EXPECT_TRUE(hearts->isAutoRemoveOnFinish());
    EXPECT_EQ(root("xinqing")->getOpacity(), 0);
    // The displayed opacity takes the parent's fade into account. The step's own opacity was
    // brought to 255 when it lit up, so getOpacity would not show that it has vanished with the
    // meter.
    EXPECT_EQ(root("xinqing/di")->getChildByTag(3)->getDisplayedOpacity(), 0);  // the steps with it
    // The fourth icon stays unchosen and unusable.
    tapIcon(Mode::kTwist);
    EXPECT_EQ(stage_->currentMode, 0);
    // Next leaves 2.5 s after its tap.
    const int cheers = testsupport::effectsPlayed("zhizuowancheng.mp3");
    tap(worldCentre(at("next")));
    // The first tap turns the stage's touch listener off, so the second tap below cannot start the
    // exit again or delay it.
    EXPECT_FALSE(stage_->getTouchListener()->isEnabled());
    // Both moments are pinned to one frame: the cheer at 0.5 s and the scene change 2.0 s after
    // it, each checked one frame before and on the frame itself.
    stepSeconds(0.5 - kFrame);
    EXPECT_EQ(testsupport::effectsPlayed("zhizuowancheng.mp3"), cheers);
    stepFrames(1);
    EXPECT_EQ(testsupport::effectsPlayed("zhizuowancheng.mp3"), cheers + 1);
    tap(worldCentre(at("next")));  // taps do nothing now
    stepSeconds(2.0 - kFrame);
    EXPECT_EQ(screens()->currentScene, kSceneYouWan);
    stepFrames(1);
    EXPECT_EQ(screens()->currentScene, kSceneShopYouWan);
}

TEST_F(PlayStageTest, TheFinaleWaitsForGuide24OnTheFirstPlay) {
    dm()->setYindaoGOOLAB(noStepsBut({22, 23, 25}));
    build();
    // started() would mark every step as shown, guide 24 included, so the stage is built and
    // stepped by hand here.
    stepSeconds(1.25);
    playMode(Mode::kPullSideways);
    playMode(Mode::kTwist);
    playMode(Mode::kInflate);
    ASSERT_EQ(stage_->modesDone, 3);
    EXPECT_EQ(stage_->guideStep, 24);
    EXPECT_NE(dialogue(), nullptr);
    // "next" is already at full scale, but the laughter is held back until the dialogue closes.
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/nvhaixiao.mp3"), 0);
    EXPECT_FLOAT_EQ(at("next")->getScale(), 1);
    // Together with the 0.4 s that playMode waits at its end, this makes about 1.05 s, just past
    // the 1 s after which a guide's hint appears.
    stepSeconds(0.65);
    ASSERT_NE(stage_->hintOverlay(), nullptr);
    EXPECT_NE(GOOLABStageView::child(stage_->hintOverlay()->getUINode(), "root/next"), nullptr);
    closeDialogue();
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/nvhaixiao.mp3"), 1);
    tap(worldCentre(at("next")));
    EXPECT_EQ(stage_->hintOverlay(), nullptr);
    stepSeconds(2.5);
    EXPECT_EQ(screens()->currentScene, kSceneShopYouWan);
}

TEST_F(PlayStageTest, GivingUpInThePauseDialogLeadsToScene10) {
    started();
    tapIcon(Mode::kInflate);
    // The pump is armed 0.5 s after the choice. Without this wait the stroke below would be
    // refused for that reason, and the test would prove nothing about the pause.
    stepSeconds(0.55);
    tap(worldCentre(at("pause")));
    ASSERT_NE(pauseDialog(), nullptr);
    EXPECT_TRUE(stage_->isPaused());
    // The stage's clock stands while the dialog is open.
    stroke();
    EXPECT_EQ(stage_->gestureCount, 0);
    stepSeconds(0.6);
    tap(worldCentre(GOOLABStageView::child(pauseDialog()->getUINode(), "root/fangqi")));
    // Giving up changes the scene within the tap, without the 2.5 s that "next" takes.
    EXPECT_EQ(screens()->currentScene, kSceneShopYouWanQuXiao);
}

TEST_F(PlayStageTest, ThePullUpAnchorReplaysAPullUpOnlyWhileOneIsPendingAndAModeEndsOnce) {
    started();
    tapIcon(Mode::kPullUp);
    const Vec2 anchor = world(root("node")->getChildByTag(3));
    // Before the first pull-up the tap shows nothing.
    stepSeconds(0.5);
    tap(anchor);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/4.mp3"), 0);
    gesture(Mode::kPullUp);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/4.mp3"), 1);
    // After it: the reaction again, and still one trace at a time.
    tap(anchor);
    // The replay plays the sound again but does not count as a gesture, so the bar gains nothing
    // from tapping the anchor.
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/4.mp3"), 2);
    EXPECT_EQ(stage_->gestureCount, 1);
    stepSeconds(2.5);
    // The pull and its replay each played a reaction, but only one new guide may follow. The count
    // is repeated 1 s later to catch a late second one.
    EXPECT_EQ(guideNodes(), 1u);
    stepSeconds(1.0);
    EXPECT_EQ(guideNodes(), 1u);
    gesture(Mode::kPullUp);
    gesture(Mode::kPullUp);
    EXPECT_EQ(stage_->gestureCount, 3);
    // The mode is closing: taps on the anchor are refused, and it ends once.
    for (int i = 0; i < 5; ++i) {
        tap(anchor);
        stepSeconds(0.5);
    }
    // Four sounds are the three counted pulls and the one replay; the five taps made while the
    // mode closes add none.
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/4.mp3"), 4);
    stepSeconds(1.0);
    EXPECT_EQ(stage_->modesDone, 1);
    // A second end of the same mode would have lit this step.
    EXPECT_FALSE(root("xinqing/di")->getChildByTag(2)->isVisible());
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/guzhang.mp3"), 1);
    EXPECT_EQ(guideNodes(), 0u);
    // A stray end changes nothing either.
    stage_->anim_end();
    EXPECT_EQ(stage_->modesDone, 1);
    // The remaining modes reach the finale exactly.
    stepSeconds(0.4);
    playMode(Mode::kTwist);
    playMode(Mode::kInflate);
    // One mode played by hand and two through playMode make three. Had the first been counted
    // twice, the finale would have come one mode early and the last playMode would have failed.
    EXPECT_EQ(stage_->modesDone, 3);
    EXPECT_FLOAT_EQ(at("next")->getScale(), 1);
}
