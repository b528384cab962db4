/*
 * Stores shapes and trail points as plain data: segments and dots stay until `clear`, while streak
 * points age and expire through the per-frame `update`.
 */
#include "engine/DrawNode.h"

#include <algorithm>

namespace engine {

DrawNode* DrawNode::create(float lineWidth) {
    auto* d = engine::create<DrawNode>();
    d->lineWidth_ = lineWidth;
    return d;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    segments_.push_back({from, to, radius, color});
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) { dots_.push_back({pos, radius, color}); }

void DrawNode::clear() {
    segments_.clear();
    dots_.clear();
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& texture) {
    auto* m = engine::create<MotionStreak>();
    m->fade_ = fade > 0 ? fade : 0;
    m->minSeg_ = minSeg < 0 ? 0 : minSeg;
    m->stroke_ = stroke;
    m->setColor(color);
    m->texture_ = texture;
    return m;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    // Ageing and expiry come before the push, so a new point starts at age 0. With a fade of 0.5
    // and steps of 0.2, it goes in the third update after its own.
    for (auto& p : points_) p.age += dt;
    points_.erase(std::remove_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age > fade_; }),
                  points_.end());
    const Vec2& here = getPosition();
    // With `minSeg_` 3, moving 2 from the last point adds nothing and moving 3 adds one; with 0 a
    // resting node adds one every update.
    if (points_.empty() || points_.back().pos.distance(here) >= minSeg_) points_.push_back({here, 0});
}

}  // namespace engine
