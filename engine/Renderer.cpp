#include "engine/Renderer.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Libraries.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

namespace engine {

namespace {

const char* kTag = "render";
constexpr uint64_t kKeepFrames = 300;     // cached uploads unused this long are dropped
constexpr int kMaxPlaceholderSide = 2048;  // larger placeholders are drawn scaled up
constexpr std::size_t kMaxTints = 4;       // tinted copies kept of one coloured picture

struct Unref {
    void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
};
using Picture = std::unique_ptr<pixman_image_t, Unref>;

// Premultiplied: what the pictures and the output hold.
pixman_color_t premultiplied(const Color4B& c) {
    auto ch = [&](uint8_t v) { return static_cast<uint16_t>(v * c.a / 255 * 257); };
    return pixman_color_t{ch(c.r), ch(c.g), ch(c.b), static_cast<uint16_t>(c.a * 257)};
}

Picture solid(const Color4B& c) {
    pixman_color_t p = premultiplied(c);
    return Picture(pixman_image_create_solid_fill(&p));
}

Picture newPicture(pixman_format_code_t format, int w, int h) {
    return Picture(pixman_image_create_bits(format, std::max(1, w), std::max(1, h), nullptr, 0));
}

uint8_t unit(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

Color4B withAlpha(const Color3B& c, uint8_t a) { return Color4B(c.r, c.g, c.b, a); }

std::string baseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWithFont(const std::string& name) {
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext == "ttf" || ext == "otf" || ext == "ttc";
}

// Scale of one local unit in output pixels (for crisp text).
float pixelScale(const AffineTransform& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// A text surface of SDL_ttf (ARGB8888, white) as a coverage picture.
Picture coverageOf(SDL_Surface* s) {
    Picture out = newPicture(PIXMAN_a8, s->w, s->h);
    Picture view(pixman_image_create_bits(PIXMAN_a8r8g8b8, s->w, s->h, static_cast<uint32_t*>(s->pixels), s->pitch));
    pixman_image_composite32(PIXMAN_OP_SRC, view.get(), nullptr, out.get(), 0, 0, 0, 0, 0, 0, s->w, s->h);
    return out;
}

// Integer pixel rectangle [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box clipped(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// A picture sampled at the nearest pixel through an affine map from output pixels to its own
// (in pixman's fixed point), `repeat` outside it; `sampleThrough(p, nullptr, ...)` ends that.
void sampleThrough(pixman_image_t* p, const double (*m)[3], pixman_repeat_t repeat = PIXMAN_REPEAT_NONE) {
    if (!m) {
        pixman_image_set_transform(p, nullptr);
        return;
    }
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) t.matrix[r][c] = pixman_double_to_fixed(m[r][c]);
    pixman_image_set_transform(p, &t);
    pixman_image_set_filter(p, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(p, repeat);
}

}  // namespace

// A picture uploaded for drawing: premultiplied, and for pictures that are white wherever they
// show (text, soft dots) also their coverage alone, through which their tint is drawn.
struct Uploaded {
    uint64_t id = nextId();  // no other upload, live or gone, has it
    Picture image;
    Picture coverage;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel has alpha 255: copied without blending when drawn axis-aligned
    bool uniform = false;  // every pixel is `colour` (straight alpha): drawn as a fill
    Color4B colour;
    uint64_t lastFrame = 0;
    struct Tint {
        uint32_t rgb;
        Picture image;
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

struct Renderer::Impl {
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
    std::unordered_map<std::string, Uploaded> texts;  // by font, size and text
    std::unordered_map<Turned, KeptTurn, TurnedHash> turned;
    std::unordered_set<Turned, TurnedHash> turnedBefore, turnedNow;  // drawn through their map in the
                                                                      // frame before, in this one
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    Uploaded dot;  // particles without a picture
    Uploaded grid;  // the subtree of a grid node with a running effect
    bool inGrid = false;
    uint64_t frameCount = 0;

    bool clipOn = false;
    Box clip;
    RenderStats stats, last;
    bool warnedFont = false;

    ~Impl() {
        if (!ttf) return;
        for (auto& f : fonts)
            if (f.second) ttf->TTF_CloseFont(f.second);
        ttf->TTF_Quit();
    }

    // The output's size follows the window; offscreen it is fixed.
    void begin() {
        if (window) followWindow();
        Size v = viewSet ? view : Size(static_cast<float>(outW), static_cast<float>(outH));
        float sx = v.width > 0 ? outW / v.width : 1, sy = v.height > 0 ? outH / v.height : 1;
        worldToPixel = AffineTransform{sx, 0, 0, -sy, 0, static_cast<float>(outH)};
    }

    bool resize(int w, int h) { return setFrame(newPicture(PIXMAN_a8r8g8b8, w, h)); }

    bool setFrame(Picture p) {
        if (!p) return false;
        frame = std::move(p);
        target = frame.get();
        outW = pixman_image_get_width(target);
        outH = pixman_image_get_height(target);
        if (clipOn) setClip(true, clip);
        return true;
    }

    // Draws straight into the window's surface where pixman writes its format, else into a
    // picture of its size that `present` converts.
    void followWindow() {
        SDL_Surface* s = sdl->SDL_GetWindowSurface(window);
        if (!s || s->w <= 0 || s->h <= 0) return;
        if (s->pixels == windowPixels && s->w == outW && s->h == outH) return;
        windowPixels = s->pixels;
        pixman_format_code_t format = s->format->format == SDL_PIXELFORMAT_RGB888     ? PIXMAN_x8r8g8b8
                                      : s->format->format == SDL_PIXELFORMAT_ARGB8888 ? PIXMAN_a8r8g8b8
                                                                                      : pixman_format_code_t(0);
        drawsInWindow = format != 0 && s->pitch % 4 == 0;
        if (drawsInWindow)
            setFrame(Picture(
                pixman_image_create_bits(format, s->w, s->h, static_cast<uint32_t*>(s->pixels), s->pitch)));
        else
            resize(s->w, s->h);
    }

    Box bounds() const { return {0, 0, pixman_image_get_width(target), pixman_image_get_height(target)}; }

    void setClip(bool on, const Box& rc) {
        clipOn = on;
        clip = rc;
        if (on) {
            pixman_region32_t region;
            pixman_region32_init_rect(&region, rc.x0, rc.y0, static_cast<unsigned>(std::max(0, rc.x1 - rc.x0)),
                                      static_cast<unsigned>(std::max(0, rc.y1 - rc.y0)));
            pixman_image_set_clip_region32(target, &region);
            pixman_region32_fini(&region);
        } else {
            pixman_image_set_clip_region32(target, nullptr);
        }
    }

    // The part of `b` that drawing can change.
    Box drawable(const Box& b) const {
        Box out = b.clipped(bounds());
        return clipOn ? out.clipped(clip) : out;
    }

    void fill(const Box& b, const Color4B& c) {
        Box d = drawable(b);
        if (d.empty() || c.a == 0) return;
        pixman_color_t pc = premultiplied(c);
        pixman_box32_t box{d.x0, d.y0, d.x1, d.y1};
        pixman_image_fill_boxes(c.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, target, &pc, 1, &box);
        ++stats.batches;
        stats.triangles += 2;
    }

    // ---- drawing ----

    // The picture that shows `u` tinted by `c` (its colour only; opacity is applied when drawing).
    pixman_image_t* tinted(Uploaded& u, const Color4B& c) {
        if (c.r == 255 && c.g == 255 && c.b == 255) return u.image.get();
        uint32_t rgb = static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
        for (auto& t : u.tints)
            if (t.rgb == rgb) {
                t.lastFrame = frameCount;
                return t.image.get();
            }
        // Each channel multiplied by the tint's (a component-alpha mask), alpha kept.
        Picture copy = newPicture(PIXMAN_a8r8g8b8, u.w, u.h);
        pixman_color_t pc{static_cast<uint16_t>(c.r * 257), static_cast<uint16_t>(c.g * 257),
                          static_cast<uint16_t>(c.b * 257), 0xffff};
        Picture mask(pixman_image_create_solid_fill(&pc));
        pixman_image_set_component_alpha(mask.get(), 1);
        pixman_image_composite32(PIXMAN_OP_SRC, u.image.get(), mask.get(), copy.get(), 0, 0, 0, 0, 0, 0, u.w, u.h);
        if (u.tints.size() >= kMaxTints) {
            auto oldest = std::min_element(u.tints.begin(), u.tints.end(),
                                           [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
            u.tints.erase(oldest);
        }
        u.tints.push_back({rgb, std::move(copy), frameCount});
        return u.tints.back().image.get();
    }

    // A rectangle (x0, y0)-(x1, y1) of local space mapped by m to output pixels, showing the part
    // (u0, v0)-(u1, v1) of a picture (v0 is the picture row at y1, the top) tinted by c, or filled
    // with c without a picture. A pixel is drawn when its centre lies inside; pictures are sampled
    // at the nearest pixel. `copy`: an opaque picture at full opacity, copied where it is upright.
    void quad(Uploaded* tex, const AffineTransform& m, float x0, float y0, float x1, float y1, const Color4B& c,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1, bool copy = false) {
        if (c.a == 0 || x1 == x0 || y1 == y0) return;
        const Vec2 corners[4] = {m.apply({x0, y1}), m.apply({x1, y1}), m.apply({x1, y0}), m.apply({x0, y0})};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vec2& p : corners) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
        Color4B fillColour = c;
        if (tex && tex->uniform) {
            // A picture of one colour is that colour, tinted: a fill of the shape.
            const Color4B& p = tex->colour;
            fillColour = Color4B(mul(p.r, c.r), mul(p.g, c.g), mul(p.b, c.b), mul(p.a, c.a));
            tex = nullptr;
        }
        // Upright, the pixels whose centres lie inside; turned, the bounds.
        auto edge = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
        Box whole = upright ? Box{edge(minX), edge(minY), edge(maxX), edge(maxY)}
                            : Box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                                  static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
        if (!tex) {
            if (upright) {
                fill(whole, fillColour);
            } else {
                const Vec2 tris[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
                triangles(tris, 2, fillColour);
            }
            return;
        }
        double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
        if (det == 0) return;
        // Output pixel -> local point -> picture pixel.
        double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
        double itx = (static_cast<double>(m.c) * m.ty - static_cast<double>(m.d) * m.tx) / det;
        double ity = (static_cast<double>(m.b) * m.tx - static_cast<double>(m.a) * m.ty) / det;
        double du = (u1 - u0) * tex->w / (x1 - x0), dv = (v1 - v0) * tex->h / (y0 - y1);
        double map[2][3] = {{du * ia, du * ic, du * (itx - x0) + tex->w * u0},
                            {dv * ib, dv * id, dv * (ity - y1) + tex->h * v0}};
        Box box = drawable(whole);
        if (box.empty()) return;
        // The map from the pixels of the piece's box (a turned picture's kept pixels are sampled
        // with the very same numbers as a fresh drawing).
        double local[2][3] = {{map[0][0], map[0][1], map[0][2] + map[0][0] * whole.x0 + map[0][1] * whole.y0},
                              {map[1][0], map[1][1], map[1][2] + map[1][0] * whole.x0 + map[1][1] * whole.y0}};
        if (!upright && drawKeptTurn(*tex, c, local, whole, box)) return;

        Picture colour;  // the tint, for pictures drawn through their coverage
        pixman_image_t* src = nullptr;
        pixman_image_t* shape = nullptr;  // the picture drawn, src or the coverage mask
        Picture fade;                     // opacity below full, as a mask
        if (tex->coverage) {
            colour = solid(c);
            src = colour.get();
            shape = tex->coverage.get();
        } else {
            src = shape = tinted(*tex, c);
            if (c.a < 255) fade = solid(Color4B(0, 0, 0, c.a));
        }
        pixman_image_t* mask = shape == src ? fade.get() : shape;
        pixman_op_t op = copy && upright && !tex->coverage ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;

        // Draws the box with (sx, sy) the picture pixel at its top-left corner.
        auto composite = [&](int sx, int sy) {
            int w = box.x1 - box.x0, h = box.y1 - box.y0;
            if (shape == src)
                pixman_image_composite32(op, src, mask, target, sx, sy, 0, 0, box.x0, box.y0, w, h);
            else
                pixman_image_composite32(op, src, mask, target, 0, 0, sx, sy, box.x0, box.y0, w, h);
            ++stats.batches;
            stats.triangles += 2;
        };
        // Upright at one picture pixel per output pixel: a plain blit at a whole-pixel offset.
        if (upright && std::fabs(map[0][0] - 1) < 1e-5 && std::fabs(map[1][1] - 1) < 1e-5) {
            int ox = static_cast<int>(std::floor(0.5 + map[0][2] - 1e-6));
            int oy = static_cast<int>(std::floor(0.5 + map[1][2] - 1e-6));
            box = box.clipped({-ox, -oy, tex->w - ox, tex->h - oy});
            if (!box.empty()) composite(box.x0 + ox, box.y0 + oy);
            return;
        }
        // Otherwise through the map from output to picture pixels: upright pictures fill their box
        // exactly (edge pixels repeat, never show through); turned ones are drawn over their
        // bounds, transparent outside.
        sampleThrough(shape, local, upright ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
        composite(box.x0 - whole.x0, box.y0 - whole.y0);
        sampleThrough(shape, nullptr);
    }

    // A turned picture drawn exactly as in the frame before is blended from the turned pixels kept
    // then (made now, the second time); false when it is to be drawn through its map.
    // `local` maps the pixels of `whole`, the piece's box, to the picture's. A coloured picture's
    // tint is kept in the pixels, its opacity applied when they are blended; a picture drawn through
    // its coverage keeps the turned coverage, through which its colour is blended as when drawn anew.
    bool drawKeptTurn(Uploaded& tex, const Color4B& c, const double (&local)[2][3], const Box& whole, const Box& box) {
        int w = whole.x1 - whole.x0, h = whole.y1 - whole.y0;
        if (static_cast<int64_t>(w) * h > kMaxKeptTurnPixels) return false;
        uint32_t rgb = tex.coverage ? 0 : static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
        Turned key{tex.id, rgb, {}, w, h};
        for (int k = 0; k < 6; ++k) key.map[k] = std::llround(local[k / 3][k % 3] * (1 << 20));
        auto it = turned.find(key);
        if (it == turned.end()) {
            turnedNow.insert(key);
            if (!turnedBefore.count(key)) return false;
            Picture picture = newPicture(tex.coverage ? PIXMAN_a8 : PIXMAN_a8r8g8b8, w, h);
            if (!picture) return false;
            pixman_image_t* shape = tex.coverage ? tex.coverage.get() : tinted(tex, c);
            sampleThrough(shape, local);
            pixman_image_composite32(PIXMAN_OP_SRC, shape, nullptr, picture.get(), 0, 0, 0, 0, 0, 0, w, h);
            sampleThrough(shape, nullptr);
            it = turned.emplace(key, KeptTurn{std::move(picture), 0}).first;
        }
        KeptTurn& kept = it->second;
        kept.lastFrame = frameCount;
        int sx = box.x0 - whole.x0, sy = box.y0 - whole.y0;
        if (tex.coverage) {
            Picture colour = solid(c);
            pixman_image_composite32(PIXMAN_OP_OVER, colour.get(), kept.picture.get(), target, 0, 0, sx, sy, box.x0,
                                     box.y0, box.x1 - box.x0, box.y1 - box.y0);
        } else {
            Picture fade = c.a < 255 ? solid(Color4B(0, 0, 0, c.a)) : nullptr;
            pixman_image_composite32(PIXMAN_OP_OVER, kept.picture.get(), fade.get(), target, sx, sy, 0, 0, box.x0,
                                     box.y0, box.x1 - box.x0, box.y1 - box.y0);
        }
        ++stats.batches;
        stats.triangles += 2;
        return true;
    }

    // Triangles in output pixels (3 points each), filled with c, or showing a picture where
    // `texels` gives each point's picture pixel (c then tints it). A pixel is drawn when its centre
    // lies inside.
    void triangles(const Vec2* pts, int n, const Color4B& c, Uploaded* tex = nullptr, const Vec2* texels = nullptr) {
        if (n <= 0 || c.a == 0) return;
        auto fixed = [](const Vec2& p) {
            return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
        };
        stats.triangles += n;
        if (!tex) {
            std::vector<pixman_triangle_t> tris(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) tris[i] = {fixed(pts[3 * i]), fixed(pts[3 * i + 1]), fixed(pts[3 * i + 2])};
            Picture colour = solid(c);
            pixman_composite_triangles(PIXMAN_OP_OVER, colour.get(), target, PIXMAN_a1, 0, 0, 0, 0, n, tris.data());
            ++stats.batches;
            return;
        }
        // Each triangle: its shape as a mask (times the picture's coverage, or the opacity), then
        // the tint or the tinted picture through it.
        pixman_image_t* picture = tex->coverage ? tex->coverage.get() : tinted(*tex, c);
        Picture colour = tex->coverage ? solid(c) : nullptr;
        Picture fade = !tex->coverage && c.a < 255 ? solid(Color4B(0, 0, 0, c.a)) : nullptr;
        for (int i = 0; i < n; ++i) {
            const Vec2 *p = pts + 3 * i, *q = texels + 3 * i;
            double ex = p[1].x - p[0].x, ey = p[1].y - p[0].y, fx = p[2].x - p[0].x, fy = p[2].y - p[0].y;
            double det = ex * fy - ey * fx;
            if (det == 0) continue;
            Box box = drawable({static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))),
                                static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))),
                                static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))),
                                static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y})))});
            if (box.empty()) continue;
            int w = box.x1 - box.x0, h = box.y1 - box.y0;
            Picture shape = newPicture(PIXMAN_a8, w, h);
            {
                Picture bits = newPicture(PIXMAN_a1, w, h);
                pixman_triangle_t tri{fixed(p[0]), fixed(p[1]), fixed(p[2])};
                pixman_add_triangles(bits.get(), -box.x0, -box.y0, 1, &tri);
                pixman_image_composite32(PIXMAN_OP_SRC, bits.get(), nullptr, shape.get(), 0, 0, 0, 0, 0, 0, w, h);
            }
            // The affine map taking the three output points to their picture pixels.
            double ux = q[1].x - q[0].x, uy = q[1].y - q[0].y, wx = q[2].x - q[0].x, wy = q[2].y - q[0].y;
            double map[2][3];
            map[0][0] = (ux * fy - wx * ey) / det;
            map[0][1] = (wx * ex - ux * fx) / det;
            map[1][0] = (uy * fy - wy * ey) / det;
            map[1][1] = (wy * ex - uy * fx) / det;
            map[0][2] = q[0].x - map[0][0] * p[0].x - map[0][1] * p[0].y;
            map[1][2] = q[0].y - map[1][0] * p[0].x - map[1][1] * p[0].y;
            sampleThrough(picture, map, PIXMAN_REPEAT_PAD);
            if (colour) {
                pixman_image_composite32(PIXMAN_OP_IN, picture, nullptr, shape.get(), box.x0, box.y0, 0, 0, 0, 0, w, h);
                pixman_image_composite32(PIXMAN_OP_OVER, colour.get(), shape.get(), target, 0, 0, 0, 0, box.x0, box.y0,
                                         w, h);
            } else {
                if (fade) pixman_image_composite32(PIXMAN_OP_IN, fade.get(), nullptr, shape.get(), 0, 0, 0, 0, 0, 0, w, h);
                pixman_image_composite32(PIXMAN_OP_OVER, picture, shape.get(), target, box.x0, box.y0, 0, 0, box.x0,
                                         box.y0, w, h);
            }
            sampleThrough(picture, nullptr);
            ++stats.batches;
        }
    }

    // ---- uploads ----

    TTF_Font* font(const std::string& path, int px) {
        if (!ttf || path.empty()) return nullptr;
        px = std::clamp(px, 1, 512);
        auto key = std::make_pair(path, px);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = ttf->TTF_OpenFont(path.c_str(), px);
        if (!f) EWARN(kTag, "cannot open font %s: %s", path.c_str(), libs::sdl()->SDL_GetError());
        fonts[key] = f;
        return f;
    }

    // White text: drawn as its coverage in the colour it is given.
    Uploaded* text(const std::string& fontPath, int px, const std::string& s) {
        if (s.empty()) return nullptr;
        std::string key = fontPath + '\n' + std::to_string(px) + '\n' + s;
        auto it = texts.find(key);
        if (it != texts.end()) {
            it->second.lastFrame = frameCount;
            return it->second.coverage ? &it->second : nullptr;
        }
        Uploaded u;
        if (TTF_Font* f = font(fontPath, px)) {
            if (SDL_Surface* surf = ttf->TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255})) {
                u.coverage = coverageOf(surf);
                u.w = surf->w;
                u.h = surf->h;
                libs::sdl()->SDL_FreeSurface(surf);
            }
        } else if (!warnedFont) {
            warnedFont = true;
            EWARN(kTag, "no font to draw text with (install fonts-dejavu-core)");
        }
        u.lastFrame = frameCount;
        auto& slot = texts[key] = std::move(u);
        return slot.coverage ? &slot : nullptr;
    }

    // A rectangle of the placeholder's size and colour, framed, with the image's base name.
    Picture placeholder(Texture2D* t) {
        int w = t->getPixelsWide(), h = t->getPixelsHigh();
        float shrink = std::min(1.0f, static_cast<float>(kMaxPlaceholderSide) / static_cast<float>(std::max(w, h)));
        w = std::max(1, static_cast<int>(w * shrink));
        h = std::max(1, static_cast<int>(h * shrink));
        Picture p = newPicture(PIXMAN_a8r8g8b8, w, h);
        if (!p) return p;
        const Color4B& c = t->getPlaceholderColor();
        pixman_color_t fillColour = premultiplied(c);
        pixman_box32_t all{0, 0, w, h};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, p.get(), &fillColour, 1, &all);
        bool light = c.r * 299 + c.g * 587 + c.b * 114 > 128000;
        if (w >= 6 && h >= 6) {  // a frame so that neighbouring pieces of one colour stay apart
            pixman_box32_t edges[4] = {{0, 0, w, 1}, {0, h - 1, w, h}, {0, 0, 1, h}, {w - 1, 0, w, h}};
            Color4B edge = light ? Color4B(c.r / 2, c.g / 2, c.b / 2, 255)
                                 : Color4B((c.r + 255) / 2, (c.g + 255) / 2, (c.b + 255) / 2, 255);
            pixman_color_t edgeColour = premultiplied(edge);
            pixman_image_fill_boxes(PIXMAN_OP_SRC, p.get(), &edgeColour, 4, edges);
        }
        int px = std::clamp(h / 4, 0, 14);
        if (px >= 8) {
            if (TTF_Font* f = font(defaultFontPath(), px)) {
                if (SDL_Surface* txt =
                        ttf->TTF_RenderUTF8_Blended(f, baseName(t->getName()).c_str(), SDL_Color{255, 255, 255, 255})) {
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

    Uploaded* texture(Texture2D* t) {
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
        auto& slot = textures[t->getSerial()] = std::move(u);
        return slot.image ? &slot : nullptr;
    }

    // RGBA pixels (straight alpha, rows from the top) premultiplied into a picture; a picture
    // that is white wherever it shows also gets its coverage.
    static void upload(Uploaded& u, const uint8_t* rgba, int w, int h) {
        u.image = newPicture(PIXMAN_a8r8g8b8, w, h);
        if (!u.image) return;
        u.w = w;
        u.h = h;
        auto* out = pixman_image_get_data(u.image.get());
        int stride = pixman_image_get_stride(u.image.get()) / 4;
        bool opaque = true, white = true, uniform = true;
        for (int y = 0; y < h; ++y) {
            const uint8_t* p = rgba + static_cast<std::size_t>(y) * w * 4;
            uint32_t* row = out + static_cast<std::size_t>(y) * stride;
            for (int x = 0; x < w; ++x, p += 4) {
                uint32_t a = p[3];
                opaque = opaque && a == 255;
                white = white && (a == 0 || (p[0] == 255 && p[1] == 255 && p[2] == 255));
                uniform = uniform && std::memcmp(p, rgba, 4) == 0;
                row[x] = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
            }
        }
        u.opaque = opaque;
        u.uniform = uniform;
        u.colour = Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
        if (white && !opaque) {
            u.coverage = newPicture(PIXMAN_a8, w, h);
            pixman_image_composite32(PIXMAN_OP_SRC, u.image.get(), nullptr, u.coverage.get(), 0, 0, 0, 0, 0, 0, w, h);
        }
    }

    Uploaded* dotTexture() {
        if (dot.coverage) return &dot;
        const int n = 32;
        std::vector<uint8_t> rgba(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                rgba[(y * n + x) * 4 + 3] = unit(std::sqrt(a));
            }
        upload(dot, rgba.data(), n, n);
        return dot.coverage ? &dot : nullptr;
    }

    void evict() {
        if (frameCount % 60 != 0) return;
        dropUnused(textures);
        dropUnused(texts);
        for (auto it = turned.begin(); it != turned.end();) {
            if (frameCount - it->second.lastFrame > 60) it = turned.erase(it);
            else ++it;
        }
    }

    template <typename Map>
    void dropUnused(Map& m) {
        for (auto it = m.begin(); it != m.end();) {
            if (frameCount - it->second.lastFrame > kKeepFrames) it = m.erase(it);
            else ++it;
        }
    }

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

void Renderer::Impl::visit(Node* n, const AffineTransform& parentToPixel, uint8_t inheritedOpacity,
                           Color3B inheritedColor) {
    if (!n->isVisible()) return;
    if (auto* g = dynamic_cast<NodeGrid*>(n); g && g->hasGridEffect() && g->gridProgress() > 0 && !inGrid) {
        drawGrid(g, parentToPixel, inheritedOpacity, inheritedColor);
        return;
    }
    AffineTransform m = parentToPixel * n->getNodeToParentTransform();
    uint8_t opacity = mul(n->getOpacity(), inheritedOpacity);
    const Color3B& own = n->getColor();
    Color3B color{mul(own.r, inheritedColor.r), mul(own.g, inheritedColor.g), mul(own.b, inheritedColor.b)};
    uint8_t childOpacity = n->isCascadeOpacityEnabled() ? opacity : 255;
    Color3B childColor = n->isCascadeColorEnabled() ? color : Color3B::white();

    // Scroll views clip what is inside them to the view.
    Size clipSize;
    if (auto* sv = dynamic_cast<ScrollView*>(n)) clipSize = sv->getViewSize();
    else if (dynamic_cast<UIScrollView*>(n)) clipSize = n->getContentSize();
    if (clipSize.width > 0 || clipSize.height > 0) {
        Rect box = m.applyToRect(Rect(0, 0, clipSize.width, clipSize.height));
        int x0 = static_cast<int>(std::floor(box.minX())), y0 = static_cast<int>(std::floor(box.minY()));
        int x1 = static_cast<int>(std::ceil(box.maxX())), y1 = static_cast<int>(std::ceil(box.maxY()));
        if (clipOn) {
            x0 = std::max(x0, clip.x0);
            y0 = std::max(y0, clip.y0);
            x1 = std::min(x1, clip.x1);
            y1 = std::min(y1, clip.y1);
        }
        if (x1 <= x0 || y1 <= y0) {  // nothing of the content can show
            drawSelf(n, m, parentToPixel, opacity, color);
            return;
        }
        bool wasOn = clipOn;
        Box was = clip;
        setClip(true, Box{x0, y0, x1, y1});
        visitChildren(n, m, parentToPixel, opacity, color, childOpacity, childColor);
        setClip(wasOn, was);
        return;
    }
    visitChildren(n, m, parentToPixel, opacity, color, childOpacity, childColor);
}

void Renderer::Impl::visitChildren(Node* n, const AffineTransform& m, const AffineTransform& parentToPixel,
                                   uint8_t opacity, const Color3B& color, uint8_t childOpacity,
                                   const Color3B& childColor) {
    const auto& order = n->getChildrenInDrawOrder();
    size_t i = 0;
    for (; i < order.size() && order[i]->getLocalZOrder() < 0; ++i) visit(order[i], m, childOpacity, childColor);
    drawSelf(n, m, parentToPixel, opacity, color);
    for (; i < order.size(); ++i) visit(order[i], m, childOpacity, childColor);
}

namespace {

// What a node draws with: its transform to output pixels (and its parent's), its displayed
// opacity and colour.
struct Paint {
    const AffineTransform& m;
    const AffineTransform& parentToPixel;
    uint8_t opacity;
    const Color3B& color;
    Color4B c;
};

// Draws the node with `draw` when it is a T (or derives from one); false when it is not.
template <typename T, typename Draw>
bool drawAs(Node* n, Draw draw) {
    T* t = dynamic_cast<T*>(n);
    if (t) draw(t);
    return t != nullptr;
}

// One row per kind of node that draws itself: the first row whose kind the node is draws it.
struct DrawRow {
    const char* kind;
    bool (*draw)(Renderer::Impl& r, Node* n, const Paint& p);
};

const DrawRow kDrawRows[] = {
    {"sprite", [](Renderer::Impl& r, Node* n, const Paint& p) {
         return drawAs<Sprite>(n, [&](Sprite* s) { r.drawSprite(s, p.m, p.c); });
     }},
    {"label", [](Renderer::Impl& r, Node* n, const Paint& p) {
         return drawAs<Label>(n, [&](Label* l) { r.drawLabel(l, p.m, p.opacity, p.color); });
     }},
    {"loading bar", [](Renderer::Impl& r, Node* n, const Paint& p) {
         return drawAs<LoadingBar>(n, [&](LoadingBar* b) { r.drawLoadingBar(b, p.m, p.c); });
     }},
    {"button", [](Renderer::Impl& r, Node* n, const Paint& p) {
         return drawAs<Button>(n, [&](Button* b) { r.drawButton(b, p.m, p.opacity, p.color); });
     }},
    {"slider", [](Renderer::Impl& r, Node* n, const Paint& p) {
         return drawAs<Slider>(n, [&](Slider* s) { r.drawSlider(s, p.m, p.c); });
     }},
    {"draw node", [](Renderer::Impl& r, Node* n, const Paint& p) {
         return drawAs<DrawNode>(n, [&](DrawNode* d) { r.drawDrawNode(d, p.m, p.opacity); });
     }},
    {"motion streak", [](Renderer::Impl& r, Node* n, const Paint& p) {
         return drawAs<MotionStreak>(n, [&](MotionStreak* s) { r.drawStreak(s, p.parentToPixel, p.opacity, p.color); });
     }},
    {"particles", [](Renderer::Impl& r, Node* n, const Paint& p) {
         return drawAs<ParticleSystem>(n, [&](ParticleSystem* s) { r.drawParticles(s, p.m, p.opacity); });
     }},
};

}  // namespace

void Renderer::Impl::drawSelf(Node* n, const AffineTransform& m, const AffineTransform& parentToPixel,
                              uint8_t opacity, const Color3B& color) {
    if (opacity == 0) return;
    Paint paint{m, parentToPixel, opacity, color, withAlpha(color, opacity)};
    for (const DrawRow& row : kDrawRows) {
        if (row.draw(*this, n, paint)) {
            ++stats.nodes;
            return;
        }
    }
}

void Renderer::Impl::drawImage(Texture2D* t, const AffineTransform& m, const Size& size, const Color4B& c) {
    if (size.width <= 0 || size.height <= 0) return;
    Uploaded* u = texture(t);
    if (!u) return;
    quad(u, m, 0, 0, size.width, size.height, c, 0, 0, 1, 1, u->opaque && c.a == 255);
}

void Renderer::Impl::drawSprite(Sprite* s, const AffineTransform& m, const Color4B& c) {
    Texture2D* t = s->getTexture();
    const Size& size = s->getContentSize();
    if (!t || size.width <= 0 || size.height <= 0) return;
    Uploaded* u = texture(t);
    if (!u) return;
    float tw = static_cast<float>(t->getPixelsWide()), th = static_cast<float>(t->getPixelsHigh());
    Rect r = s->getTextureRect();
    if (!r.hasArea()) r = Rect(0, 0, tw, th);
    float u0 = r.minX() / tw, u1 = r.maxX() / tw, v0 = r.minY() / th, v1 = r.maxY() / th;
    if (s->isFlippedX()) std::swap(u0, u1);
    if (s->isFlippedY()) std::swap(v0, v1);
    quad(u, m, 0, 0, size.width, size.height, c, u0, v0, u1, v1, u->opaque && c.a == 255);
}

void Renderer::Impl::drawTextLine(const std::string& fontPath, float fontSize, const std::string& line,
                                  const AffineTransform& m, float x, float centreY, float width,
                                  TextHAlignment align, const Color4B& c) {
    float scale = pixelScale(m);
    if (scale <= 0) return;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    Uploaded* u = text(fontPath, px, line);
    if (!u) return;
    float w = static_cast<float>(u->w) / scale, h = static_cast<float>(u->h) / scale;
    // Layouts measure text by the engine's fixed rule; a wider font is squeezed to that width so
    // that text stays inside the box it was laid out in.
    float measured = Label::glyphWidth(fontSize) * static_cast<float>(Label::utf8Length(line));
    if (w > measured && measured > 0) w = measured;
    float left = x;
    if (align == TextHAlignment::Center) left = x + (width - w) / 2;
    else if (align == TextHAlignment::Right) left = x + width - w;
    quad(u, m, left, centreY - h / 2, left + w, centreY + h / 2, c);
}

void Renderer::Impl::drawLabel(Label* l, const AffineTransform& m, uint8_t opacity, const Color3B& color) {
    const auto& lines = l->getLines();
    if (lines.empty()) return;
    std::string path;
    const std::string& name = l->getFontName();
    if (!l->isBitmapFont() && endsWithFont(name) && FileUtils::getInstance()->isFileExist(name))
        path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) path = defaultFontPath();
    const Color4B& tc = l->getTextColor();
    Color4B c(mul(tc.r, color.r), mul(tc.g, color.g), mul(tc.b, color.b), mul(tc.a, opacity));
    if (c.a == 0) return;
    float fs = l->getFontSize(), lh = Label::lineHeight(fs);
    const Size& size = l->getContentSize();
    float block = lh * static_cast<float>(lines.size());
    float top = size.height;
    if (l->getVerticalAlignment() == TextVAlignment::Center) top = (size.height + block) / 2;
    else if (l->getVerticalAlignment() == TextVAlignment::Bottom) top = block;
    for (size_t i = 0; i < lines.size(); ++i) {
        float centreY = top - lh * (static_cast<float>(i) + 0.5f);
        drawTextLine(path, fs, lines[i], m, 0, centreY, size.width, l->getHorizontalAlignment(), c);
    }
}

void Renderer::Impl::drawLoadingBar(LoadingBar* b, const AffineTransform& m, const Color4B& c) {
    Texture2D* t = b->getTexture();
    const Size& size = b->getContentSize();
    Rect f = b->getFilledRect();
    if (!t || !f.hasArea() || size.width <= 0) return;
    Uploaded* u = texture(t);
    if (!u) return;
    quad(u, m, f.minX(), f.minY(), f.maxX(), f.maxY(), c, f.minX() / size.width, 0, f.maxX() / size.width, 1,
         u->opaque && c.a == 255);
}

void Renderer::Impl::drawButton(Button* b, const AffineTransform& m, uint8_t opacity, const Color3B& color) {
    const std::string* file = &b->getNormalFile();
    if (!b->isEnabled() && !b->getDisabledFile().empty()) file = &b->getDisabledFile();
    else if (b->isHighlighted() && !b->getPressedFile().empty()) file = &b->getPressedFile();
    const Size& size = b->getContentSize();
    if (!file->empty()) drawImage(TextureCache::getInstance()->getTexture(*file), m, size, withAlpha(color, opacity));
    if (!b->getTitleText().empty()) {
        float fs = std::clamp(size.height * 0.4f, 8.0f, 32.0f);
        drawTextLine(defaultFontPath(), fs, b->getTitleText(), m, 0, size.height / 2, size.width,
                     TextHAlignment::Center, withAlpha(color, opacity));
    }
}

void Renderer::Impl::drawSlider(Slider* s, const AffineTransform& m, const Color4B& c) {
    const Size& size = s->getContentSize();
    auto* cache = TextureCache::getInstance();
    if (!s->getBarTextureFile().empty()) drawImage(cache->getTexture(s->getBarTextureFile()), m, size, c);
    float x = s->getBallPositionX();
    if (!s->getProgressTextureFile().empty() && x > 0 && size.width > 0) {
        if (Uploaded* u = texture(cache->getTexture(s->getProgressTextureFile())))
            quad(u, m, 0, 0, x, size.height, c, 0, 0, x / size.width, 1, u->opaque && c.a == 255);
    }
    if (!s->getBallTextureFile().empty()) {
        Texture2D* t = cache->getTexture(s->getBallTextureFile());
        if (Uploaded* u = texture(t)) {
            Size bs = t->getContentSize();
            quad(u, m, x - bs.width / 2, size.height / 2 - bs.height / 2, x + bs.width / 2,
                 size.height / 2 + bs.height / 2, c, 0, 0, 1, 1, u->opaque && c.a == 255);
        }
    }
}

void Renderer::Impl::disc(const AffineTransform& m, const Vec2& centre, float radius, const Color4B& c) {
    constexpr int n = 20;
    Vec2 fan[3 * n];
    Vec2 mid = m.apply(centre);
    auto rim = [&](int k) {
        float a = 2 * kPi * static_cast<float>(k % n) / n;
        return m.apply({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    };
    for (int k = 0; k < n; ++k) {
        fan[3 * k] = mid;
        fan[3 * k + 1] = rim(k);
        fan[3 * k + 2] = rim(k + 1);
    }
    triangles(fan, n, c);
}

void Renderer::Impl::drawDrawNode(DrawNode* d, const AffineTransform& m, uint8_t opacity) {
    auto colour = [opacity](const Color4F& f) { return Color4B(unit(f.r), unit(f.g), unit(f.b), mul(unit(f.a), opacity)); };
    for (const auto& s : d->getSegments()) {
        Color4B c = colour(s.color);
        Vec2 dir = s.to - s.from;
        float len = dir.length();
        if (len > 0) {
            Vec2 n = Vec2(-dir.y, dir.x) * (s.radius / len);
            Vec2 a = m.apply(s.from + n), b = m.apply(s.to + n), e = m.apply(s.to - n), f = m.apply(s.from - n);
            const Vec2 body[6] = {a, b, e, a, e, f};
            triangles(body, 2, c);
        }
        if (s.radius > 1) {  // round ends; hairlines need none
            disc(m, s.from, s.radius, c);
            disc(m, s.to, s.radius, c);
        }
    }
    for (const auto& dot : d->getDots()) disc(m, dot.pos, dot.radius, colour(dot.color));
}

void Renderer::Impl::drawStreak(MotionStreak* s, const AffineTransform& parentToPixel, uint8_t opacity,
                                const Color3B& color) {
    const auto& pts = s->getPoints();
    if (pts.size() < 2 || s->getFadeTime() <= 0) return;
    Uploaded* tex = nullptr;
    if (!s->getTextureFile().empty()) {
        Texture2D* t = TextureCache::getInstance()->getTexture(s->getTextureFile());
        if (t && t->hasImage()) tex = texture(t);
    }
    // Two edge points a point, in output pixels, with their fade and picture column.
    float half = s->getStroke() / 2;
    std::vector<Vec2> edge(pts.size() * 2), texel(pts.size() * 2);
    std::vector<uint8_t> alpha(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i > 0 ? i - 1 : 0].pos, b = pts[i + 1 < pts.size() ? i + 1 : i].pos;
        Vec2 dir = b - a;
        float len = dir.length();
        Vec2 n = len > 0 ? Vec2(-dir.y, dir.x) * (half / len) : Vec2(0, half);
        float life = std::clamp(1.0f - pts[i].age / s->getFadeTime(), 0.0f, 1.0f);
        alpha[i] = static_cast<uint8_t>(opacity * life);
        edge[2 * i] = parentToPixel.apply(pts[i].pos + n);
        edge[2 * i + 1] = parentToPixel.apply(pts[i].pos - n);
        if (tex) {
            float u = static_cast<float>(i) / static_cast<float>(pts.size() - 1) * static_cast<float>(tex->w);
            texel[2 * i] = Vec2(u, 0);
            texel[2 * i + 1] = Vec2(u, static_cast<float>(tex->h));
        }
    }
    // Each stretch between two points in the fade of its middle.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Color4B c = withAlpha(color, static_cast<uint8_t>((alpha[i] + alpha[i + 1]) / 2));
        const size_t k[6] = {2 * i, 2 * i + 1, 2 * i + 3, 2 * i, 2 * i + 3, 2 * i + 2};
        Vec2 tri[6], tx[6];
        for (int j = 0; j < 6; ++j) {
            tri[j] = edge[k[j]];
            tx[j] = texel[k[j]];
        }
        triangles(tri, 2, c, tex, tex ? tx : nullptr);
    }
}

void Renderer::Impl::drawParticles(ParticleSystem* p, const AffineTransform& m, uint8_t opacity) {
    const auto& parts = p->getParticles();
    if (parts.empty()) return;
    Uploaded* tex = nullptr;
    if (!p->getTextureFile().empty()) {
        Texture2D* t = TextureCache::getInstance()->getTexture(p->getTextureFile());
        if (t && t->hasImage()) tex = texture(t);
    }
    if (!tex) tex = dotTexture();
    if (!tex) return;
    for (const auto& q : parts) {
        if (q.size <= 0) continue;
        Color4B c(unit(q.color.r), unit(q.color.g), unit(q.color.b), mul(unit(q.color.a), opacity));
        if (c.a == 0) continue;
        float h = q.size / 2, rad = degreesToRadians(q.rotation);
        float cs = std::cos(rad), sn = std::sin(rad);
        // Clockwise rotation about the particle's centre.
        AffineTransform local{cs, -sn, sn, cs, q.pos.x, q.pos.y};
        quad(tex, m * local, -h, -h, h, h, c);
    }
}

void Renderer::Impl::drawGrid(NodeGrid* g, const AffineTransform& parentToPixel, uint8_t inheritedOpacity,
                              Color3B inheritedColor) {
    float progress = std::min(1.0f, g->gridProgress());
    int cols = std::max(1, g->gridColumns()), rows = std::max(1, g->gridRows());
    if (progress >= 1) return;  // every tile is gone
    if (!grid.image || grid.w != outW || grid.h != outH) {
        grid.image = newPicture(PIXMAN_a8r8g8b8, outW, outH);
        grid.w = outW;
        grid.h = outH;
    }
    if (!grid.image) {  // no room for the picture: draw without the effect
        inGrid = true;
        visit(g, parentToPixel, inheritedOpacity, inheritedColor);
        inGrid = false;
        return;
    }
    bool wasOn = clipOn;
    Box was = clip;
    pixman_image_t* previous = target;
    target = grid.image.get();
    setClip(false, Box{});
    pixman_color_t clear{0, 0, 0, 0};
    pixman_box32_t all{0, 0, outW, outH};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, target, &clear, 1, &all);
    inGrid = true;
    visit(g, parentToPixel, inheritedOpacity, inheritedColor);
    inGrid = false;
    target = previous;
    setClip(wasOn, was);

    // Tile (i, j), i from the left and j from the bottom, ranks 0 at the top-right corner to 1 at
    // the bottom-left; the vanishing front passes a tile's rank as progress goes from 0 to 1 and
    // the tile shrinks to nothing about its centre over `kFront` of the way.
    constexpr float kFront = 0.25f;
    float span = static_cast<float>(cols + rows - 2);
    AffineTransform id;
    Color4B white(255, 255, 255, 255);
    float tw = static_cast<float>(outW) / cols, th = static_cast<float>(outH) / rows;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            float rank = span > 0 ? static_cast<float>((cols - 1 - i) + (rows - 1 - j)) / span : 0;
            float s = std::clamp((rank + kFront - progress * (1 + kFront)) / kFront, 0.0f, 1.0f);
            if (s <= 0) continue;
            // Output pixels: row j from the bottom is rows - 1 - j from the top.
            float x0 = i * tw, y0 = (rows - 1 - j) * th;
            float cx = x0 + tw / 2, cy = y0 + th / 2;
            float hw = tw * s / 2, hh = th * s / 2;
            // In output pixels (y down): y0 is the top edge.
            quad(&grid, id, cx - hw, cy + hh, cx + hw, cy - hh, white, x0 / outW, y0 / outH, (x0 + tw) / outW,
                 (y0 + th) / outH);
        }
}

