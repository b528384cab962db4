// The packing stage's catalogue: the rules of the first orders, buying with gold, a tap against a
// drag, the picks written into the game state (stored with the game's next save), and the slides
// of the panel.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "framework/HeadManager.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/ShopViewCommon.h"
#include "state/GOOLABManager.h"
#include "state/LocalManager.h"
#include "tests/stages/test_packing.h"

using namespace engine;
using namespace packtest;
using testsupport::moveTouch;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using Z = GOOLABZhuangShiView;

namespace {

// Reads the amount off the button bar's label, not from the game state, so a test can tell that a
// purchase has reached the screen.
std::string goldLabel(GOOLABZhuangShiView* s) {
    Node* root = s->buttonBar()->getUINode()->getChildByName("root");
    auto* label = dynamic_cast<Label*>(root->getChildByName("jinbi")->getChildByName("qian"));
    return label ? label->getString() : "";
}

}  // namespace

TEST_F(PackingTest, TheGuidedOrdersTakeOnlyTheOrderedBox) {
    struct Case {
        int made;
        bool otherTaken;
    };
    // The rule covers counts 0 to 2 and ends at 3. Box 2 is ordered and box 4 is tapped, so at
    // count 2 the pick stays 0 and at count 3 it becomes 4.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{7, true}}) {
        SCOPED_TRACE(c.made);
        dm()->setHasZhiZuoGOOLAB(c.made);
        slime({3}, {1}, {}, false, 2);
        GOOLABZhuangShiView* s = open();
        engine::Audio::getInstance()->clearCalls();
        tapItem(Z::kGroupBox, 4);
        EXPECT_EQ(dm()->getHeziCurrentTypeGOOLAB(), c.otherTaken ? 4 : 0);
        EXPECT_EQ(s->chosenTag, c.otherTaken ? 4 : 0);
        // A refused pick makes no sound on the lift and leaves the catalogue open.
        EXPECT_EQ(testsupport::effectsPlayed("click_btn.mp3"), c.otherTaken ? 2 : 1);
        if (c.otherTaken) continue;
        EXPECT_EQ(s->phase, Z::kStepChoose);
        tapItem(Z::kGroupBox, 2);
        EXPECT_EQ(dm()->getHeziCurrentTypeGOOLAB(), 2);
    }
}

TEST_F(PackingTest, TheFirstSlimeTakesOnlyTheFreePieceAndRibbon) {
    dm()->setHasZhiZuoGOOLAB(0);
    slime({1}, {1}, {}, false, 1);
    GOOLABZhuangShiView* s = toPieceCatalogue();
    // Gold is 5000 here and piece 6 costs 1800, so these taps are refused by the first-slime rule
    // and not for want of money.
    for (int piece : {2, 3, 6}) {
        tapItem(Z::kGroupPiece, piece);
        EXPECT_EQ(dm()->getZhuangshiXiaoJianGOOLAB(), 0) << piece;
        EXPECT_EQ(s->phase, Z::kStepChoose);
    }
    tapItem(Z::kGroupPiece, 1);
    EXPECT_EQ(dm()->getZhuangshiXiaoJianGOOLAB(), 1);
    stepSeconds(1.5 + 0.65);
    ASSERT_EQ(s->phase, Z::kStepChoose);
    tapItem(Z::kGroupRibbon, 2);
    EXPECT_EQ(dm()->getCaiDaiGOOLAB(), 0);
    tapItem(Z::kGroupRibbon, 1);
    EXPECT_EQ(dm()->getCaiDaiGOOLAB(), 1);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 5000);  // both free
    // From the second slime on any piece is offered.
    dm()->setHasZhiZuoGOOLAB(1);
    s = toPieceCatalogue();
    tapItem(Z::kGroupPiece, 3);
    EXPECT_EQ(dm()->getZhuangshiXiaoJianGOOLAB(), 3);
}

