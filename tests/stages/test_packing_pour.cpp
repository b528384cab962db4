// The packing stage's bowls and pours: the pour during the move, the preview, the presses that
// fill the box's segments, the stirs of a mixed slime, the bow loops, and the progress bar.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Audio.h"
#include "engine/Texture.h"
#include "framework/HeadManager.h"
#include "framework/SoundManager.h"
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

// Gives null while no such hand is on the effect layer, so the tests compare the result with
// nullptr to tell shown from absent.
Node* effectHand(const char* name) { return EffectLayer::getInstance()->getChildByName(name); }

// The kind of a gesture guide by its arrow picture ("line", "right", ...).
std::string guideKind(HuaDong* guide) {
    auto* arrow = dynamic_cast<Sprite*>(guide->getUINode()->getChildByName("jiantou"));
    const std::string file = arrow ? arrow->getFileName() : "";
    // Cuts out what stands between "jiantou_" (8 characters) and ".png" (4 characters), hence the
    // 12. For "x/jiantou_line.png" the match is at 2 and the length is 18, so substr(10, 4) gives
    // "line".
    return file.substr(file.find("jiantou_") + 8, file.size() - file.find("jiantou_") - 12);
}

// The alpha of a sprite's texture at pixel (x, y) from the top-left.
int alphaAt(Node* node, int x, int y) {
    auto* s = dynamic_cast<Sprite*>(node);
    // A missing sprite, texture or image gives -1 rather than 0, so a check for a transparent
    // pixel fails instead of passing by accident.
    if (!s || !s->getTexture() || !s->getTexture()->hasImage()) return -1;
    const Image& image = s->getTexture()->getImage();
    // Four bytes per pixel with the alpha last, rows running from the top. In a picture 180 wide,
    // pixel (12, 50) is number 50 * 180 + 12 = 9012, and its alpha is byte 9012 * 4 + 3 = 36051.
    return image.getData()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.getWidth()) + static_cast<std::size_t>(x)) * 4 + 3];
}

// A packing stage whose box has landed, ready for the bowls.
class PackingPourTest : public PackingTest {
protected:
    // One colour per bowl, with the decorations and glitter flags matched to the bowls by
    // position. The slime has to be set before the stage opens, and the box picked is the one with
    // the ordered shape.
    GOOLABZhuangShiView* boxed(std::vector<int> colours, std::vector<int> decos = {}, std::vector<bool> shan = {},
                               bool mixed = false, int shape = 1) {
        slime(std::move(colours), std::move(decos), std::move(shan), mixed, shape);
        GOOLABZhuangShiView* s = open();
        pickBox(shape);
        return s;
    }
};

}  // namespace

TEST_F(PackingPourTest, ABowlPoursDuringTheMoveOnceItsSpoutIsWithin125OfTheBox) {
    // The two distances lie just inside and just outside the limit of 125, so the same drag must
    // pour in one case and go on in the other.
    for (const float d : {124.5f, 126.0f}) {
        SCOPED_TRACE(d);
        GOOLABZhuangShiView* s = boxed({3, 4});
        ASSERT_EQ(s->phase, Z::kStepPour);
        Sprite* ghost = grab(bowlWan(1));
        ASSERT_NE(ghost, nullptr);
        // The offset has length d at an angle of 0.6 rad. At d = 126 it is about (104, 71), with
        // both parts below 125, so a limit tested on each axis separately would pour here and fail
        // the test.
        const Vec2 finger = fingerFor(ghost, world(at("hezi")) + Vec2(d * std::cos(0.6f), d * std::sin(0.6f)));
        moveTouch(finger);
        stepFrames(1);
        if (d < 125) {
            // Poured without a release: the ghost is gone and the drag over.
            EXPECT_EQ(s->phase, Z::kStepPouring);
            EXPECT_EQ(s->getDropingView(), nullptr);
            EXPECT_EQ(s->getDropNode(), nullptr);
            EXPECT_TRUE(s->hasPoured);
            EXPECT_TRUE(s->pouredThisDrag);
            EXPECT_FALSE(s->canTouch);
            EXPECT_EQ(s->pourCount, 1);
            EXPECT_EQ(s->pouredBowls, std::vector<int>{1});
            EXPECT_EQ(world(s->bowl(1)), world(at("hezi")));  // the bowl stands on the box
            EXPECT_TRUE(bowlWan(1)->isVisible());
        } else {
            EXPECT_EQ(s->phase, Z::kStepPour);
            EXPECT_EQ(s->getDropingView(), ghost);
            // The ghost follows the finger, compared in its parent's coordinates because the
            // finger is given in world coordinates.
            EXPECT_EQ(ghost->getPosition(), ghost->getParent()->convertToNodeSpace(finger));
            EXPECT_EQ(s->pourCount, 0);
        }
        // The finger is lifted in both cases. After a pour the drag is already over, while at 126
        // this is what lets the bowl go, and it must still be visible a second later.
        releaseTouch(finger);
        stepSeconds(1.0);
        EXPECT_EQ(s->bowl(1)->isVisible(), d > 125);  // hidden once the pour animation ended (1.48 / 1.5 s)
    }
}

