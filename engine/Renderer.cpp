/*
 * Draws the scene with pixman into one frame picture, which is either the window surface's own
 * memory or a separate buffer. A draw starts with begin, which follows window changes and rebuilds
 * the world-to-pixel transform, then visits nodes. Banded work is settled before the frame is
 * filled, copied or shown. Window renderers finish with present, offscreen ones with readPixels.
 */
#include "engine/RendererImpl.h"

#include <filesystem>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

using namespace render;

// Fonts must be closed before TTF_Quit. ttf is set only when TTF_Init succeeded, so the two calls
// stay paired.
Renderer::Impl::~Impl() {
    if (!ttf) return;
    for (auto& f : fonts)
        if (f.second) ttf->TTF_CloseFont(f.second);
    ttf->TTF_Quit();
}

void Renderer::Impl::begin() {
    if (window) followWindow();
    Size v = viewSet ? view : Size(static_cast<float>(outW), static_cast<float>(outH));
    float sx = v.width > 0 ? outW / v.width : 1, sy = v.height > 0 ? outH / v.height : 1;
    // Scales points to pixels and flips y. With a 400 x 300 view on an 800 x 600 output the scale
    // is 2, so point (100, 50) lands on pixel (200, 500).
    worldToPixel = AffineTransform{sx, 0, 0, -sy, 0, static_cast<float>(outH)};
}

// Takes ownership of the picture, with target as a plain pointer into it. A null picture is
// refused and the old frame stays.
bool Renderer::Impl::setFrame(Picture p) {
    if (!p) return false;
    frame = std::move(p);
    target = frame.get();
    outW = pixman_image_get_width(target);
    outH = pixman_image_get_height(target);
    // The clip belongs to the pixman image, so a new frame needs it set again.
    if (clipOn) setClip(true, clip);
    return true;
}

void Renderer::Impl::followWindow() {
    SDL_Surface* s = sdl->SDL_GetWindowSurface(window);
    if (!s || s->w <= 0 || s->h <= 0) return;
    // SDL can hand out another surface after a resize, so this runs at each begin and rebuilds the
    // frame only when the pixels or the size differ.
    if (s->pixels == windowPixels && s->w == outW && s->h == outH) return;
    windowPixels = s->pixels;
    pixman_format_code_t format = s->format->format == SDL_PIXELFORMAT_RGB888     ? PIXMAN_x8r8g8b8
                                  : s->format->format == SDL_PIXELFORMAT_ARGB8888 ? PIXMAN_a8r8g8b8
                                                                                  : pixman_format_code_t(0);
    // Direct drawing needs a format named above and rows of whole 32-bit words. Otherwise a
    // separate picture is used and present converts it.
    drawsInWindow = format != 0 && s->pitch % 4 == 0;
    if (drawsInWindow)
        setFrame(Picture(
            pixman_image_create_bits(format, s->w, s->h, static_cast<uint32_t*>(s->pixels), s->pitch)));
    else
        resize(s->w, s->h);
}

// The box is half-open: x1 and y1 lie just outside. An inverted box is cut to zero size and lets
// nothing through.
void Renderer::Impl::setClip(bool on, const Box& rc) {
    clipOn = on;
    clip = rc;
    if (on) {
        pixman_region32_t region;
        pixman_region32_init_rect(&region, rc.x0, rc.y0, static_cast<unsigned>(std::max(0, rc.x1 - rc.x0)),
                                  static_cast<unsigned>(std::max(0, rc.y1 - rc.y0)));
        pixman_image_set_clip_region32(target, &region);
        // pixman copies the region, so the local one can be freed at once.
        pixman_region32_fini(&region);
    } else {
        pixman_image_set_clip_region32(target, nullptr);
    }
}

Box Renderer::Impl::drawable(const Box& b) const {
    Box out = b.clipped(bounds());
    return clipOn ? out.clipped(clip) : out;
}

