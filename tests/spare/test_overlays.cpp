// The monologue bubble, the guide arrow, the step-end dialogue popup, the decorating-tool widget
// and the photo overlay on a test screen.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/DuiHuaHelp.h"
#include "framework/EffectLayer.h"
#include "framework/LanguageManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "spare/DuBaiView.h"
#include "spare/GuideArrow.h"
#include "spare/StepEndView.h"
#include "spare/ZhaoXiangView.h"
#include "spare/func.h"
#include "tests/spare/SpareTest.h"

using namespace engine;
using testsupport::effectCalls;
using testsupport::moveTouch;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

// Base of every fixture below. It adds loaded language text to the spare fixture's screen, so a
// test can compare a label with the string its key stands for.
class OverlayTest : public sparetest::SpareTest {
protected:
    // The base set-up runs first because the language text is read into a manager that has to
    // exist in the freshly reset state.
    void SetUp() override {
        SpareTest::SetUp();
        LanguageManager::getInstance()->readLanguage();
    }
    // Steps until the label's line is complete (at most 10 s).
    static bool typed(Node* label) {
        // Opacity doubles as the typing state: 254 while characters are still coming, 255 once the
        // line is complete. The loop stops at the first 255, or gives up after 600 frames, and
        // then the result is false. A label that already stands at 255 passes without a single
        // frame.
        for (int i = 0; i < 600 && label->getOpacity() != 255; ++i) stepFrames(1);
        return label->getOpacity() == 255;
    }
    static std::string info(const std::string& key) { return LanguageManager::getInstance()->getInfo(key); }

};

// ---- monologue ----

TEST_F(OverlayTest, MonologueTypesItsLinesAndEndsOnTheTapAfterTheLast) {
    // The bubble removes itself from the host at the end. This reference keeps it alive so that
    // its parent can still be read afterwards.
    RefPtr<DuBaiView> bubble(create<DuBaiView>());
    host->addChild(bubble.get());
    // Key prefix, first index and number of lines: the lines shown are "3_3" and "3_4", and the
    // tap after index 4 ends the monologue.
    bubble->onRun("3_", 3, 2);
    EXPECT_TRUE(bubble->getChildByName("grayLayer"));
    tap({605, 340});  // before the first line: swallowed, nothing
    EXPECT_EQ(catcher->touches, 0);
    EXPECT_EQ(bubble->getCurrentIndex(), 3);
    stepSeconds(0.5);
    auto* line = dynamic_cast<Label*>(bubble->getChildByName("dubai_text"));
    ASSERT_TRUE(line);
    // 254 marks a line that is still being typed, and this is what makes the tap further down have
    // no effect.
    EXPECT_EQ(line->getOpacity(), 254);
    EXPECT_EQ(effectCalls("Velloridge/dhk_kai.mp3"), 1);
    stepSeconds(0.2);
    tap({605, 340});  // still typing
    EXPECT_EQ(bubble->getCurrentIndex(), 3);
    ASSERT_TRUE(typed(line));
    EXPECT_EQ(line->getString(), info("3_3"));
    EXPECT_TRUE(host->getChildByName("skip_sprite"));

    // With the line complete, a tap anywhere moves on. The index rises at once, but the listener
    // stays off until the next label has appeared, so a second tap in that gap cannot skip a line.
    tap({100, 100});
    EXPECT_EQ(bubble->getCurrentIndex(), 4);
    EXPECT_FALSE(bubble->getTouchListener()->isEnabled());
    stepSeconds(0.35);
    // Each line gets a new label under the same name, so it has to be looked up again. The old
    // pointer is only compared from here on, not followed.
    auto* next = dynamic_cast<Label*>(bubble->getChildByName("dubai_text"));
    ASSERT_TRUE(next);
    EXPECT_NE(next, line);
    EXPECT_TRUE(bubble->getTouchListener()->isEnabled());
    ASSERT_TRUE(typed(next));
    EXPECT_EQ(next->getString(), info("3_4"));

    tap({100, 100});
    EXPECT_EQ(effectCalls("Velloridge/dhk_guan.mp3"), 1);
    // One frame short of half a second, 29 of 30 frames. The end message must be absent here and
    // present one frame later, which pins the delay to the exact frame.
    stepSeconds(0.5 - 1.0 / 60);
    EXPECT_EQ(host->count("game_dubai"), 0);
    stepFrames(1);
    EXPECT_EQ(host->count("game_dubai"), 1);
    EXPECT_EQ(bubble->getParent(), nullptr);
    EXPECT_EQ(host->getChildByName("skip_sprite"), nullptr);  // the typewriter's marker goes too
    // A further second shows that the end is announced once and not repeated.
    stepSeconds(1);
    EXPECT_EQ(host->count("game_dubai"), 1);
    EXPECT_EQ(catcher->touches, 0);
}

