/*
 * Edits cached pictures in memory and shows the result as a new texture. onClick drives the whole
 * bite: addEatSprtie selects the picture by the sprite's file name, onChangeRGB wipes the pixels
 * one by one, and showImage runs once at the end. Sprites that show the same file share one
 * picture, so a bite through one also appears on another at its next bite.
 */
#include "spare/EatManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Director.h"

using namespace engine;

namespace {
EatManager* g_eat = nullptr;
}  // namespace

EatManager* EatManager::getInstance() {
    if (!g_eat) {
        g_eat = new EatManager();
        // A director reset lets go of what it holds: the next use starts afresh.
        static const int hook = Director::addResetHook([] {
            delete g_eat;
            g_eat = nullptr;
        });
        (void)hook;
    }
    return g_eat;
}

Image* EatManager::getInitImageIcon(std::string file) { return DrawImageManager::lookup(eatIconList, file); }

void EatManager::addEatImage(std::string file) { eatImage = getInitImageIcon(file); }

void EatManager::addEatSprtie(Sprite* sprite) {
    if (!sprite) return;
    // The reference keeps this sprite alive until another one is bitten or the manager is dropped.
    eatSprite = sprite;
    addEatImage(sprite->getFileName());
}

void EatManager::onChangeRGB(int x, int y) {
    if (!eatImage) return;
    std::int64_t i = DrawImageManager::pixelIndex(eatImage->getWidth(), eatImage->getHeight(), x, y);
    // Guards against points outside the picture and against a buffer shorter than its size
    // suggests.
    if (i < 0 || static_cast<std::size_t>(i) + 4 > eatImage->getDataLen()) return;
    std::memset(eatImage->getData() + i, 0, 4);
}

void EatManager::clearDrawImage(std::string file) { DrawImageManager::reload(eatIconList, file, file); }

void EatManager::onClick(Touch* touch, int radius, Sprite* sprite) {
    if (!touch || !sprite) return;
    // Must come before the bounds below, which read eatImage; lookup returns an object even for a
    // file that fails to decode.
    addEatSprtie(sprite);
    const Vec2 p = sprite->convertToNodeSpace(touch->getLocation());
    const float r = static_cast<float>(radius);
    // Only the part of the bite's square inside the picture can hold pixels.
    const int i0 = std::max(DrawImageManager::truncPixel(p.x - r), 0);
    const int j0 = std::max(DrawImageManager::truncPixel(p.y - r), 0);
    // For a picture of width 0 this bound is -1, so the loop never starts.
    const float i1 = std::min(p.x + r, static_cast<float>(eatImage->getWidth() - 1));
    const float j1 = std::min(p.y + r, static_cast<float>(eatImage->getHeight() - 1));
    for (int i = i0; static_cast<float>(i) <= i1; ++i)
        for (int j = j0; static_cast<float>(j) <= j1; ++j) {
            float dx = static_cast<float>(i) - p.x, dy = static_cast<float>(j) - p.y;
            // The rim itself stays: with radius 3, an offset of (3, 0) gives 9 and is kept, while
            // (2, 2) gives 8 and is wiped.
            if (dx * dx + dy * dy < r * r) onChangeRGB(i, j);
        }
    DrawImageManager::showImage(sprite, *eatImage, sprite->getFileName());
}