TEST_F(PackingPourTest, ThePourArmsThePressGuideAboutOneAndAHalfSecondsLater) {
    // Bowl 1 has both glitter and a decoration, so both children of the preview can be checked
    // with one pour.
    GOOLABZhuangShiView* s = boxed({3, 4}, {2, 0}, {true, false});
    Sprite* ghost = grab(bowlWan(1));
    const Vec2 finger = fingerFor(ghost, world(at("hezi")));
    moveTouch(finger);
    stepFrames(1);
    releaseTouch(finger);
    Node* preview = at("hezi/hezi/danse_root/shangse");
    EXPECT_TRUE(preview->isVisible());
    // Visible but fully transparent: the preview is switched on at the pour, and its fade has yet
    // to begin.
    EXPECT_EQ(preview->getOpacity(), 0);
    EXPECT_EQ(picture(preview), "y_tiaose/y_shangse_3.png");
    EXPECT_TRUE(preview->getChildByName("liangfen")->isVisible());
    EXPECT_EQ(picture(preview->getChildByName("zhuangshi")), "y_hunhe/y_zhuang_2.png");
    EXPECT_TRUE(at("hezi/hezi/danse_root/num1")->isVisible());
    // 0.5 / 1.5 s, a 1 / 1.5 s fade, 0.5 s.
    stepSeconds(1.5 - 0.05);
    EXPECT_EQ(guideArrow(), nullptr);
    EXPECT_FALSE(s->canTouch);
    EXPECT_EQ(preview->getOpacity(), 255);
    // The three parts add up to 0.33 + 0.67 + 0.5 = 1.5 s. The checks stand at 1.45 s, with the
    // fade done but touches still locked, and at 1.55 s, with the guide up and touches allowed
    // again.
    stepSeconds(0.1);
    ASSERT_NE(guideArrow(), nullptr);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(guideArrow()->getShuoMing(), "daoti_model");
    EXPECT_EQ(guideKind(guideArrow()), "right");
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/hemianxuanzhuanhunhe.mp3"), 1);
    EXPECT_FALSE(s->bowl(1)->isVisible());
}

