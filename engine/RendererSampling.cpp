#include "engine/RendererImpl.h"

namespace engine {

using namespace render;

namespace {

constexpr std::size_t kMaxTints = 4;  // tinted copies kept of one coloured picture

}  // namespace

void render::sampleThrough(pixman_image_t* p, const double (*m)[3], pixman_repeat_t repeat) {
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

pixman_image_t* Renderer::Impl::tinted(Uploaded& u, const Color4B& c) {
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

void Renderer::Impl::quad(Uploaded* tex, const AffineTransform& m, float x0, float y0, float x1, float y1,
                          const Color4B& c, float u0, float v0, float u1, float v1, bool copy) {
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

bool Renderer::Impl::drawKeptTurn(Uploaded& tex, const Color4B& c, const double (&local)[2][3], const Box& whole,
                                  const Box& box) {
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

void Renderer::Impl::triangles(const Vec2* pts, int n, const Color4B& c, Uploaded* tex, const Vec2* texels) {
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

}  // namespace engine
