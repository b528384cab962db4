// The renderer's state and its drawing steps, one class whose sources go by concern:
// - Renderer.cpp: the output (offscreen or a window's surface), clipping, fills, the public calls;
// - RendererSampling.cpp: pictures drawn through a map to output pixels (nearest sampling, tints,
//   blits, kept turned pictures, textured triangles);
// - RendererUploads.cpp: textures uploaded as pictures, placeholders, and the caches' upkeep;
// - RendererText.cpp: fonts and text;
// - RendererScene.cpp: the scene graph's walk and what each kind of node draws.
#pragma once

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Libraries.h"
#include "engine/Renderer.h"

namespace engine {

class Button;
class DrawNode;
class LoadingBar;
class MotionStreak;
class NodeGrid;
class ParticleSystem;
class Slider;
class Sprite;
class Texture2D;

namespace render {

constexpr const char* kTag = "render";

struct Unref {
    void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
};
using Picture = std::unique_ptr<pixman_image_t, Unref>;

// Premultiplied: what the pictures and the output hold.
inline pixman_color_t premultiplied(const Color4B& c) {
    auto ch = [&](uint8_t v) { return static_cast<uint16_t>(v * c.a / 255 * 257); };
    return pixman_color_t{ch(c.r), ch(c.g), ch(c.b), static_cast<uint16_t>(c.a * 257)};
}

inline Picture solid(const Color4B& c) {
    pixman_color_t p = premultiplied(c);
    return Picture(pixman_image_create_solid_fill(&p));
}

inline Picture newPicture(pixman_format_code_t format, int w, int h) {
    return Picture(pixman_image_create_bits(format, std::max(1, w), std::max(1, h), nullptr, 0));
}

inline uint8_t unit(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

inline uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

inline Color4B withAlpha(const Color3B& c, uint8_t a) { return Color4B(c.r, c.g, c.b, a); }

// Integer pixel rectangle [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box clipped(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// A picture, and a second image on its pixels through which it is sampled along a map: that one
// keeps its transform from one drawing to the next (pixman allocates a transform where none was
// set), the picture itself none, for blits.
struct Pixels {
    Picture image;
    Picture mapped;
    Pixels() = default;
    Pixels(Picture p) : image(std::move(p)) {}
    Pixels& operator=(Picture p) {
        image = std::move(p);
        mapped.reset();
        return *this;
    }
    pixman_image_t* get() const { return image.get(); }
    explicit operator bool() const { return image != nullptr; }
    // The picture sampled at the nearest pixel through an affine map from output pixels to its own
    // (in pixman's fixed point), `repeat` outside it; null when there is no room for the view.
    pixman_image_t* through(const double (*m)[3], pixman_repeat_t repeat = PIXMAN_REPEAT_NONE);
};

// An affine map (2 x 3, output pixels to picture pixels) in pixman's fixed point.
pixman_transform_t fixedMap(const double (*m)[3]);

// A colour as the pictures hold it (a8r8g8b8, premultiplied).
uint32_t premultipliedPixel(const Color4B& c);

// A turned picture blended over `box` of the target as pixman's nearest sampling through `map` (from
// the pixels of a box whose top-left pixel is at originX, originY), transparent outside the picture,
// and its OVER blending leave it, to the bit: a premultiplied picture (a8r8g8b8) at `opacity`, or
// the premultiplied `colour` through a coverage picture (a8).
struct TurnedBlend {
    pixman_image_t* target;
    Box box;
    int originX, originY;
    pixman_transform_t map;
    pixman_image_t* picture;
    uint32_t colour;
    uint8_t opacity;
    bool opaque;  // every pixel of the picture has alpha 255
    // Whether the target, picture and map are of the kinds blended so.
    static bool fits(pixman_image_t* target, pixman_image_t* picture, const pixman_transform_t& map);
    // Blends the rows of the box from y0 to y1 (exclusive).
    void run(int y0, int y1) const;
};

// Turned pictures blended by bands of rows on worker threads: blends are queued in drawing order and
// run, each band's rows by one thread and the blends in their order, before anything else is drawn
// (`settle`); a queue of few pixels is run on the calling thread.
class TurnedBands {
public:
    TurnedBands() = default;
    TurnedBands(const TurnedBands&) = delete;
    TurnedBands& operator=(const TurnedBands&) = delete;
    ~TurnedBands();
    void add(const TurnedBlend& b);
    // Runs the queued blends and empties the queue.
    void settle();

private:
    static constexpr int kBands = 64;  // bands of a queue run on threads
    void runBand(int band, int bands) const;
    void runBands();  // takes bands until none is left
    void work();

    std::vector<TurnedBlend> queue_;
    int64_t pixels_ = 0;
    int top_ = 0, bottom_ = 0;  // the rows the queue covers
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, finished_;
    uint64_t round_ = 0;  // the queue's round the workers are to run
    std::atomic<int> nextBand_{kBands}, bandsDone_{0};
    bool quit_ = false;
};

// A colour to composite with: one premultiplied pixel, repeated (pixman takes it for a solid
// colour), set anew for each use, so that drawing in a colour allocates nothing.
struct Solid {
    Picture image;
    uint32_t pixel = 0;
    // Null when there is no room for the picture.
    pixman_image_t* operator()(const Color4B& c);
};

// A scratch picture of at least a given size, kept for the shapes of triangles.
struct Scratch {
    Picture image;
    int w = 0, h = 0;
    // The picture, clear over its top-left w x h pixels (the only ones drawn from); null when
    // there is no room for it.
    pixman_image_t* cleared(pixman_format_code_t format, int w, int h);
};

// A triangle as the two trapezoids above and below its middle corner (one of them empty where two
// corners lie level), as pixman rasterizes shapes.
void trapezoidsOf(const pixman_triangle_t& tri, pixman_trapezoid_t (&out)[2]);

// A text surface of SDL_ttf (ARGB8888, white) as a coverage picture.
Picture coverageOf(SDL_Surface* s);

// A picture uploaded for drawing: premultiplied, and for pictures that are white wherever they
// show (text, soft dots) also their coverage alone, through which their tint is drawn.
struct Uploaded {
    uint64_t id = nextId();  // no other upload, live or gone, has it
    Pixels image;
    Pixels coverage;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel has alpha 255: copied without blending when drawn axis-aligned
    bool uniform = false;  // every pixel is `colour` (straight alpha): drawn as a fill
    Color4B colour;
    uint64_t lastFrame = 0;
    struct Tint {
        uint32_t rgb;
        Pixels image;
        uint64_t lastFrame;
    };
    std::vector<Tint> tints;  // copies multiplied by a colour, for coloured pictures drawn tinted
    static uint64_t nextId() {
        static uint64_t n = 0;
        return ++n;
    }
};

// A turned picture as it was drawn: the upload and its colour, the map from its box's pixels to the
// picture's, and the box's size. Drawn the same way two frames running, the turned pixels are kept
// and later frames blend them as a blit.
struct Turned {
    uint64_t upload;
    uint32_t rgb;  // the tint kept in the pixels (coloured pictures)
    int64_t map[6];  // in 1/2^20 picture pixels
    int w, h;
    bool operator==(const Turned& o) const {
        return upload == o.upload && rgb == o.rgb && w == o.w && h == o.h && std::memcmp(map, o.map, sizeof map) == 0;
    }
};
struct TurnedHash {
    std::size_t operator()(const Turned& t) const {
        std::size_t h = std::hash<uint64_t>()(t.upload) ^ (std::hash<uint32_t>()(t.rgb) << 1);
        for (int64_t v : t.map) h = h * 1000003u ^ std::hash<int64_t>()(v);
        return h ^ (static_cast<std::size_t>(t.w) << 20) ^ static_cast<std::size_t>(t.h);
    }
};
struct KeptTurn {
    Picture picture;
    uint64_t lastFrame = 0;
};
constexpr int kMaxKeptTurnPixels = 1 << 20;

}  // namespace render

struct Renderer::Impl {
    using Picture = render::Picture;
    using Box = render::Box;
    using Uploaded = render::Uploaded;