// ---- Renderer ----

Renderer::Renderer() : d_(std::make_unique<Impl>()) {
    const libs::Ttf* ttf = libs::ttf();
    if (ttf && ttf->TTF_Init() == 0) d_->ttf = ttf;
    else if (ttf) EWARN(kTag, "SDL_ttf did not start: %s", libs::sdl()->SDL_GetError());
}

Renderer::Renderer(SDL_Window* window) : Renderer() {
    d_->sdl = libs::sdl();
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
    pixman_color_t raw{static_cast<uint16_t>(c.r * 257), static_cast<uint16_t>(c.g * 257),
                       static_cast<uint16_t>(c.b * 257), static_cast<uint16_t>(c.a * 257)};
    pixman_box32_t all{0, 0, d_->outW, d_->outH};
    pixman_image_set_clip_region32(d_->target, nullptr);
    pixman_image_fill_boxes(PIXMAN_OP_SRC, d_->target, &raw, 1, &all);
    d_->setClip(d_->clipOn, d_->clip);
}

void Renderer::renderScene(Node* root, const Color4B& background) {
    d_->begin();
    d_->stats = {};
    ++d_->frameCount;
    std::swap(d_->turnedBefore, d_->turnedNow);
    d_->turnedNow.clear();
    d_->setClip(false, Box{});
    clear(background);
    if (root) d_->visit(root, d_->worldToPixel, 255, Color3B::white());
    d_->last = d_->stats;
    d_->evict();
}

