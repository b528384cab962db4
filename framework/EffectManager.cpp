/*
 * Small ready-made animations that are started on a node and then left to run. The endless ones
 * (playShake, playJump, addZhaYan, playShanShuo) go on until the caller stops the node's actions,
 * while the window overlays remove themselves. Some methods stop the node's running actions first
 * and others add to them, so check which kind is used before combining two on one node.
 */
#include "framework/EffectManager.h"

#include <cstdlib>

#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/EffectLayer.h"
#include "framework/ParManager.h"
#include "framework/ScreenScale.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
// One reference screen width to the side of x: right of the reference screen's middle, rightwards.
float offSide(float x) { return x >= kRefScreen.width / 2 ? x + kRefScreen.width : x - kRefScreen.width; }

// A sprite stretched over the window on EffectLayer at z 200.
Sprite* windowOverlay(const char* file, uint8_t opacity) {
    Sprite* s = Sprite::create(file);
    Size win = Director::getInstance()->getWinSize();
    Size c = s->getContentSize();
    s->setPosition(win.width / 2, win.height / 2);
    // Each axis is stretched on its own, so the image fills the window without keeping its
    // proportions; an empty image is not divided by.
    if (c.width > 0 && c.height > 0) s->setScale(win.width / c.width, win.height / c.height);
    s->setOpacity(opacity);
    EffectLayer::getInstance()->addChild(s, 200);
    return s;
}

// The moves add up to 8 - 16 + 8 = 0, so the node ends where it began after 3 * 0.1 = 0.3 s. Each
// call builds a fresh action, since one action drives one node.
FiniteTimeAction* shakeOnce() {
    return Repeat::create(Sequence::create({MoveBy::create(0.025f, {8, 0}), MoveBy::create(0.05f, {-16, 0}),
                                            MoveBy::create(0.025f, {8, 0})}),
                          3);
}

}  // namespace

EffectManager* EffectManager::getInstance() {
    static EffectManager* instance = new EffectManager();
    return instance;
}

void EffectManager::playBySmallToBig(Node* node, float sx, float sy) {
    if (!node) return;
    node->setScale(0);
    node->runAction(EaseBackOut(ScaleTo::create(0.5f, sx, sy)));
}

void EffectManager::playByBigToSmall(Node* node, float sx, float sy) {
    if (!node) return;
    node->setScale(sx, sy);
    node->runAction(EaseBackIn(ScaleTo::create(0.5f, 0)));
}

void EffectManager::playToFlatToInit(Node* node, float sx, float sy) {
    if (!node) return;
    // Stops every action of the node, a running swing or jump included, so that nothing else
    // changes the scale during the squash.
    node->stopAllActions();
    node->runAction(Sequence::create({ScaleTo::create(0.1f, 1.1f * sx, 0.7f * sy),
                                      ScaleTo::create(0.1f, 0.9f * sx, 1.1f * sy), ScaleTo::create(0.1f, sx, sy)}));
}

void EffectManager::playShake(Node* node) {
    if (!node) return;
    node->runAction(RepeatForever::create(Sequence::create({RotateTo::create(0.5f, -15), RotateTo::create(0.5f, 15)})));
}

void EffectManager::playJump(Node* node) {
    if (!node) return;
    // The landing point is the position at the time of the call; a node moved later is pulled back
    // to it.
    node->runAction(RepeatForever::create(JumpTo::create(0.5f, node->getPosition(), 50, 1)));
}

void EffectManager::addToolEffect(Node* node) {
    if (!node) return;
    SoundManager::getInstance()->playEffect("daojuchuxian.mp3");
    Vec2 p = node->getPosition();
    node->setVisible(true);
    // The entry starts one reference width W away on the nearer side: a node at 0.75 W comes from
    // 1.75 W, one at 0.25 W from -0.75 W.
    node->setPositionX(offSide(p.x));
    node->runAction(Sequence::create({EaseBackOut(MoveTo::create(0.8f, p)), CallFunc::create([node] {
                                          EffectManager::getInstance()->playShake(node);
                                      })}));
}

void EffectManager::removeToolEffect(Node* node) {
    if (!node) return;
    Vec2 p = node->getPosition();
    Vec2 to(offSide(p.x), p.y);
    // The node stays at the outer spot. addToolEffect takes the current position as its target, so
    // put the node back before bringing it in again.
    node->runAction(Sequence::create({EaseBackOut(MoveTo::create(1.0f, to)), Hide::create()}));
}