TEST_F(OverlayTest, MonologueLineFillsTheMiddleOfAnyWindow) {
    // Twice the 1210 x 680 layout in both directions, so the label is expected at scale 2.
    director()->setWinSize({2420, 1360});
    RefPtr<DuBaiView> bubble(create<DuBaiView>());
    host->addChild(bubble.get());
    bubble->onRun("no_such_key_", 1, 1);
    stepSeconds(0.5);
    auto* line = dynamic_cast<Label*>(bubble->getChildByName("dubai_text"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->getScale(), 2);
    // The dimensions are in the label's own units. Scaled by 2 they cover 1815 x 680 on screen,
    // three quarters of the window's width and half its height.
    EXPECT_EQ(line->getDimensions(), Size(907.5f, 340));
    EXPECT_EQ(line->getPosition(), Vec2(1210, 680));
    EXPECT_EQ(line->getFontSize(), 28);
    EXPECT_EQ(line->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(line->getVerticalAlignment(), TextVAlignment::Center);
    ASSERT_TRUE(typed(line));  // a missing key: an empty line that still needs its tap
    EXPECT_EQ(line->getString(), "");
    tap({100, 100});
    stepSeconds(0.5);
    EXPECT_EQ(host->count("game_dubai"), 1);
}

// ---- guide arrow ----

TEST_F(OverlayTest, GuideArrowStandsAtTheTargetAndBobsAlongItsDirection) {
    // The doubled window gives the arrow a scale of 2, which also doubles the bob on screen.
    director()->setWinSize({2420, 1360});
    // The target sits inside a shifted panel so that its own position differs from its place on
    // screen: (100, 50) plus (300, 200) gives (400, 250), where the arrow has to stand.
    Node* panel = Node::create();
    panel->setPosition(100, 50);
    host->addChild(panel);
    Node* target = Node::create();
    target->setPosition(300, 200);
    panel->addChild(target);

    GuideArrow* arrow = GuideArrow::initWithRotation(90, target);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->getParent(), EffectLayer::getInstance());
    EXPECT_EQ(arrow->getName(), "GuideArrow");
    EXPECT_EQ(arrow->getPosition(), Vec2(400, 250));
    EXPECT_EQ(arrow->getRotation(), 90);
    EXPECT_EQ(arrow->getScale(), 2);
    EXPECT_EQ(arrow->getOpacity(), 0);
    EXPECT_EQ(effectCalls("dianji.mp3"), 1);
    auto* picture = dynamic_cast<Sprite*>(arrow->getChildren().at(0));
    EXPECT_EQ(picture->getFileName(), "head_guide.png");
    // The picture hangs from its bottom middle, so that point rests on the target and the rotation
    // of the arrow turns the picture around it.
    EXPECT_EQ(picture->getAnchorPoint(), Vec2(0.5f, 0));

    target->setPosition(0, 0);  // placed once
    stepSeconds(0.5);
    EXPECT_EQ(arrow->getOpacity(), 255);
    EXPECT_EQ(arrow->getPosition(), Vec2(400, 250));
    EXPECT_NEAR(picture->getPositionY(), 20, 0.01);
    // Turned by 90 degrees the bob runs sideways on screen.
    Vec2 tip = picture->convertToWorldSpace(picture->getAnchorPointInPoints());
    // The picture has moved 20 up in the arrow's own units. Scale 2 makes that 40, and the
    // clockwise quarter turn points it to the right: 400 + 40 = 440, with the height still 250.
    EXPECT_NEAR(tip.x, 440, 0.01);
    EXPECT_NEAR(tip.y, 250, 0.01);

    // Both arrows carry the same name, and a lookup finds the earlier one. The second becomes
    // reachable by name only when the first has faded and left the layer.
    GuideArrow* second = GuideArrow::initWithRotation(180, target);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("GuideArrow"), arrow);
    arrow->FadeToRemove();
    stepSeconds(0.3);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("GuideArrow"), second);
    // Without a target no arrow is made: the result is null and a line is logged, so callers have
    // to check the result.
    EXPECT_EQ(GuideArrow::initWithRotation(0, nullptr), nullptr);
    EXPECT_TRUE(logContains("needs a target"));
}

// ---- step-end popup ----

