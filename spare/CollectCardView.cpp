/*
 * Opening the popup builds the layout and starts one sequence on the view, which calls fly after 4
 * s and finish 1 s later. The card is supplied separately through addCollectCard, which looks in
 * the UI node and so needs onRun to have set it. The `sparkling` flag ties the looping sound to
 * the view: finish and onExit both go through stopSparkle.
 */
#include "spare/CollectCardView.h"

#include "engine/Action.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"
#include "framework/ButtonLayer.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
const char* kSparkleLoop = "lizilingling.mp3";

// Forever: turn to 180 and to 360 degrees, `half` seconds each, then back to 0.
RepeatForever* spinForever(float half, Node* n) {
    // RotateTo takes absolute angles, so the reset to 0 gives each round the same start. With
    // `half` 1.0 a turn takes 2 s; with 0.25 it takes 0.5 s, which makes two turns during the 1 s
    // flight.
    return RepeatForever::create(Sequence::create(
        {RotateTo::create(half, 180), RotateTo::create(half, 360), CallFunc::create([n] { n->setRotation(0); })}));
}
}  // namespace

void CollectCardView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("collect/collect.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    SoundManager::getInstance()->playEffect("hecai.mp3");
    if (Node* glow = ui->getChildByName("guang")) glow->runAction(spinForever(1.0f, glow));
    runAction(Sequence::create({DelayTime::create(4.0f), CallFunc::create([this] { fly(); }), DelayTime::create(1.0f),
                                CallFunc::create([this] { finish(); })}));
}

void CollectCardView::addCollectCard(int id) {
    Node* core = getUINode()->getChildByName("core");
    if (!core) return;
    core->removeAllChildren();
    Sprite* face = Sprite::create("collect/card_" + std::to_string(id) + ".png");
    core->addChild(face);
    float sx = core->getScaleX(), sy = core->getScaleY();
    // The pulse is relative to the scale the layout gave "core": at 0.8 it swings between 0.88 and
    // 0.72.
    core->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.5f, sx * 1.1f, sy * 1.1f), ScaleTo::create(0.5f, sx * 0.9f, sy * 0.9f)})));
    // The trail is a sibling of "core", not a child, so it does not pulse or spin with the card;
    // fly has to move it separately.
    if (Node* parent = core->getParent()) {
        ParticleSystem* trail = ParticleSystem::create("collect/gensui.plist");
        trail->setName("particle");
        trail->setPosition(core->getPosition());
        parent->addChild(trail);
    }
}

Vec2 CollectCardView::flightTarget() {
    Node* button = ButtonLayer::getInstance()->getSetOnItem();
    Node* parent = button->getParent();
    // A node's position is in its parent's space; world space is the common ground from which fly
    // converts into the popup's own space.
    return parent ? parent->convertToWorldSpace(button->getPosition()) : button->getPosition();
}

void CollectCardView::fly() {
    Node* ui = getUINode();
    if (Node* glow = ui->getChildByName("guang")) glow->setVisible(false);
    SoundManager::getInstance()->playLoopEffect(kSparkleLoop);
    sparkling = true;
    Node* core = ui->getChildByName("core");
    if (!core) return;
    // Ends the endless pulse, which would otherwise keep setting the scale against the shrink to
    // 0.1.
    core->stopAllActions();
    // "core" and the trail share a parent, so this one converted point serves both moves.
    Vec2 target = core->getParent()->convertToNodeSpace(flightTarget());
    core->runAction(spinForever(0.25f, core));
    core->runAction(Spawn::create({MoveTo::create(1.0f, target), ScaleTo::create(1.0f, 0.1f)}));
    if (Node* trail = ui->getChildByName("particle"))
        trail->runAction(Spawn::create({MoveTo::create(1.0f, target), ScaleTo::create(1.0f, 0.1f)}));
}

void CollectCardView::stopSparkle() {
    // finish stops the loop and then leaves the scene, which can bring a second call from onExit;
    // the cleared flag makes that one do nothing.
    if (!sparkling) return;
    sparkling = false;
    SoundManager::getInstance()->stopLoopEffect(kSparkleLoop);
}

void CollectCardView::finish() {
    stopSparkle();
    removeFromParent();
}

void CollectCardView::onExit() {
    stopSparkle();
    BaseView::onExit();
}
