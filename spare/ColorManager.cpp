/*
 * Recolours a decoded copy of the picture in memory and then hands it to the sprite. A fill call
 * converts the window point to sprite space, lets onClickColor test the start and set the seed
 * colour, and has decodeDrawImage paint the region. It then shows the picture and resets the alpha
 * marks. The seed colour is shared state, so decodeDrawImage relies on a successful onClickColor
 * just before it.
 */
#include "spare/ColorManager.h"

#include <cstring>
#include <vector>

#include "engine/Director.h"
#include "spare/DrawImageManager.h"

using namespace engine;

namespace {
ColorManager* g_color = nullptr;

int toPixel(float v) { return DrawImageManager::truncPixel(v); }
}  // namespace

ColorManager* ColorManager::getInstance() {
    // The reset hook sits in a static local, so it is registered once even though the manager may
    // be created again after each reset.
    if (!g_color) {
        g_color = new ColorManager();
        // A director reset lets go of what it holds: the next use starts afresh.
        static const int hook = Director::addResetHook([] {
            delete g_color;
            g_color = nullptr;
        });
        (void)hook;
    }
    return g_color;
}

void ColorManager::addColorImage(Sprite* sprite, std::string file) {
    colorImage = std::make_unique<Image>();
    colorImage->initWithImageFile(file);
    colorSprite = sprite;
    colorFile = file;
}

bool ColorManager::onClickColor(int x, int y) {
    if (!colorImage) return false;
    std::int64_t i = DrawImageManager::pixelIndex(colorImage->getWidth(), colorImage->getHeight(), x, y);
    // Both ends are checked: a negative index is refused, and all four bytes of the pixel must lie
    // within the data. The seed colour keeps its old value on each refusal.
    if (i < 0 || static_cast<std::size_t>(i) + 4 > colorImage->getDataLen()) return false;
    const uint8_t* px = colorImage->getData() + i;
    if (px[0] == 0 && px[1] == 0 && px[2] == 0) return false;
    seedColor = Color3B(px[0], px[1], px[2]);
    return true;
}

bool ColorManager::drawImage(int x, int y, const Color3B& color) {
    std::int64_t i = DrawImageManager::pixelIndex(colorImage->getWidth(), colorImage->getHeight(), x, y);
    if (i < 0 || static_cast<std::size_t>(i) + 4 > colorImage->getDataLen()) return false;
    uint8_t* px = colorImage->getData() + i;
    if (px[3] != 255 || px[0] != seedColor.r || px[1] != seedColor.g || px[2] != seedColor.b) return false;
    px[0] = color.r;
    px[1] = color.g;
    px[2] = color.b;
    px[3] = 254;
    return true;
}

void ColorManager::decodeDrawImage(const Vec2& point, const Color3B& color) {
    if (!colorImage || colorImage->isEmpty()) return;
    const int w = colorImage->getWidth(), h = colorImage->getHeight();
    uint8_t* data = colorImage->getData();
    // Pixels compared and written as whole words of their four bytes.
    auto word = [](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        // Copying the bytes in memory order makes the word comparable with pixels loaded the same
        // way, whatever the machine's byte order.
        const uint8_t bytes[4] = {r, g, b, a};
        uint32_t v;
        std::memcpy(&v, bytes, 4);
        return v;
    };
    const uint32_t region = word(seedColor.r, seedColor.g, seedColor.b, 255);
    // Alpha 254 keeps a painted pixel from matching `region`, whose alpha is 255. That is what
    // ends the fill even when the new colour equals the seed colour.
    const uint32_t filled = word(color.r, color.g, color.b, 254);
    // y counts up from the bottom while the rows are stored from the top: with h = 100, y = 0 is
    // stored row 99 and y = 99 is row 0.
    auto rowOf = [&](int y) { return data + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4; };
    auto belongs = [&](const uint8_t* row, int x) {
        uint32_t v;
        std::memcpy(&v, row + static_cast<std::size_t>(x) * 4, 4);
        return v == region;
    };
    // Scanline fill: each seed pixel of the region grows into its whole run of the row, which is
    // painted at once; every run of region pixels right above and below it becomes a seed. The
    // region painted is the same as a breadth-first fill over the four neighbours would paint.
    std::vector<DRAWCOLOR> seeds;
    const int px = toPixel(point.x), py = toPixel(point.y);
    // The start pixel itself is reached again from its neighbours (last pushed runs first).
    seeds.push_back({px, toPixel(point.y + 1)});
    seeds.push_back({px, toPixel(point.y - 1)});
    seeds.push_back({toPixel(point.x + 1), py});
    seeds.push_back({toPixel(point.x - 1), py});
    while (!seeds.empty()) {
        const DRAWCOLOR s = seeds.back();
        seeds.pop_back();
        // Seeds are pushed unchecked at the start, so a point on the picture's edge yields
        // neighbours outside it; they are dropped here before a row is addressed.
        if (s.x < 0 || s.y < 0 || s.x >= w || s.y >= h) continue;
        uint8_t* row = rowOf(s.y);
        // A seed may have been painted since it was pushed, as part of a run reached another way.
        if (!belongs(row, s.x)) continue;
        int left = s.x, right = s.x;
        while (left > 0 && belongs(row, left - 1)) --left;
        while (right < w - 1 && belongs(row, right + 1)) ++right;
        for (int x = left; x <= right; ++x) std::memcpy(row + static_cast<std::size_t>(x) * 4, &filled, 4);
        for (int ny : {s.y + 1, s.y - 1}) {
            if (ny < 0 || ny >= h) continue;
            const uint8_t* next = rowOf(ny);
            // Only the first pixel of each matching run becomes a seed. For a painted run 3 to 9
            // and matches at 1 to 5 and 8 to 9 in the next row, the seeds are 3 and 8; the seed at
            // 3 later grows left to 1.
            for (int x = left; x <= right; ++x)
                if (belongs(next, x) && (x == left || !belongs(next, x - 1))) seeds.push_back({x, ny});
        }
    }
}

void ColorManager::drawImageEnd() {
    if (!colorImage) return;
    uint8_t* px = colorImage->getData();
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. Only 254 and
    // 255 pass the test, so softer alphas keep their value.
    for (std::size_t i = 3; i < colorImage->getDataLen(); i += 4)
        if (px[i] > 253) px[i] = 255;
}

void ColorManager::showPicture() {
    if (colorImage) DrawImageManager::showImage(colorSprite.get(), *colorImage, colorFile);
}

void ColorManager::drawColor(const Vec2& point, const Color3B& color) {
    if (!colorSprite || !colorImage) return;
    Vec2 q = colorSprite->convertToNodeSpace(point);
    if (!onClickColor(toPixel(q.x), toPixel(q.y))) return;
    decodeDrawImage(q, color);
    showPicture();
    drawImageEnd();
}

void ColorManager::drawCircleColor(const Vec2& point, const Color3B& color) {
    if (!colorSprite || !colorImage) return;
    Vec2 q = colorSprite->convertToNodeSpace(point);
    const Vec2 samples[] = {q, q + Vec2(-10, 0), q + Vec2(0, 10), q + Vec2(10, 0), q + Vec2(0, -10)};
    // The marks stay in place across all five samples: a later sample inside a region already
    // filled meets alpha 254 and does not paint those pixels again.
    for (const Vec2& s : samples)
        if (onClickColor(toPixel(s.x), toPixel(s.y))) decodeDrawImage(s, color);
    showPicture();
    drawImageEnd();
}