class StepEndTest : public OverlayTest {
protected:
    // The layout is taken apart by position and tag. Box 1 holds the lines tagged 1 and 4, box 2
    // those tagged 2 and 3, and these tags are the numbers passed to showDialog. A change in the
    // order of the root's children would swap the boxes here.
    void SetUp() override {
        OverlayTest::SetUp();
        popup = create<StepEndView>();
        host->addChild(popup);
        root = popup->getUINode()->getChildByName("dhk_root");
        box1 = root->getChildren().at(0);
        box2 = root->getChildren().at(1);
        hint = box1->getChildByTag(4);
        line1 = box1->getChildByTag(1);
        line2 = box2->getChildByTag(2);
        line3 = box2->getChildByTag(3);
    }
    // Looked up on each call, so no test holds on to a button from an earlier state. The result is
    // null when the root has no such child.
    Node* skip() const { return root->getChildByName("skip_sprite"); }
    // The node must be a label: for any other kind the cast gives null and the call on it would
    // crash.
    static std::string textOf(Node* n) { return dynamic_cast<Label*>(n)->getString(); }

    // Plain pointers: the host owns the popup once it is added, and the popup's tree owns the
    // rest. A test that lets the popup remove itself has to hold its own reference.
    StepEndView* popup = nullptr;
    Node *root = nullptr, *box1 = nullptr, *box2 = nullptr;
    Node *hint = nullptr, *line1 = nullptr, *line2 = nullptr, *line3 = nullptr;
};

TEST_F(StepEndTest, BuiltWithEveryBoxHiddenAndShowsOneByTheTagOfItsLine) {
    // The highest possible order keeps the dialogue in front of its siblings.
    EXPECT_EQ(root->getLocalZOrder(), INT_MAX);
    EXPECT_FALSE(box1->isVisible() || box2->isVisible());
    EXPECT_TRUE(popup->getUIBgNode());
    EXPECT_TRUE(Audio::getInstance()->calls().empty());

    popup->showDialog(3);
    EXPECT_TRUE(box2->isVisible());
    EXPECT_FALSE(box1->isVisible());
    EXPECT_FALSE(line2->isVisible());
    EXPECT_FALSE(line1->isVisible());
    EXPECT_EQ(box2->getScale(), 0);
    EXPECT_EQ(line3->getOpacity(), 254);
    EXPECT_EQ(effectCalls("Velloridge/dhk_kai.mp3"), 1);
    ASSERT_TRUE(skip());
    EXPECT_TRUE(typed(line3));
    EXPECT_EQ(textOf(line3), info("1_3"));
    EXPECT_FLOAT_EQ(box2->getScale(), 1);

    popup->showDialog(4);
    ASSERT_TRUE(typed(hint));
    popup->showDialog(99);  // no line has it: every "text" line hides, nothing shows
    EXPECT_FALSE(line1->isVisible() || line2->isVisible() || line3->isVisible());
    EXPECT_TRUE(hint->isVisible());  // not a "text" line
}

TEST_F(StepEndTest, TapAwayWhileTypingDoesNothingAndACompleteLineClosesOnAnyTap) {
    popup->showDialog(3);
    stepSeconds(0.2);
    // The point lies away from the box and the skip button. While the line is being typed the
    // popup lets such a touch through, and the catcher behind it counts it.
    tap({100, 100});
    EXPECT_EQ(catcher->touches, 1);  // not claimed
    EXPECT_EQ(line3->getOpacity(), 254);
    EXPECT_EQ(effectCalls("Velloridge/dhk_guan.mp3"), 0);
    ASSERT_TRUE(typed(line3));
    // The same point now closes the box, and the popup claims the touch: the catcher's count stays
    // at 1.
    tap({100, 100});
    EXPECT_EQ(catcher->touches, 1);
    EXPECT_EQ(effectCalls("Velloridge/dhk_guan.mp3"), 1);
    // Closing puts the line and the skip button back to 254. The line no longer counts as
    // complete, so a later tap does not close the box a second time.
    EXPECT_EQ(line3->getOpacity(), 254);
    EXPECT_EQ(skip()->getOpacity(), 254);
    stepSeconds(0.5);
    EXPECT_EQ(box2->getScale(), 0);
    EXPECT_TRUE(box2->isVisible());  // closed boxes stay, at scale 0
}