void Renderer::Impl::fill(const Box& b, const Color4B& c) {
    Box d = drawable(b);
    if (d.empty() || c.a == 0) return;
    bands.settle();
    // An opaque colour can simply overwrite the pixels; a translucent one has to be blended over
    // them.
    if (c.a == 255) {
        pixman_color_t pc = premultiplied(c);
        pixman_box32_t box{d.x0, d.y0, d.x1, d.y1};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, target, &pc, 1, &box);
    } else if (pixman_image_t* colour = paint(c)) {  // filling over would make a colour picture each time
        pixman_image_composite32(PIXMAN_OP_OVER, colour, nullptr, target, 0, 0, 0, 0, d.x0, d.y0, d.x1 - d.x0,
                                 d.y1 - d.y0);
    }
    ++stats.batches;
    stats.triangles += 2;
}

// ---- Renderer ----

Renderer::Renderer() : d_(std::make_unique<Impl>()) {
    const libs::Ttf* ttf = libs::ttf();
    // Without a working SDL_ttf the renderer is still built, with ttf left as it was.
    if (ttf && ttf->TTF_Init() == 0) d_->ttf = ttf;
    else if (ttf) EWARN(kTag, "SDL_ttf did not start: %s", libs::sdl()->SDL_GetError());
}

Renderer::Renderer(SDL_Window* window) : Renderer() {
    d_->sdl = libs::sdl();
    // The window is kept only when SDL is loaded, so a set window also means that sdl can be used.
    d_->window = d_->sdl ? window : nullptr;
    d_->begin();
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    std::unique_ptr<Renderer> out(new Renderer());
    if (!out->d_->resize(std::max(1, width), std::max(1, height))) {
        EERROR(kTag, "cannot make a %d x %d picture", width, height);
        return nullptr;
    }
    out->d_->begin();
    out->clear(Color4B(0, 0, 0, 0));
    return out;
}

Renderer::~Renderer() = default;

// A width or height of zero or less turns the view size off, and the output's pixel size is used
// again.
void Renderer::setViewSize(const Size& points) {
    d_->view = points;
    d_->viewSet = points.width > 0 && points.height > 0;
    d_->begin();
}

Size Renderer::getViewSize() const {
    return d_->viewSet ? d_->view : Size(static_cast<float>(d_->outW), static_cast<float>(d_->outH));
}

int Renderer::getOutputWidth() const { return d_->outW; }
int Renderer::getOutputHeight() const { return d_->outH; }

void Renderer::clear(const Color4B& c) {
    if (!d_->target) return;
    d_->bands.settle();
    // 257 widens 8 bits to 16 exactly: 255 * 257 = 65535.
    pixman_color_t raw{static_cast<uint16_t>(c.r * 257), static_cast<uint16_t>(c.g * 257),
                       static_cast<uint16_t>(c.b * 257), static_cast<uint16_t>(c.a * 257)};
    pixman_box32_t all{0, 0, d_->outW, d_->outH};
    pixman_image_set_clip_region32(d_->target, nullptr);
    pixman_image_fill_boxes(PIXMAN_OP_SRC, d_->target, &raw, 1, &all);
    // Puts back the clip that was lifted to reach the whole output.
    d_->setClip(d_->clipOn, d_->clip);
}

