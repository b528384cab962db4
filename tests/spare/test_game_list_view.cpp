/*
 * Checks the icon strip panel: selecting icons, gliding and scrolling the strip, pulling an icon
 * out of it, and showing and hiding the panel. fill() hands the panel a new set of icons and waits
 * until it stands still at the first ones; the tests then send touches in window coordinates. A
 * pulled-out icon is hidden and a ghost node on the host follows the finger until the touch ends
 * or the panel loses it. The panel reports to the host by message and holds a reference to each
 * icon until the strip is rebuilt or leaves the scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bridge/RewardVideoManager.h"
#include "engine/Sprite.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/ReaderManager.h"
#include "framework/UiLayer.h"
#include "spare/GameListView.h"
#include "tests/spare/SpareTest.h"

using namespace engine;
using testsupport::TouchesBelow;
using sparetest::Host;
using testsupport::effectCalls;
using testsupport::moveTouch;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

// Counts its clicks, so a test can tell a tap that selected the icon from a touch that scrolled,
// pulled or asked for a video.
class Icon : public ListIconView {
public:
    void onIconClick() override { ++clicks; }
    int clicks = 0;
};

// The panel in a 2420 x 1360 window: its layout (1210 x 680) is fitted at scale 2.
class GameListViewTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The window size must be set before the layout is loaded, since the layout is fitted to
        // the window at that point: 2420 / 1210 = 2.
        Director::getInstance()->setWinSize({2420, 1360});
        for (Node* layer : std::initializer_list<Node*>{MainLayer::getInstance(), EffectLayer::getInstance(), UiLayer::getInstance()})
            scene()->addChild(layer);
        host = engine::create<Host>();
        MainLayer::getInstance()->addUINode(host);
        panel = engine::create<GameListView>();
        Node* ui = ReaderManager::getNodeFromStudio("list/game_list.csb", 3, 3, 1210, 680);
        panel->setUINode(ui);
        panel->addChild(ui);
        host->addChild(panel);
    }
    // Hands over n icons (each retained for the panel) and shows the strip at its first icons.
    std::vector<Icon*> fill(int n, LIST_DIRECTION dir, int style = 1) {
        // The same icons go into two vectors: one of the base type for the panel, one of the test
        // type for the caller.
        std::vector<ListIconView*> list;
        std::vector<Icon*> out;
        for (int i = 1; i <= n; ++i) {
            auto* icon = engine::create<Icon>();
            icon->addFile("list/list_icon_" + std::to_string(i) + ".png", 1);
            // Tags count from 1 and the returned vector from 0, so icons[2] carries tag 3. Lock
            // entries match on this tag together with the lock name "icon".
            icon->setIconTag(i);
            icon->setIconSelectType(style);
            icon->setLockName("icon");
            // This reference is the panel's, which releases it when it gives the icons up; without
            // it the panel would release one it was never given.
            icon->retain();
            list.push_back(icon);
            out.push_back(icon);
        }
        panel->addIconView(list, dir);
        panel->setListVisible(true);
        panel->playEndSlideStart();
        // Slightly longer than the 0.5 s that the slide-in and the glide take, so both are over
        // when the icons are returned.
        stepSeconds(0.55);
        return out;
    }
    Node* ui() const { return panel->getUINode(); }
    // The ghost hangs on the host, not on the panel, so it can be found even after the panel has
    // been removed.
    Node* ghost() const { return host->getChildByName("drop_view"); }
    static std::string marks(const std::vector<Icon*>& icons) {
        std::string s;
        for (Icon* i : icons) s += i->getChildByName("list_yes") ? 'x' : '.';
        return s;
    }

    Host* host = nullptr;
    GameListView* panel = nullptr;
};

TEST_F(GameListViewTest, ATapSelectsOneIconAndReportsWhereItEnded) {
    auto icons = fill(5, 1);
    Vec2 p = worldCentre(icons[2]);
    tap(p);
    EXPECT_EQ(icons[2]->clicks, 1);
    EXPECT_EQ(icons[2]->getClickPos(), p);
    EXPECT_EQ(effectCalls("doudou.mp3"), 1);
    EXPECT_EQ(marks(icons), "..x..");
    Node* mark = icons[2]->getChildByName("list_yes");
    // A negative order draws the mark behind the icon's own picture.
    EXPECT_EQ(mark->getLocalZOrder(), -1);
    stepFrames(6);
    EXPECT_NEAR(icons[2]->getScaleX(), 1.1f, 1e-4);  // squashed
    stepSeconds(1);
    EXPECT_GT(mark->getRotation(), 0.f);
    EXPECT_EQ(icons[2]->getScale(), 1.f);

    // The new style takes effect at the next selection: the mark leaves icons[2] and sits at the
    // middle of the bottom edge of icons[0].
    icons[0]->setIconSelectType(2);
    tap(worldCentre(icons[0]));
    EXPECT_EQ(marks(icons), "x....");
    Node* under = icons[0]->getChildByName("list_yes");
    EXPECT_EQ(under->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(under->getPosition(), Vec2(icons[0]->getContentSize().width / 2, 0));
}

TEST_F(GameListViewTest, CellsAreAtLeastAHundredAlongTheStrip) {
    struct Case {
        LIST_DIRECTION dir;
        Size icon, cell;
    };
    // Direction 1 fixes the width at 200 and raises the height to at least 100, so 30 becomes 100
    // while 150 stays. Directions 2 and 5 fix the height at 480 and do the same with the width: 30
    // becomes 100, 130 stays.
    for (Case c : {Case{1, {50, 30}, {200, 100}}, Case{1, {50, 150}, {200, 150}}, Case{2, {30, 50}, {100, 480}},
                   Case{5, {130, 50}, {130, 480}}}) {
        auto* icon = engine::create<ListIconView>();
        icon->setContentSize(c.icon);
        icon->retain();
        panel->addIconView({icon}, c.dir);
        EXPECT_EQ(panel->getIconSize(0), c.cell) << c.dir << " " << c.icon.width << "x" << c.icon.height;
        // An index past the last icon gives an empty size.
        EXPECT_EQ(panel->getIconSize(1), Size());
    }
}

TEST_F(GameListViewTest, TopAndBottomGlideToTheEndsAndTheirTouchDoesNothingElse) {
    auto icons = fill(8, 1);
    // Pulling out is switched on so that the missing ghost below means something: the moves go far
    // enough to pull an icon out.
    panel->setIsDroped(true);
    TableView* t = panel->getTable();
    // The strip must be longer than its window, or there would be no distance to glide.
    ASSERT_LT(t->minContainerOffset().y, 0.f);
    EXPECT_EQ(t->getContentOffset(), t->minContainerOffset());  // the first icons
    press(worldCentre(ui()->getChildByName("bottom")));
    moveTouch(worldCentre(icons[0]) + Vec2(-400, 0));
    // Half of the 0.5 s glide, so the offset lies strictly between the two ends, although the
    // finger has moved on over the strip.
    stepSeconds(0.25);
    EXPECT_GT(t->getContentOffset().y, t->minContainerOffset().y);
    EXPECT_LT(t->getContentOffset().y, 0.f);
    moveTouch(worldCentre(icons[0]) + Vec2(-400, -300));
    stepSeconds(0.25);
    releaseTouch({10, 10});
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(ghost(), nullptr);
    tap(worldCentre(ui()->getChildByName("top")));
    stepSeconds(0.5);
    EXPECT_EQ(t->getContentOffset(), t->minContainerOffset());
    for (Icon* i : icons) EXPECT_EQ(i->clicks, 0);
}

TEST_F(GameListViewTest, OkHidesThePanelAndTellsTheOwnerOnce) {
    fill(3, 1);
    TouchesBelow below;
    Node* ok = ui()->getChildByName("btn_ok");
    tap(worldCentre(ok));
    // The button is marked as spent by an opacity of 254 instead of 255, and this is what refuses
    // the second tap.
    EXPECT_EQ(ok->getOpacity(), 254);
    EXPECT_FALSE(panel->getListListener()->isEnabled());
    EXPECT_EQ(host->messages, std::vector<std::string>{"game_listview_btn_ok"});
    EXPECT_EQ(effectCalls("duigou.mp3"), 1);
    panel->getListListener()->setEnabled(true);  // even with touches on, a spent button is refused
    tap(worldCentre(ok));
    EXPECT_EQ(host->messages.size(), 1u);
    // The first tap was taken by the button; the second one, refused, falls through to the layer
    // below.
    EXPECT_EQ(below.count, 1);
    // The panel rests for a moment before it slides out, so after five frames it has not moved
    // yet.
    stepFrames(5);
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
    stepFrames(28);
    EXPECT_FALSE(ok->isVisible());
    EXPECT_EQ(ok->getOpacity(), 0);
    stepSeconds(0.1);
    EXPECT_FALSE(panel->isVisible());
    // The way out is the strip's 240 layout points times the scale 2, so 480 to the right.
    EXPECT_EQ(panel->getPosition(), Vec2(240 * 2, 0));
}

TEST_F(GameListViewTest, ADragAcrossTheStripPullsTheIconOutJustBeyondSixtyScaledPoints) {
    auto icons = fill(5, 1);
    panel->setIsDroped(true);
    Vec2 from = worldCentre(icons[1]);
    press(from);
    moveTouch(from + Vec2(-120, 0));  // 60 x the UI scale 2: still in the strip
    EXPECT_EQ(ghost(), nullptr);
    moveTouch(from + Vec2(-121, 0));
    ASSERT_NE(ghost(), nullptr);
    EXPECT_FALSE(icons[1]->isVisible());
    // The icon itself stays in the strip, merely hidden, while the ghost shows it under the
    // finger.
    EXPECT_EQ(panel->getDropNode(), icons[1]);
    stepSeconds(0.5);
    EXPECT_NEAR(ghost()->getScaleX(), 2 * 1.2f, 1e-4);  // 1.2 x the fit scale of the window
    moveTouch({300, 300});
    // The ghost's position is in its parent's space and is converted to the window before it is
    // compared with the touch.
    EXPECT_EQ(ghost()->getParent()->convertToWorldSpace(ghost()->getPosition()), Vec2(300, 300));
    releaseTouch({300, 300});
    // The release hides the ghost at once, but it is removed, and the icon shown again, a little
    // later.
    EXPECT_FALSE(ghost()->isVisible());
    stepSeconds(0.3);
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_TRUE(icons[1]->isVisible());
    EXPECT_EQ(icons[1]->clicks, 0);
}

TEST_F(GameListViewTest, APullOutWhoseTouchThePanelLosesEndsCancelled) {
    struct Case {
        const char* what;
        std::function<void(GameListView*)> interrupt;
    };
    const std::vector<Case> cases = {
        {"panel hidden", [](GameListView* p) { p->setListVisible(false); }},
        {"panel removed", [](GameListView* p) { p->removeFromParent(); }},
    };
    // The second case takes the panel off the host; this reference keeps it alive so it can be
    // checked and added again.
    RefPtr<GameListView> keep(panel);
    TouchesBelow below;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        below.count = 0;
        auto icons = fill(5, 1);
        panel->setIsDroped(true);
        // Removing the panel releases its icons, and the plain pointer in the vector would then
        // dangle. The reference keeps the dragged one valid for the check below.
        RefPtr<ListIconView> dragged(icons[1]);
        Vec2 from = worldCentre(icons[1]);
        press(from);
        moveTouch(from + Vec2(-200, 0));
        ASSERT_NE(ghost(), nullptr);
        c.interrupt(panel);
        // The rest of the touch still arrives after the interruption and must not bring the ghost
        // back.
        moveTouch({300, 300});
        releaseTouch({300, 300});
        EXPECT_EQ(ghost(), nullptr);
        EXPECT_EQ(panel->getDropNode(), nullptr);
        EXPECT_TRUE(dragged->isVisible());
        // A tap outside the strip reaches the layer below again, so the cancelled pull-out is not
        // holding later touches back.
        tap({20, 20});  // the drag gate is open again
        EXPECT_EQ(below.count, 1);
        // Prepares the next round: one case leaves the panel hidden, the other without a parent.
        if (!panel->getParent()) host->addChild(panel);
        panel->setVisible(true);
    }
}

TEST_F(GameListViewTest, RebuildingTheStripDuringAPullOutCancelsItFirst) {
    TouchesBelow below;
    auto icons = fill(5, 1);
    panel->setIsDroped(true);
    Vec2 from = worldCentre(icons[1]);
    press(from);
    moveTouch(from + Vec2(-200, 0));
    ASSERT_NE(ghost(), nullptr);
    auto fresh = fill(3, 1);  // gives the dragged icon up: nothing may read it afterwards
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_EQ(panel->getDropNode(), nullptr);
    moveTouch({300, 300});
    releaseTouch({300, 300});
    // Longer than the 0.3 s after which a released ghost is gone, so a late step of the old
    // pull-out would show up here.
    stepSeconds(0.35);
    EXPECT_EQ(ghost(), nullptr);
    tap({20, 20});
    EXPECT_EQ(below.count, 1);
    tap(worldCentre(fresh[0]));
    EXPECT_EQ(fresh[0]->clicks, 1);
}

TEST_F(GameListViewTest, AScrollCutOffByHidingLeavesTheStripUsable) {
    auto icons = fill(8, 1);
    Vec2 from = worldCentre(icons[1]);
    press(from);
    moveTouch(from + Vec2(0, 40));
    // The panel is hidden in the middle of the scroll, so the strip does not get the normal end of
    // this touch.
    panel->setListVisible(false);
    moveTouch(from + Vec2(0, 80));
    releaseTouch(from + Vec2(0, 80));
    // Lets the slide-out finish before the panel is shown again.
    stepSeconds(0.7);
    panel->setListVisible(true);
    stepSeconds(0.55);
    EXPECT_FALSE(panel->getTable()->isDragging());
    tap(worldCentre(icons[2]));
    EXPECT_EQ(icons[2]->clicks, 1);
}

TEST_F(GameListViewTest, IconsThatStayInTheStrip) {
    struct Case {
        const char* what;
        std::function<void(Icon*)> arrange;
    };
    // The entry matches the lock name that fill() gives and tag 2, which is icons[1], the icon
    // each case drags.
    RewardVideoManager::getInstance()->getLockList().push_back({"icon", 2, false});
    std::vector<Case> cases = {
        {"locked", [](Icon*) {}},
        {"negative tag", [](Icon* i) { i->setIconTag(-2); }},
        {"transparent", [](Icon* i) { i->getChildByName("icon")->setOpacity(0); }},
        {"pull-out off", [this](Icon* i) {
             panel->setIsDroped(false);
             // Tag 7 does not match the lock entry, so the switched-off pull-out is what keeps the
             // icon in.
             i->setIconTag(7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto icons = fill(8, 1);
        panel->setIsDroped(true);
        // Comes after setIsDroped(true), because the last case switches pulling out off again.
        c.arrange(icons[1]);
        Vec2 before = panel->getTable()->getContentOffset();
        Vec2 from = worldCentre(icons[1]);
        press(from);
        moveTouch(from + Vec2(-300, 0));
        moveTouch(from + Vec2(-300, 100));  // the strip scrolls instead
        releaseTouch(from + Vec2(-300, 100));
        EXPECT_EQ(ghost(), nullptr);
        EXPECT_TRUE(icons[1]->isVisible());
        // The finger's 100 window points are 50 in the strip at scale 2. The 300 sideways do not
        // count, as this strip scrolls up and down.
        EXPECT_FLOAT_EQ(panel->getTable()->getContentOffset().y, before.y + 50);
    }
}

TEST_F(GameListViewTest, ATapOnALockedIconAsksForAVideoAndSelectsNothing) {
    RewardVideoManager::getInstance()->getLockList().push_back({"icon", 3, false});
    RewardVideoManager::getInstance()->setRewardVideoSuccess(true);
    auto icons = fill(4, 1);
    // An open icon is selected first, so the test can see that the tap on the locked one leaves
    // the mark where it is.
    tap(worldCentre(icons[0]));
    tap(worldCentre(icons[2]));
    EXPECT_EQ(marks(icons), "x...");
    EXPECT_EQ(icons[2]->clicks, 0);
    EXPECT_NE(UiLayer::getInstance()->getChildByName("video_loading"), nullptr);
    // The manager remembers the icon that asked, and the platform side is called once.
    EXPECT_EQ(RewardVideoManager::getInstance()->getOpenLock(), icons[2]);
    EXPECT_EQ(java().callCount("showRewardVideo"), 1);
}

TEST_F(GameListViewTest, ThePanelSlidesInFromItsEdgeAndOutAfterAPause) {
    // Without icons there is no strip: touches pass, the panel does not move.
    TouchesBelow below;
    tap(worldCentre(ui()->getChildByName("quyu")));
    tap(worldCentre(ui()->getChildByName("top")));
    EXPECT_EQ(below.count, 2);
    panel->setListVisible(true);
    EXPECT_EQ(panel->getNumberOfRunningActions(), 0u);

    struct Case {
        LIST_DIRECTION dir;
        Vec2 hidden;
    };
    // Direction 1 hides the panel to the right by 240 * 2 = 480, direction 2 downwards by 680 * 2
    // = 1360.
    for (Case c : {Case{1, {480, 0}}, Case{2, {0, -1360}}}) {
        SCOPED_TRACE(c.dir);
        GameListView* fresh = engine::create<GameListView>();
        Node* ui = ReaderManager::getNodeFromStudio("list/game_list.csb", 3, 3, 1210, 680);
        fresh->setUINode(ui);
        fresh->addChild(ui);
        host->addChild(fresh);
        auto* icon = engine::create<ListIconView>();
        icon->retain();
        fresh->addIconView({icon}, c.dir);
        fresh->setListVisible(true);
        // Showing puts the panel at its hidden place at once and slides it in from there.
        EXPECT_EQ(fresh->getPosition(), c.hidden);
        stepSeconds(0.25);
        // The slide is even: half of the 0.5 s gives half of the way, (240, 0) for direction 1.
        EXPECT_EQ(fresh->getPosition(), c.hidden * 0.5f);
        stepSeconds(0.25);
        EXPECT_EQ(fresh->getPosition(), Vec2(0, 0));
        EXPECT_TRUE(fresh->getListListener()->isEnabled());
        fresh->setListVisible(false);
        // Touches go off as soon as hiding starts, before the panel moves.
        EXPECT_FALSE(fresh->getListListener()->isEnabled());
        stepFrames(5);  // still for 0.1 s
        EXPECT_EQ(fresh->getPosition(), Vec2(0, 0));
        stepFrames(31);
        EXPECT_EQ(fresh->getPosition(), c.hidden);
        EXPECT_FALSE(fresh->isVisible());
    }
}

TEST_F(GameListViewTest, GlidesRunFromOneEndToTheOtherAndTheThumbFollows) {
    auto icons = fill(8, 1);
    TableView* t = panel->getTable();
    Node* thumb = ui()->getChildByName("jindu");
    Node* track = ui()->getChildByName("jindu_tiao");
    // The track is 480 long and the thumb 60. The thumb's centre can therefore go from 240 - 30 =
    // 210 above the middle of the track down by 480 - 60 = 420, to 210 below it.
    float top = track->getPositionY() + 240 - 30, bottom = top - (480 - 60);
    // Places the thumb by the strip's present offset; the test calls it itself after each glide.
    panel->decodeJinDu();
    EXPECT_FLOAT_EQ(thumb->getPositionY(), top);  // first icons
    panel->playStartSlideEnd();
    EXPECT_EQ(t->getContentOffset(), t->minContainerOffset());
    stepSeconds(0.5);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    panel->decodeJinDu();
    EXPECT_FLOAT_EQ(thumb->getPositionY(), bottom);
    panel->playEndSlideStart();
    // The glide towards the first icons starts at the last ones, offset 0 in a vertical strip, and
    // ends at the smallest offset.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    stepSeconds(0.5);
    EXPECT_EQ(t->getContentOffset(), t->minContainerOffset());

    // Horizontal: both glides run from the last icons (smallest offset) to the first.
    fill(8, 2);
    // The strip has been rebuilt, so its table is fetched again instead of using the earlier
    // pointer.
    t = panel->getTable();
    const std::function<void()> glides[] = {[this] { panel->playEndSlideStart(); }, [this] { panel->playStartSlideEnd(); }};
    for (const auto& glide : glides) {
        glide();
        // A smallest offset below zero shows that there is a way to go; otherwise start and end
        // would be the same point and the checks would prove nothing.
        EXPECT_LT(t->getContentOffset().x, 0.f);
        EXPECT_EQ(t->getContentOffset(), t->minContainerOffset());
        stepSeconds(0.5);
        EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    }
}

TEST_F(GameListViewTest, LeavingTheSceneGivesTheIconsUp) {
    auto icons = fill(3, 1);
    // Keeps one icon alive past the removal, so its reference count can be read.
    RefPtr<ListIconView> kept(icons[0]);
    panel->removeFromParent();
    // A count of 1 means that both the reference handed over in fill() and the panel's own are
    // gone.
    EXPECT_EQ(kept->referenceCount(), 1u);  // only this test holds it now
}

}  // namespace
