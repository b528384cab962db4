/*
 * Builds a pointer in one static call and leaves its removal to FadeToRemove. The arrow node
 * carries place, rotation, scale and fade, while its child picture carries only the endless bob,
 * so neither motion disturbs the other.
 */
#include "spare/GuideArrow.h"

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/EffectLayer.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"

using namespace engine;

GuideArrow* GuideArrow::initWithRotation(float rotation, Node* target) {
    if (!target) {
        EERROR("guide", "a guide arrow needs a target");
        return nullptr;
    }
    auto* arrow = engine::create<GuideArrow>();
    SoundManager::getInstance()->playEffect("dianji.mp3");
    Sprite* picture = Sprite::create("head_guide.png");
    // The anchor is the middle of the bottom edge, so rotating the arrow swings the picture around
    // the target point.
    picture->setAnchorPoint({0.5f, 0});
    picture->setPosition(0, 0);
    picture->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(0, 20)), MoveBy::create(0.5f, Vec2(0, -20))})));
    arrow->setRotation(rotation);
    arrow->setScale(ScreenScale::fitScale());
    arrow->addChild(picture);
    Node* layer = EffectLayer::getInstance();
    layer->addChild(arrow);
    // A node's position is in its parent's space, so the parent converts it; a target without a
    // parent is taken to be in world space already.
    Vec2 world = target->getParent() ? target->getParent()->convertToWorldSpace(target->getPosition())
                                     : target->getPosition();
    arrow->setPosition(layer->convertToNodeSpace(world));
    arrow->setName("GuideArrow");
    // The picture fades with the arrow.
    arrow->setCascadeOpacityEnabled(true);
    arrow->setOpacity(0);
    arrow->runAction(FadeTo::create(0.3f, 255));
    return arrow;
}

void GuideArrow::FadeToRemove() { runAction(Sequence::create({FadeTo::create(0.3f, 0), RemoveSelf::create()})); }
