/*
 * Exercises the stage progress bar: its placement and icon, its stepwise fill, the messages it
 * sends to the stage, its touch claiming, its cancel button and its removal. Nearly every test
 * calls openStage, which builds a screen, a button bar and the progress bar in that order, then
 * drives the bar with percentTo and simulated time. Results are read from the bar's nodes, from
 * the messages recorded by the probe screen and from the particles on EffectLayer.
 */
#include <gtest/gtest.h>

#include "bridge/SDKManager.h"
#include "engine/Audio.h"
#include "engine/Particle.h"
#include "framework/EffectLayer.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABQuXiaoDingDanView.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "tests/shop/test_shopbars.h"

using namespace engine;
using shopbars::ProbeScreen;
using testsupport::effectsPlayed;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

class ProgressBarTest : public shopbars::BarsTest {
protected:
    // Each call overwrites stage_, buttons_ and bar_, so in tests that loop over cases the helpers
    // read the newest stage. The button bar goes on before the progress bar, whose cancel button
    // the sound buttons line up with.
    GOOLABTotalLoadingView* openStage(int sceneNumber = 11) {
        stage_ = openScreen(sceneNumber);
        buttons_ = GOOLABMainButtonView::addTo(stage_);
        bar_ = GOOLABTotalLoadingView::addTo(stage_);
        return bar_;
    }
    float percent() const { return bar_->getLoadingBar()->getPercent(); }
    // Fills to n and lets the fill end.
    void fillTo(int n) {
        bar_->percentTo(n);
        // Long enough for any fill: 0 to 100 takes 25 steps of 4, the first at once and the other
        // 24 at 0.05 s each, 1.2 s in all.
        stepSeconds(1.5);
    }
    // The markers of the layout by threshold: whether each has lit up.
    std::vector<std::pair<int, bool>> markers() const {
        // Lighting a marker replaces its threshold tag with 1000, so a lit marker reads {1000,
        // true} and an unlit one, say, {50, false}. The list follows child order, and only sibling
        // groups of "loading" tagged 1 to 4 are read.
        std::vector<std::pair<int, bool>> out;
        for (Node* group : bar_->getJdtChild("loading")->getParent()->getChildren())
            if (group->getTag() >= 1 && group->getTag() <= 4)
                for (Node* m : group->getChildren()) out.emplace_back(m->getTag(), m->getTag() == 1000);
        return out;
    }
    // Counts the finishing particles present on the layer now, not those ever started.
    int celebrations() const {
        int n = 0;
        for (Node* c : EffectLayer::getInstance()->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(c)) n += p->getFileName() == "wancheng/jieshu_texture.plist";
        return n;
    }
    ProbeScreen* stage_ = nullptr;
    GOOLABMainButtonView* buttons_ = nullptr;
    GOOLABTotalLoadingView* bar_ = nullptr;
};

}  // namespace

TEST_F(ProgressBarTest, BuiltOnTheStageAtZeroAndSlidesIn) {
    openStage();
    EXPECT_EQ(GOOLABTotalLoadingView::find(stage_), bar_);
    EXPECT_EQ(bar_->getName(), "total_loading_view");
    EXPECT_EQ(bar_->getLocalZOrder(), INT_MAX);
    EXPECT_FLOAT_EQ(percent(), 0);
    EXPECT_FALSE(bar_->isFilling());
    Node* jdt = bar_->getJdtChild("loading")->getParent();
    EXPECT_EQ(jdt->getOpacity(), 0);
    // The bar starts 200 above its resting height of 610 and is fully transparent; both are
    // settled after 0.5 s.
    EXPECT_FLOAT_EQ(jdt->getPositionY(), 810);
    EXPECT_EQ(effectsPlayed("daojuchuxian.mp3"), 1);
    stepSeconds(0.5);
    EXPECT_EQ(jdt->getOpacity(), 255);
    EXPECT_FLOAT_EQ(jdt->getPositionY(), 610);
    EXPECT_EQ(GOOLABTotalLoadingView::addTo(stage_, INT_MAX - 1)->getLocalZOrder(), INT_MAX - 1);
}