void Renderer::drawSubtree(Node* node) {
    if (!node) return;
    d_->begin();
    ++d_->frameCount;
    d_->visit(node, d_->worldToPixel, 255, Color3B::white());
}

void Renderer::present() {
    SDL_Surface* s = d_->window ? d_->sdl->SDL_GetWindowSurface(d_->window) : nullptr;
    if (!s || !d_->frame || s->w != d_->outW || s->h != d_->outH) return;
    if (!d_->drawsInWindow)
        d_->sdl->SDL_ConvertPixels(s->w, s->h, SDL_PIXELFORMAT_ARGB8888, pixman_image_get_data(d_->frame.get()),
                          pixman_image_get_stride(d_->frame.get()), s->format->format, s->pixels, s->pitch);
    d_->sdl->SDL_UpdateWindowSurface(d_->window);
}

Image Renderer::readPixels() {
    Image img;
    int w = d_->outW, h = d_->outH;
    if (w <= 0 || h <= 0 || !d_->frame) return img;
    if (!img.initWithRawData(nullptr, w, h)) return img;
    // RGBA bytes are a8b8g8r8 words on a little-endian machine.
    Picture out(pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h, reinterpret_cast<uint32_t*>(img.getData()), w * 4));
    pixman_image_composite32(PIXMAN_OP_SRC, d_->frame.get(), nullptr, out.get(), 0, 0, 0, 0, 0, 0, w, h);
    return img;
}

