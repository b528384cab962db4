/*
 * Holds RGBA pictures in memory: decodes them from files or bytes, fills them from raw pixels,
 * reads and writes single pixels and saves them as PNG or JPEG. Copies of an image share one
 * reference-counted pixel block, and `makeUnique` gives an image its own block before it is
 * changed. Each init method first empties the image and ends in `adopt`, which takes over the new
 * block, so a failed init leaves an empty image.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StbImage.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

namespace {
const char* kTag = "image";

bool endsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    // Only s is lowered, so the suffix must be given in lower case: "A.PNG" matches ".png".
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}
}  // namespace

// A pixel block together with the function that frees it, since decoded blocks come from stb and
// others from malloc. `adopt` sets both fields at once; the destructor relies on that.
struct Image::Pixels {
    uint8_t* data = nullptr;
    void (*release)(void*) = nullptr;
    ~Pixels() { release(data); }
};

void Image::clear() {
    width_ = height_ = 0;
    pixels_.reset();
}

// Owns data from the call on, even on failure, so callers must not free it afterwards. The size is
// set only after the block is in place.
bool Image::adopt(uint8_t* data, int w, int h, void (*release)(void*), const std::string& what) {
    try {
        auto p = std::make_shared<Pixels>();
        p->data = data;
        p->release = release;
        pixels_ = std::move(p);
    } catch (const std::bad_alloc&) {
        release(data);
        EERROR(kTag, "out of memory for %s (%d x %d)", what.c_str(), w, h);
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

// Does nothing when the image is empty or is the block's only holder. Otherwise it copies the
// block and lets go of the shared one; if memory runs out, this image ends up empty while the
// other holders keep their pixels.
bool Image::makeUnique() {
    if (!pixels_ || pixels_.use_count() == 1) return true;
    auto* copy = static_cast<uint8_t*>(std::malloc(getDataLen()));
    // Saved here because `clear` zeroes them, and the pixels are copied before it for the same
    // reason.
    int w = width_, h = height_;
    if (copy) std::memcpy(copy, pixels_->data, getDataLen());
    clear();
    if (!copy) {
        EERROR(kTag, "out of memory copying a %d x %d image", w, h);
        return false;
    }
    return adopt(copy, w, h, std::free, "an image copy");
}

// May copy the whole block, and pointers fetched earlier then no longer belong to this image. Code
// that only reads should go through the const overload.
uint8_t* Image::getData() { return makeUnique() && pixels_ ? pixels_->data : nullptr; }

const uint8_t* Image::getData() const { return pixels_ ? pixels_->data : nullptr; }

bool Image::initWithImageFile(const std::string& name, int maxSide) {
    clear();
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getDataFromFile(name, bytes)) {
        EERROR(kTag, "image file not found: %s", name.c_str());
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size(), name, maxSide);
}

bool Image::initWithImageData(const uint8_t* data, size_t len, const std::string& what, int maxSide) {
    clear();
    // stb takes the length as an int, hence the upper bound.
    if (!data || len == 0 || len > static_cast<size_t>(INT_MAX)) {
        EERROR(kTag, "cannot decode %s: no data", what.c_str());
        return false;
    }
    int w = 0, h = 0, comp = 0;
    // Reads only the header, so that an oversized picture is refused before its pixels are
    // allocated.
    if (!stbi_info_from_memory(data, static_cast<int>(len), &w, &h, &comp)) {
        EERROR(kTag, "cannot decode %s: %s", what.c_str(), stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    // A caller can lower the limit but not raise it above kMaxSide.
    int limit = std::min(maxSide, kMaxSide);
    if (w <= 0 || h <= 0 || w > limit || h > limit) {
        EERROR(kTag, "cannot decode %s: it declares %d x %d, more than %d x %d", what.c_str(), w, h, limit, limit);
        return false;
    }
    // Room for twice the widest buffer the decoder keeps (a 16-bit picture: 8 bytes a pixel) and
    // for the encoded bytes; a picture whose data expands beyond that fails.
    stb::AllocationLimit bound(static_cast<size_t>(w) * h * 16 + len + (1u << 20));
    int dw = 0, dh = 0;
    // The final 4 asks for RGBA whatever channels the file has, the layout the rest of the class
    // works with.
    stbi_uc* px = stbi_load_from_memory(data, static_cast<int>(len), &dw, &dh, &comp, 4);
    // The limits were checked against the header's size, so a decoded size that differs is
    // refused.
    if (!px || dw != w || dh != h) {
        EERROR(kTag, "cannot decode %s: %s", what.c_str(),
               !px && stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        if (px) stbi_image_free(px);
        return false;
    }
    return adopt(px, w, h, stbi_image_free, what);
}

bool Image::initWithRawData(const uint8_t* rgba, int w, int h) {
    clear();
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        EERROR(kTag, "bad raw image size %d x %d", w, h);
        return false;
    }
    // The cast comes first so that the product is computed in size_t, not int.
    size_t n = static_cast<size_t>(w) * h * 4;
    // With no source pixels, calloc yields a fully transparent black image.
    auto* px = static_cast<uint8_t*>(rgba ? std::malloc(n) : std::calloc(n, 1));
    if (!px) {
        EERROR(kTag, "out of memory for a %d x %d image", w, h);
        return false;
    }
    if (rgba) std::memcpy(px, rgba, n);
    return adopt(px, w, h, std::free, "raw pixels");
}

bool Image::saveToFile(const std::string& path, int jpegQuality) const {
    if (isEmpty()) {
        EERROR(kTag, "refusing to save an empty image to %s", path.c_str());
        return false;
    }
    int ok = 0;
    if (endsWith(path, ".png")) {
        // Every row with the "sub" filter, not the best of five tried per row: a screenshot is
        // written several times faster, and no larger.
        stbi_write_force_png_filter = 1;
        // The last argument is the row length in bytes; rows follow each other without padding.
        ok = stbi_write_png(path.c_str(), width_, height_, 4, getData(), width_ * 4);
    } else if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
        // JPEG has no alpha, so that channel is lost. A quality of 0 becomes 1 and 150 becomes
        // 100.
        ok = stbi_write_jpg(path.c_str(), width_, height_, 4, getData(), std::clamp(jpegQuality, 1, 100));
    } else {
        EERROR(kTag, "unknown image type for %s (use .png or .jpg)", path.c_str());
        return false;
    }
    if (!ok) EERROR(kTag, "cannot write %s", path.c_str());
    return ok != 0;
}

Color4B Image::getPixel(int x, int y) const {
    // Also covers the empty image, whose width and height are 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are stored one after another, 4 bytes a pixel: at width 10, pixel (3, 2) starts at (20
    // + 3) * 4 = 92.
    const uint8_t* p = getData() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, const Color4B& c) {
    // The bounds are tested before `makeUnique`, so a write outside the image does not cause a
    // copy.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !makeUnique() || !pixels_) return;
    uint8_t* p = pixels_->data + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace engine