TEST_F(ProgressBarTest, AnchoredTopLeftOnThePackingStageAndTopCentreElsewhere) {
    // Must come before openStage, because the positions are checked right after building, with no
    // frame in between.
    Director::getInstance()->setWinSize(Size(1600, 680));
    const float banner = static_cast<float>(SDKManager::getInstance()->getBannerHeight());
    for (int scene : {11, 12, 13, 14}) {
        SCOPED_TRACE(scene);
        openStage(scene);
        EXPECT_FLOAT_EQ(bar_->getUINode()->getPositionX(), scene == 14 ? 0 : 195);
        EXPECT_FLOAT_EQ(bar_->getUINode()->getPositionY(), -banner);
        EXPECT_FLOAT_EQ(bar_->getUINode()->getScale(), 1);
    }
}

TEST_F(ProgressBarTest, ShowsTheIconOfTheCurrentStage) {
    // Scene 6 has a null icon, which means that none of the four may be visible.
    struct Case {
        int scene;
        const char* icon;
    } cases[] = {{11, "zhizuo"}, {12, "tiaose"}, {13, "hunhe"}, {14, "zhuangshi"}, {6, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        openStage(c.scene);
        // The null test comes first in the condition, so the string is never compared with a null
        // pointer.
        for (const char* icon : {"zhizuo", "tiaose", "hunhe", "zhuangshi"})
            EXPECT_EQ(bar_->getJdtChild(icon)->isVisible(), c.icon && std::string(icon) == c.icon) << icon;
    }
}

TEST_F(ProgressBarTest, FillsByFourEveryFiftiethOfASecondAndEndsExactlyOnTheTarget) {
    openStage();
    bar_->percentTo(33);
    EXPECT_TRUE(bar_->isFilling());
    EXPECT_FLOAT_EQ(percent(), 0);  // the first step comes with the next frame
    // Frame by frame: a step on the first frame, then one whenever 0.05 s more have passed.
    const float expected[] = {4, 4, 8, 8, 8, 12, 12, 12, 16, 16, 16, 20, 20, 20, 24, 24, 24, 28, 28, 28, 32, 32, 32, 33};
    // Steps fall on frame 1 and then on every third frame: 8 on frame 3, 12 on frame 6, up to 32
    // on frame 21. On frame 24 the next step would give 36, which is beyond the target, so the bar
    // shows 33.
    for (std::size_t f = 0; f < std::size(expected); ++f) {
        stepFrames(1);
        EXPECT_FLOAT_EQ(percent(), expected[f]) << "frame " << f + 1;
    }
    EXPECT_FALSE(bar_->isFilling());
    EXPECT_EQ(bar_->getLoadingBar()->getNumberOfRunningActions(), 0u);
    // Markers are tested before the bar is set back to the target: 36 lights, 50 does not.
    EXPECT_EQ(markers(), (std::vector<std::pair<int, bool>>{
                             {1000, true}, {1000, true}, {1000, true}, {1000, true}, {50, false}, {66, false},
                             {80, false}, {90, false}, {100, false}}));
    // Gives the lit marker's "hui" child time to fade to 0, while the unlit neighbour's keeps its
    // full 255.
    stepSeconds(0.5);
    Node* lit = bar_->getJdtChild("jindu_2")->getChildren()[0];
    EXPECT_EQ(lit->getChildByName("hui")->getOpacity(), 0);
    EXPECT_EQ(bar_->getJdtChild("jindu_2")->getChildren()[1]->getChildByName("hui")->getOpacity(), 255);
    EXPECT_TRUE(stage_->messages.empty());
    EXPECT_EQ(celebrations(), 0);
}

TEST_F(ProgressBarTest, StepsShorterThanAFrameKeepTheSameTimes) {
    openStage();
    // 12 is a multiple of 4, so the third step lands on the target itself and nothing has to be
    // set back.
    bar_->percentTo(12);
    Director* d = Director::getInstance();
    // Steps the Director directly with half-length frames: 1 + 4 + 1 + 6 of them make 12/120 s, or
    // 0.1 s, the same time that six ordinary frames take.
    d->step(1.0f / 120);
    EXPECT_FLOAT_EQ(percent(), 4);
    for (int i = 0; i < 4; ++i) d->step(1.0f / 120);  // 5/120 s: before 0.05 s
    EXPECT_FLOAT_EQ(percent(), 4);
    d->step(1.0f / 120);  // 0.05 s
    EXPECT_FLOAT_EQ(percent(), 8);
    for (int i = 0; i < 6; ++i) d->step(1.0f / 120);  // 0.1 s
    EXPECT_FLOAT_EQ(percent(), 12);
    EXPECT_FALSE(bar_->isFilling());
}

TEST_F(ProgressBarTest, ReachingOneHundredCelebratesAndSendsLoadingMaxOnce) {
    openStage();
    // The next fill starts from the corrected 66 and not from the 68 that whole steps of 4 would
    // reach, which is why its first frame shows 70.
    fillTo(66);
    EXPECT_FLOAT_EQ(percent(), 66);
    Audio::getInstance()->clearCalls();
    bar_->percentTo(100);
    stepFrames(1);
    EXPECT_FLOAT_EQ(percent(), 70);
    // With the single frame before it this makes 22 frames. Seven more steps fall on frames 3 to
    // 21, and 70 + 7 * 4 = 98.
    stepSeconds(0.35);  // 70, 74, ..., 98
    EXPECT_FLOAT_EQ(percent(), 98);
    EXPECT_TRUE(stage_->messages.empty());
    stepSeconds(0.05);  // 102, capped
    EXPECT_FLOAT_EQ(percent(), 100);
    EXPECT_EQ(stage_->messages, std::vector<std::string>{"loading_max"});
    EXPECT_EQ(celebrations(), 1);
    EXPECT_EQ(effectsPlayed("zhizuowancheng.mp3"), 1);
    EXPECT_FALSE(bar_->isFilling());
    for (const auto& m : markers()) EXPECT_TRUE(m.second) << m.first;

    bar_->percentTo(100);  // already full: nothing
    // A target above 100 on a full bar starts no new fill, so neither the message nor the
    // particles come a second time.
    bar_->percentTo(250);
    stepSeconds(1);
    EXPECT_EQ(stage_->count("loading_max"), 1);
    EXPECT_EQ(celebrations(), 1);
    EXPECT_FALSE(bar_->isFilling());
}

TEST_F(ProgressBarTest, ATargetAboveOneHundredEndsAtOneHundred) {
    openStage();
    fillTo(90);
    bar_->percentTo(150);
    // Three steps are enough: 94, 98, then 102, which is cut to 100.
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(percent(), 100);
    EXPECT_FALSE(bar_->isFilling());
    EXPECT_EQ(stage_->count("loading_max"), 1);
}

TEST_F(ProgressBarTest, ClaimsTouchesOnlyWhileFilling) {
    openStage();
    int* passed = fallThrough();
    stepSeconds(0.2);
    tap({605, 300});
    EXPECT_EQ(*passed, 1);
    bar_->percentTo(33);
    stepFrames(1);
    tap({605, 300});
    EXPECT_EQ(*passed, 1);
    // A target at or below the bar while the fill runs leaves it running, and claiming.
    stepSeconds(0.3);
    // The two calls below need exactly this value: 20 is then below the bar and 28 equal to it.
    // The fill must still end at its first target, 33.
    ASSERT_FLOAT_EQ(percent(), 28);
    bar_->percentTo(20);
    bar_->percentTo(28);
    EXPECT_TRUE(bar_->isFilling());
    tap({605, 300});
    EXPECT_EQ(*passed, 1);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(percent(), 33);
    EXPECT_FALSE(bar_->isFilling());
    tap({605, 300});
    EXPECT_EQ(*passed, 2);
}

TEST_F(ProgressBarTest, CancelButtonHiddenDuringTheGuidedOrders) {
    struct Case {
        int made;
        bool shown;
        // With the cancel button hidden the sound buttons stand in its place (0); with it shown
        // they are 110 to its right.
        float soundShift;  // the sound buttons' x against the cancel button's
    } cases[] = {{0, false, 0}, {1, false, 0}, {2, false, 0}, {3, true, 110}, {12, true, 110}};
    int* passed = fallThrough();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        // Set before the stage is built, since the button's visibility is checked without stepping
        // a frame.
        data()->setHasZhiZuoGOOLAB(c.made);
        openStage();
        Node* next = bar_->getJdtChild("next");
        EXPECT_EQ(next->isVisible(), c.shown);
        stepSeconds(0.5);
        Vec2 nextWorld = next->getParent()->convertToWorldSpace(next->getPosition());
        for (const char* name : {"music_on", "music_off"}) {
            Node* b = buttons_->getButton(name);
            EXPECT_FLOAT_EQ(b->getParent()->convertToWorldSpace(b->getPosition()).x, nextWorld.x + c.soundShift) << name;
        }
        // The counter runs on through all the cases, so each compares the difference. A hidden
        // button lets the tap through (1), a visible one takes it (0).
        int before = *passed;
        Audio::getInstance()->clearCalls();
        tap(worldCentre(next));
        EXPECT_EQ(*passed - before, c.shown ? 0 : 1);
        EXPECT_EQ(stage_->isPaused(), c.shown);
        EXPECT_EQ(bar_->isPaused(), c.shown);
        EXPECT_EQ(effectsPlayed("click_btn.mp3"), c.shown ? 1 : 0);
        // The cancel-order dialog opens on the paused stage; closing it resumes the stage.
        auto* dialog = dynamic_cast<GOOLABQuXiaoDingDanView*>(stage_->getChildren().back());
        // Ties the dialog to the visible button. In the hidden cases the last child is something
        // else, the cast gives null and the rest of the loop body is skipped.
        ASSERT_EQ(dialog != nullptr, c.shown);
        if (!dialog) continue;
        stepSeconds(0.5);
        tap(worldCentre(dialog->getUINode()->getChildByName("root")->getChildByName("close")));
        stepSeconds(0.6);
        EXPECT_EQ(stage_->count("resume"), 1);
    }
}

