// Freehand lines under the finger, drawn on a line-drawing node that the manager keeps.
#pragma once

#include "engine/DrawNode.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

class DrawLineManager {
public:
    // Created on first use; a director reset drops it (tests).
    static DrawLineManager* getInstance();

    // A new drawing node (line width 2) under `parent` becomes the one drawn on; a node kept
    // before stays where it is.
    void addDraw(engine::Node* parent);
    // Erases the lines and removes the drawing node; nothing without one.
    void removeDraw();
    // The line starts at the point (window coordinates).
    void onDrawBegin(const engine::Vec2& point);
    // A segment from the last point to this one (window coordinates), `width` wide, in `color`.
    void onDrawMove(const engine::Vec2& point, int width, const engine::Color4F& color);

    engine::DrawNode* getDrawNode() const { return drawNode.get(); }
    // In the drawing node's parent's coordinates.
    const engine::Vec2& getLastPoint() const { return lastPoint; }

private:
    DrawLineManager() = default;
    engine::Vec2 toParent(const engine::Vec2& point) const;

    engine::Vec2 lastPoint;
    engine::RefPtr<engine::DrawNode> drawNode;
};
