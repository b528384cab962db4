// The popup protocol over every dialog of the shop views, and the pause, cancel-order and
// not-enough-gold dialogs.
#include <functional>

#include "framework/EffectLayer.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "framework/LanguageManager.h"
#include "framework/LoadingView.h"
#include "state/DataManager.h"
#include "shop/GOOLABJieSuoTiShiView.h"
#include "shop/GOOLABJinBiBuZuView.h"
#include "shop/GOOLABLevelView.h"
#include "shop/GOOLABPiFuView.h"
#include "shop/GOOLABQuXiaoDingDanView.h"
#include "shop/GOOLABQueRenGouMaiView.h"
#include "shop/GOOLABQueRenShiPinView.h"
#include "shop/GOOLABRenWuView.h"
#include "shop/GOOLABZanTingView.h"
#include "tests/shop/test_shopviews.h"

using namespace engine;
using namespace shopviewstest;
using testsupport::effectCallFiles;
using testsupport::stepFrames;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

// Runs every shop dialog through one shared sequence of opening, arming, closing and reporting,
// driven by a table with a row per closing button. The table holds factories, and the test adds
// each new dialog to a recording host, taps it and counts frames. The remaining tests cover what
// is special to single dialogs: the level figures, the scene changes on giving up, and the art for
// other languages. Most dialogs ignore taps for their first 30 frames, and a closing one reports
// to its host just before it is removed.
struct PopupCase {
    const char* name;
    std::function<GOOLABPopupView*()> make;
    const char* closeButton;  // under the UI node
    bool grayLayer;
    int armFrames;  // frames after opening before taps count (0: at once)
    const char* followUp;
};

// Wraps creation in a function because the table is a global, initialised before any test has set
// up the engine. Each call gives a new dialog, returned as the common base type.
template <typename T>
std::function<GOOLABPopupView*()> maker() {
    return [] { return engine::create<T>(); };
}

// Dialogs with two ways to close have two rows. The two that open over the book bring no grey
// layer, and only the last two rows take taps at once. An empty follow-up still counts as a
// message: the host receives exactly one.
const PopupCase kPopups[] = {
    {"level", maker<GOOLABLevelView>(), "root/close", true, 30, "close_dengji"},
    {"pause", maker<GOOLABZanTingView>(), "root/close", true, 30, "resume"},
    {"cancel order", maker<GOOLABQuXiaoDingDanView>(), "root/close", true, 30, "resume"},
    {"not enough gold", maker<GOOLABJinBiBuZuView>(), "root/close", true, 30, ""},
    {"decoration book", maker<GOOLABPiFuView>(), "root/close", true, 30, "close_pifu"},
    {"gold purchase: close", maker<GOOLABQueRenGouMaiView>(), "root/close", false, 30, ""},
    {"gold purchase: do not buy", maker<GOOLABQueRenGouMaiView>(), "root/bumai", false, 30, ""},
    {"video offer: close", maker<GOOLABQueRenShiPinView>(), "root/close", false, 30, ""},
    {"video offer: do not watch", maker<GOOLABQueRenShiPinView>(), "root/bukan", false, 30, ""},
    {"task list", maker<GOOLABRenWuView>(), "root/close", true, 0, "close_renwu"},
    {"unlock hint", maker<GOOLABJieSuoTiShiView>(), "root/close", true, 0, ""},
};

class PopupTest : public ShopViewsTest {};

}  // namespace