    const libs::Sdl* sdl = nullptr;  // the window's library (window renderers)
    const libs::Ttf* ttf = nullptr;  // null without text
    SDL_Window* window = nullptr;    // shown in by `present` (window renderers)
    void* windowPixels = nullptr;  // the window surface's pixels the output follows
    bool drawsInWindow = false;    // the output is the window surface
    Picture frame;                 // the output
    pixman_image_t* target = nullptr;  // where drawing goes: the output, or the grid's picture
    Size view;
    bool viewSet = false;
    int outW = 0, outH = 0;
    AffineTransform worldToPixel;

    std::unordered_map<uint64_t, Uploaded> textures;  // by texture serial
    struct FontTexts {
        std::string fontPath;
        int px;
        std::unordered_map<std::string, Uploaded> byText;
    };
    std::vector<FontTexts> texts;  // by font and size, then by text
    struct FontFile {
        std::string path;
        uint64_t lastFrame;
    };
    std::unordered_map<std::string, FontFile> fontFiles;  // by a label's font name: the file it is drawn with
    std::unordered_map<render::Turned, render::KeptTurn, render::TurnedHash> turned;
    // Drawn through their map in the frame before (sorted by hash), in this one; kept as lists whose
    // room stays from frame to frame.
    std::vector<std::pair<std::size_t, render::Turned>> turnedBefore, turnedNow;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    Uploaded dot;  // particles without a picture
    Uploaded grid;  // the subtree of a grid node with a running effect
    bool inGrid = false;
    uint64_t frameCount = 0;

    render::Solid paint, fade;  // the colour drawn in, the opacity drawn at
    render::TurnedBands bands;  // turned pictures to blend before anything else is drawn
    render::Scratch triangleMask, triangleShape;
    bool clipOn = false;
    Box clip;
    RenderStats stats, last;
    bool warnedFont = false;