TEST_F(StepEndTest, SkipButtonStopsTheTypingAndClosesTheBox) {
    popup->showDialog(1);
    stepSeconds(1);  // the skip button has grown
    const std::string partial = textOf(line1);
    // Makes sure that typing is really under way, or the checks below would prove nothing. Lengths
    // are counted in characters because one character can take several bytes.
    ASSERT_LT(Label::utf8Length(partial), Label::utf8Length(info("1_1")));
    testsupport::tapNode(skip());
    EXPECT_EQ(catcher->touches, 0);
    EXPECT_EQ(skip()->getOpacity(), 254);
    stepSeconds(2);
    // Two more seconds would have added text if the typing were still running, so an unchanged
    // string shows that it stopped.
    EXPECT_EQ(textOf(line1), partial);
    EXPECT_EQ(box1->getScale(), 0);
    EXPECT_EQ(skip()->getScale(), 0);
    tap({605, 520});  // the line stays at 254 and the skip button is spent: nothing closes it now
    EXPECT_EQ(catcher->touches, 1);
}

// The closing sound serves as the counter here: one for each box skipped and a third for the last
// tap. A skip that also closed box 1 again would push the count past 2.
TEST_F(StepEndTest, SkipButtonSkipsOnlyTheBoxBeingTyped) {
    popup->showDialog(4);
    stepSeconds(1);
    testsupport::tapNode(skip());  // box 1 closed with its partial hint, which stays shown
    stepSeconds(0.5);
    popup->showDialog(3);
    stepSeconds(1);
    const std::string partial = textOf(line3);
    ASSERT_TRUE(hint->isVisible());
    testsupport::tapNode(skip());  // box 2 closes; box 1 is left alone
    EXPECT_EQ(box1->getScale(), 0);
    EXPECT_EQ(effectCalls("Velloridge/dhk_guan.mp3"), 2);
    stepSeconds(0.5);
    EXPECT_EQ(box2->getScale(), 0);
    EXPECT_EQ(textOf(line3), partial);

    // A box with a fully opaque first child closes on any tap, even while its line is typed.
    popup->showDialog(1);
    hint->setOpacity(255);
    stepSeconds(0.1);
    tap({100, 100});
    EXPECT_EQ(effectCalls("Velloridge/dhk_guan.mp3"), 3);
}

TEST_F(StepEndTest, RemoveItShrinksThePopupAndTellsTheParent) {
    // An unknown command is ignored. Since both calls come before the sound is counted, a reaction
    // to the first would show as a second sound.
    popup->callback("something");
    popup->callback("remove_it");
    EXPECT_EQ(effectCalls("Velloridge/tanjinkuang.mp3"), 1);
    // Taken before any frame runs, because the popup drops out of the tree during the steps below
    // and its parent is read after that.
    RefPtr<StepEndView> keep(popup);
    // After 29 of 30 frames the parent has heard nothing. The message and the removal both belong
    // to the thirtieth.
    stepSeconds(0.5 - 1.0 / 60);
    EXPECT_TRUE(host->messages.empty());
    stepFrames(1);
    EXPECT_EQ(host->messages, (std::vector<std::string>{""}));
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(StepEndTest, TouchMovesAndEndsServeTheDrag) {
    popup->showDialog(3);
    ASSERT_TRUE(typed(line3));
    Node* thing = Sprite::create("hei.png");
    thing->setPosition(200, 200);
    host->addChild(thing);
    // Moves and the release only reach a listener that claimed the press. The completed line is
    // what makes the popup claim this one, so the typing has to finish first.
    press({100, 100});  // closes the box and claims the touch
    popup->setDropNode(thing);
    Touch t(0, {100, 100});
    // Starting the drag creates the picture that follows the finger. The touch is built by hand at
    // the point of the press.
    popup->onDropBegin(&t, "", false, 0, 1, false);
    Sprite* ghost = popup->getDropingView();
    ASSERT_TRUE(ghost);
    moveTouch({300, 300});
    EXPECT_EQ(ghost->getPosition(), Vec2(300, 300));
    releaseTouch({300, 300});
    // The drop is settled over time: within 0.3 s the drag node is forgotten and the dragged
    // picture is visible in its old place.
    stepSeconds(0.3);
    EXPECT_EQ(popup->getDropNode(), nullptr);
    EXPECT_TRUE(thing->isVisible());
}

// ---- decorating-tool widget ----

class DecoratingToolTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // The container's corner is at (100, 100), so a piece at (150, 150) is centred at (250,
        // 250) on screen. The drag tests below rely on this offset.
        container = Node::create();
        container->setContentSize({400, 300});  // the size of the mask picture
        container->setPosition(100, 100);
        host->addChild(container);
        piece = addPiece({150, 150});
        ring = addRing(piece);
    }
    // The piece is anchored in its middle, so the position given is its centre, and it covers 40
    // units to each side.
    Node* addPiece(Vec2 at) {
        Node* p = Node::create();
        p->setName("zhuangshi");
        p->setContentSize({80, 80});
        p->setAnchorPoint({0.5f, 0.5f});
        p->setPosition(at);
        container->addChild(p);
        return p;
    }
    // As the dress-up code makes one: open before its initialisation, at the piece's centre.
    static func* addRing(Node* p) {
        // The flag is set before init because init has to see the ring as open. The autorelease
        // hands over the creating reference, and the piece owns the widget from addChild on.
        auto* f = new func();
        f->isOpen = true;
        EXPECT_TRUE(f->init());
        f->autorelease();
        f->setPosition(40, 40);
        f->setName("func_node");
        p->addChild(f);
        return f;
    }
    Node* button(func* f, const char* name) const { return findNodeByPath(f, std::string("func_node/bg/") + name); }
    // Past the widget's animation, when its listener is on again.
    static void settle() { stepSeconds(1); }

    Node* container = nullptr;
    Node* piece = nullptr;
    func* ring = nullptr;
};

