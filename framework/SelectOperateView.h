// The movable selection frame: the rotate-and-scale frame plus a one-finger drag within its
// bounds; a drag to or past a bound hides it.
#pragma once

#include "engine/Geometry.h"
#include "framework/SelectOperateNoMoveView.h"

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
