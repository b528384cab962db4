// The colouring-book fill: the same-coloured region around a touch on a sprite's picture takes a
// new colour.
//
// A pixel belongs to the region when its red, green and blue equal the seed colour and its alpha
// is exactly 255, so soft edges and transparent areas bound the regions. A filled pixel gets the
// new colour and alpha 254, which marks it as done; every fill ends by turning 254 back into 255,
// so a region can be filled again with another colour. A pure black start pixel is refused, so
// black outlines never start a fill. The fill starts from the four neighbours of the start point:
// a region of a single pixel is not filled.
//
// Pixel addressing: `DrawImageManager::pixelIndex`.
#pragma once

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Sprite.h"

// One pixel position from which the fill grows.
struct DRAWCOLOR {
    int x = 0;
    int y = 0;
};

class ColorManager {
public:
    // Created on first use; a director reset drops it (tests).
    static ColorManager* getInstance();

    // Decodes `file` as the picture to colour (replacing the previous one) and remembers the
    // sprite; its texture changes only with the first fill.
    void addColorImage(engine::Sprite* sprite, std::string file);
    // The start test at pixel (x, y): inside the picture and not pure black; on success the
    // pixel's colour becomes the seed colour.
    bool onClickColor(int x, int y);
    // Fills the region under the point (window coordinates).
    void drawColor(const engine::Vec2& point, const engine::Color3B& color);
    // Fills the regions under the point and four points 10 away from it (left, up, right, down).
    void drawCircleColor(const engine::Vec2& point, const engine::Color3B& color);
    // The fill from a point in the sprite's coordinates with the current seed colour: the region
    // of four-neighbour steps from the point's neighbours, filled run by run along the rows from a
    // list of seeds (never recursive, so a window-sized region costs no stack).
    void decodeDrawImage(const engine::Vec2& point, const engine::Color3B& color);
    // Paints pixel (x, y) when it belongs to the region: the colour with alpha 254, true.
    bool drawImage(int x, int y, const engine::Color3B& color);
    // Every pixel with alpha above 253 gets alpha 255.
    void drawImageEnd();

    engine::Image* getColorImage() const { return colorImage.get(); }
    const engine::Color3B& getSeedColor() const { return seedColor; }

private:
    ColorManager() = default;
    // The sprite shows the picture.
    void showPicture();

    std::unique_ptr<engine::Image> colorImage;
    engine::RefPtr<engine::Sprite> colorSprite;
    std::string colorFile;
    engine::Color3B seedColor{0, 0, 0};
};
