// The rotate-and-scale selection frame (SelectOperateManager puts it on a node); the movable
// kind adds the drag.
#pragma once

#include <functional>
#include <utility>

#include "engine/Geometry.h"
#include "framework/BaseView.h"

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
    // Run when the frame leaves the scene (its manager forgets it).
    void setOnLeave(std::function<void()> onLeave) { onLeave_ = std::move(onLeave); }

protected:
    virtual const char* frameImage() const { return "selectflag_nomove.png"; }
    engine::Node* framed() const { return getParent(); }
    void scaleAndRotate(const engine::Vec2& world);

    float startScale_ = 1;
    engine::Vec2 startPoint_;
    float startAngle_ = 0;
    std::function<void()> onLeave_;
};