TEST_F(PackingPourTest, ThreeBowlsFillTheirSegmentsPressByPress) {
    // Each bowl has its own colour, only the first has a decoration and only the second has
    // glitter, so a segment filled from the wrong bowl shows in its picture or its overlays.
    GOOLABZhuangShiView* s = boxed({2, 6, 3}, {4, 0, 0}, {false, true, false}, false, 3);
    // The segments each bowl fills, in pouring order. Seven segments over three bowls go 2, 2 and
    // 3, the last bowl taking the odd one.
    const std::vector<std::vector<int>> filled = {{1, 2}, {3, 4}, {5, 6, 7}};
    const float turns[] = {90, -90, 90};
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        pour(bowlWan(p));
        ASSERT_NE(guideArrow(), nullptr);
        EXPECT_FLOAT_EQ(guideArrow()->getRotation(), turns[p - 1]);
        EXPECT_EQ(s->showHandCount, p);
        trace();
        EXPECT_EQ(s->gestureCount, 1);
        EXPECT_EQ(s->phase, Z::kStepPour);
        stepSeconds(1.5);
        for (int k = 1; k <= 7; ++k) {
            Node* seg = segment(k);
            // Segments fill from 1 upwards, so the last entry of the current group is the highest
            // one filled so far. After bowl 2 that is 4: segments 1 to 4 show and 5 to 7 stay
            // hidden.
            const bool done = k <= filled[static_cast<std::size_t>(p - 1)].back();
            EXPECT_EQ(seg->isVisible(), done) << k;
            if (!done) continue;
            // Maps a segment to the bowl that fills it, both counted from 1, hence the index k -
            // 1. Segment 5 belongs to bowl 3, whose colour is 3, so its picture ends in
            // "y_xing5_3.png".
            const int bowl = s->pourSegments(3)[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(seg->getTag(), bowl);
            const int colour = std::vector<int>{2, 6, 3}[static_cast<std::size_t>(bowl - 1)];
            EXPECT_EQ(picture(seg), "y_zhuangshi/add_tu/xing/y_xing" + std::to_string(k) + "_" + std::to_string(colour) + ".png");
            EXPECT_EQ(seg->getOpacity(), 255);
        }
        // The bar moves when the whole pouring step is done, not bowl by bowl, so it stays at 0
        // for the first two.
        EXPECT_EQ(percent(), p == 3 ? 33 : 0);
    }
    // The overlays of each filled segment: glitter only from bowl 2, decoration only from bowl 1.
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const auto& overlays = segment(k)->getChildren();
        // The order of the children matters to the checks below: the glitter comes first, the
        // decoration second. Both exist even when hidden.
        ASSERT_EQ(overlays.size(), 2u);
        EXPECT_EQ(overlays[0]->isVisible(), k == 3 || k == 4);
        EXPECT_EQ(picture(overlays[0]), "y_zhuangshi/hezi/y_xing_liang.png");
        EXPECT_EQ(overlays[1]->isVisible(), k <= 2);
        EXPECT_EQ(picture(overlays[1]), k <= 2 ? "y_zhuangshi/hezi/y_xing_zhuang_4.png" : "");
        EXPECT_EQ(overlays[1]->getOpacity(), 130);
        // Cut to the segment: opaque in its own seventh of the picture only.
        const int inside = (2 * k - 1) * 180 / 14, outside = k == 1 ? 170 : 5;
        // With a width of 180, the middle of segment 1 is 180 / 14 = 12, of segment 4 it is 90 and
        // of segment 7 it is 167. The outside point is x = 5, in the first seventh, except for
        // segment 1, which uses 170 in the last.
        EXPECT_GT(alphaAt(overlays[0], inside, 50), 0);
        EXPECT_EQ(alphaAt(overlays[0], outside, 50), 0);
    }
    EXPECT_TRUE(at("hezi/hezi/danse_root/liangfen")->isVisible() == false);  // bowl 3 had none
    // 1.5 s after the last press the decoration catalogue comes.
    EXPECT_EQ(s->phase, Z::kStepPieceComing);
    EXPECT_EQ(s->guideStep, Z::kGuidePiece);
}

TEST_F(PackingPourTest, OneBowlFillsEverySegmentAndPressesThreeTimes) {
    GOOLABZhuangShiView* s = boxed({5}, {0}, {true});
    pour(bowlWan(1));
    // Forgets the sounds of the pour, so that the counts below cover the presses alone.
    engine::Audio::getInstance()->clearCalls();
    trace();
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/anya.mp3"), 2);
    Node* preview = at("hezi/hezi/danse_root/shangse");
    // One frame is taken off because the trace has already stepped the frame of the lift.
    stepSeconds(0.7 - testsupport::kFrame);
    // The preview is caught squashed, wider and lower than normal, in the middle of the presses.
    // The third press sound has not played yet and follows within the next 0.1 s.
    EXPECT_FLOAT_EQ(preview->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(preview->getScaleY(), 0.7f);
    stepSeconds(0.1);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/anya.mp3"), 3);
    stepSeconds(0.8);
    EXPECT_EQ(preview->getOpacity(), 0);
    EXPECT_FLOAT_EQ(preview->getScaleY(), 1.2f);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_TRUE(segment(k)->isVisible()) << k;
        EXPECT_EQ(picture(segment(k)), "y_zhuangshi/add_tu/fang/y_fang" + std::to_string(k) + "_5.png");
        // No decoration: an empty hidden sprite, no art asked for.
        EXPECT_FALSE(segment(k)->getChildren()[1]->isVisible());
        EXPECT_TRUE(segment(k)->getChildren()[0]->isVisible());
    }
    EXPECT_TRUE(at("hezi/hezi/danse_root/liangfen")->isVisible());
    EXPECT_EQ(percent(), 33);
    // No bowl is left to pour, which is why this single one brings the bar to 33.
    EXPECT_EQ(s->pourCount, s->bowlCount);
}