TEST_F(DecoratingToolTest, NewRingOpensAndSeesNoTouchesForASecond) {
    EXPECT_TRUE(ring->isOpen);
    EXPECT_FALSE(ring->getListener()->isEnabled());
    // The listener is still off, so even a tap right on the piece reaches the catcher.
    tap(worldOf(piece));
    EXPECT_EQ(catcher->touches, 1);
    // Still off after 59 frames, on with the sixtieth.
    stepSeconds(1 - 1.0 / 60);
    EXPECT_FALSE(ring->getListener()->isEnabled());
    stepFrames(1);
    EXPECT_TRUE(ring->getListener()->isEnabled());
    EXPECT_FLOAT_EQ(findNodeByPath(ring, "func_node/bg")->getScale(), 1);  // "start_anim" played
}

TEST_F(DecoratingToolTest, HoldingATurnButtonTurnsThePieceWhileTheRingKeepsItsOrientation) {
    settle();
    press(worldOf(button(ring, "turn_left")));
    EXPECT_FLOAT_EQ(button(ring, "turn_left")->getScale(), 1.1f);
    EXPECT_EQ(SoundManager::getInstance()->getLoopEffects().size(), 1u);
    stepSeconds(1);
    // One second at 30 degrees a second. The ring is a child of the piece and turns the opposite
    // way by the same amount, so -30 and 30 cancel and its buttons stay upright on screen.
    EXPECT_NEAR(piece->getRotation(), -30, 0.01);
    EXPECT_NEAR(ring->getRotation(), 30, 0.01);
    // The finger lifts over the piece and not over the button. The turn must end all the same,
    // with both actions, the looping sound and the enlarged button undone.
    releaseTouch(worldOf(piece));
    stepSeconds(0.5);
    EXPECT_NEAR(piece->getRotation(), -30, 0.01);
    EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(ring->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
    EXPECT_EQ(button(ring, "turn_left")->getScale(), 1);

    press(worldOf(button(ring, "turn_right")));
    stepSeconds(0.5);
    releaseTouch({0, 0});
    // Half a second to the right adds 15 degrees to the -30 left from the first turn.
    EXPECT_NEAR(piece->getRotation(), -15, 0.01);
}

TEST_F(DecoratingToolTest, ATurnEndsWhenTheFingerHoldingItLifts) {
    SoundManager* sound = SoundManager::getInstance();
    struct Case {
        const char* what;
        // The piece's place on screen is known only while the test runs, so (0, 0) stands in for
        // it in the table.
        Vec2 secondFinger;  // tapped while the turn is held; (0, 0): the piece
    } cases[] = {
        {"a tap on the piece", {0, 0}},
        {"a tap on nothing, which closes the ring and switches its touches off", {450, 350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        piece->setRotation(0);
        ring->setRotation(0);
        settle();
        Vec2 second = c.secondFinger == Vec2(0, 0) ? worldOf(piece) : c.secondFinger;
        // Finger 0 holds the turn and finger 1 taps in between. The turn belongs to finger 0, so
        // only its release may end it: half a second before the tap and half a second after it
        // make up the 30 degrees.
        press(worldOf(button(ring, "turn_left")), 0);
        stepSeconds(0.5);
        press(second, 1);
        releaseTouch(second, 1);
        stepSeconds(0.5);
        releaseTouch(worldOf(piece), 0);
        stepSeconds(0.5);
        EXPECT_NEAR(piece->getRotation(), -30, 0.01);  // a second at 30 degrees a second
        EXPECT_NEAR(ring->getRotation(), 30, 0.01);
        EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(sound->getLoopEffects().empty());
        EXPECT_EQ(button(ring, "turn_left")->getScale(), 1);
        stepSeconds(0.5);
        EXPECT_TRUE(ring->getListener()->isEnabled());  // the ring's own wait was left alone
    }
}

TEST_F(DecoratingToolTest, ATurnHeldWhenThePieceOrTheWidgetGoesStopsItsSound) {
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "piece removed" : "widget removed");
        // The first round uses the piece from the set-up. Each round ends with the piece gone and
        // its pointer null, so the next one builds a new piece and ring together.
        if (!piece) {
            piece = addPiece({150, 150});
            ring = addRing(piece);
        }
        settle();
        press(worldOf(button(ring, "turn_right")));
        stepSeconds(0.3);
        ASSERT_EQ(SoundManager::getInstance()->getLoopEffects().size(), 1u);
        if (whole) {
            piece->removeFromParent();
            piece = nullptr;
        } else {
            ring->removeFromParent();
            // The turn runs as an action on the piece, which outlives the widget here. The widget
            // has to stop it when it leaves, or the piece would go on turning.
            EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
            piece->removeFromParent();
            piece = nullptr;
        }
        EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
        // The finger is still down although its widget is gone. Lifting it must do no harm, and it
        // leaves no touch open for the next round.
        releaseTouch({0, 0});
    }
}

TEST_F(DecoratingToolTest, ResizingStopsBeyondItsLimits) {
    settle();
    struct Case {
        const char* button;
        float before, after;
        const char* sound;
    } cases[] = {{"add", 1, 1.1f, "dianji.mp3"},     {"add", 1.5f, 1.65f, "dianji.mp3"},
                 {"add", 1.61f, 1.61f, "unuse.mp3"}, {"reduce", 0.5f, 0.5f / 1.1f, "dianji.mp3"},
                 {"reduce", 0.49f, 0.49f, "unuse.mp3"}};
    for (const Case& c : cases) {
        piece->setScale(c.before);
        // The same sounds may have been played earlier in the loop, so only the increase is
        // compared.
        long before = effectCalls(c.sound);
        tap(worldOf(button(ring, c.button)));
        EXPECT_FLOAT_EQ(piece->getScale(), c.after) << c.button << " " << c.before;
        EXPECT_EQ(effectCalls(c.sound), before + 1) << c.button << " " << c.before;
        EXPECT_EQ(button(ring, c.button)->getScale(), 1);
    }
    piece->setScale(1);
    // Each tap multiplies by 1.1. Five of them give about 1.61, which is past the limit, so the
    // sixth is refused.
    for (int i = 0; i < 6; ++i) tap(worldOf(button(ring, "add")));
    EXPECT_FLOAT_EQ(piece->getScale(), 1.6105101f);  // five times, then no more
}

TEST_F(DecoratingToolTest, OkClosesTheRingAndATapOnThePieceOpensIt) {
    settle();
    tap(worldOf(button(ring, "ok")));
    EXPECT_FALSE(ring->isOpen);
    EXPECT_EQ(effectCalls("queren.mp3"), 1);
    EXPECT_EQ(piece->getLocalZOrder(), 0);
    settle();
    // Closing shrinks only the ring's background to 0. The piece itself keeps its size.
    EXPECT_FLOAT_EQ(piece->getScale(), 1);
    EXPECT_EQ(findNodeByPath(ring, "func_node/bg")->getScale(), 0);
    tap({450, 350});  // closed: only the piece is taken
    EXPECT_EQ(catcher->touches, 1);
    tap(worldOf(piece));
    EXPECT_TRUE(ring->isOpen);
    // An open ring lifts its piece above the others, and closing it puts the piece back to order
    // 0.
    EXPECT_EQ(piece->getLocalZOrder(), 1);
    EXPECT_EQ(catcher->touches, 1);
    settle();
    tap({450, 350});  // open: a touch on nothing closes it and is taken
    EXPECT_FALSE(ring->isOpen);
    EXPECT_EQ(piece->getLocalZOrder(), 0);
    EXPECT_EQ(catcher->touches, 1);
}

TEST_F(DecoratingToolTest, OpeningOneRingClosesItsSiblings) {
    settle();
    tap(worldOf(button(ring, "ok")));
    Node* other = addPiece({300, 100});
    func* otherRing = addRing(other);
    // The ring that opens goes through its siblings to close them, and must cope with one that has
    // nothing to close.
    addPiece({350, 250});  // a piece without a widget
    settle();
    piece->setLocalZOrder(2);  // the first piece on top, so its widget sees the touch first
    tap(worldOf(piece));
    EXPECT_TRUE(ring->isOpen);
    EXPECT_FALSE(otherRing->isOpen);
}

TEST_F(DecoratingToolTest, DraggedPieceStaysOnTheMaskAndGoesWhenDraggedOff) {
    settle();
    // The piece is released by the container during the test. This reference keeps it readable for
    // the last check.
    RefPtr<Node> keep(piece);
    press(worldOf(piece));
    moveTouch({300, 300});
    // The piece follows the finger in the container's coordinates: 300 on screen minus the
    // container's 100 gives 200.
    EXPECT_EQ(piece->getPosition(), Vec2(200, 200));
    EXPECT_EQ(piece->getParent(), container);
    moveTouch({397, 300});  // every sample of the mask still opaque
    EXPECT_EQ(piece->getOpacity(), 255);
    moveTouch({399, 300});  // too few opaque samples
    // Being dragged off closes the ring and switches its listener off at once, before the piece
    // has gone, so the rest of the drag cannot act on it.
    EXPECT_FALSE(ring->isOpen);
    EXPECT_FALSE(ring->getListener()->isEnabled());
    stepSeconds(0.35);
    EXPECT_EQ(piece->getParent(), nullptr);
}

TEST_F(DecoratingToolTest, DragOutsideTheContainerRemovesThePiece) {
    settle();
    RefPtr<Node> keep(piece);
    press(worldOf(piece));
    // The container's lower edge is at height 100, so this point is 50 below it.
    moveTouch({250, 50});
    stepSeconds(0.35);
    EXPECT_EQ(piece->getParent(), nullptr);
}

TEST_F(DecoratingToolTest, TouchStartingOnAButtonNeverDragsThePiece) {
    settle();
    Vec2 home = piece->getPosition();
    press(worldOf(button(ring, "reduce")));
    moveTouch({300, 300});
    // Far outside the container, where a dragged piece would be removed. The touch belongs to the
    // button it began on, so the piece stays where it was.
    moveTouch({600, 600});
    releaseTouch({600, 600});
    EXPECT_EQ(piece->getPosition(), home);
    EXPECT_EQ(piece->getParent(), container);
}

// ---- photo overlay ----

class PhotoTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // The window has the layout's width and one and a half times its height of 680, which
        // makes the two scales differ and keeps them apart in the checks.
        director()->setWinSize({1210, 1020});  // cover scale 1.5, fit scale 1
        // The host gets its background and interface nodes before the overlay is created, since
        // these are the nodes the overlay zooms and restores.
        Node* bg = Node::create();
        bg->setScale(1.5f);
        host->setUIBgNode(bg);
        host->addChild(bg);
        Node* ui = Node::create();
        ui->setPosition(605, 510);
        host->setUINode(ui);
        host->addChild(ui);
        photo = create<ZhaoXiangView>();
        host->addChild(photo);
        knob = findNodeByPath(photo->getUINode(), "panel/jiaoju");
    }
    // A drag on the slider area by dy.
    void slide(float dy) {
        // Each drag begins at the same point, so only dy moves the knob and successive drags add
        // up.
        press({100, 340});
        moveTouch({100, 340 + dy});
        releaseTouch({100, 340 + dy});
    }

    ZhaoXiangView* photo = nullptr;
    Node* knob = nullptr;
};