TEST_F(PackingTest, GoldEqualToThePriceBuysAndOneLessOpensTheDialog) {
    struct Case {
        int group, tag, price;
    };
    for (const Case c : {Case{Z::kGroupPiece, 3, 50}, Case{Z::kGroupPiece, 6, 1800}, Case{Z::kGroupRibbon, 4, 200},
                         Case{Z::kGroupRibbon, 5, 1000}}) {
        SCOPED_TRACE(c.group * 10 + c.tag);
        EXPECT_EQ(Z::price(c.group, c.tag), c.price);
        slime({5}, {2}, {}, false, 1);
        // Reaching the ribbons needs a piece first; piece 1 is free, and it is the 1 that the
        // ribbon cases expect to find in ZhuangshiXiaoJian.
        GOOLABZhuangShiView* s = c.group == Z::kGroupPiece ? toPieceCatalogue() : toRibbonCatalogue(1);
        // The catalogue scrolls on later orders; the item is brought into view.
        auto* scroll = dynamic_cast<UIScrollView*>(s->catalogue());
        scroll->jumpToRight();
        // Set after the catalogue is reached, so the steps before cannot change the sum. For piece
        // 3 this is 49 against a price of 50: the dialog opens, and neither gold nor pick may
        // change.
        dm()->setCurrentGoldGOOLAB(c.price - 1);
        tapItem(c.group, c.tag);
        ASSERT_NE(goldDialog(), nullptr);
        EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), c.price - 1);
        EXPECT_EQ(dm()->getZhuangshiXiaoJianGOOLAB(), c.group == Z::kGroupPiece ? 0 : 1);
        EXPECT_EQ(dm()->getCaiDaiGOOLAB(), 0);
        EXPECT_EQ(s->phase, Z::kStepChoose);
        EXPECT_TRUE(at("kuang")->isVisible());
        EXPECT_EQ(at("kuang")->getOpacity(), 255);  // the catalogue stays open
        // Closing the dialog changes nothing on the stage.
        stepSeconds(0.55);
        testsupport::tapNode(goldDialog()->getUINode()->getChildByName("root")->getChildByName("close"));
        stepSeconds(0.6);
        EXPECT_EQ(goldDialog(), nullptr);
        EXPECT_EQ(s->phase, Z::kStepChoose);

        // Exactly the price has to be enough: 50 buys piece 3 and leaves 0, so the comparison in
        // the stage must accept equality.
        dm()->setCurrentGoldGOOLAB(c.price);
        engine::Audio::getInstance()->clearCalls();
        tapItem(c.group, c.tag);
        EXPECT_EQ(goldDialog(), nullptr);
        EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 0);
        EXPECT_EQ(goldLabel(s), "0");  // through the bar
        EXPECT_EQ(testsupport::effectsPlayed("Velloridge/shouyin.mp3"), 1);
        EXPECT_EQ(c.group == Z::kGroupPiece ? dm()->getZhuangshiXiaoJianGOOLAB() : dm()->getCaiDaiGOOLAB(), c.tag);
    }
}

TEST_F(PackingTest, APurchaseReachesStorageOnlyWithTheNextSaveOfTheGame) {
    slime({5}, {2}, {}, false, 1);
    dm()->setCurrentGoldGOOLAB(300);
    LocalManager::getInstance()->saveLocal();
    // Piece 4 costs 200 and ribbon 2 costs 15, so 300 falls to 85 in memory while the stored
    // value, saved before the stage was built, stays 300.
    toRibbonCatalogue(4);  // 200 for the piece
    tapItem(Z::kGroupRibbon, 2);  // 15
    stepFrames(1);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 85);
    reopenStore();
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("current_gold"), 300);
    // Killed inside the stage: the next run has the gold back, and no order it was spent on.
    LocalManager::getInstance()->loadLocal();
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 300);

    dm()->setCurrentGoldGOOLAB(85);
    LocalManager::getInstance()->saveLocal();  // the shop's next save
    stepFrames(1);
    reopenStore();
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("current_gold"), 85);
}

