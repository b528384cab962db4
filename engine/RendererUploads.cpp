/*
 * Converts textures to premultiplied pixman pictures and keeps them for reuse. texture() is the
 * way in: it returns the cached picture, or builds one with upload() from image data or with
 * placeholder() when there is none. Entries are stamped with the frame they were last asked for,
 * and evict() drops those left unused, so pointers to them must not be kept across an eviction.
 */
#include "engine/RendererImpl.h"

#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

using namespace render;

namespace {

constexpr uint64_t kKeepFrames = 300;     // cached uploads unused this long are dropped
constexpr int kMaxPlaceholderSide = 2048;  // larger placeholders are drawn scaled up

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

Picture Renderer::Impl::placeholder(Texture2D* t) {
    int w = t->getPixelsWide(), h = t->getPixelsHigh();
    // Scales both sides by one factor to keep the shape: 4096 x 1024 becomes 2048 x 512. Smaller
    // sizes are never enlarged.
    float shrink = std::min(1.0f, static_cast<float>(kMaxPlaceholderSide) / static_cast<float>(std::max(w, h)));
    w = std::max(1, static_cast<int>(w * shrink));
    h = std::max(1, static_cast<int>(h * shrink));
    Picture p = newPicture(PIXMAN_a8r8g8b8, w, h);
    if (!p) return p;
    const Color4B& c = t->getPlaceholderColor();
    pixman_color_t fillColour = premultiplied(c);
    pixman_box32_t all{0, 0, w, h};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, p.get(), &fillColour, 1, &all);
    // Weighted brightness times 1000, compared with 128 on the same scale: grey 200 gives 200000
    // and counts as light, pure blue gives 29070 and counts as dark.
    bool light = c.r * 299 + c.g * 587 + c.b * 114 > 128000;
    if (w >= 6 && h >= 6) {  // a frame so that neighbouring pieces of one colour stay apart
        pixman_box32_t edges[4] = {{0, 0, w, 1}, {0, h - 1, w, h}, {0, 0, 1, h}, {w - 1, 0, w, h}};
        // Light fills get an edge of half their value and dark ones an edge halfway to white: 200
        // becomes 100, 50 becomes 152.
        Color4B edge = light ? Color4B(c.r / 2, c.g / 2, c.b / 2, 255)
                             : Color4B((c.r + 255) / 2, (c.g + 255) / 2, (c.b + 255) / 2, 255);
        pixman_color_t edgeColour = premultiplied(edge);
        pixman_image_fill_boxes(PIXMAN_OP_SRC, p.get(), &edgeColour, 4, edges);
    }
    // The name appears from a height of 32 up, and its size stops growing at 14 once the height
    // reaches 56.
    int px = std::clamp(h / 4, 0, 14);
    if (px >= 8) {
        if (TTF_Font* f = font(defaultFontPath(), px)) {
            if (SDL_Surface* txt =
                    ttf->TTF_RenderUTF8_Blended(f, baseName(t->getName()).c_str(), SDL_Color{255, 255, 255, 255})) {
                // A name wider than the picture starts at x 2, so its beginning stays readable and
                // its end is cut off.
                int x = std::max(2, (w - txt->w) / 2), y = (h - txt->h) / 2;
                Picture ink = solid(light ? Color4B(0, 0, 0, 255) : Color4B(255, 255, 255, 255));
                Picture coverage = coverageOf(txt);
                pixman_image_composite32(PIXMAN_OP_OVER, ink.get(), coverage.get(), p.get(), 0, 0, 0, 0, x, y, txt->w,
                                         txt->h);
                libs::sdl()->SDL_FreeSurface(txt);
            }
        }
    }
    return p;
}