TEST_F(PackingPourTest, ThePreviewSitsHighOnlyForTheFirstOfSeveralBowls) {
    // The expected heights of the preview for bowl 1 and bowl 2. The second is not read when there
    // is a single colour.
    struct Case {
        std::vector<int> colours;
        float first, second;
    };
    for (const Case& c : {Case{{4}, 175.19f, 0}, Case{{4, 2}, 247.14f, 175.19f}}) {
        SCOPED_TRACE(c.colours.size());
        boxed(c.colours, {}, {});
        // Picking the bowl up is enough to show the preview; nothing has been poured yet.
        grab(bowlWan(1));
        Node* preview = at("hezi/hezi/danse_root/shangse");
        EXPECT_FLOAT_EQ(preview->getPositionY(), c.first);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(picture(preview), "y_tiaose/y_shangse_4.png");
        EXPECT_FALSE(preview->getChildByName("zhuangshi")->isVisible());  // no decoration
        // Letting go over the bowl's own place pours nothing, and the preview must be gone once
        // the bowl has had 0.4 s to return.
        releaseTouch(testsupport::worldCentre(bowlWan(1)));
        stepSeconds(0.4);
        EXPECT_FALSE(preview->isVisible());
        if (c.colours.size() < 2) continue;
        pourAndPress(1);
        grab(bowlWan(2));
        // The last of two bowls uses the same height as a lone bowl, 175.19.
        EXPECT_FLOAT_EQ(preview->getPositionY(), c.second);
        EXPECT_EQ(picture(preview), "y_tiaose/y_shangse_2.png");
        releaseTouch(testsupport::worldCentre(bowlWan(2)));
        stepSeconds(0.4);
    }
}

TEST_F(PackingPourTest, ABowlThatMayNotBeDraggedOnlyShakes) {
    GOOLABZhuangShiView* s = boxed({3, 4});
    pourAndPress(1);
    stepSeconds(0.3);
    ASSERT_EQ(s->phase, Z::kStepPour);
    // Bowl 1 is hidden once poured; the catalogue is not open, so bowl 2 can go.
    EXPECT_FALSE(s->bowl(1)->isVisible());
    // While a catalogue is open, bowls only shake.
    s->phase = Z::kStepChoose;
    // Both positions are kept because the shake moves the inner picture while the bowl node itself
    // stays put.
    const Vec2 home = s->bowl(2)->getPosition();
    const Vec2 wanHome = bowlWan(2)->getPosition();
    testsupport::tapNode(bowlWan(2));
    EXPECT_EQ(s->getDropingView(), nullptr);
    // Two frames in, the shake is under way and the picture is off its place; 0.35 s later it must
    // be back exactly, or repeated taps would make it drift.
    stepFrames(2);
    EXPECT_NE(bowlWan(2)->getPosition(), wanHome);
    stepSeconds(0.35);
    EXPECT_EQ(bowlWan(2)->getPosition(), wanHome);
    EXPECT_EQ(s->bowl(2)->getPosition(), home);
    // A poured bowl, shown again, shakes too.
    s->phase = Z::kStepPour;
    // The pour hid this bowl, so it is shown again to be tapped. With the phase back at kStepPour,
    // its having been poured is what keeps it from being dragged.
    s->bowl(1)->setVisible(true);
    testsupport::tapNode(bowlWan(1));
    EXPECT_EQ(s->getDropingView(), nullptr);
}