TEST_F(PopupTest, EveryDialogOpensArmsClosesOnceAndReportsWhileStillAChild) {
    for (const PopupCase& c : kPopups) {
        SCOPED_TRACE(c.name);
        Audio::getInstance()->resetState();
        RecordingHost* host = addHost();
        GOOLABPopupView* dialog = c.make();
        ASSERT_NE(dialog, nullptr);
        host->addSUINode(dialog, 1);
        EXPECT_EQ(effectCallFiles(), std::vector<std::string>{"Velloridge/tanchukuang.mp3"});
        EXPECT_EQ(dialog->getChildByName("grayLayer") != nullptr, c.grayLayer);
        Node* close = at(dialog->getUINode(), c.closeButton);
        ASSERT_NE(close, nullptr);

        if (c.armFrames > 0) {
            stepFrames(c.armFrames - 1);
            // Tapped at frame 29, one before arming. The 40 frames stepped later are longer than
            // an exit, so a wrongly accepted tap would have closed the dialog by the checks that
            // follow.
            tap(worldCentre(close));  // the entrance is nearly over, but taps do not count yet
            stepFrames(1);
            EXPECT_TRUE(dialog->getCanTouch());
            stepFrames(40);
            EXPECT_EQ(dialog->getParent(), host);
            EXPECT_TRUE(host->messages.empty());
        } else {
            stepFrames(20);  // answers during its entrance
        }
        tap(worldCentre(close));
        EXPECT_FALSE(dialog->getCanTouch());
        EXPECT_EQ(effectCallFiles().back(), "Velloridge/tanjinkuang.mp3");
        tap(worldCentre(close));  // a closing dialog ignores taps
        // The exit lasts 30 frames. One frame before its end the host has heard nothing and still
        // holds the dialog.
        stepFrames(29);
        EXPECT_TRUE(host->messages.empty());
        EXPECT_EQ(dialog->getParent(), host);
        stepFrames(1);
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_EQ(host->messages[0].text, c.followUp);
        // The message goes out first and the removal follows in the same frame: one child at the
        // moment of the call, none afterwards. A host may therefore still look at the dialog in
        // its callback.
        EXPECT_EQ(host->messages[0].children, 1u);  // the dialog was still there
        EXPECT_EQ(host->getChildrenCount(), 0u);
        // Waits two more exit lengths to catch a message sent twice, for example by the second tap
        // on the closing dialog.
        stepFrames(60);
        EXPECT_EQ(host->messages.size(), 1u);
        host->removeFromParent();
    }
}

// ---- level view ----

TEST_F(PopupTest, LevelViewShowsTheSlimesMadeWithinTheLevel) {
    struct Case {
        int level, made;
        const char *current, *total;
        float percent;
        int panel;  // the next-level panel shown, 0: none
        bool max;
    };
    // The count shown is the slimes made minus the goals of the earlier levels. Level 3 with 12
    // made shows 4 of 8, so levels 1 and 2 take 8 together. Level 4 starts at 16 = 8 + 8, and
    // level 5 at 28 = 16 + 12, so 30 made shows 2 of 16, or 12.5 percent. The panel is the level
    // plus 1, with none from level 5 on.
    const Case cases[] = {
        {1, 0, "0", "3", 0, 2, false},
        {1, 2, "2", "3", 200.0f / 3, 2, false},
        {3, 12, "4", "8", 50, 4, false},
        {4, 16, "0", "12", 0, 5, false},
        {5, 30, "2", "16", 12.5f, 0, false},
        // The top level has no next goal: the last level's goal shows as reached.
        {6, 44, "16", "16", 100, 0, true},
        {6, 90, "16", "16", 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", made " << c.made);
        // Level and count are set before the view is created, as its figures are checked straight
        // after opening, with no frame stepped.
        DataManager::getInstance()->setLevelGOOLAB(c.level);
        DataManager::getInstance()->setHasZhiZuoGOOLAB(c.made);
        RecordingHost* host = addHost();
        auto* view = engine::create<GOOLABLevelView>();
        host->addSUINode(view, 1);
        Node* ui = view->getUINode();
        EXPECT_EQ(textOf(at(ui, "root/current")), c.current);
        EXPECT_EQ(textOf(at(ui, "root/total")), c.total);
        auto* bar = dynamic_cast<LoadingBar*>(at(ui, "root/jdt/loading"));
        ASSERT_NE(bar, nullptr);
        EXPECT_NEAR(bar->getPercent(), c.percent, 0.01);
        // The panels carry the level they stand for as their tag, so exactly the expected one may
        // be visible; with 0 expected, all must be hidden.
        for (Node* panel : at(ui, "root/jiangli")->getChildren())
            EXPECT_EQ(panel->isVisible(), panel->getTag() == c.panel) << "panel " << panel->getTag();
        EXPECT_EQ(at(ui, "root/dengji/max")->isVisible(), c.max);
        // At the top level the max mark replaces both the number and its lv label, so the number's
        // text is compared only below that.
        EXPECT_EQ(at(ui, "root/dengji/level")->isVisible(), !c.max);
        EXPECT_EQ(at(ui, "root/dengji/lv")->isVisible(), !c.max);
        if (!c.max) {
            EXPECT_EQ(textOf(at(ui, "root/dengji/level")), std::to_string(c.level));
        }
        EXPECT_EQ(textOf(at(ui, "root/text_wancheng")), "完成");
        EXPECT_EQ(textOf(at(ui, "root/text_dingdanshengji")), "订单升级");
        EXPECT_EQ(textOf(at(ui, "root/text_jiesuo")), "解锁");
        host->removeFromParent();
    }
}

