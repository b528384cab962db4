/*
 * Adds dragging to the rotate-and-scale frame; the place where the touch begins picks the gesture
 * for the whole touch. Inside the framed node's bounding box it moves the node, outside it falls
 * through to the base class.
 */
#include "framework/SelectOperateView.h"

#include <algorithm>

using namespace engine;

bool SelectOperateView::onTouchBegan(Touch* touch, Event* event) {
    if (!SelectOperateNoMoveView::onTouchBegan(touch, event)) return false;
    // Clears the choice of the last touch; otherwise a touch outside the box would still drag.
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
    // Nothing in this class shows the node again, so dragging it back inside before the release
    // does not save it.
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