TEST_F(PackingPourTest, ABowlLetGoAwayFromTheBoxShowsTheWayOnTheFirstOrdersUntilTheFirstPour) {
    struct Case {
        int made;
        bool hand;
    };
    for (const Case c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.made);
        // Guide step 18 counts as shown already, so its dialogue does not get in the way of the
        // drag when no slime has been made.
        showSteps({18});
        dm()->setHasZhiZuoGOOLAB(c.made);
        // The flag is reset for each case, since the data outlives the stage and an earlier case
        // may have set it.
        dm()->setHasTiShiZhuangShiTuoDongSlime(false);
        GOOLABZhuangShiView* s = boxed({3, 4});
        // The landing of the box can bring up a move_head by itself. Removing it first means that
        // the one checked after the release comes from the release.
        HeadManager::getInstance()->removeMoveHead();
        grab(bowlWan(1));
        EXPECT_NE(effectHand("tishiquan_head"), nullptr);  // over the box while carried
        const Vec2 away(700, 600);
        moveTouch(away);
        stepFrames(1);
        releaseTouch(away);
        stepFrames(1);
        EXPECT_EQ(effectHand("tishiquan_head"), nullptr);
        EXPECT_EQ(effectHand("move_head") != nullptr, c.hand);
        EXPECT_EQ(dm()->getHasTiShiZhuangShiTuoDongSlime(), c.hand);
        stepSeconds(0.4);
        EXPECT_TRUE(bowlWan(1)->isVisible());  // flown back
        if (!c.hand) continue;
        pourAndPress(1);
        stepSeconds(0.3);
        // Cleared again, so that a hand left over from before the pour cannot be taken for a new
        // one.
        HeadManager::getInstance()->removeMoveHead();
        grab(bowlWan(2));
        releaseTouch(away);
        stepFrames(1);
        EXPECT_EQ(effectHand("move_head"), nullptr);  // not after the first pour
        stepSeconds(0.4);
        EXPECT_EQ(s->pourCount, 1);
    }
}

TEST_F(PackingPourTest, AMixedSlimeIsStirredThreeTimes) {
    // Shapes 2 and 5 are the special cases of the last picture: 2 hides its second part and 5
    // lowers it to -50. Shape 1 stands for the plain case.
    for (int shape : {1, 2, 5}) {
        SCOPED_TRACE(shape);
        GOOLABZhuangShiView* s = boxed({1, 4, 6}, std::vector<int>(7, 2), {false, true}, true, shape);
        Node* body = s->box();
        pour(mixedWan());
        ASSERT_NE(guideArrow(), nullptr);
        EXPECT_EQ(guideArrow()->getShuoMing(), "hunhe_model");
        EXPECT_EQ(guideKind(guideArrow()), "line");
        EXPECT_TRUE(body->getChildByName("zhuangtai1")->isVisible());
        EXPECT_EQ(body->getChildByName("zhuangtai1")->getOpacity(), 255);
        EXPECT_FALSE(at("hunhe_wan")->isVisible());
        trace();
        EXPECT_EQ(s->gestureCount, 1);
        // Each stir swaps zhuangtai N for N + 1, so three stirs lead from 1 to 4. The swap is done
        // after 0.55 s, with no guide up, and the next guide follows within another 0.5 s.
        stepSeconds(0.55);
        EXPECT_FALSE(body->getChildByName("zhuangtai1")->isVisible());
        EXPECT_TRUE(body->getChildByName("zhuangtai2")->isVisible());
        EXPECT_EQ(guideArrow(), nullptr);
        stepSeconds(0.5);
        ASSERT_NE(guideArrow(), nullptr);
        EXPECT_EQ(guideKind(guideArrow()), "right");
        EXPECT_FLOAT_EQ(guideArrow()->getRotation(), 0);
        trace();
        // The 0.55 s and 0.5 s of the first stir in one go: the picture has changed and the third
        // guide is already waiting.
        stepSeconds(1.05);
        ASSERT_NE(guideArrow(), nullptr);
        EXPECT_EQ(guideKind(guideArrow()), "line");
        EXPECT_FLOAT_EQ(guideArrow()->getRotation(), 90);
        EXPECT_TRUE(body->getChildByName("zhuangtai3")->isVisible());
        EXPECT_EQ(percent(), 0);
        trace();
        stepSeconds(0.55);
        EXPECT_EQ(percent(), 33);
        EXPECT_TRUE(body->getChildByName("zhuangtai4")->isVisible());
        EXPECT_FALSE(body->getChildByName("zhuangtai3")->isVisible());
        Node* second = GOOLABStageView::child(body, "zhuangtai4/hunhe2");
        EXPECT_EQ(second->isVisible(), shape != 2);
        if (shape == 5) {
            EXPECT_FLOAT_EQ(second->getPositionY(), -50);
        }
        // The bar is at 33 but the stage still counts as pouring; the decoration catalogue sets
        // off within the next 0.5 s.
        EXPECT_EQ(s->phase, Z::kStepPouring);
        stepSeconds(0.5);
        EXPECT_EQ(s->phase, Z::kStepPieceComing);
    }
}

