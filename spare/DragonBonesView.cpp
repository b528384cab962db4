/*
 * Builds the named armature, starts its animation and attaches it; when none is built, it returns
 * before adding a child.
 */
#include "spare/DragonBonesView.h"

#include "engine/SkeletalAnimation.h"

void DragonBonesView::addDragonBonesAnimate(std::string name, int times) {
    engine::ArmatureDisplay* display = engine::SkeletonFactory::getInstance()->buildArmatureDisplay(name + "_armature");
    if (!display) return;
    display->play(name + "_animation", times);
    display->setPosition(0, 0);
    addChild(display);
}
