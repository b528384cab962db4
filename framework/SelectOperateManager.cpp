#include "framework/SelectOperateManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

Vec2 inParent(const Node* node, const Vec2& world) {
    return node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
}

void fit(Node* frame, Node* node) {
    Size s = node->getContentSize();
    frame->setPosition(s.width / 2, s.height / 2);
    float fw = frame->getContentSize().width;
    if (fw > 0) frame->setScale((std::max(s.width, s.height) + 10) / fw);
}
}  // namespace

SelectOperateManager* SelectOperateManager::getInstance() {
    static SelectOperateManager* instance = [] {
        auto* m = new SelectOperateManager();
        // A director reset puts it back to its creation values.
        engine::Director::addResetHook([m] { *m = SelectOperateManager(); });
        return m;
    }();
    return instance;
}

void SelectOperateManager::addSelectOperate(Node* node, const Vec2& leftBottom, const Vec2& rightTop) {
    if (!node) return;
    removeSelectOperate();
    auto* frame = engine::create<SelectOperateView>();
    if (!frame) return;
    frame->setLeftBottom(leftBottom);
    frame->setRightTop(rightTop);
    view_ = frame;
    node->addChild(frame);
    fit(frame, node);
}

void SelectOperateManager::addSelectOperateNoMove(Node* node) {
    if (!node) return;
    removeSelectOperate();
    auto* frame = engine::create<SelectOperateNoMoveView>();
    if (!frame) return;
    noMoveView_ = frame;
    node->addChild(frame);
    fit(frame, node);
}

void SelectOperateManager::removeSelectOperate() {
    // Removing a frame makes it leave the scene, which clears its pointer; the copies keep the
    // frames alive until they are out.
    engine::RefPtr<SelectOperateView> view = view_;
    engine::RefPtr<SelectOperateNoMoveView> noMove = noMoveView_;
    if (view) view->removeFromParent();
    if (noMove) noMove->removeFromParent();
    clearSelectOperate();
}

void SelectOperateManager::clearSelectOperate() {
    view_.reset();
    noMoveView_.reset();
}

// ---- the rotate-and-scale frame ----

void SelectOperateNoMoveView::onRun() {
    setAnchorPoint({0.5f, 0.5f});
    Sprite* flag = Sprite::create(frameImage());
    Size s = flag->getContentSize();
    setContentSize(s);
    flag->setPosition(s.width / 2, s.height / 2);
    addChild(flag);
}

void SelectOperateNoMoveView::onExit() {
    SelectOperateManager::getInstance()->clearSelectOperate();
    BaseView::onExit();
}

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
    float s = std::min(2.0f, std::max(0.5f, f * startScale_));
    node->setScale(s);
    node->setRotation(touchAngle(world) - startAngle_);
}

void SelectOperateNoMoveView::onTouchMoved(Touch* touch, Event*) {
    if (framed()) scaleAndRotate(touch->getLocation());
}

void SelectOperateNoMoveView::onTouchEnded(Touch* touch, Event*) {
    Vec2 d = touch->getLocation() - startPoint_;
    if (std::fabs(d.x) <= 30 && std::fabs(d.y) <= 30) removeFromParent();
}

// ---- the movable frame ----

bool SelectOperateView::onTouchBegan(Touch* touch, Event* event) {
    if (!SelectOperateNoMoveView::onTouchBegan(touch, event)) return false;
    setClickNode(nullptr);
    Node* node = framed();
    if (node->getBoundingBox().containsPoint(inParent(node, touch->getLocation()))) setClickNode(node);
    return true;
}

void SelectOperateView::onTouchMoved(Touch* touch, Event* event) {
    Node* node = getClickNode();
    if (!node) {
        SelectOperateNoMoveView::onTouchMoved(touch, event);
        return;
    }
    Vec2 p = inParent(node, touch->getLocation());
    node->setPosition(p);
    if (p.x <= leftBottom_.x || p.x >= rightTop_.x || p.y <= leftBottom_.y || p.y >= rightTop_.y) node->setVisible(false);
}

void SelectOperateView::onTouchEnded(Touch* touch, Event* event) {
    // A node dragged out of bounds goes, with its frame, wherever the finger is lifted.
    Node* node = framed();
    if (node && !node->isVisible()) {
        node->removeFromParent();
        return;
    }
    SelectOperateNoMoveView::onTouchEnded(touch, event);
}
