/*
 * Runs a countdown with actions instead of a per-frame timer. `setTotalTime` starts one chain on
 * the face, ending in the message, and another on the hand. `stop_time` is the common exit for a
 * timeout and an early stop, with `isStop` letting it run once. `onRun` must come first, because
 * without the face `setTotalTime` only stores the number.
 */
#include "spare/GameTimeView.h"

#include "engine/Action.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"

using namespace engine;

Node* GameTimeView::face() const { return getUINode() ? getUINode()->getChildByName("biao") : nullptr; }

void GameTimeView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/game_time.csb", kAlignNone, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    setName("game_time");
    canMove = true;
}

void GameTimeView::setTotalTime(float seconds) {
    totalTime = seconds;
    Node* biao = face();
    if (!biao) return;
    biao->setScale(0);
    ParManager::getInstance()->addChuXianParticle(biao);
    // The face pops in, then the hand turns once; both start now, so the timing is exact.
    biao->runAction(Sequence::create({EaseBackOut(ScaleTo::create(0.5f, 1)), DelayTime::create(totalTime),
                                      CallFunc::create([this] {
                                          RefPtr<Node> keep(this);
                                          // For 30 seconds this comes 30.5 s after the start. If
                                          // the parent calls `stop_time` in its callback, the call
                                          // below does nothing.
                                          if (auto* parent = dynamic_cast<BaseView*>(getParent()))
                                              parent->callback("game_time_timeout");
                                          stop_time();
                                      })}));
    // The hand waits out the 0.5 s pop-in, so its full turn ends just as the message is due.
    if (Node* hand = biao->getChildByName("zhen"))
        hand->runAction(Sequence::create({DelayTime::create(0.5f), RotateBy::create(totalTime, 360)}));
}

void GameTimeView::stop_time() {
    if (isStop) return;
    isStop = true;
    Node* biao = face();
    if (!biao) {
        removeFromParent();
        return;
    }
    // On an early stop this also drops the pending timeout, so no message follows. The hand has
    // its own actions and is stopped separately.
    biao->stopAllActions();
    if (Node* hand = biao->getChildByName("zhen")) hand->stopAllActions();
    biao->runAction(Sequence::create({EaseBackIn(ScaleTo::create(0.5f, 0)), CallFunc::create([this] {
                                          RefPtr<Node> keep(this);
                                          removeFromParent();
                                      })}));
}

void GameTimeView::follow(Touch* touch) {
    Node* biao = getClickNode();
    // The position is relative to the parent, so the touch point is converted into the parent's
    // space first.
    biao->setPosition(biao->getParent() ? biao->getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation());
}

bool GameTimeView::onTouchBegan(Touch* touch, Event*) {
    Node* biao = face();
    // The face can be dragged as soon as `onRun` has finished, even before the clock is started.
    if (!canMove || !getIsClickNode(biao, touch->getLocation())) return false;
    setClickNode(biao);
    biao->setScale(1.1f);
    follow(touch);
    return true;
}

void GameTimeView::onTouchMoved(Touch* touch, Event*) {
    if (getClickNode() && getClickNode()->getName() == "biao") follow(touch);
}

void GameTimeView::onTouchEnded(Touch*, Event*) {
    // Undoes the 1.1 enlargement that marks the face as held.
    if (getClickNode()) getClickNode()->setScale(1);
}
