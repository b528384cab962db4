// Primitive drawing nodes: line segments and dots, and the motion streak.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Records what it is asked to draw (the renderer draws the records).
class DrawNode : public Node {
public:
    struct Segment {
        Vec2 from, to;
        float radius;
        Color4F color;
    };
    struct Dot {
        Vec2 pos;
        float radius;
        Color4F color;
    };
    // `lineWidth`: the width of the lines `drawLine` draws (1 by default).
    static DrawNode* create(float lineWidth = 1);
    const char* kindName() const override { return "draw"; }
    // A line with round ends, `radius` half its width.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A line of the node's line width.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, lineWidth_ / 2, color); }
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void clear();
    const std::vector<Segment>& getSegments() const { return segments_; }
    const std::vector<Dot>& getDots() const { return dots_; }

private:
    std::vector<Segment> segments_;
    std::vector<Dot> dots_;
    float lineWidth_ = 1;
};

// A fading trail behind a moving point: each frame the streak's position is added to its
// points when it has moved at least `minSeg` from the last one; points older than `fade`
// seconds drop off.
class MotionStreak : public Node {
public:
    struct Point {
        Vec2 pos;
        float age;
    };
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& texture);
    const char* kindName() const override { return "streak"; }
    float getFadeTime() const { return fade_; }
    float getMinSeg() const { return minSeg_; }
    float getStroke() const { return stroke_; }
    void setStroke(float s) { stroke_ = s; }
    const std::string& getTextureFile() const { return texture_; }
    const std::vector<Point>& getPoints() const { return points_; }
    void reset() { points_.clear(); }
    void onEnter() override;
    void update(float dt) override;

private:
    float fade_ = 1, minSeg_ = 1, stroke_ = 10;
    std::string texture_;
    std::vector<Point> points_;
};

}  // namespace engine
