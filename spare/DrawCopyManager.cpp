/*
 * Stroke passes and single-pixel calls share copyPixel, which overwrites the base in place, so
 * repeating it changes nothing.
 */
#include "spare/DrawCopyManager.h"

#include <cstring>

void DrawCopyManager::drawCopyData() {
    hasDrawn = false;
    forEachStrokePixel([this](const DrawRect&, int, int, std::int64_t index) { copyPixel(index); });
}

void DrawCopyManager::drawCopyImage(int x, int y) {
    if (!getInitImage()) return;
    copyPixel(pixelIndex(getInitImage()->getWidth(), getInitImage()->getHeight(), x, y));
}

void DrawCopyManager::copyPixel(std::int64_t index) {
    // Also stops the -1 that pixelIndex gives outside the picture.
    if (!bothHold(index)) return;
    std::memcpy(getInitImage()->getData() + index, getDrawImage()->getData() + index, 4);
    hasDrawn = true;
}