bool Renderer::writePixels(const Image& image) {
    if (!d_->frame || d_->window || image.getWidth() != d_->outW || image.getHeight() != d_->outH) return false;
    int w = d_->outW, h = d_->outH;
    Picture in(pixman_image_create_bits(PIXMAN_a8b8g8r8, w, h,
                                        reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(image.getData())), w * 4));
    pixman_image_set_clip_region32(d_->frame.get(), nullptr);
    pixman_image_composite32(PIXMAN_OP_SRC, in.get(), nullptr, d_->frame.get(), 0, 0, 0, 0, 0, 0, w, h);
    d_->setClip(d_->clipOn, d_->clip);
    return true;
}

void Renderer::drawOverlayRect(const Rect& px, const Color4B& c) {
    AffineTransform id;
    d_->quad(nullptr, id, px.minX(), px.maxY(), px.maxX(), px.minY(), c);
}

void Renderer::drawOverlayText(const std::string& text, float x, float y, int pixelSize, const Color4B& c) {
    Uploaded* t = d_->text(defaultFontPath(), pixelSize, text);
    if (!t) return;
    AffineTransform id;
    d_->quad(t, id, x, y + static_cast<float>(t->h), x + static_cast<float>(t->w), y, c);
}

const RenderStats& Renderer::getLastStats() const { return d_->last; }
const std::string& Renderer::defaultFontPath() {
    static const std::string path = [] {
        for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                              "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
            std::error_code ec;
            if (std::filesystem::exists(p, ec)) return std::string(p);
        }
        return std::string();
    }();
    return path;
}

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
    Image img = renderToImage(scene, static_cast<int>(std::lround(s.width)),
                              static_cast<int>(std::lround(s.height)));
    if (img.isEmpty()) {
        error = "cannot render the scene offscreen";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!img.saveToFile(path)) {
        error = "cannot write " + path + " (a .png, .jpg or .jpeg file in a writable folder)";
        return false;
    }
    return true;
}

}  // namespace engine
