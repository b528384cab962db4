// A decoded picture in RGBA8888, rows from the top.
//
// PNG and JPEG (no other format) are read from an asset or from bytes. The declared size is checked before anything is decoded: a picture wider or taller than
// the caller's limit is refused. A failed decode, a refused size and a failed allocation log and
// leave the image empty; nothing throws or crashes.
//
// Copies share their pixels until one of them writes (`getData()` on a shared image, `setPixel`
// make that one's own copy first), so handing an image to a texture copies nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class Image {
public:
    // The largest side the decoder takes at all (asset pictures).
    static constexpr int kMaxSide = 16384;

    Image() = default;

    // Decodes the asset `name` (resolved through FileUtils). False and empty on failure.
    bool initWithImageFile(const std::string& name, int maxSide = kMaxSide);
    // Decodes encoded bytes. `what` names the source in the log; a picture that declares a side
    // above `maxSide` is refused before decoding.
    bool initWithImageData(const uint8_t* data, size_t len, const std::string& what = "memory", int maxSide = kMaxSide);
    // Copies raw RGBA8888 pixels (w * h * 4 bytes); a null `rgba` gives transparent black.
    bool initWithRawData(const uint8_t* rgba, int w, int h);

    // Writes PNG for a ".png" path, JPEG for ".jpg"/".jpeg" (case-insensitive); the path is a
    // filesystem path (usually inside the writable folder). False for an empty image, an
    // unknown ending or a write failure.
    bool saveToFile(const std::string& path, int jpegQuality = 90) const;

    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Writable pixels: an image that shares them takes its own copy first (empty when that copy
    // cannot be allocated).
    uint8_t* getData();
    const uint8_t* getData() const;
    size_t getDataLen() const { return static_cast<size_t>(width_) * height_ * 4; }
    // Pixel at (x, y), y counted from the top; transparent black outside.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& c);
    void clear();

private:
    struct Pixels;
    // Takes ownership of `data` (freed with `release`); false (and `data` freed) when even the
    // bookkeeping cannot be allocated.
    bool adopt(uint8_t* data, int w, int h, void (*release)(void*), const std::string& what);
    bool makeUnique();

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<Pixels> pixels_;
};

}  // namespace engine