Uploaded* Renderer::Impl::texture(Texture2D* t) {
    if (!t) return nullptr;
    auto it = textures.find(t->getSerial());
    if (it != textures.end()) {
        it->second.lastFrame = frameCount;
        return it->second.image ? &it->second : nullptr;
    }
    Uploaded u;
    if (t->hasImage()) {
        const Image& img = static_cast<const Texture2D*>(t)->getImage();
        upload(u, img.getData(), img.getWidth(), img.getHeight());
    } else {
        u.image = placeholder(t);
        u.opaque = t->getPlaceholderColor().a == 255;
        if (u.image) {
            u.w = pixman_image_get_width(u.image.get());
            u.h = pixman_image_get_height(u.image.get());
        }
    }
    if (!u.image) EWARN(kTag, "cannot upload texture %s", t->getName().c_str());
    u.lastFrame = frameCount;
    // Failed uploads are stored too, without an image. Each request renews the stamp, so a new
    // attempt comes only after the entry has gone unused long enough to be dropped.
    auto& slot = textures[t->getSerial()] = std::move(u);
    return slot.image ? &slot : nullptr;
}

void Renderer::Impl::upload(Uploaded& u, const uint8_t* rgba, int w, int h) {
    u.image = newPicture(PIXMAN_a8r8g8b8, w, h);
    if (!u.image) return;
    u.w = w;
    u.h = h;
    auto* out = pixman_image_get_data(u.image.get());
    // The stride comes in bytes, while rows are addressed in 32-bit pixels.
    int stride = pixman_image_get_stride(u.image.get()) / 4;
    bool opaque = true, white = true, uniform = true;
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = rgba + static_cast<std::size_t>(y) * w * 4;
        uint32_t* row = out + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x, p += 4) {
            uint32_t a = p[3];
            opaque = opaque && a == 255;
            // Fully transparent pixels count as white whatever their colour, since it cannot be
            // seen.
            white = white && (a == 0 || (p[0] == 255 && p[1] == 255 && p[2] == 255));
            uniform = uniform && std::memcmp(p, rgba, 4) == 0;
            // Premultiplied, as pixman expects: red 200 at alpha 128 is stored as 100.
            row[x] = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
        }
    }
    u.opaque = opaque;
    u.uniform = uniform;
    u.colour = Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
    // A white picture with some transparency is described by its alpha alone, so it gets a mask
    // like rendered text does.
    if (white && !opaque) {
        u.coverage = newPicture(PIXMAN_a8, w, h);
        pixman_image_composite32(PIXMAN_OP_SRC, u.image.get(), nullptr, u.coverage.get(), 0, 0, 0, 0, 0, 0, w, h);
    }
}

// Built on first use and held outside the texture cache, so evict() does not touch it.
Uploaded* Renderer::Impl::dotTexture() {
    if (dot.coverage) return &dot;
    const int n = 32;
    std::vector<uint8_t> rgba(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // Fades from the centre to nothing at the rim. The square root below fills out the
            // middle: halfway out, 0.5 becomes about 0.71.
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            rgba[(y * n + x) * 4 + 3] = unit(std::sqrt(a));
        }
    upload(dot, rgba.data(), n, n);
    return dot.coverage ? &dot : nullptr;
}

// Sweeps on every 60th frame only, so an entry kept for 300 frames goes 301 to 360 frames after
// its last use. Opened fonts are not dropped here.
void Renderer::Impl::evict() {
    if (frameCount % 60 != 0) return;
    dropUnused(textures);
    for (auto& f : texts) dropUnused(f.byText);
    // Runs after the strings are dropped, to remove font and size groups that have become empty.
    texts.erase(std::remove_if(texts.begin(), texts.end(), [](const FontTexts& f) { return f.byText.empty(); }),
                texts.end());
    dropUnused(fontFiles);
    for (auto it = turned.begin(); it != turned.end();) {
        if (frameCount - it->second.lastFrame > 60) it = turned.erase(it);
        else ++it;
    }
}

template <typename Map>
void Renderer::Impl::dropUnused(Map& m) {
    for (auto it = m.begin(); it != m.end();) {
        // erase() returns the next entry, so the iterator moves on by itself only when nothing was
        // erased.
        if (frameCount - it->second.lastFrame > kKeepFrames) it = m.erase(it);
        else ++it;
    }
}

}  // namespace engine
