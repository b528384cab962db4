// The customer figure and the shop-owner guide dialogue.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SettingsStore.h"
#include "framework/LanguageManager.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "shop/GOOLABRateUsView.h"
#include "shop/ShopTest.h"
#include "support/RecordingView.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;

namespace {

// A view that records the messages its children send.
using Host = testsupport::RecordingView;

// Gives the tag of the one visible figure, 0 when none is visible and -1 when several are. Once
// shown is nonzero any further visible figure turns it into -1, and -1 is itself nonzero, so a
// third cannot reset it: figures 2 and 5 visible give 0, 2, -1.
int shownFigure(GOOLABRenView* ren) {
    int shown = 0;
    for (int f = 1; f <= 6; ++f)
        if (ren->getFigure(f)->isVisible()) shown = shown ? -1 : f;
    return shown;
}

}  // namespace

TEST_F(ShopTest, CustomersTakeTurnsAmongMoreFiguresAsTheLevelRises) {
    auto pick = [] {
        GOOLABRenView* ren = GOOLABRenView::create();
        ren->setModelWithTag(0);
        // Checked on each pick, so the drawn figure and the stored customer number cannot drift
        // apart unnoticed.
        EXPECT_EQ(shownFigure(ren), dm()->getCurrentRenGOOLAB());
        return dm()->getCurrentRenGOOLAB();
    };
    // A fresh game: the stored customer is 1, level 1 alternates 1 and 2.
    ASSERT_EQ(dm()->getCurrentRenGOOLAB(), 1);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) seen.push_back(pick());
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 2, 1}));
    // Leaves the turn at 2, so the sequence after the level change shows that the turn carries on
    // (3, then back to 1) instead of starting over.
    pick();  // 2
    dm()->setLevelGOOLAB(2);
    seen.clear();
    for (int i = 0; i < 4; ++i) seen.push_back(pick());
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2, 3}));
    // The counter lives for the run: a changed stored value does not reseed it.
    dm()->setCurrentRenGOOLAB(5);
    // The turn stood at 3, the last figure at level 2, so the next pick wraps to 1 whatever was
    // stored in between.
    EXPECT_EQ(pick(), 1);
    dm()->setLevelGOOLAB(6);
    // Level 6 brings in all six figures; the last pick proves the wrap from 6 to 1.
    for (int expect : {2, 3, 4, 5, 6, 1}) EXPECT_EQ(pick(), expect);
}

TEST_F(ShopTest, TheCustomerWalksInAndOut) {
    GOOLABMainView* s = bare();
    GOOLABRenView* ren = GOOLABRenView::create();
    s->find("root/ren")->addChild(ren);
    ren->setName("ren_view");
    EXPECT_FALSE(ren->onTouchBegan(nullptr, nullptr));
    int came = 0;
    ren->setModelWithTag(0);
    // The completion must run exactly once, when the walk ends at x 0 after one second; the check
    // at half time catches a call made too early.
    ren->addComeAnim([&came] { ++came; });
    Node* root = ren->getUINode()->getChildByName("root");
    EXPECT_FLOAT_EQ(root->getPositionX(), 900);
    stepSeconds(0.5);
    EXPECT_EQ(came, 0);
    stepSeconds(0.5);
    EXPECT_EQ(came, 1);
    EXPECT_FLOAT_EQ(root->getPositionX(), 0);
    // The walk-out with an empty completion still removes the view.
    ren->addOutAnim({});
    // The two steps bracket the one-second walk-out: the view is still there at 0.98 s and gone by
    // 1.01 s.
    stepSeconds(0.98);
    EXPECT_NE(customerView(), nullptr);
    stepSeconds(0.03);
    EXPECT_EQ(customerView(), nullptr);
}

