/*
 * Plays the countdown as two parallel sequences on the board, one for the pulse and one for the
 * digits, and then ends the card through onTouchBegan with a null touch. The digit steps only
 * start animations on the digits, so the waits between them set the pace.
 */
#include "spare/GameActionView.h"

#include "engine/Action.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
const char* kTick = "Velloridge/daojishi.mp3";

// One step of the count: a digit grows in or shrinks away over 0.5 s, with or without the tick.
FiniteTimeAction* digitStep(Node* digit, bool in, bool tick) {
    // The call returns at once and the digit animates by itself. A missing digit is skipped
    // without upsetting the timing.
    return CallFunc::create([digit, in, tick] {
        if (tick) SoundManager::getInstance()->playEffect(kTick);
        if (!digit) return;
        // 0.8333333 is 1 / 1.2, so shrinking brings the digit back to its first scale.
        digit->runAction(Spawn::create({ScaleBy::create(0.5f, in ? 1.2f : 0.8333333f), FadeTo::create(0.5f, in ? 255 : 0)}));
    });
}
}  // namespace

void GameActionView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/mao2_yinyueju_start.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    Node* shade = ui->getChildByName("yinying");
    if (!shade) return;
    shade->setVisible(true);
    shade->setOpacity(0);
    shade->runAction(FadeTo::create(0.35f, 255));
    SoundManager::getInstance()->playEffect("Velloridge/tanchukuang.mp3");
    // Hides everything on the shade first, so that of its direct children only the board shows.
    for (Node* c : shade->getChildren()) c->setVisible(false);
    Node* board = shade->getChildByName("action");
    if (!board) return;
    board->setVisible(true);
    for (Node* c : board->getChildren()) {
        c->setVisible(true);
        c->setOpacity(0);
    }
    Node* one = board->getChildByName("1");
    Node* two = board->getChildByName("2");
    Node* three = board->getChildByName("3");
    board->setOpacity(0);
    SoundManager::getInstance()->playEffect("Velloridge/action.mp3");

    // 1.05 x 0.952381 is about 1, so each one-second pulse ends at the starting size. Three pulses
    // span the same 3 s as the six digit steps.
    board->runAction(Sequence::create(
        {DelayTime::create(0.35f),
         Repeat::create(Sequence::create({ScaleBy::create(0.5f, 1.05f), ScaleBy::create(0.5f, 0.952381f)}), 3)}));
    auto wait = [] { return DelayTime::create(0.5f); };
    // 0.35 s of fade plus six waits of 0.5 s make 3.35 s; the shade's 0.45 s fade-out brings it to
    // 3.8 s.
    board->runAction(Sequence::create({FadeTo::create(0.35f, 255), digitStep(three, true, true), wait(),
                                       digitStep(three, false, true), wait(), digitStep(two, true, false), wait(),
                                       digitStep(two, false, true), wait(), digitStep(one, true, false), wait(),
                                       digitStep(one, false, true), wait(), CallFunc::create([this] {
                                           onTouchBegan(nullptr, nullptr);
                                       })}));
}

bool GameActionView::onTouchBegan(Touch* touch, Event*) {
    if (touch) return true;
    Node* shade = getUINode() ? getUINode()->getChildByName("yinying") : nullptr;
    auto finish = CallFunc::create([this] {
        // Holds the card until the lambda ends, since the callback or the removal may drop the
        // last other reference.
        RefPtr<Node> keep(this);
        if (auto* parent = dynamic_cast<BaseView*>(getParent())) parent->callback("game_action_over");
        removeFromParent();
    });
    // Without a shade there is nothing to fade, so the card ends directly.
    if (shade)
        shade->runAction(Sequence::create({FadeTo::create(0.45f, 0), finish}));
    else
        runAction(finish);
    return true;
}