TEST_F(PopupTest, LevelViewTextsInAnotherLanguageAreSmaller) {
    LanguageManager::getInstance()->setCurrentLanguage(2);
    // The view is never added to a host: texts and sizes have to be right as soon as it is
    // created.
    auto* view = engine::create<GOOLABLevelView>();
    Node* ui = view->getUINode();
    EXPECT_EQ(textOf(at(ui, "root/text_wancheng")), "Done");
    // Only these two labels shrink to 22; the third is checked at 24.
    for (const char* name : {"root/text_wancheng", "root/text_dingdanshengji"})
        EXPECT_EQ(dynamic_cast<Label*>(at(ui, name))->getFontSize(), 22) << name;
    EXPECT_EQ(dynamic_cast<Label*>(at(ui, "root/text_jiesuo"))->getFontSize(), 24);
}

// ---- pause, cancel-order and not-enough-gold dialogs ----

TEST_F(PopupTest, GivingUpLeavesForTheShopOnceThroughTheLoadingScreen) {
    struct Case {
        const char* name;
        std::function<GOOLABPopupView*()> make;
        const char* button;
        int from, to;
    };
    // The target depends on the scene being left: 15 returns to 10, the others listed go to 7.
    // Only the scene number is set and no such screen is built, so the dialog has to decide by
    // that number alone.
    const Case cases[] = {
        {"pause in the play stage", maker<GOOLABZanTingView>(), "root/fangqi", 15, 10},
        {"pause in the shop", maker<GOOLABZanTingView>(), "root/fangqi", 6, 7},
        {"pause in the packing stage", maker<GOOLABZanTingView>(), "root/fangqi", 14, 7},
        {"cancel in the colouring stage", maker<GOOLABQuXiaoDingDanView>(), "root/quxiao", 12, 7},
        {"cancel in the making stage", maker<GOOLABQuXiaoDingDanView>(), "root/quxiao", 11, 7},
    };
    DataManager::getInstance()->setIsFirstGame(false);  // the first change of a run skips the curtain
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenManager* screens = ScreenManager::getInstance();
        screens->currentScene = c.from;
        RecordingHost* host = addHost();
        GOOLABPopupView* dialog = c.make();
        host->addSUINode(dialog, 1);
        Node* button = at(dialog->getUINode(), c.button);
        // Stops one frame before arming, so the first tap must leave the scene as it was and the
        // second, a frame later, must change it.
        stepFrames(29);
        tap(worldCentre(button));
        EXPECT_EQ(screens->currentScene, c.from);
        stepFrames(1);
        // Drops the sound of the dialog's entrance, so that the list below holds the click alone.
        Audio::getInstance()->resetState();
        tap(worldCentre(button));
        EXPECT_EQ(screens->currentScene, c.to);
        EXPECT_EQ(effectCallFiles(), std::vector<std::string>{"click_btn.mp3"});
        EXPECT_FALSE(dialog->getCanTouch());
        ASSERT_EQ(EffectLayer::getInstance()->getChildrenCount(), 1u);
        EXPECT_NE(dynamic_cast<LoadingView*>(EffectLayer::getInstance()->getChildren()[0]), nullptr);
        // The dialog stays over the paused screen and takes no further tap.
        screens->currentScene = c.from;
        tap(worldCentre(button));
        tap(worldCentre(at(dialog->getUINode(), "root/close")));
        stepFrames(60);
        EXPECT_EQ(screens->currentScene, c.from);
        EXPECT_EQ(dialog->getParent(), host);
        EXPECT_TRUE(host->messages.empty());
        // The loading screen sits in a shared layer, so it is cleared before the next case counts
        // that layer's children.
        EffectLayer::getInstance()->removeAllChildren();
        host->removeFromParent();
    }
}

