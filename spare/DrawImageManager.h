// The painting managers' base: two caches of decoded pictures by file name (the base pictures
// that painting changes, and the paint pictures whose pixels it takes) and the painting settings.
// The chain DrawImageManager <- DrawClearManager <- DrawCoverManager <- DrawCopyManager <-
// DrawManager adds one painting mode per class; `DrawManager` is the singleton of the family.
//
// A picture is decoded on the first request for its name and kept for the rest of the run;
// later requests return the same image object. A file that cannot be decoded still gets its
// entry, an empty picture.
//
// Pixel addressing, shared by every picture-editing manager: a point (x, y) in a sprite's own
// coordinates (y up) is the pixel in column x of row H - 1 - y counted from the top, for
// 0 <= x < W and 0 <= y < H; points outside the picture address no pixel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Sprite.h"

// The painting mode: 0 copy, 1 cover (soft circular brush), 2 clear (fixed-share blend).
using DRAWTYPE = int;

// One area to paint (pixel columns and rows inclusive).
struct DrawRect {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int centerX = 0;
    int centerY = 0;
    bool isCircle = false;
};

// One cached picture.
struct DrawImageIcon {
    std::string name;
    std::unique_ptr<engine::Image> image;
};

class DrawImageManager {
public:
    virtual ~DrawImageManager() = default;

    // The base picture / the paint picture of `file`, from their separate caches.
    engine::Image* getInitImageIcon(std::string file);
    engine::Image* getDrawImageIcon(std::string file);

    virtual engine::Image* getInitImage() const { return initImage_; }
    virtual void setInitImage(engine::Image* i) { initImage_ = i; }
    virtual engine::Image* getDrawImage() const { return drawImage_; }
    virtual void setDrawImage(engine::Image* i) { drawImage_ = i; }
    virtual bool getIsAuto() const { return isAuto_; }
    virtual void setIsAuto(bool on) { isAuto_ = on; }
    virtual int getRadius() const { return radius_; }
    virtual void setRadius(int r) { radius_ = r; }
    virtual DRAWTYPE getDrawType() const { return drawType_; }
    virtual void setDrawType(DRAWTYPE t) { drawType_ = t; }
    virtual int getDrawLockNum() const { return drawLockNum_; }
    virtual void setDrawLockNum(int n) { drawLockNum_ = n; }

    // The cached picture of `file` in `cache`, decoded and appended on the first request.
    static engine::Image* lookup(std::vector<DrawImageIcon>& cache, const std::string& file);
    // Decodes `from` again into every picture of `cache` cached under `name`.
    static void reload(std::vector<DrawImageIcon>& cache, const std::string& name, const std::string& from);
    // The index of the first byte of pixel (x, y) in an image of that size, or -1 when the point
    // lies outside it (see the file comment).
    static std::int64_t pixelIndex(int width, int height, int x, int y);
    // A coordinate truncated towards zero to a whole pixel number (far-off values are held at
    // +-1e8, which lies outside every picture).
    static int truncPixel(float v);
    // The sprite shows a new texture made from the picture (named `name`); an empty picture
    // changes nothing.
    static void showImage(engine::Sprite* sprite, const engine::Image& image, const std::string& name);

protected:
    DrawImageManager() = default;
    // Visits every pixel of the stroke areas that lies inside the base picture and, for a circle
    // area, strictly inside the brush circle; `paint(area, x, y, index)` does the pixel's work.
    template <typename Paint>
    void forEachStrokePixel(Paint paint);
    // Whether pixel bytes at `index` exist in both the base and the paint picture.
    bool bothHold(std::int64_t index) const;

    std::vector<DrawRect> drawRectList;
    std::vector<DrawImageIcon> initIconList;
    std::vector<DrawImageIcon> drawIconList;
    bool hasDrawn = false;

private:
    engine::Image* initImage_ = nullptr;
    engine::Image* drawImage_ = nullptr;
    bool isAuto_ = false;
    int radius_ = 0;
    DRAWTYPE drawType_ = 0;
    int drawLockNum_ = 0;
};

template <typename Paint>
void DrawImageManager::forEachStrokePixel(Paint paint) {
    engine::Image* base = getInitImage();
    if (!base) return;
    const int w = base->getWidth(), h = base->getHeight();
    const float r2 = static_cast<float>(getRadius()) * static_cast<float>(getRadius());
    for (const DrawRect& area : drawRectList) {
        // Only the part of the area inside the picture can hold pixels.
        const int x0 = area.minX < 0 ? 0 : area.minX, x1 = area.maxX >= w ? w - 1 : area.maxX;
        const int y0 = area.minY < 0 ? 0 : area.minY, y1 = area.maxY >= h ? h - 1 : area.maxY;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                if (area.isCircle) {
                    float dx = static_cast<float>(x - area.centerX), dy = static_cast<float>(y - area.centerY);
                    if (!(dx * dx + dy * dy < r2)) continue;
                }
                paint(area, x, y, pixelIndex(w, h, x, y));
            }
    }
}
