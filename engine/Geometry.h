// Points, sizes, rectangles, colours and 2D affine transforms.
// World and window coordinates have their origin at the bottom-left, y up.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    // Compares exactly, with no tolerance, so two positions reached by different arithmetic may
    // differ in the last bit and count as unequal.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing lengths, provided the limit is squared too: (3, 4)
    // gives 25, to be held against 5 * 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width * 0.5f; }
    float midY() const { return origin.y + size.height * 0.5f; }
    // A negative width or height counts as no area, just like zero.
    bool hasArea() const { return size.width > 0 && size.height > 0; }
    // Inclusive of the edges; a rectangle without area contains nothing.
    bool containsPoint(const Vec2& p) const {
        return hasArea() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // True unless one rectangle lies wholly beyond the other on some axis. Touching edges count: x
    // from 0 to 10 meets x from 10 to 20. Unlike containsPoint this does not ask for area, so a
    // zero-sized rectangle inside another one intersects it.
    bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    // The defaults are the identity. (a, b) is where the x unit vector goes and (c, d) where the y
    // unit vector goes, before the shift by (tx, ty).
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this ∘ o): apply o first, then this.
    AffineTransform operator*(const AffineTransform& o) const {
        AffineTransform r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        // The shift of o passes through this transform's linear part before its own shift is
        // added. With a scale by 2 on the left and a move by (3, 0) on the right, tx is 2 * 3 = 6;
        // with the two swapped it is 3.
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }
    // Inverse; a singular transform inverts to one that maps everything to the origin.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        // Only an exact zero is caught; a determinant close to zero goes on and yields very large
        // entries.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        float inv = 1.0f / det;
        AffineTransform r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        // The inverse must also undo the shift, so it is minus the inverted linear part applied to
        // (tx, ty). For a scale by 2 with tx = 6, det is 4, a becomes 0.5 and tx becomes -12 / 4 =
        // -3, which takes x = 6 back to 0.
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }
    // Axis-aligned bounds of a transformed rectangle.
    Rect applyToRect(const Rect& r) const;
};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
    // All four corners are needed, since under rotation or skew any of them can become an extreme.
    // A quarter turn (a 0, b 1, c -1, d 0) takes a 4 x 2 rectangle at the origin to x from -2 to 0
    // and y from 0 to 4, so the result is {-2, 0, 2, 4}.
    Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                 apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    // Starts from a real corner; starting from zero would stretch the bounds to the origin.
    float minx = p[0].x, maxx = p[0].x, miny = p[0].y, maxy = p[0].y;
    for (auto& q : p) {
        minx = std::fmin(minx, q.x);
        maxx = std::fmax(maxx, q.x);
        miny = std::fmin(miny, q.y);
        maxy = std::fmax(maxy, q.y);
    }
    return {minx, miny, maxx - minx, maxy - miny};
}

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float deg) { return deg * kPi / 180.0f; }

}  // namespace engine
