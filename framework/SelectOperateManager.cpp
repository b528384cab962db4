#include "framework/SelectOperateManager.h"

#include <algorithm>

#include "engine/Director.h"
#include "framework/SelectOperateView.h"

using namespace engine;

namespace {

void fit(Node* frame, Node* node) {
    Size s = node->getContentSize();
    frame->setPosition(s.width / 2, s.height / 2);
    float fw = frame->getContentSize().width;
    if (fw > 0) frame->setScale((std::max(s.width, s.height) + 10) / fw);
}
// A frame leaving the scene: both frames are forgotten.
void forget() { SelectOperateManager::getInstance()->clearSelectOperate(); }
}  // namespace

SelectOperateManager* SelectOperateManager::getInstance() {
    // A director reset puts it back to its creation values.
    static SelectOperateManager* instance = Director::resetting(new SelectOperateManager(), [] { return SelectOperateManager(); });
    return instance;
}

void SelectOperateManager::addSelectOperate(Node* node, const Vec2& leftBottom, const Vec2& rightTop) {
    if (!node) return;
    removeSelectOperate();
    auto* frame = engine::create<SelectOperateView>();
    if (!frame) return;
    frame->setLeftBottom(leftBottom);
    frame->setRightTop(rightTop);
    frame->setOnLeave(forget);
    view_ = frame;
    node->addChild(frame);
    fit(frame, node);
}

void SelectOperateManager::addSelectOperateNoMove(Node* node) {
    if (!node) return;
    removeSelectOperate();
    auto* frame = engine::create<SelectOperateNoMoveView>();
    if (!frame) return;
    frame->setOnLeave(forget);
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