TEST_F(PhotoTest, FrameKeepsItsProportions) {
    Node* bg = photo->getUIBgNode();
    EXPECT_EQ(bg->getScaleX(), 1);
    EXPECT_FLOAT_EQ(bg->getScaleY(), 1.5f);
    Node* frame = bg->getChildByName("kuang");
    // The frame is a child of the background, so the scales multiply: 1 x 1.5 across and 1.5 x 1
    // upwards. Both come to 1.5, and the frame is not distorted.
    EXPECT_FLOAT_EQ(frame->getScaleX(), 1.5f);
    EXPECT_EQ(frame->getScaleY(), 1);
    EXPECT_EQ(photo->getUINode()->getScale(), 1);
}

TEST_F(PhotoTest, SliderZoomsTheHostWithinItsRange) {
    slide(-58);
    EXPECT_EQ(knob->getPositionY(), -58);
    // A hundred units of the slider are worth 1 of scale, added to the scale each node started
    // with: 58 units give 2.08 for the background and 1.58 for the interface.
    EXPECT_FLOAT_EQ(host->getUIBgNode()->getScale(), 1.5f + 0.58f);
    EXPECT_FLOAT_EQ(host->getUINode()->getScale(), 1.58f);
    // The interface also sinks by 0.35 of the window height for each unit of zoom: 0.58 x 1020 x
    // 0.35 is 207.06, so it stands at 302.94.
    EXPECT_FLOAT_EQ(host->getUINode()->getPositionY(), 510 - 0.58f * 1020 * 0.35f);
    EXPECT_EQ(effectCalls("jiaoju.mp3"), 1);

    // The drags add up to -158, which is held at -116. The scales and the position follow the held
    // value: 1.16 x 0.35 = 0.406 of the window height.
    slide(-100);  // beyond the most zoom
    EXPECT_EQ(knob->getPositionY(), -116);
    EXPECT_FLOAT_EQ(host->getUIBgNode()->getScale(), 1.5f + 1.16f);
    EXPECT_FLOAT_EQ(host->getUINode()->getScale(), 2.16f);
    EXPECT_NEAR(host->getUINode()->getPositionY(), 510 - 0.406f * 1020, 0.01);
    EXPECT_EQ(effectCalls("jiaoju.mp3"), 1);  // at most once per 0.3 s

    stepSeconds(0.3);
    press({100, 340});
    moveTouch({300, 340});  // sideways: nothing
    EXPECT_EQ(knob->getPositionY(), -116);
    // The finger has risen 260 since the press, and -116 + 260 is beyond the upper end, so the
    // knob stops at 0 and the host is back at its starting scales.
    moveTouch({900, 600});  // anywhere once begun on the slider: only the height counts
    releaseTouch({900, 600});
    EXPECT_EQ(knob->getPositionY(), 0);
    EXPECT_FLOAT_EQ(host->getUIBgNode()->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(host->getUINode()->getScale(), 1);
    EXPECT_FLOAT_EQ(host->getUINode()->getPositionY(), 510);
    EXPECT_EQ(host->getUINode()->getPositionX(), 605);
}

TEST_F(PhotoTest, ShutterOpensAScreenshotEachTimeAndTellsTheHost) {
    for (int i = 1; i <= 2; ++i) {
        tap({1100, 340});
        EXPECT_EQ(host->count("game_onSave_start"), i);
        EXPECT_EQ(host->count("game_onSave_end"), i);
        BaseView* shot = nullptr;
        for (Node* c : UiLayer::getInstance()->getChildren())
            if (std::string(c->kindName()) == "PrintScreenView") shot = dynamic_cast<BaseView*>(c);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(photo->isVisible());
        // The screenshot has to be closed before the next round, or the second tap would never
        // reach the shutter.
        tap(testsupport::worldCentre(shot->getUINode()->getChildByName("close")));  // the dialog takes every touch
        stepSeconds(1.5);
        EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u);
    }
    // The whole list is compared, so the order within each round counts too: start, end, then the
    // screenshot message.
    EXPECT_EQ(host->messages, (std::vector<std::string>{"game_onSave_start", "game_onSave_end", "game_system_jietu",
                                                        "game_onSave_start", "game_onSave_end", "game_system_jietu"}));
}

