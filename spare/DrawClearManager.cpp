/*
 * Both entry points end in clearPixel, which blends the two pictures in place and sets hasDrawn.
 */
#include "spare/DrawClearManager.h"

void DrawClearManager::drawClearData() {
    hasDrawn = false;
    forEachStrokePixel([this](const DrawRect&, int, int, std::int64_t index) { clearPixel(index); });
}

void DrawClearManager::drawClearImage(int x, int y) {
    if (!getInitImage()) return;
    clearPixel(pixelIndex(getInitImage()->getWidth(), getInitImage()->getHeight(), x, y));
}

void DrawClearManager::clearPixel(std::int64_t index) {
    if (!bothHold(index)) return;
    uint8_t* base = getInitImage()->getData() + index;
    const uint8_t* paint = getDrawImage()->getData() + index;
    for (int c = 0; c < 4; ++c) {
        float v = 0.6f * static_cast<float>(base[c]) + 0.4f * static_cast<float>(paint[c]);
        // The cast drops the fraction: base 10 and paint 11 give 10.4, so the channel stays at 10.
        base[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
    }
    hasDrawn = true;
}
