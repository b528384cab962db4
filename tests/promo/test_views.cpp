/*
 * Runs the promo views in a simulated app and checks what a player would see and what reaches the
 * Java bridge. Most tests put app lists and their ready flags into the AppManager singleton,
 * create a view, add it to the scene or the UI layer, and let time pass with the step helpers.
 * Slots, labels and badges are then read from the node tree by name or tag, while simulated
 * touches are judged by the recorded bridge calls. Some tests supply the data only after the view
 * is open, to follow its polling. Nothing moves unless time is stepped, so a check right after a
 * touch sees its immediate effect.
 */
#include <gtest/gtest.h>

#include <set>

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "framework/UiLayer.h"
#include "promo/AddMoreView.h"
#include "promo/AppView.h"
#include "promo/CaiNiXiHuanView.h"
#include "promo/MoreGamesView.h"
#include "promo/TuiChuView.h"
#include "support/TouchesBelow.h"
#include "tests/promo/PromoTest.h"

using namespace engine;
using namespace promotest;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

AppManager* apps() { return AppManager::getInstance(); }

class PromoViewTest : public testsupport::GameTest {
protected:
    // The call log is cleared last, so bridge calls made while the base fixture starts up do not
    // count in a test's totals.
    void SetUp() override {
        GameTest::SetUp();
        ScreenManager::getInstance()->currentScene = 8;  // the banner is asked for on this scene
        java().clearCalls();
    }
    // Walks the whole log and keeps overwriting, so the latest matching call wins. A method that
    // was never called gives an empty string, so comparing with a link also proves that the call
    // was made.
    std::string lastArg(const std::string& method) {
        std::string arg;
        for (const auto& c : java().calls())
            if (c.method == method) arg = c.arg;
        return arg;
    }
    // Looks at direct children only and keeps their order; a visible node deeper down is not
    // counted.
    static std::vector<Node*> shown(Node* parent) {
        std::vector<Node*> out;
        for (Node* c : parent->getChildren())
            if (c->isVisible()) out.push_back(c);
        return out;
    }
};

// The name is given before the dialog joins the scene, because the tests later look it up as
// "tuichu_view" to see whether it is still there.
TuiChuView* openExitDialog(Node* scene) {
    auto* d = engine::create<TuiChuView>();
    d->setName("tuichu_view");
    scene->addChild(d);
    return d;
}

// Passes null through, so lookups can be nested: if an outer node is missing, the whole chain
// yields null.
Node* child(Node* n, const char* name) { return n ? n->getChildByName(name) : nullptr; }

}  // namespace

// ---- more-games button ----

// The icon cycles through its seven pictures every 0.75 s, looked up once: a purge of the texture
// cache (every screen change does one) leaves the cycle showing the very same pictures.
TEST_F(PromoViewTest, MoreGamesIconCyclesThroughPicturesLookedUpOnce) {
    auto* view = engine::create<MoreGamesView>();
    scene()->addChild(view);
    Sprite* icon = nullptr;
    // Searches the drawn tree instead of a fixed path, so the test does not depend on how deep the
    // icon sits.
    view->visitInDrawOrder([&](Node* n) {
        if (n->getName() == "icon") icon = dynamic_cast<Sprite*>(n);
    }, true);
    ASSERT_NE(icon, nullptr);
    std::vector<Texture2D*> firstRound;
    // Each picture is recorded before time moves on. Seven steps of 0.75 s make 5.25 s, one full
    // round, which is why the first picture is due again after the loop.
    for (int i = 0; i < 7; ++i) {
        firstRound.push_back(icon->getTexture());
        EXPECT_EQ(icon->getTexture()->getName(), "moregames/" + std::to_string(i + 1) + ".png");
        stepSeconds(0.75);
    }
    EXPECT_EQ(icon->getTexture(), firstRound[0]);  // round again to the first
    Director::getInstance()->purgeCachedData();
    for (int i = 0; i < 7; ++i) {
        // Compares texture pointers, not names: a picture loaded again under the same name would
        // be another object and fail here.
        EXPECT_EQ(icon->getTexture(), firstRound[static_cast<std::size_t>(i)]) << i;
        stepSeconds(0.75);
    }
    // Fourteen steps are two whole rounds, so the first picture is up again when the counter is
    // expected to read 1.
    EXPECT_EQ(MoreGamesView::iconCounter(), 1);
}