    ~Impl();

    // The output's size follows the window; offscreen it is fixed.
    void begin();

    bool resize(int w, int h) { return setFrame(render::newPicture(PIXMAN_a8r8g8b8, w, h)); }

    bool setFrame(Picture p);

    // Draws straight into the window's surface where pixman writes its format, else into a
    // picture of its size that `present` converts.
    void followWindow();

    Box bounds() const { return {0, 0, pixman_image_get_width(target), pixman_image_get_height(target)}; }

    void setClip(bool on, const Box& rc);

    // The part of `b` that drawing can change.
    Box drawable(const Box& b) const;

    void fill(const Box& b, const Color4B& c);

    // ---- drawing ----

    // The picture that shows `u` tinted by `c` (its colour only; opacity is applied when drawing).
    render::Pixels* tinted(Uploaded& u, const Color4B& c);

    // A rectangle (x0, y0)-(x1, y1) of local space mapped by m to output pixels, showing the part
    // (u0, v0)-(u1, v1) of a picture (v0 is the picture row at y1, the top) tinted by c, or filled
    // with c without a picture. A pixel is drawn when its centre lies inside; pictures are sampled
    // at the nearest pixel. `copy`: an opaque picture at full opacity, copied where it is upright.
    void quad(Uploaded* tex, const AffineTransform& m, float x0, float y0, float x1, float y1, const Color4B& c,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1, bool copy = false);

    // A turned picture drawn exactly as in the frame before is blended from the turned pixels kept
    // then (made now, the second time); false when it is to be drawn through its map.
    // `local` maps the pixels of `whole`, the piece's box, to the picture's. A coloured picture's
    // tint is kept in the pixels, its opacity applied when they are blended; a picture drawn through
    // its coverage keeps the turned coverage, through which its colour is blended as when drawn anew.
    bool drawKeptTurn(Uploaded& tex, const Color4B& c, const double (&local)[2][3], const Box& whole, const Box& box);

    // Triangles in output pixels (3 points each), filled with c, or showing a picture where
    // `texels` gives each point's picture pixel (c then tints it). A pixel is drawn when its centre
    // lies inside.
    void triangles(const Vec2* pts, int n, const Color4B& c, Uploaded* tex = nullptr, const Vec2* texels = nullptr);

    // ---- uploads ----

    TTF_Font* font(const std::string& path, int px);

    // White text: drawn as its coverage in the colour it is given.
    Uploaded* text(const std::string& fontPath, int px, const std::string& s);
    // The font file a TrueType label's font name stands for: the file where it is one on disk, else
    // the default font.
    const std::string& fontFile(const std::string& name);

    // A rectangle of the placeholder's size and colour, framed, with the image's base name.
    Picture placeholder(Texture2D* t);

    Uploaded* texture(Texture2D* t);

    // RGBA pixels (straight alpha, rows from the top) premultiplied into a picture; a picture
    // that is white wherever it shows also gets its coverage.
    static void upload(Uploaded& u, const uint8_t* rgba, int w, int h);

    Uploaded* dotTexture();

    void evict();

    template <typename Map>
    void dropUnused(Map& m);

    // ---- the scene graph ----

    void visit(Node* n, const AffineTransform& parentToPixel, uint8_t inheritedOpacity, Color3B inheritedColor);
    void drawSelf(Node* n, const AffineTransform& m, const AffineTransform& parentToPixel, uint8_t opacity,
                  const Color3B& color);
    void drawSprite(Sprite* s, const AffineTransform& m, const Color4B& c);
    void drawImage(Texture2D* t, const AffineTransform& m, const Size& size, const Color4B& c);
    void drawLabel(Label* l, const AffineTransform& m, uint8_t opacity, const Color3B& color);
    void drawTextLine(const std::string& fontPath, float fontSize, const std::string& line, const AffineTransform& m,
                      float x, float centreY, float width, TextHAlignment align, const Color4B& c);
    void drawLoadingBar(LoadingBar* b, const AffineTransform& m, const Color4B& c);
    void drawButton(Button* b, const AffineTransform& m, uint8_t opacity, const Color3B& color);
    void drawSlider(Slider* s, const AffineTransform& m, const Color4B& c);
    void drawDrawNode(DrawNode* d, const AffineTransform& m, uint8_t opacity);
    void drawStreak(MotionStreak* s, const AffineTransform& parentToPixel, uint8_t opacity, const Color3B& color);
    void drawParticles(ParticleSystem* p, const AffineTransform& m, uint8_t opacity);
    void disc(const AffineTransform& m, const Vec2& centre, float radius, const Color4B& c);
    void drawGrid(NodeGrid* g, const AffineTransform& parentToPixel, uint8_t inheritedOpacity, Color3B inheritedColor);
    void visitChildren(Node* n, const AffineTransform& m, const AffineTransform& parentToPixel, uint8_t opacity,
                       const Color3B& color, uint8_t childOpacity, const Color3B& childColor);
};

}  // namespace engine