TEST_F(PhotoTest, CancelRestoresTheHostAsItStoodAtTheFirstTouch) {
    tap({600, 900});  // outside the controls: passed on, but the position is saved
    EXPECT_EQ(catcher->touches, 1);
    EXPECT_TRUE(photo->getHasInitUIPos());
    // Moved after the position was saved. What the slider and the cancel button do next must
    // follow from the saved (605, 510) and not from this place.
    host->getUINode()->setPosition(666, 100);  // an x of 666 is a place like any other
    slide(-116);
    // Counted from the saved height of 510, not from the 100 just set: 510 - 414.12 = 95.88.
    EXPECT_FLOAT_EQ(host->getUINode()->getPositionY(), 510 - 1.16f * 1020 * 0.35f);
    tap({1100, 600});
    EXPECT_EQ(effectCalls("click_btn.mp3"), 1);
    RefPtr<ZhaoXiangView> keep(photo);
    // Five of the six frames of the 0.1 s wait. The message, the restored host and the removal
    // come with the sixth.
    stepSeconds(0.1 - 1.0 / 60);
    EXPECT_TRUE(host->messages.empty());
    stepFrames(1);
    EXPECT_EQ(host->messages, (std::vector<std::string>{"game_zhaoxiang"}));
    EXPECT_EQ(host->getUINode()->getPosition(), Vec2(605, 510));
    EXPECT_EQ(host->getUINode()->getScale(), 1);
    EXPECT_FLOAT_EQ(host->getUIBgNode()->getScale(), 1.5f);
    EXPECT_EQ(photo->getParent(), nullptr);
}

}  // namespace