// ---- exit dialog ----

TEST_F(PromoViewTest, ExitDialogShowsThreeDifferentAppsAndItsButtonsWork) {
    // Flag and list are both in place before the dialog opens, so it can fill without waiting.
    // Five apps for three slots leave it a choice.
    apps()->IsTuiChu = true;
    apps()->TuiChuApps = records("T", 5);
    testsupport::TouchesBelow below;
    TuiChuView* d = openExitDialog(scene());
    EXPECT_GE(java().callCount("hideBanner"), 1);
    stepSeconds(0.6);
    Node* gengduo = child(d->getUINode(), "gengduo");
    // A set drops repeats, so a size of 3 means three different apps. The slot's node name carries
    // the app name, which the label and the link are checked against.
    std::set<std::string> names;
    for (Node* slot : gengduo->getChildren()) {
        EXPECT_TRUE(slot->isVisible());
        names.insert(slot->getName());
        EXPECT_EQ(dynamic_cast<Label*>(child(slot, "name"))->getString(), slot->getName());
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(child(d->getUINode(), "loading_node")->getChildrenCount(), 0u);

    Node* first = gengduo->getChildren()[0];
    tap(worldCentre(child(first, "wan")));
    EXPECT_EQ(lastArg("onApp"), "https://store.example/details?package=com.example." + first->getName());
    tap({5, 5});  // on nothing: claimed, nothing happens
    EXPECT_EQ(below.count, 0);
    tap(worldCentre(child(d->getUINode(), "tuichu")));
    EXPECT_EQ(java().callCount("onExit"), 1);

    tap(worldCentre(child(d->getUINode(), "more_apps")));
    ASSERT_NE(scene()->getChildByName("app_view"), nullptr);
    // Opened from the dialog, the view listens at -11; created on its own, as in a later test, it
    // listens at -9. The next tap shows the effect: it lands on the dialog's close button, yet the
    // dialog stays enabled.
    EXPECT_EQ(dynamic_cast<AppView*>(scene()->getChildByName("app_view"))->listenerPriority(), -11);
    tap(worldCentre(child(d->getUINode(), "close")));  // the more-apps view takes it
    EXPECT_TRUE(d->isTouchEnabled());
    dynamic_cast<AppView*>(scene()->getChildByName("app_view"))->closeView();
    stepSeconds(1);
    // Cleared only after the more-apps view is gone, so the single showBanner counted below
    // belongs to the dialog's own closing.
    java().clearCalls();
    press(worldCentre(child(d->getUINode(), "close")));
    releaseTouch({5, 5});  // ends elsewhere: still closes
    // Touches are switched off at once, while the node itself leaves the scene only during the
    // next 0.6 s.
    EXPECT_FALSE(d->isTouchEnabled());
    stepSeconds(0.6);
    EXPECT_EQ(scene()->getChildByName("tuichu_view"), nullptr);
    EXPECT_EQ(java().callCount("showBanner"), 1);
}

// Follows two separate waits: first for the list, which the poll action covers, then for the
// icons, which goes on after that action has ended.
TEST_F(PromoViewTest, ExitDialogPollsForItsListAndWaitsForMissingIcons) {
    TuiChuView* d = openExitDialog(scene());
    Node* gengduo = child(d->getUINode(), "gengduo");
    stepSeconds(0.5);
    EXPECT_NE(d->getActionByTag(TuiChuView::kPollTag), nullptr);
    EXPECT_TRUE(shown(gengduo).empty());
    EXPECT_EQ(child(d->getUINode(), "loading_node")->getChildrenCount(), 3u);

    apps()->TuiChuApps = records("T", 2, false);
    apps()->IsTuiChu = true;
    stepSeconds(0.2);
    EXPECT_EQ(d->getActionByTag(TuiChuView::kPollTag), nullptr);
    EXPECT_TRUE(shown(gengduo).empty());  // no icon yet: the slot waits hidden
    Node* slot = gengduo->getChildren()[0];
    press(worldCentre(slot));  // hidden: cannot be tapped
    releaseTouch(worldCentre(slot));
    EXPECT_EQ(java().callCount("onApp"), 0);

    // The records are changed in the manager after polling has stopped. The slots still fill, so
    // the dialog must notice icons that arrive later in that list.
    for (auto& a : apps()->TuiChuApps) a.app_png = record("x").app_png;  // the icons arrive
    stepSeconds(0.3);
    EXPECT_EQ(shown(gengduo).size(), 2u);  // a list of two fills two slots
    // There were three loading nodes, one for each slot; two slots filled, so 3 - 2 = 1 remains.
    EXPECT_EQ(child(d->getUINode(), "loading_node")->getChildrenCount(), 1u);
}

TEST_F(PromoViewTest, BackKeyOpensOneExitDialogWhoseQuitButtonQuits) {
    launchConsented();
    Scene* running = Director::getInstance()->getRunningScene();
    testsupport::pressBack();
    testsupport::pressBack();
    int dialogs = 0;
    // Counts by hand because getChildByName gives a single node and would not reveal a second
    // dialog; each match adds 1.
    for (Node* c : running->getChildren()) dialogs += c->getName() == "tuichu_view";
    ASSERT_EQ(dialogs, 1);
    auto* d = dynamic_cast<TuiChuView*>(running->getChildByName("tuichu_view"));
    ASSERT_NE(d, nullptr);
    stepSeconds(0.6);
    tap(worldCentre(child(d->getUINode(), "tuichu")));
    EXPECT_TRUE(java().exitRequested());
}

// ---- more-apps view ----

TEST_F(PromoViewTest, MoreAppsViewFillsTheNewSlotsThenTheHotGridWithBadges) {
    // All the data, badge settings included, is set before the view is created. The 14 new and 13
    // hot apps are chosen so that the last hot row is only partly filled.
    apps()->IsXin = apps()->IsHuoBao = true;
    apps()->XinApps = records("X", 14);
    apps()->HuoBaoApps = records("H", 13);
    apps()->NewBadgeRow = 0;
    int bottom[6] = {0, 2, 4, 7, 12, 12};
    std::copy(bottom, bottom + 6, apps()->Bottom_New);
    AppView* v = AppView::create();
    scene()->addChild(v);
    EXPECT_EQ(v->listenerPriority(), -9);
    Node* ui = v->getUINode();
    Node* xin = child(child(ui, "gundong"), "xin");
    Node* spinner = child(ui, "app_loading");
    stepSeconds(0.4);
    // Checked at 0.4 s, just inside the initial wait: neither the spinner nor a slot may show yet.
    EXPECT_FALSE(spinner->isVisible());  // first opening: half a second of waiting
    EXPECT_TRUE(shown(xin).empty());
    stepSeconds(3);
    ASSERT_EQ(shown(xin).size(), 14u);
    std::vector<int> badges;
    for (int i = 0; i < 14; ++i)
        if (xin->getChildren()[static_cast<std::size_t>(i)]->getChildByName("more_new")) badges.push_back(i);
    // These are the badge positions among the new slots when NewBadgeRow is 0, counted from zero.
    EXPECT_EQ(badges, (std::vector<int>{1, 4, 6, 11}));

    Node* gengduo = child(child(ui, "gundong"), "gengduo");
    // The hot grid has six apps to a row: 13 apps make rows of 6, 6 and 1, hence three rows and
    // one visible slot in the last.
    ASSERT_EQ(gengduo->getChildrenCount(), 3u);
    Node* last = child(gengduo->getChildByTag(2), "gengduo");
    EXPECT_EQ(shown(last).size(), 1u);
    // The end marker moves down 260 for each row, here 3 x 260 = 780 below the top of the grid.
    EXPECT_FLOAT_EQ(child(ui, "end")->getPositionY(), gengduo->getPositionY() - 3 * 260);
    EXPECT_TRUE(v->canScrollContent());
    std::vector<int> hotBadges;
    for (int r = 0; r < 3; ++r) {
        Node* row = child(gengduo->getChildByTag(r), "gengduo");
        // Row and column are turned back into a list index, the form Bottom_New uses: row 2,
        // column 0 is 2 x 6 + 0 = 12.
        for (int c = 0; c < 6; ++c)
            if (row->getChildren()[static_cast<std::size_t>(c)]->getChildByName("more_new")) hotBadges.push_back(r * 6 + c);
    }
    EXPECT_EQ(hotBadges, (std::vector<int>{0, 2, 4, 7, 12}));  // 12 twice: one badge fewer
}

TEST_F(PromoViewTest, MoreAppsViewTapsOpenAppsAndMovesBeyondTwentyDoNot) {
    apps()->IsXin = apps()->IsHuoBao = true;
    apps()->XinApps = records("X", 3);
    apps()->HuoBaoApps = records("H", 2);
    apps()->setisFirst(false);
    AppView* v = AppView::create();
    scene()->addChild(v);
    Node* xin = child(child(v->getUINode(), "gundong"), "xin");
    // Checked before any time is stepped, so the slots must already be filled when the view has
    // just been added.
    EXPECT_EQ(shown(xin).size(), 3u);  // later openings: downloaded icons at once
    stepSeconds(1);
    Vec2 p = worldCentre(xin->getChildren()[1]);
    press(p);
    releaseTouch(p + Vec2(21, 0));
    EXPECT_EQ(java().callCount("onApp"), 0);
    press(p);
    // The limit holds for each axis, not for the distance: (20, 20) is about 28 away and still
    // counts as a tap, while (21, 0) above does not.
    releaseTouch(p + Vec2(20, 20));
    EXPECT_EQ(lastArg("onApp"), "https://store.example/details?package=com.example.X1");
    Node* hot = child(child(child(v->getUINode(), "gundong"), "gengduo")->getChildByTag(0), "gengduo");
    tap(worldCentre(hot->getChildren()[1]));
    EXPECT_EQ(lastArg("onApp"), "https://store.example/details?package=com.example.H1");

    // This close button hangs under the view's last child, so it is reached from the view itself
    // and not through getUINode.
    tap(worldCentre(v->getChildren().back()->getChildByName("close")));
    EXPECT_FALSE(v->isTouchEnabled());
    stepSeconds(0.9);
    EXPECT_EQ(scene()->getChildByName("app_view"), nullptr);
    EXPECT_EQ(java().callCount("showBanner"), 1);
}

// Polling ends only when both lists are there. One list alone keeps it running, while a missing
// icon does not.
TEST_F(PromoViewTest, MoreAppsViewPollsWhileAListIsMissing) {
    apps()->setisFirst(false);
    AppView* v = AppView::create();
    scene()->addChild(v);
    stepSeconds(0.5);
    EXPECT_NE(v->getActionByTag(AppView::kPollTag), nullptr);
    apps()->HuoBaoApps = records("H", 7);
    apps()->IsHuoBao = true;
    stepSeconds(0.2);
    EXPECT_NE(v->getActionByTag(AppView::kPollTag), nullptr);  // the new list is still missing
    apps()->XinApps = records("X", 1, false);
    apps()->IsXin = true;
    stepSeconds(0.2);
    EXPECT_EQ(v->getActionByTag(AppView::kPollTag), nullptr);
    Node* xin = child(child(v->getUINode(), "gundong"), "xin");
    EXPECT_TRUE(shown(xin).empty());  // waits for its icon
    EXPECT_TRUE(child(v->getUINode(), "app_loading")->isVisible());
    apps()->XinApps[0].app_png = record("x").app_png;
    stepSeconds(1);
    EXPECT_EQ(shown(xin).size(), 1u);
    Node* gengduo = child(child(v->getUINode(), "gundong"), "gengduo");
    // Seven hot apps at six to a row need a second row for the last one.
    EXPECT_EQ(gengduo->getChildrenCount(), 2u);
}

// ---- you-may-like panel ----

TEST_F(PromoViewTest, YouMayLikePanelPausesTheScreenAndShowsHotAppsWithoutRepeats) {
    addRootLayers();
    Node* screen = Node::create();
    MainLayer::getInstance()->addUINode(screen);
    Node* mover = Node::create();
    screen->addChild(mover);
    // Moves at 100 units a second, so if the pause failed, the one second stepped below would show
    // it clearly.
    mover->runAction(MoveBy::create(10, {1000, 0}));

    apps()->IsHuoBao = true;
    apps()->HuoBaoApps = records("H", 30);
    apps()->HuoBaoApps[3].app_name = "ABCDEFGHIJKLMNOPQRST";  // 20 bytes
    auto* panel = engine::create<CaiNiXiHuanView>();
    UiLayer::getInstance()->addChild(panel);
    EXPECT_EQ(panel->getName(), "cai_view");
    // Read before any time passes with the panel open; it is the reference both for standing still
    // and for moving on at the end.
    float x = mover->getPositionX();
    stepSeconds(1);
    EXPECT_EQ(mover->getPositionX(), x);  // the screen stands still

    Node* root = child(child(panel->getUINode(), "bg"), "kuang_root");
    std::set<std::string> names;
    for (Node* slot : root->getChildren()) {
        ASSERT_TRUE(slot->isVisible());
        names.insert(slot->getName());
        const std::string& label = dynamic_cast<Label*>(child(slot, "name"))->getString();
        // The label holds at most the first 18 bytes of the name, while the slot's node name keeps
        // all of it. For shorter names substr returns the whole name, so one check fits both.
        EXPECT_EQ(label, slot->getName().substr(0, 18));
    }
    EXPECT_EQ(names.size(), root->getChildrenCount());

    // Open the more-apps view over it; closing that view leaves the banner hidden.
    tap(worldCentre(child(child(panel->getUINode(), "bg"), "btn_more")));
    // The more-apps view goes on the scene while the panel stays in the UI layer. The banner must
    // stay hidden until the panel closes too, so showBanner is counted once after each closing: 0,
    // then 1.
    auto* more = dynamic_cast<AppView*>(scene()->getChildByName("app_view"));
    ASSERT_NE(more, nullptr);
    more->closeView();
    stepSeconds(1);
    EXPECT_EQ(scene()->getChildByName("app_view"), nullptr);
    EXPECT_EQ(java().callCount("showBanner"), 0);

    press(worldCentre(child(child(panel->getUINode(), "bg"), "btn_close")));
    releaseTouch({5, 5});
    stepSeconds(0.6);
    EXPECT_EQ(UiLayer::getInstance()->getChildByName("cai_view"), nullptr);
    EXPECT_EQ(java().callCount("showBanner"), 1);
    stepSeconds(0.5);
    EXPECT_GT(mover->getPositionX(), x);  // running again
}

// With a single app, the slot to tap is certain to be the one with the 20-byte name. The link has
// to come from the full name, as the 18 bytes on the label match no app.
TEST_F(PromoViewTest, YouMayLikePanelFindsACutNameByTheFullName) {
    addRootLayers();
    apps()->IsHuoBao = true;
    apps()->HuoBaoApps = {record("ABCDEFGHIJKLMNOPQRST")};
    auto* panel = engine::create<CaiNiXiHuanView>();
    UiLayer::getInstance()->addChild(panel);
    stepSeconds(0.6);
    Node* root = child(child(panel->getUINode(), "bg"), "kuang_root");
    EXPECT_EQ(shown(root).size(), 1u);
    tap(worldCentre(root->getChildren()[0]));
    EXPECT_EQ(lastArg("onApp"), "https://store.example/details?package=com.example.ABCDEFGHIJKLMNOPQRST");
}

// The cut counts bytes: one that falls inside a character shows U+FFFD for the half character.
TEST_F(PromoViewTest, YouMayLikePanelShowsANameCutInsideACharacterWithAReplacement) {
    addRootLayers();
    apps()->IsHuoBao = true;
    APP_TYPE app = record("ABCDEFGHIJKLMNOPQ\xC3\xA9T");  // 20 bytes, the 18th is half of the e acute
    // The link is set by hand, so the one expected below does not depend on the accented name.
    app.app_link = "https://store.example/details?package=com.example.e";
    apps()->HuoBaoApps = {app};
    auto* panel = engine::create<CaiNiXiHuanView>();
    UiLayer::getInstance()->addChild(panel);
    stepSeconds(0.6);
    Node* slot = child(child(panel->getUINode(), "bg"), "kuang_root")->getChildren()[0];
    auto* name = dynamic_cast<Label*>(slot->getChildByName("name"));
    ASSERT_NE(name, nullptr);
    // The 17 letters fill bytes 1 to 17 and \xC3 is byte 18, so the cut drops \xA9 and T. The lone
    // \xC3 turns into the three bytes of U+FFFD, making the label 20 bytes long again.
    EXPECT_EQ(name->getString(), "ABCDEFGHIJKLMNOPQ\xEF\xBF\xBD");
    tap(worldCentre(slot));
    EXPECT_EQ(lastArg("onApp"), app.app_link);
}

// ---- animated more node ----

TEST_F(PromoViewTest, AnimatedMoreNodeDrawsOneNewAndTwoHotAppsAndWobbles) {
    apps()->IsXin = apps()->IsHuoBao = true;
    apps()->XinApps = records("X", 4);
    apps()->HuoBaoApps = records("H", 5);
    auto* more = engine::create<AddMoreView>();
    more->setPosition(605, 300);
    scene()->addChild(more);
    EXPECT_FALSE(more->isVisible());
    more->play_anim();
    stepSeconds(1);
    Node* root = child(more->getUINode(), "root");
    const auto& slots = root->getChildren();
    ASSERT_EQ(slots.size(), 3u);
    // The first letter tells which list an app came from, X for new and H for hot, whichever app
    // was picked.
    EXPECT_EQ(slots[0]->getName()[0], 'X');
    EXPECT_EQ(slots[1]->getName()[0], 'H');
    EXPECT_EQ(slots[2]->getName()[0], 'H');
    EXPECT_NE(slots[1]->getName(), slots[2]->getName());
    EXPECT_EQ(slots[0]->getChildByName("app_loading"), nullptr);
    bool turned = false;
    // The moment a wobble starts is not fixed here, so the rotation is sampled every two frames,
    // for up to 120 frames, until it is seen.
    for (int i = 0; i < 60 && !turned; ++i) {
        stepFrames(2);
        turned = slots[2]->getRotation() != 0;
    }
    EXPECT_TRUE(turned);

    testsupport::TouchesBelow below;
    Node* s = slots[1];
    stepSeconds(4);  // between wobbles the slot stands at 0 degrees again
    // Gives the world point dx to the side of the slot's position, going through the parent
    // because that position is in the parent's space. The hit area ends between 74 and 75.
    auto at = [&](float dx) { return root->convertToWorldSpace(s->getPosition() + Vec2(dx, 0)); };
    java().clearCalls();
    tap(at(75));
    EXPECT_EQ(java().callCount("onApp"), 0);
    tap(at(74));
    EXPECT_EQ(lastArg("onApp"), "https://store.example/details?package=com.example." + s->getName());
    tap({5, 5});
    EXPECT_GE(below.count, 1);  // not claimed: other listeners get it
    // The buttons have a parent of their own; a button and its slot belong together by having the
    // same tag.
    Node* button = child(more->getUINode(), "anzhuang_root")->getChildByTag(slots[2]->getTag());
    tap(worldCentre(button));
    EXPECT_EQ(lastArg("onApp"), "https://store.example/details?package=com.example." + slots[2]->getName());
}

TEST_F(PromoViewTest, AnimatedMoreNodePollsAndLeavesSlotsHiddenWithoutApps) {
    auto* more = engine::create<AddMoreView>();
    scene()->addChild(more);
    more->play_anim();
    stepSeconds(0.5);
    EXPECT_NE(more->getActionByTag(AddMoreView::kPollTag), nullptr);
    apps()->IsXin = apps()->IsHuoBao = true;
    apps()->XinApps = records("X", 1);
    apps()->HuoBaoApps = records("H", 1);
    stepSeconds(0.5);
    EXPECT_EQ(more->getActionByTag(AddMoreView::kPollTag), nullptr);
    Node* root = child(more->getUINode(), "root");
    // One new and one hot app fill two slots. The two hot slots never show the same app, so the
    // third has nothing to show.
    EXPECT_EQ(shown(root).size(), 2u);  // one hot app: the third slot stays hidden
}