TEST_F(PackingTest, OnlyHorizontalTravelCancelsATap) {
    struct Case {
        Vec2 move;
        bool taken;
    };
    // The limit is 50 units to either side: 49 still counts as a tap and 50 does not. Vertical
    // travel is ignored, so {30, 200} is a tap despite its length.
    for (const Case c : {Case{{49, 0}, true}, Case{{50, 0}, false}, Case{{-50, 0}, false}, Case{{0, 50}, true},
                         Case{{0, -120}, true}, Case{{30, 200}, true}}) {
        SCOPED_TRACE(c.move.x * 1000 + c.move.y);
        dm()->setHasZhiZuoGOOLAB(0);  // the catalogue does not scroll: the item stays under the finger
        slime({5}, {2}, {}, false, 1);
        GOOLABZhuangShiView* s = open();
        const Vec2 from = testsupport::worldCentre(item(Z::kGroupBox, 1));
        press(from);
        stepFrames(1);
        // The finger goes in two halves. For {50, 0} each is 25, so the tap is cancelled only if
        // travel is measured from the press and not from the last move.
        moveTouch(from + c.move * 0.5f);
        moveTouch(from + c.move);
        stepFrames(1);
        EXPECT_EQ(s->tapValid, c.taken);
        releaseTouch(from + c.move);
        stepFrames(1);
        EXPECT_EQ(dm()->getHeziCurrentTypeGOOLAB(), c.taken ? 1 : 0);
        EXPECT_EQ(s->getClickNode(), nullptr);
        // A cancelled tap leaves the catalogue open for the next one.
        if (!c.taken) {
            tapItem(Z::kGroupBox, 1);
            EXPECT_EQ(dm()->getHeziCurrentTypeGOOLAB(), 1);
        }
    }
}

TEST_F(PackingTest, ThePicksDressTheBox) {
    slime({4}, {3}, {}, false, 5);
    GOOLABZhuangShiView* s = open();
    pickBox(5);
    Node* body = s->box();
    // Shape 5 uses the "yuan" art. "y_yuan_xia" for the box and "y_yuanxia" for its "hezi_xia"
    // child are two different pictures, told apart by the underscore alone.
    EXPECT_EQ(picture(body), "y_zhuangshi/hezi/y_yuan_xia.png");
    EXPECT_EQ(picture(body->getChildByName("hezi_xia")), "y_zhuangshi/hezi/y_yuanxia.png");
    EXPECT_EQ(picture(body->getChildByName("hezi_shang")), "y_zhuangshi/hezi/y_yuanshang.png");
    EXPECT_TRUE(at("hezi")->isVisible());
    EXPECT_EQ(at("hezi")->getOpacity(), 255);
    pourAndPress(1);
    stepSeconds(1.5 + 0.65);
    tapItem(Z::kGroupPiece, 4);
    Node* piece = body->getChildByName("zhuangshiwu");
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(picture(piece), "y_zhuangshi/hezi/y_yuan_shi_4.png");
    // The piece shows at once, and the lid is fully opaque within 0.6 s. With the 1.55 s below
    // this makes 2.15 s, enough for the 1.5 s wait and the 0.6 s slide of the ribbon catalogue.
    stepSeconds(0.6);
    Node* lid = body->getChildByName("hezi_shang");
    EXPECT_TRUE(lid->isVisible());
    EXPECT_EQ(lid->getOpacity(), 255);
    stepSeconds(1.55);
    dynamic_cast<UIScrollView*>(s->catalogue())->jumpToRight();
    tapItem(Z::kGroupRibbon, 6);
    // The arguments are the box shape and the ribbon. Picking shows the ribbon's own node but
    // leaves its children hidden, so both levels have to be looked at.
    EXPECT_TRUE(s->ribbon(5, 6)->isVisible());
    for (Node* half : s->ribbon(5, 6)->getChildren()) EXPECT_FALSE(half->isVisible());
    // Counted over all shapes, so a ribbon shown for a shape other than the picked one would make
    // this more than 1.
    int shown = 0;
    for (Node* shape : at("hezi/hudiejie/caidai")->getChildren())
        for (Node* r : shape->getChildren()) shown += r->isVisible();
    EXPECT_EQ(shown, 1);
    Node* bow = at("hezi/hudiejie/hudiejie");
    EXPECT_FALSE(bow->isVisible());
    EXPECT_EQ(picture(bow), "y_zhuangshi/zhuangshi/y_hudie_6.png");
    EXPECT_EQ(dm()->getHeziCurrentTypeGOOLAB(), 5);
    EXPECT_EQ(dm()->getZhuangshiXiaoJianGOOLAB(), 4);
    EXPECT_EQ(dm()->getCaiDaiGOOLAB(), 6);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 5000 - 200 - 1800);
}

