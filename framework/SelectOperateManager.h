// The selection frame: a frame put around a node so that one finger drags (movable kind),
// scales (0.5 to 2) and rotates it; a tap closes it. At most one frame exists; the navigator
// removes it at every scene change. Nothing in this game puts one on a node.
#pragma once

#include "engine/Geometry.h"
#include "framework/BaseView.h"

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

// The rotate-and-scale frame; the movable kind adds the drag.
class SelectOperateNoMoveView : public BaseView {
public:
    void onRun() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "SelectOperateNoMoveView"; }

    // The touch's angle around the framed node, clockwise from +x, 0 to 360 degrees.
    float touchAngle(const engine::Vec2& world) const;

protected:
    virtual const char* frameImage() const { return "selectflag_nomove.png"; }
    engine::Node* framed() const { return getParent(); }
    void scaleAndRotate(const engine::Vec2& world);

    float startScale_ = 1;
    engine::Vec2 startPoint_;
    float startAngle_ = 0;
};

class SelectOperateView : public SelectOperateNoMoveView {
public:
    virtual engine::Vec2 getLeftBottom() const { return leftBottom_; }
    virtual void setLeftBottom(const engine::Vec2& p) { leftBottom_ = p; }
    virtual engine::Vec2 getRightTop() const { return rightTop_; }
    virtual void setRightTop(const engine::Vec2& p) { rightTop_ = p; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "SelectOperateView"; }

protected:
    const char* frameImage() const override { return "selectflag.png"; }

private:
    engine::Vec2 leftBottom_;
    engine::Vec2 rightTop_;
};
