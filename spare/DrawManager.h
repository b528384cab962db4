// The painting manager singleton: paints a sprite's base picture along the touch path with the
// pixels of a paint picture of the same size, by copy, cover or clear blending, and rebuilds the
// sprite's texture from the base picture on every third step that changes a pixel.
//
// A host calls `onDrawBegan` when the finger goes down and `drawImage` for every move. A step
// builds the stroke areas from the previous touch point to this one: a brush circle at the new
// point and, with the join flag, bands one pixel apart along the path between the two.
#pragma once

#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "spare/DrawCopyManager.h"

class DrawManager : public DrawCopyManager {
public:
    // Created on first use, never freed.
    static DrawManager* getInstance();

    // The previous touch point becomes `point` (window coordinates).
    void onDrawBegan(const engine::Vec2& point);
    // One painting step on the sprite. Nothing for a null sprite or a radius below 1.
    void drawImage(engine::Sprite* sprite, const engine::Vec2& point, std::string baseFile, std::string paintFile,
                   DRAWTYPE type, int radius, bool isAuto);
    void onDrawEnd() {}
    // Every cached base picture of `file` is decoded again from it (the painting is wiped) /
    // from `fullFile` (painted completely). The texture follows with the next rebuild.
    void clearDrawImage(std::string file);
    void drawImageAll(std::string file, std::string fullFile);

    // The stroke areas from `from` to `to` (sprite coordinates) into the area list.
    void decodeDrawImage(const engine::Vec2& from, const engine::Vec2& to);
    // A brush circle at the point.
    void decodePointVector(const engine::Vec2& point);
    // A band across the path at the point: `vertical` for a mostly vertical path.
    void decodeLineVector(const engine::Vec2& point, bool vertical);

    const engine::Vec2& getLastPoint() const { return lastPoint; }

protected:
    DrawManager() = default;
    engine::Vec2 lastPoint;
};