void EffectManager::addDuiGou(Node* node) {
    if (!node) return;
    Sprite* tick = Sprite::create("duigou.png");
    tick->setName("duigou");
    // Anchored at its bottom edge, the tick squashes and stretches from its base.
    tick->setAnchorPoint({0.5f, 0});
    tick->setPosition(node->getContentSize().width / 2, 0);
    node->addChild(tick);
    playToFlatToInit(tick, 1, 1);
    ParManager::getInstance()->addWanChengXiaoParticle(node, false);
}

void EffectManager::addPrintScreen() {
    SoundManager::getInstance()->playEffect("printscreen/xiangji.mp3");
    Sprite* flash = windowOverlay("printscreen/effect.png", 100);
    flash->runAction(Sequence::create({FadeTo::create(0.05f, 255), FadeTo::create(0.05f, 100),
                                       FadeTo::create(0.05f, 255), FadeTo::create(0.05f, 100), RemoveSelf::create()}));
}

void EffectManager::addZhuanChang() {
    Sprite* black = windowOverlay("hei.png", 0);
    // The window is fully black from 0.5 s to 1.5 s, and the overlay is gone after 2 s.
    black->runAction(Sequence::create(
        {FadeTo::create(0.5f, 255), DelayTime::create(1), FadeTo::create(0.5f, 0), RemoveSelf::create()}));
}

void EffectManager::addZhaYan(Node* node) {
    if (!node) return;
    int r = std::rand();
    // The remainder 0, 1 or 2 gives a wait of 1.5, 1.6 or 1.7 s, so several nodes need not blink
    // in step. The node is hidden for the wait and shown for 0.1 s.
    float wait = 1.5f + static_cast<float>(r % 3) / 10.0f;
    node->runAction(RepeatForever::create(
        Sequence::create({Hide::create(), DelayTime::create(wait), Show::create(), DelayTime::create(0.1f)})));
}

void EffectManager::addPinTu(Node* node) {
    if (!node) return;
    // The two half turns of 0.3 s match the 0.6 s shrink, so both end together, 1.3 s after the
    // start. The final scale is 1 whatever it was before.
    node->runAction(Sequence::create(
        {ScaleTo::create(0.5f, 1.2f), DelayTime::create(0.2f),
         Spawn::create({ScaleTo::create(0.6f, 1),
                        Sequence::create({RotateTo::create(0.3f, 180), RotateTo::create(0.3f, 360)})})}));
}

void EffectManager::addToBigUI(Node* node) {
    if (!node) return;
    // Ends a closing that is still running, which would otherwise pull the scale back to 0.
    node->stopAllActions();
    node->setVisible(true);
    node->setScale(0);
    node->runAction(EaseBackOut(ScaleTo::create(0.5f, 1)));
}

void EffectManager::removeToBigUI(Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(EaseBackIn(ScaleTo::create(0.5f, 0)));
}

void EffectManager::shakeNode(Node* node) {
    if (!node) return;
    SoundManager::getInstance()->playTimeEffect("unuse.mp3", 0.3f);
    node->runAction(shakeOnce());
    if (Node* parent = node->getParent())
        for (Node* c : parent->getChildren())
            if (c->getTag() == node->getTag()) {
                c->runAction(shakeOnce());
                break;
            }
}

void EffectManager::playShanShuo(Node* node) {
    // A visible node is taken as already flashing, so repeated calls do not stack loops. To start
    // again, stop its actions and hide it first.
    if (!node || node->isVisible()) return;
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.75f, 200), FadeTo::create(0.75f, 100)})));
}

Sprite* EffectManager::getNewSprite(Sprite* sprite) {
    if (!sprite) return nullptr;
    Sprite* copy = Sprite::createWithTexture(sprite->getTexture());
    // The copy joins the sprite's parent; for a sprite without one it is returned unparented and
    // the caller must add it.
    if (Node* parent = sprite->getParent()) parent->addChild(copy);
    copy->setPosition(sprite->getPosition());
    copy->setScaleX(sprite->getScaleX());
    copy->setScaleY(sprite->getScaleY());
    return copy;
}

// Gives b's position in the space of a's parent, so the result can be passed straight to a's
// setPosition. A node without a parent counts as placed in world space.
Vec2 EffectManager::getNodeVec2(Node* a, Node* b) {
    if (!a || !b) return {};
    Vec2 world = b->getParent() ? b->getParent()->convertToWorldSpace(b->getPosition()) : b->getPosition();
    return a->getParent() ? a->getParent()->convertToNodeSpace(world) : world;
}
