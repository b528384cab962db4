// Painting by a fixed share: every pass over a pixel moves the base picture 40 % of the way to the
// paint picture, so repeated strokes converge on the paint.
#pragma once

#include "spare/DrawImageManager.h"

class DrawClearManager : public DrawImageManager {
public:
    // One pass over the stroke areas; `hasDrawn` tells whether a pixel changed.
    void drawClearData();
    // base = 0.6 x base + 0.4 x paint on all four channels of pixel (x, y).
    void drawClearImage(int x, int y);

protected:
    DrawClearManager() = default;
    void clearPixel(std::int64_t index);
};