TEST_F(ShopTest, AWaitingCustomerIsShownStanding) {
    GOOLABMainView* s = bare();
    GOOLABRenView* ren = GOOLABRenView::create();
    s->find("root/ren")->addChild(ren);
    ren->AddstandAnimWithTag(4);
    EXPECT_EQ(shownFigure(ren), 4);
    // No time has been stepped since the call, so the figure must be placed at x 0 directly,
    // without the walk in from 900.
    EXPECT_FLOAT_EQ(ren->getUINode()->getChildByName("root")->getPositionX(), 0);
    // It blinks: the closed eyes hide first.
    stepFrames(1);
    EXPECT_FALSE(ren->getFigure(4)->getChildByName("biyan")->isVisible());
}

TEST_F(ShopTest, TheRateUsPromptComesWithOddCustomersUntilAccepted) {
    struct Case {
        int made;
        bool rated;
        bool prompt;
    } cases[] = {{1, false, true}, {2, false, false}, {3, false, true}, {5, true, false}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        // A prompt left from the previous case would be found again: the one from made 1 would
        // make the case with made 2 fail.
        UiLayer::getInstance()->removeAllChildren();
        dm()->setHasZhiZuoGOOLAB(c.made);
        dm()->sethasRateUs(c.rated);
        bare()->addComeRen();
        bool prompt = false;
        // Or-ing keeps a match found earlier when later children are of another type.
        for (Node* n : UiLayer::getInstance()->getChildren()) prompt |= dynamic_cast<GOOLABRateUsView*>(n) != nullptr;
        EXPECT_EQ(prompt, c.prompt);
    }
}

namespace {

class GuideTest : public ShopTest {
protected:
    // The recording host becomes the only child of the main layer, so the messages a dialogue
    // sends up can be read from host->messages.
    void SetUp() override {
        ShopTest::SetUp();
        LanguageManager::getInstance()->setCurrentLanguage(2);
        host = engine::create<Host>();
        MainLayer::getInstance()->removeAllChildren();
        MainLayer::getInstance()->addUINode(host);
    }
    // Opens the dialogue the way a host does: name it, attach it, then start the step. The single
    // frame lets the step take effect before the test looks at it.
    GOOLABDianZhuYinDaoView* open(int step) {
        auto* v = GOOLABDianZhuYinDaoView::create();
        v->setName("dianzhu_yindao_view");
        host->addSUINode(v, 1);
        v->talk(step);
        stepFrames(1);
        return v;
    }
    // Looks two levels down, through the boxes under dhk_root, for a node with both the step as
    // tag and the name "text". Gives null when no box holds a text for the step, so callers must
    // check before using it.
    static Label* text(GOOLABDianZhuYinDaoView* v, int step) {
        Node* dhk = v->getUINode()->getChildByName("dhk_root");
        for (Node* box : dhk->getChildren())
            for (Node* t : box->getChildren())
                if (t->getTag() == step && t->getName() == "text") return dynamic_cast<Label*>(t);
        return nullptr;
    }
    Host* host = nullptr;
};

}  // namespace

TEST_F(GuideTest, AStepIsStoredWhenShownAndItsTextShowsAtOnce) {
    GOOLABDianZhuYinDaoView* v = open(3);
    // Flags are indexed from zero while steps and store keys count from one: step 3 is flag 2 and
    // key "yindao3".
    EXPECT_TRUE(dm()->getYindaoGOOLAB()[2]);
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("yindao3"));
    // The flag has to be written out at once, not left waiting for a later save.
    EXPECT_FALSE(SettingsStore::getInstance()->hasPendingWrites());
    Label* t = text(v, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->getParent()->isVisible());
    EXPECT_EQ(t->getOpacity(), 255);
    EXPECT_EQ(t->getString(), LanguageManager::getInstance()->getInfo("1_3"));
    EXPECT_FALSE(t->getString().empty());
    EXPECT_EQ(v->textKey(3), "1_3");
    EXPECT_NE(v->getChildByName("grayLayer"), nullptr);
    // Only step 1 shows the owner.
    EXPECT_FALSE(v->getUINode()->getChildByName("dianzhu")->isVisible());
    // The other texts of the boxes stay hidden.
    for (int other : {1, 2, 8, 9, 28})
        if (Label* o = text(v, other)) {
            EXPECT_FALSE(o->isVisible()) << other;
        }
}

