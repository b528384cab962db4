/*
 * Holds what the painting classes share: the picture caches, the address arithmetic and the step
 * that turns an edited picture into a sprite's texture.
 */
#include "spare/DrawImageManager.h"

#include <cmath>

#include "engine/Texture.h"

using namespace engine;

engine::Image* DrawImageManager::lookup(std::vector<DrawImageIcon>& cache, const std::string& file) {
    for (auto& icon : cache)
        if (icon.name == file) return icon.image.get();
    auto image = std::make_unique<Image>();
    image->initWithImageFile(file);
    // The cache owns the picture through a pointer, so addresses handed out earlier stay valid
    // when the vector grows.
    cache.push_back({file, std::move(image)});
    return cache.back().image.get();
}

void DrawImageManager::reload(std::vector<DrawImageIcon>& cache, const std::string& name, const std::string& from) {
    // Decoding into the existing object keeps pointers such as initImage_ usable.
    for (auto& icon : cache)
        if (icon.name == name) icon.image->initWithImageFile(from);
}

std::int64_t DrawImageManager::pixelIndex(int width, int height, int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    // Four bytes per pixel, rows flipped: in a 4 x 3 picture, (1, 0) gives (1 + 4 * 2) * 4 = 36.
    return (static_cast<std::int64_t>(x) + static_cast<std::int64_t>(width) * (height - 1 - y)) * 4;
}

int DrawImageManager::truncPixel(float v) { return static_cast<int>(std::fmin(std::fmax(v, -1e8f), 1e8f)); }

void DrawImageManager::showImage(Sprite* sprite, const Image& image, const std::string& name) {
    if (!sprite) return;
    auto* tex = engine::create<Texture2D>();
    if (tex->initWithImage(image, name)) sprite->setTexture(tex);
}

// The base picture must be set; a missing paint picture just gives false.
bool DrawImageManager::bothHold(std::int64_t index) const {
    if (index < 0) return false;
    auto end = static_cast<std::size_t>(index) + 4;
    return end <= getInitImage()->getDataLen() && getDrawImage() && end <= getDrawImage()->getDataLen();
}

engine::Image* DrawImageManager::getInitImageIcon(std::string file) { return lookup(initIconList, file); }

engine::Image* DrawImageManager::getDrawImageIcon(std::string file) { return lookup(drawIconList, file); }
