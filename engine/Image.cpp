#include "engine/Image.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

namespace {
const char* kTag = "image";

bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}
}  // namespace

void Image::clear() {
    width_ = height_ = 0;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

bool Image::initWithImageFile(const std::string& name) {
    clear();
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getDataFromFile(name, bytes)) {
        EERROR(kTag, "image file not found: %s", name.c_str());
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size(), name);
}

bool Image::initWithImageData(const uint8_t* data, size_t len, const std::string& what) {
    clear();
    if (!data || len == 0 || len > static_cast<size_t>(INT_MAX)) {
        EERROR(kTag, "cannot decode %s: no data", what.c_str());
        return false;
    }
    int w = 0, h = 0, comp = 0;
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(len), &w, &h, &comp, 4);
    if (!px || w <= 0 || h <= 0) {
        EERROR(kTag, "cannot decode %s: %s", what.c_str(), stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        if (px) stbi_image_free(px);
        return false;
    }
    width_ = w;
    height_ = h;
    pixels_.assign(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int w, int h) {
    clear();
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        EERROR(kTag, "bad raw image size %d x %d", w, h);
        return false;
    }
    width_ = w;
    height_ = h;
    size_t n = static_cast<size_t>(w) * h * 4;
    if (rgba)
        pixels_.assign(rgba, rgba + n);
    else
        pixels_.assign(n, 0);
    return true;
}

bool Image::saveToFile(const std::string& path, int jpegQuality) const {
    if (isEmpty()) {
        EERROR(kTag, "refusing to save an empty image to %s", path.c_str());
        return false;
    }
    int ok = 0;
    if (endsWith(path, ".png")) {
        ok = stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4);
    } else if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
        ok = stbi_write_jpg(path.c_str(), width_, height_, 4, pixels_.data(), std::clamp(jpegQuality, 1, 100));
    } else {
        EERROR(kTag, "unknown image type for %s (use .png or .jpg)", path.c_str());
        return false;
    }
    if (!ok) EERROR(kTag, "cannot write %s", path.c_str());
    return ok != 0;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const Color4B& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace engine
