#include "spare/ColorManager.h"

#include <vector>

#include "engine/Director.h"
#include "spare/DrawImageManager.h"

using namespace engine;

namespace {
ColorManager* g_color = nullptr;

int toPixel(float v) { return DrawImageManager::truncPixel(v); }
}  // namespace

ColorManager* ColorManager::getInstance() {
    static const int hook = Director::addResetHook(resetForTests);
    (void)hook;
    if (!g_color) g_color = new ColorManager();
    return g_color;
}

void ColorManager::resetForTests() {
    delete g_color;
    g_color = nullptr;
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
    if (!colorImage) return;
    // A pixel is painted when it is queued, so each one enters the frontier once.
    std::vector<DRAWCOLOR> frontier, next;
    auto reach = [&](int x, int y) {
        if (drawImage(x, y, color)) next.push_back({x, y});
    };
    const int px = toPixel(point.x), py = toPixel(point.y);
    reach(toPixel(point.x - 1), py);
    reach(toPixel(point.x + 1), py);
    reach(px, toPixel(point.y - 1));
    reach(px, toPixel(point.y + 1));
    while (!next.empty()) {
        frontier.swap(next);
        next.clear();
        for (const DRAWCOLOR& p : frontier) {
            reach(p.x - 1, p.y);
            reach(p.x + 1, p.y);
            reach(p.x, p.y - 1);
            reach(p.x, p.y + 1);
        }
    }
}

void ColorManager::drawImageEnd() {
    if (!colorImage) return;
    uint8_t* px = colorImage->getData();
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
    for (const Vec2& s : samples)
        if (onClickColor(toPixel(s.x), toPixel(s.y))) decodeDrawImage(s, color);
    showPicture();
    drawImageEnd();
}
