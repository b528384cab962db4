// Painting by copying: the base picture takes the paint picture's pixels outright.
#pragma once

#include "spare/DrawCoverManager.h"

class DrawCopyManager : public DrawCoverManager {
public:
    // One pass over the stroke areas; `hasDrawn` tells whether a pixel changed.
    void drawCopyData();
    // Pixel (x, y) of the base takes the paint's four bytes.
    void drawCopyImage(int x, int y);

protected:
    DrawCopyManager() = default;
    void copyPixel(std::int64_t index);
};