TEST_F(ProgressBarTest, SoundButtonsStayWithoutAButtonBar) {
    stage_ = openScreen(12);
    bar_ = GOOLABTotalLoadingView::addTo(stage_);
    stepSeconds(0.5);  // nothing to line up: no crash, nothing moved
    EXPECT_FLOAT_EQ(percent(), 0);
}

TEST_F(ProgressBarTest, RemoveItSlidesUpFadesAndGoes) {
    openStage();
    stepSeconds(0.5);
    // Holds a reference of its own, because opacity is read after the progress bar has left the
    // stage.
    RefPtr<Node> jdt(bar_->getJdtChild("loading")->getParent());
    // An unknown message must change nothing; only "remove_it" starts the exit.
    bar_->callback("something else");
    bar_->callback("remove_it");
    stepSeconds(0.25);
    // Halfway through the 0.5 s exit the bar has risen 100 of its 200, from 610 to 710, and can
    // still be found on the stage.
    EXPECT_FLOAT_EQ(jdt->getPositionY(), 710);
    ASSERT_NE(GOOLABTotalLoadingView::find(stage_), nullptr);
    stepSeconds(0.25);
    EXPECT_EQ(GOOLABTotalLoadingView::find(stage_), nullptr);
    EXPECT_EQ(jdt->getOpacity(), 0);
}