TEST_F(PackingTest, TheCatalogueSlidesInFromAboveShowingOneGroup) {
    slime({4}, {3}, {}, false, 1);
    GOOLABZhuangShiView* s = build();
    Node* kuang = at("kuang");
    const Vec2 rest = kuang->getPosition();
    EXPECT_FALSE(kuang->isVisible());
    stepSeconds(1.0);
    closePanel();
    stepSeconds(0.2);  // the start: the box catalogue comes
    ASSERT_EQ(s->phase, Z::kStepStarting);
    EXPECT_FALSE(s->canTouch);
    EXPECT_TRUE(kuang->isVisible());
    EXPECT_NEAR(kuang->getPositionY(), rest.y + 300, 1);
    for (Node* g : shopview::children(s->catalogue())) EXPECT_EQ(g->isVisible(), g->getTag() == Z::kGroupBox);
    // The panel reaches its place after 0.5 s, and touches stay locked for another 0.1 s, which
    // gives the 0.6 s that other tests wait for.
    stepSeconds(0.5);
    EXPECT_EQ(kuang->getPosition(), rest);
    EXPECT_EQ(kuang->getOpacity(), 255);
    EXPECT_FALSE(s->canTouch);  // 0.1 s of rest
    stepSeconds(0.1);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(s->phase, Z::kStepChoose);

    // Scrolled away, the next slide-in starts at the left end again.
    auto* scroll = dynamic_cast<UIScrollView*>(s->catalogue());
    tapItem(Z::kGroupBox, 1);
    EXPECT_FALSE(s->canTouch);  // 1 s: the slide-out
    // tapItem has already stepped one frame, so this ends one frame short of the full second and
    // the next frame has to unlock touches.
    stepSeconds(1.0 - 2 * testsupport::kFrame);
    EXPECT_FALSE(s->canTouch);
    stepFrames(1);
    EXPECT_TRUE(s->canTouch);
    // A panel that has slid out is put back at its resting place with opacity 0 and remains
    // visible as a node, so visibility alone does not tell whether it is out.
    EXPECT_TRUE(kuang->isVisible());
    EXPECT_EQ(kuang->getOpacity(), 0);
    EXPECT_EQ(kuang->getPosition(), rest);
    // Scrolled while the panel is transparent, so that the 0 expected at the next slide-in can
    // only come from a reset.
    scroll->jumpToRight();
    pourAndPress(1);
    stepSeconds(1.5);
    EXPECT_EQ(s->phase, Z::kStepPieceComing);
    EXPECT_FLOAT_EQ(scroll->getScrolledPercentHorizontal(), 0);
    for (Node* g : shopview::children(s->catalogue())) EXPECT_EQ(g->isVisible(), g->getTag() == Z::kGroupPiece);
    EXPECT_NEAR(kuang->getPositionY(), rest.y + 300, 1);
    stepSeconds(0.65);
    EXPECT_EQ(kuang->getPosition(), rest);
    EXPECT_EQ(s->phase, Z::kStepChoose);
}

TEST_F(PackingTest, NoPieceOrRibbonPutsNoArtOnTheBox) {
    slime({4}, {3}, {}, false, 2);
    GOOLABZhuangShiView* s = open();
    pickBox(2);
    Node* piece = s->box()->getChildByName("zhuangshiwu");
    Node* bow = at("hezi/hudiejie/hudiejie");
    const std::string pieceArt = picture(piece), bowArt = picture(bow);
    // Forced visible so that hiding it is a change the test can see. With pick 0 the node is
    // hidden and keeps its picture, since 0 stands for no pick.
    piece->setVisible(true);
    s->resetZhuangShi(Z::kGroupPiece);  // `ZhuangshiXiaoJian` 0
    EXPECT_FALSE(piece->isVisible());
    EXPECT_EQ(picture(piece), pieceArt);
    s->resetZhuangShi(Z::kGroupRibbon);  // `CaiDai` 0
    EXPECT_EQ(picture(bow), bowArt);
    EXPECT_FALSE(bow->isVisible());
    for (Node* shape : at("hezi/hudiejie/caidai")->getChildren())
        for (Node* r : shape->getChildren()) EXPECT_FALSE(r->isVisible());
    // A group that is none of the three changes nothing.
    s->resetZhuangShi(4);
    EXPECT_TRUE(at("hezi")->isVisible());
}
