/*
 * Turns a touch move into painted pixels in three stages: decodeDrawImage fills drawRectList with
 * areas in sprite coordinates, the inherited pass for the mode edits the base picture's bytes, and
 * showImage gives the sprite a texture made from them. Radius, mode and join flag travel through
 * the inherited settings. lastPoint links one step to the next, so onDrawBegan has to start each
 * new stroke, or the first bands would run from the end of the previous one.
 */
#include "spare/DrawManager.h"

#include <cmath>
#include <cstdlib>

#include "engine/Director.h"

using namespace engine;

namespace {
DrawManager* g_draw = nullptr;

int toPixel(float v) { return DrawImageManager::truncPixel(v); }
}  // namespace

DrawManager* DrawManager::getInstance() {
    if (!g_draw) {
        g_draw = new DrawManager();
        // A director reset empties both caches and clears the settings: the next use starts afresh.
        static const int hook = Director::addResetHook([] {
            delete g_draw;
            g_draw = nullptr;
        });
        (void)hook;
    }
    return g_draw;
}

void DrawManager::onDrawBegan(const Vec2& point) { lastPoint = point; }

void DrawManager::drawImage(Sprite* sprite, const Vec2& point, std::string baseFile, std::string paintFile,
                            DRAWTYPE type, int radius, bool isAuto) {
    if (!sprite || radius < 1) return;
    // These settings must be stored before the areas are built, because the decode methods read
    // them back.
    setIsAuto(isAuto);
    setRadius(radius);
    setDrawType(type);
    setInitImage(getInitImageIcon(baseFile));
    setDrawImage(getDrawImageIcon(paintFile));

    drawRectList.clear();
    decodeDrawImage(sprite->convertToNodeSpace(lastPoint), sprite->convertToNodeSpace(point));
    lastPoint = point;
    hasDrawn = false;
    switch (type) {
        case 0: drawCopyData(); break;
        case 1: drawCoverData(); break;
        case 2: drawClearData(); break;
        default: break;
    }
    drawRectList.clear();

    // Counts steps since the last rebuild, whether or not they painted. If the third step changes
    // no pixel, the count keeps rising and the next step that does change one rebuilds the
    // texture.
    int steps = getDrawLockNum();
    setDrawLockNum(steps + 1);
    if (steps >= 2 && hasDrawn) {
        setDrawLockNum(0);
        showImage(sprite, *getInitImage(), baseFile);
    }
}

// A file that is not in the cache yet has no entry to reload, so nothing happens.
void DrawManager::clearDrawImage(std::string file) { reload(initIconList, file, file); }

void DrawManager::drawImageAll(std::string file, std::string fullFile) { reload(initIconList, file, fullFile); }

void DrawManager::decodeDrawImage(const Vec2& from, const Vec2& to) {
    decodePointVector(to);
    if (!getIsAuto()) return;
    const float ddx = to.x - from.x, ddy = to.y - from.y;
    const int dx = toPixel(ddx), dy = toPixel(ddy);
    // Bands follow the longer axis, so they lie one pixel apart. From (10, 10) to (14, 12), e runs
    // from 0 to 4 and the bands sit at y = 10, 10.5, 11, 11.5 and 12. The division by ddx cannot
    // hit zero, since |dx| is at least 1 here.
    if (std::abs(dx) > std::abs(dy)) {
        const int sign = ddx > 0 ? 1 : -1;
        for (int e = 0; e <= std::abs(dx); ++e) {
            float ex = static_cast<float>(sign * e);
            decodeLineVector({from.x + ex, from.y + ex * ddy / ddx}, false);
        }
    } else {
        const int sign = ddy > 0 ? 1 : -1;
        for (int e = 0; e <= std::abs(dy); ++e) {
            float ey = static_cast<float>(sign * e);
            // The first band lies at `from` itself, also for a path without vertical extent.
            decodeLineVector({e == 0 ? from.x : from.x + ey * ddx / ddy, from.y + ey}, true);
        }
    }
}

namespace {
// The area of pixels within the reaches of the point, centred on it.
DrawRect areaAround(const Vec2& point, float reachX, float reachY, bool circle) {
    DrawRect area;
    area.minX = toPixel(point.x - reachX);
    area.maxX = toPixel(point.x + reachX);
    area.minY = toPixel(point.y - reachY);
    area.maxY = toPixel(point.y + reachY);
    area.centerX = toPixel(point.x);
    area.centerY = toPixel(point.y);
    area.isCircle = circle;
    return area;
}
}  // namespace

void DrawManager::decodePointVector(const Vec2& point) {
    const float r = static_cast<float>(getRadius());
    drawRectList.push_back(areaAround(point, r, r, true));
}

void DrawManager::decodeLineVector(const Vec2& point, bool vertical) {
    const float r = static_cast<float>(getRadius());
    // Copy bands overlap, which is harmless because a repeat writes the same bytes. With 0 the
    // band is a single pixel line through its centre, so in cover mode the weight depends only on
    // the distance across the path.
    const float half = getDrawType() == 0 ? 5.0f : 0.0f;
    // Across the path the band is as wide as the brush; along it, `half` either way.
    drawRectList.push_back(vertical ? areaAround(point, r, half, false) : areaAround(point, half, r, false));
}
