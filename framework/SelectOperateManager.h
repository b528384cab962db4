// The selection frame: a frame put around a node so that one finger drags (movable kind),
// scales (0.5 to 2) and rotates it; a tap closes it. At most one frame exists; the navigator
// removes it at every scene change. Nothing in this game puts one on a node.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

class SelectOperateView;
class SelectOperateNoMoveView;

class SelectOperateManager {
public:
    static SelectOperateManager* getInstance();

    // A movable frame on the node; dragging it to or past a bound hides it (release removes it).
    void addSelectOperate(engine::Node* node, const engine::Vec2& leftBottom, const engine::Vec2& rightTop);
    // A rotate-and-scale frame on the node.
    void addSelectOperateNoMove(engine::Node* node);
    // Removes both frames from their parents.
    void removeSelectOperate();
    // Forgets both frames (a frame leaving the scene calls it).
    void clearSelectOperate();

    SelectOperateView* getSelectOperateView() const { return view_.get(); }
    SelectOperateNoMoveView* getSelectOperateNoMoveView() const { return noMoveView_.get(); }

private:
    SelectOperateManager() = default;
    engine::RefPtr<SelectOperateView> view_;
    engine::RefPtr<SelectOperateNoMoveView> noMoveView_;
};
