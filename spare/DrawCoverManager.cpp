/*
 * Blends paint into the base with a weight that falls off linearly from the area's centre; both
 * entry points end in coverPixel.
 */
#include "spare/DrawCoverManager.h"

#include <cmath>
#include <cstdlib>

void DrawCoverManager::drawCoverData() {
    hasDrawn = false;
    forEachStrokePixel([this](const DrawRect& area, int x, int y, std::int64_t index) { coverPixel(area, x, y, index); });
}

void DrawCoverManager::drawCoverImage(DrawRect area, int x, int y) {
    if (!getInitImage()) return;
    coverPixel(area, x, y, pixelIndex(getInitImage()->getWidth(), getInitImage()->getHeight(), x, y));
}

void DrawCoverManager::coverPixel(const DrawRect& area, int x, int y, std::int64_t index) {
    const int radius = getRadius();
    // A radius of 0 would divide by zero in the weight below.
    if (radius <= 0 || !bothHold(index)) return;
    int d;
    if (x == area.centerX) {
        d = std::abs(y - area.centerY);
    } else if (y == area.centerY) {
        d = std::abs(x - area.centerX);
    } else {
        float dx = static_cast<float>(x - area.centerX), dy = static_cast<float>(y - area.centerY);
        d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    }
    // With radius 10, a pixel 3 across and 4 up from the centre has d = 5 and w = 0.5.
    const float w = static_cast<float>(radius - d) / static_cast<float>(radius);
    uint8_t* base = getInitImage()->getData() + index;
    const uint8_t* paint = getDrawImage()->getData() + index;
    for (int c = 0; c < 4; ++c) {
        float v = (1 - w) * static_cast<float>(base[c]) + w * static_cast<float>(paint[c]);
        // A direct call may name a pixel beyond the rim, where w is negative and v can leave 0 to
        // 255.
        base[c] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    }
    hasDrawn = true;
}