TEST_F(PopupTest, DialogsWithWritingSwapTheirArtOutsideLanguageOne) {
    struct Case {
        std::function<GOOLABPopupView*()> make;
        const char* node;
        const char* own;
        const char* translated;
    };
    const Case cases[] = {
        {maker<GOOLABZanTingView>(), "root/fangqi", "y_dianmian/tankuang/y_fangqi.png", "pic/y_zanting_1.png"},
        {maker<GOOLABQuXiaoDingDanView>(), "root/quxiao", "y_dianmian/tankuang/y_quxiao.png",
         "pic/y_zhizuo/y_quxiao.png"},
        {maker<GOOLABJinBiBuZuView>(), "root", "y_dianmian/tankuang/y_jinbibuzu.png", "pic/jbbztk.png"},
        {maker<GOOLABQueRenGouMaiView>(), "root/msg", "y_dianmian/tankuang/y_goumai_msg.png", "pic/y_goumai_4.png"},
        {maker<GOOLABQueRenGouMaiView>(), "root/hui_goumai", "y_dianmian/tankuang/y_goumai_jiage.png",
         "pic/y_goumai_1.png"},
        {maker<GOOLABQueRenGouMaiView>(), "root/goumai", "y_dianmian/tankuang/y_goumai.png", "pic/y_goumai_2.png"},
        {maker<GOOLABQueRenGouMaiView>(), "root/bumai", "y_dianmian/tankuang/y_bumai.png", "pic/y_quxiao.png"},
        {maker<GOOLABQueRenShiPinView>(), "root/msg", "y_dianmian/tankuang/y_shipin_msg.png", "pic/y_guankan_2.png"},
        {maker<GOOLABQueRenShiPinView>(), "root/guankan", "y_dianmian/tankuang/y_guankan.png", "pic/y_guankan_1.png"},
        {maker<GOOLABQueRenShiPinView>(), "root/bukan", "y_dianmian/tankuang/y_bukan.png", "pic/y_quxiao.png"},
    };
    // Language 9 is there to show that the rule is any language other than 1, not a list of known
    // ones.
    for (int language : {1, 2, 9}) {
        LanguageManager::getInstance()->setCurrentLanguage(language);
        for (const Case& c : cases) {
            // The language is set before each dialog is made, since the art is checked on a dialog
            // that was just created and never shown.
            auto* sprite = dynamic_cast<Sprite*>(at(c.make()->getUINode(), c.node));
            ASSERT_NE(sprite, nullptr) << c.node;
            EXPECT_EQ(sprite->getFileName(), language == 1 ? c.own : c.translated) << c.node << " " << language;
        }
        auto* purchase = engine::create<GOOLABQueRenGouMaiView>();
        EXPECT_FLOAT_EQ(at(purchase->getUINode(), "root/qian")->getScale(), language == 1 ? 1 : 0.65f);
    }
}