TEST_F(GuideTest, StepOneShowsTheOwnerAndMovesItsBox) {
    GOOLABDianZhuYinDaoView* v = open(1);
    EXPECT_TRUE(v->getUINode()->getChildByName("dianzhu")->isVisible());
    EXPECT_EQ(v->getUINode()->getChildByName("dhk_root")->getChildByName("dhk")->getPosition(), Vec2(450, 180));
}

TEST_F(GuideTest, ATapClosesTheBoxAndTheHostHearsOnce) {
    GOOLABDianZhuYinDaoView* v = open(4);
    stepSeconds(0.5);
    tap({100, 100});
    // An untouched text has opacity 255, so 254 shows that the tap was taken and the fade has just
    // begun.
    EXPECT_EQ(text(v, 4)->getOpacity(), 254);
    // A second tap while the box closes does nothing.
    tap({100, 100});
    // The end message is due about half a second after the tap: not yet at 0.45 s, present at 0.55
    // s.
    stepSeconds(0.45);
    EXPECT_TRUE(host->messages.empty());
    stepSeconds(0.1);
    EXPECT_EQ(host->messages, std::vector<std::string>{"dianzhu_yindao_talk_end"});
    // Once the end message is out, this callback must not send it again.
    v->callback("remove_it");
    EXPECT_EQ(host->messages.size(), 1u);
    stepSeconds(0.6);
    EXPECT_EQ(host->getChildByName("dianzhu_yindao_view"), nullptr);
}

TEST_F(GuideTest, StepsTwoAndTwentySixWaitForTheirHost) {
    for (int step : {2, 26}) {
        SCOPED_TRACE(step);
        GOOLABDianZhuYinDaoView* v = open(step);
        tap({100, 100});
        stepSeconds(1.0);
        // The host is shared by both passes, so on the second one this also proves that removing
        // step 2 sent nothing.
        EXPECT_TRUE(host->messages.empty());
        EXPECT_EQ(v->getParent(), host);
        host->removeSUINode(v, 1, {});
        // Lets the removal finish before the next pass adds a view under the same name.
        stepSeconds(0.6);
    }
}

TEST_F(GuideTest, TheSkipMarkerClosesToo) {
    GOOLABDianZhuYinDaoView* v = open(5);
    stepSeconds(1.0);  // the marker has grown in
    Node* skip = v->getUINode()->getChildByName("dhk_root")->getChildByName("skip_sprite");
    ASSERT_NE(skip, nullptr);
    tap(testsupport::worldCentre(skip));
    // Same sign as for a tap elsewhere: one below full opacity means the closing has started.
    EXPECT_EQ(skip->getOpacity(), 254);
    stepSeconds(0.55);
    EXPECT_EQ(host->messages.size(), 1u);
}

TEST_F(GuideTest, OutOfRangeStepsAreIgnoredAndShownStepsSurviveARestart) {
    GOOLABDianZhuYinDaoView* v = open(0);
    // With flags at step minus one, step 0 would fall before the first of the 30 flags and step 31
    // one past the last. Neither may set a flag or change the size.
    v->talk(31);
    const auto flags = dm()->getYindaoGOOLAB();
    EXPECT_EQ(flags.size(), 30u);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 0);
    v->talk(6);  // never opened by a screen, stored like the others
    stepFrames(1);
    // The checks below read the store after reopening, so they hold only if step 6 was really
    // saved.
    reopenStore();
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("yindao6"));
    EXPECT_TRUE(GOOLABDianZhuYinDaoView::isStepShown(6));
    // Queries outside 1 to 30 answer false instead of reading beyond the flags.
    EXPECT_FALSE(GOOLABDianZhuYinDaoView::isStepShown(0));
    EXPECT_FALSE(GOOLABDianZhuYinDaoView::isStepShown(31));
}
