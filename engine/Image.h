// A decoded picture in RGBA8888, rows from the top.
//
// PNG and JPEG (and whatever else the decoder understands) are read from an asset or from
// bytes. A failed decode logs and leaves the image empty; it never throws or crashes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Image {
public:
    Image() = default;

    // Decodes the asset `name` (resolved through FileUtils). False and empty on failure.
    bool initWithImageFile(const std::string& name);
    // Decodes encoded bytes. `what` names the source in the log.
    bool initWithImageData(const uint8_t* data, size_t len, const std::string& what = "memory");
    // Copies raw RGBA8888 pixels (w * h * 4 bytes); a null `rgba` gives transparent black.
    bool initWithRawData(const uint8_t* rgba, int w, int h);

    // Writes PNG for a ".png" path, JPEG for ".jpg"/".jpeg" (case-insensitive); the path is a
    // filesystem path (usually inside the writable folder). False for an empty image, an
    // unknown ending or a write failure.
    bool saveToFile(const std::string& path, int jpegQuality = 90) const;

    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    uint8_t* getData() { return pixels_.data(); }
    const uint8_t* getData() const { return pixels_.data(); }
    size_t getDataLen() const { return pixels_.size(); }
    // Pixel at (x, y), y counted from the top; transparent black outside.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& c);
    void clear();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