TEST_F(PackingPourTest, TheBowIsTiedInTwoLoopsAndTheBarFills) {
    struct Case {
        int shape;
        float y;
    };
    // The y value is the height at which the finished bow rests on a box of that shape.
    for (const Case c : {Case{1, 0}, Case{4, 10}, Case{6, 30}}) {
        SCOPED_TRACE(c.shape);
        slime({2}, {1}, {}, false, c.shape);
        GOOLABZhuangShiView* s = open();
        // Boxes beyond the fourth need the catalogue scrolled to its right end before they can be
        // tapped.
        if (c.shape > 4) dynamic_cast<UIScrollView*>(s->catalogue())->jumpToRight();
        pickBox(c.shape);
        pourAndPress(1);
        stepSeconds(1.5 + 0.65);
        EXPECT_EQ(percent(), 33);
        tapItem(Z::kGroupPiece, 1);
        stepSeconds(0.5);
        EXPECT_EQ(percent(), 66);
        // Together with the 0.5 s above this makes 2.15 s, enough for the ribbon catalogue to set
        // off after 1.5 s and arrive 0.6 s later.
        stepSeconds(1.65);
        tapItem(Z::kGroupRibbon, 2);
        stepFrames(1);
        ASSERT_EQ(s->phase, Z::kStepBow);
        ASSERT_NE(guideArrow(), nullptr);
        EXPECT_EQ(guideArrow()->getShuoMing(), "hudiejie_model");
        Node* anchor = at("hezi/hudiejie/node")->getChildByTag(c.shape);
        Node* ribbon = s->ribbon(c.shape, 2);
        trace();
        EXPECT_EQ(s->bowCount, 1);
        // Equal values on both axes make a plain rotation. Each loop turns the anchor by -90, so
        // it stands at -90 after the first and -180 after the second.
        EXPECT_FLOAT_EQ(anchor->getRotationSkewX(), -90);
        EXPECT_FLOAT_EQ(anchor->getRotationSkewY(), -90);
        // The first loop shows one half of the ribbon, and the other half has to wait for the
        // second loop.
        EXPECT_TRUE(ribbon->getChildren()[0]->isVisible());
        EXPECT_FALSE(ribbon->getChildren()[1]->isVisible());
        stepSeconds(0.6);  // the first guide fades away
        ASSERT_NE(guideArrow(), nullptr);
        EXPECT_FLOAT_EQ(guideArrow()->getRotationSkewX(), -90);  // over the turned anchor
        trace();
        EXPECT_EQ(s->bowCount, 2);
        EXPECT_FLOAT_EQ(anchor->getRotationSkewX(), -180);
        for (Node* half : ribbon->getChildren()) EXPECT_TRUE(half->isVisible());
        Node* bow = at("hezi/hudiejie/hudiejie");
        EXPECT_TRUE(bow->isVisible());
        // It drops 200 in 0.75 s while fading in (one frame gone).
        EXPECT_LT(bow->getOpacity(), 10);
        // 0.75 s is 45 frames, so one frame covers 200 / 45 = 4.44 of the drop and the bow is
        // still about 195.56 above its rest. The fade is as young: 255 / 45 is under 6, hence the
        // limit of 10.
        EXPECT_NEAR(bow->getPositionY(), c.y + 200 - 200.0 / 45, 0.01);
        EXPECT_FALSE(at("pause")->isVisible());
        stepSeconds(0.75);
        EXPECT_EQ(bow->getPosition(), Vec2(0, c.y));
        EXPECT_EQ(bow->getOpacity(), 255);
        EXPECT_EQ(percent(), 100);
        // The next button, hidden while the bow was falling, comes with the full bar, and a hand
        // points out the tap.
        EXPECT_TRUE(at("pause")->isVisible());
        EXPECT_NE(effectHand("click_head"), nullptr);
    }
}
