/*
 * Turns a one-finger touch into scaling and turning of the node that is this frame's parent. The
 * start of the touch stores its point, the node's scale and the touch's angle; later moves are
 * worked out from those start values, not from the move before, so rounding errors do not add up.
 */
#include "framework/SelectOperateNoMoveView.h"

#include <cmath>

#include "engine/Sprite.h"

using namespace engine;

void SelectOperateNoMoveView::onRun() {
    setAnchorPoint({0.5f, 0.5f});
    Sprite* flag = Sprite::create(frameImage());
    Size s = flag->getContentSize();
    setContentSize(s);
    flag->setPosition(s.width / 2, s.height / 2);
    addChild(flag);
}

void SelectOperateNoMoveView::onExit() {
    if (onLeave_) onLeave_();
    BaseView::onExit();
}

// atan2 counts from +x towards +y and answers -180 to 180; this turns the direction round. A touch
// straight along +y of the centre gives 90 and so 270, one along -y gives -90 and so 90.
float SelectOperateNoMoveView::touchAngle(const Vec2& world) const {
    Node* node = framed();
    Vec2 p = inParent(node, world);
    Vec2 c = node->getPosition();
    float a = std::atan2(p.y - c.y, p.x - c.x) * 180.0f / static_cast<float>(M_PI);
    return a > 0 ? 360 - a : -a;
}

bool SelectOperateNoMoveView::onTouchBegan(Touch* touch, Event*) {
    Node* node = framed();
    if (!node) return false;
    startPoint_ = touch->getLocation();
    startScale_ = node->getScaleX();
    startAngle_ = touchAngle(startPoint_);
    return true;
}

void SelectOperateNoMoveView::scaleAndRotate(const Vec2& world) {
    Node* node = framed();
    Vec2 c = node->getPosition();
    Vec2 from = inParent(node, startPoint_), to = inParent(node, world);
    // An axis that started level with the centre has no ratio and does not count.
    auto ratio = [](float now, float start) { return std::fabs(start) < 1e-4f ? 0.0f : std::fabs(now) / std::fabs(start); };
    float f = std::max(ratio(to.x - c.x, from.x - c.x), ratio(to.y - c.y, from.y - c.y));
    // The axis that grew more decides: from offset (100, 50) to (150, 60) the ratios are 1.5 and
    // 1.2, so a start scale of 1 becomes 1.5. A start scale of 1.5 would give 2.25 and is held at
    // 2.
    float s = std::min(2.0f, std::max(0.5f, f * startScale_));
    node->setScale(s);
    node->setRotation(touchAngle(world) - startAngle_);
}

void SelectOperateNoMoveView::onTouchMoved(Touch* touch, Event*) {
    if (framed()) scaleAndRotate(touch->getLocation());
}

void SelectOperateNoMoveView::onTouchEnded(Touch* touch, Event*) {
    Vec2 d = touch->getLocation() - startPoint_;
    // Only the end point is compared, so a finger that wandered off and came back within 30 units
    // on both axes also closes the frame.
    if (std::fabs(d.x) <= 30 && std::fabs(d.y) <= 30) removeFromParent();
}