void Renderer::renderScene(Node* root, const Color4B& background) {
    d_->begin();
    d_->stats = {};
    ++d_->frameCount;
    // The turned pictures of the previous frame become the sorted list to compare with, and the
    // other list is emptied to collect this frame's.
    std::swap(d_->turnedBefore, d_->turnedNow);
    std::sort(d_->turnedBefore.begin(), d_->turnedBefore.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    d_->turnedNow.clear();
    d_->setClip(false, Box{});
    clear(background);
    if (root) d_->visit(root, d_->worldToPixel, 255, Color3B::white());
    d_->bands.settle();
    // Copied once the scene is finished, so getLastStats does not include overlays drawn
    // afterwards.
    d_->last = d_->stats;
    d_->evict();
}

// Unlike renderScene, this neither clears the frame nor resets the counters or evicts cached
// pictures, so calls can be stacked on one picture.
void Renderer::drawSubtree(Node* node) {
    if (!node) return;
    d_->begin();
    ++d_->frameCount;
    d_->visit(node, d_->worldToPixel, 255, Color3B::white());
    d_->bands.settle();
}

void Renderer::present() {
    d_->bands.settle();
    SDL_Surface* s = d_->window ? d_->sdl->SDL_GetWindowSurface(d_->window) : nullptr;
    // If the window changed size since the last draw, nothing is shown; the next begin adapts the
    // frame.
    if (!s || !d_->frame || s->w != d_->outW || s->h != d_->outH) return;
    if (!d_->drawsInWindow)
        d_->sdl->SDL_ConvertPixels(s->w, s->h, SDL_PIXELFORMAT_ARGB8888, pixman_image_get_data(d_->frame.get()),
                          pixman_image_get_stride(d_->frame.get()), s->format->format, s->pixels, s->pitch);
    d_->sdl->SDL_UpdateWindowSurface(d_->window);
}

Image Renderer::readPixels() {
    d_->bands.settle();
    Image img;
    int w = d_->outW, h = d_->outH;
    if (w <= 0 || h <= 0 || !d_->frame) return img;
    // The image's own buffer is the target of the copy, so pixman converts the format straight
    // into it.
    if (!img.initWithRawData(nullptr, w, h)) return img;
    // RGBA bytes are a8b8g8r8 words on a little-endian machine.
    Picture out(pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, reinterpret_cast<uint32_t*>(img.getData()), w * 4));
    pixman_image_composite32(PIXMAN_OP_SRC, d_->frame.get(), nullptr, out.get(), 0, 0, 0, 0, 0, 0, w, h);
    return img;
}

bool Renderer::writePixels(const Image& image) {
    d_->bands.settle();
    if (!d_->frame || d_->window || image.getWidth() != d_->outW || image.getHeight() != d_->outH) return false;
    int w = d_->outW, h = d_->outH;
    // pixman wants a mutable pointer, but the image is only the source of the composite and is not
    // written.
    Picture in(pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h,
                                        reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(image.getData())), w * 4));
    pixman_image_set_clip_region32(d_->frame.get(), nullptr);
    pixman_image_composite32(PIXMAN_OP_SRC, in.get(), nullptr, d_->frame.get(), 0, 0, 0, 0, 0, 0, w, h);
    d_->setClip(d_->clipOn, d_->clip);
    return true;
}

void Renderer::drawOverlayRect(const Rect& px, const Color4B& c) {
    AffineTransform id;
    // Pixel y grows downwards, so the bottom edge is the larger value and goes first: a rectangle
    // from y 10 to 30 passes 30, then 10.
    d_->quad(nullptr, id, px.minX(), px.maxY(), px.maxX(), px.minY(), c);
}

void Renderer::drawOverlayText(const std::string& text, float x, float y, int pixelSize, const Color4B& c) {
    Uploaded* t = d_->text(defaultFontPath(), pixelSize, text);
    if (!t) return;
    AffineTransform id;
    d_->quad(t, id, x, y + static_cast<float>(t->h), x + static_cast<float>(t->w), y, c);
}

const RenderStats& Renderer::getLastStats() const { return d_->last; }

// ---- helpers ----

Image renderToImage(Node* root, int width, int height, const Color4B& background) {
    auto r = Renderer::createOffscreen(width, height);
    if (!r) return Image();
    r->renderScene(root, background);
    return r->readPixels();
}

bool saveScreenshot(const std::string& path, std::string& error) {
    Director* d = Director::getInstance();
    Scene* scene = d->getRunningScene();
    if (!scene) {
        error = "no scene is running";
        return false;
    }
    Size s = d->getWinSize();
    // The picture takes the director's size at one pixel per point, whatever the size of the real
    // window in pixels.
    Image img = renderToImage(scene, static_cast<int>(std::lround(s.width)),
                              static_cast<int>(std::lround(s.height)));
    if (img.isEmpty()) {
        error = "cannot render the scene offscreen";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The error code is not examined: if a folder cannot be made, the save below fails and reports
    // it. A bare file name has no parent to create.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!img.saveToFile(path)) {
        error = "cannot write " + path + " (a .png, .jpg or .jpeg file in a writable folder)";
        return false;
    }
    return true;
}

}  // namespace engine
