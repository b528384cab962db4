/*
 * Keeps one drawing node and the end of the last segment, both used by every touch call. addDraw
 * must come first, since the touch calls do nothing without a node; onDrawBegin then sets the
 * start that onDrawMove extends.
 */
#include "spare/DrawLineManager.h"

#include "engine/Director.h"

using namespace engine;

namespace {
DrawLineManager* g_line = nullptr;
}  // namespace

DrawLineManager* DrawLineManager::getInstance() {
    if (!g_line) {
        g_line = new DrawLineManager();
        // A director reset lets go of what it holds: the next use starts afresh.
        static const int hook = Director::addResetHook([] {
            // The static initialiser runs once, so creating the manager again registers no second
            // hook.
            delete g_line;
            g_line = nullptr;
        });
        (void)hook;
    }
    return g_line;
}

void DrawLineManager::addDraw(Node* parent) {
    if (!parent) return;
    DrawNode* node = DrawNode::create(2);
    parent->addChild(node);
    drawNode = node;
}

void DrawLineManager::removeDraw() {
    if (!drawNode) return;
    drawNode->clear();
    drawNode->removeFromParent();
    drawNode.reset();
}

// Needs a drawing node: both callers check for one first.
Vec2 DrawLineManager::toParent(const Vec2& point) const {
    Node* parent = drawNode->getParent();
    return parent ? parent->convertToNodeSpace(point) : point;
}

void DrawLineManager::onDrawBegin(const Vec2& point) {
    if (drawNode) lastPoint = toParent(point);
}

void DrawLineManager::onDrawMove(const Vec2& point, int width, const Color4F& color) {
    if (!drawNode) return;
    Vec2 p = toParent(point);
    drawNode->setLineWidth(static_cast<float>(width));
    drawNode->drawLine(lastPoint, p, color);
    // The next segment starts where this one ended, which keeps the line unbroken.
    lastPoint = p;
}
