// Painting with a soft circular brush: the paint covers the base fully at an area's centre and
// not at all at the brush's rim.
#pragma once

#include "spare/DrawClearManager.h"

class DrawCoverManager : public DrawClearManager {
public:
    // One pass over the stroke areas; `hasDrawn` tells whether a pixel changed.
    void drawCoverData();
    // With d the pixel's distance from the area's centre and w = (Radius - d) / Radius:
    // base = (1 - w) x base + w x paint on all four channels.
    void drawCoverImage(DrawRect area, int x, int y);

protected:
    DrawCoverManager() = default;
    void coverPixel(const DrawRect& area, int x, int y, std::int64_t index);
};
