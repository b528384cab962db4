#include "engine/RendererImpl.h"

namespace engine {

using namespace render;

namespace {

constexpr std::size_t kMaxTints = 4;  // tinted copies kept of one coloured picture

}  // namespace

pixman_image_t* Pixels::through(const double (*m)[3], pixman_repeat_t repeat) {
    if (!mapped && image) {
        pixman_image_t* p = image.get();
        mapped.reset(pixman_image_create_bits(pixman_image_get_format(p), pixman_image_get_width(p),
                                              pixman_image_get_height(p), pixman_image_get_data(p),
                                              pixman_image_get_stride(p)));
        if (mapped) pixman_image_set_filter(mapped.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    if (!mapped) return nullptr;
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) t.matrix[r][c] = pixman_double_to_fixed(m[r][c]);
    pixman_image_set_transform(mapped.get(), &t);
    pixman_image_set_repeat(mapped.get(), repeat);
    return mapped.get();
}

pixman_image_t* Solid::operator()(const Color4B& c) {
    if (!image) {
        image.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &pixel, 4));
        if (!image) return nullptr;
        pixman_image_set_repeat(image.get(), PIXMAN_REPEAT_NORMAL);
    }
    auto ch = [&](uint8_t v) { return static_cast<uint32_t>(v * c.a / 255); };
    pixel = static_cast<uint32_t>(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
    return image.get();
}

pixman_image_t* Scratch::cleared(pixman_format_code_t format, int needW, int needH) {
    if (!image || w < needW || h < needH) {
        w = std::max(w, needW);
        h = std::max(h, needH);
        image = newPicture(format, w, h);
        if (!image) {
            w = h = 0;
            return nullptr;
        }
    }
    auto* bytes = reinterpret_cast<uint8_t*>(pixman_image_get_data(image.get()));
    int stride = pixman_image_get_stride(image.get());
    int rowBytes = std::min(stride, (needW * PIXMAN_FORMAT_BPP(format) + 7) / 8 + 4);
    for (int y = 0; y < needH; ++y) std::memset(bytes + static_cast<std::size_t>(y) * stride, 0, rowBytes);
    return image.get();
}

Pixels* Renderer::Impl::tinted(Uploaded& u, const Color4B& c) {
    if (c.r == 255 && c.g == 255 && c.b == 255) return &u.image;
    uint32_t rgb = static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
    for (auto& t : u.tints)
        if (t.rgb == rgb) {
            t.lastFrame = frameCount;
            return &t.image;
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
    return &u.tints.back().image;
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

    // Drawn through its coverage, the picture is the mask of its colour; else it is drawn itself,
    // tinted, through its opacity.
    Pixels* picture = tex->coverage ? &tex->coverage : tinted(*tex, c);
    pixman_image_t* colour = tex->coverage ? paint(c) : nullptr;
    pixman_image_t* opacity = !tex->coverage && c.a < 255 ? fade(Color4B(0, 0, 0, c.a)) : nullptr;
    if (tex->coverage ? !colour : (c.a < 255 && !opacity)) return;
    pixman_op_t op = copy && upright && !tex->coverage ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;

    // Draws the box from `shape` (the picture or its view) with (sx, sy) the picture pixel at its
    // top-left corner.
    auto composite = [&](pixman_image_t* shape, int sx, int sy) {
        int w = box.x1 - box.x0, h = box.y1 - box.y0;
        if (colour)
            pixman_image_composite32(op, colour, shape, target, 0, 0, sx, sy, box.x0, box.y0, w, h);
        else
            pixman_image_composite32(op, shape, opacity, target, sx, sy, 0, 0, box.x0, box.y0, w, h);
        ++stats.batches;
        stats.triangles += 2;
    };
    // Upright at one picture pixel per output pixel: a plain blit at a whole-pixel offset.
    if (upright && std::fabs(map[0][0] - 1) < 1e-5 && std::fabs(map[1][1] - 1) < 1e-5) {
        int ox = static_cast<int>(std::floor(0.5 + map[0][2] - 1e-6));
        int oy = static_cast<int>(std::floor(0.5 + map[1][2] - 1e-6));
        box = box.clipped({-ox, -oy, tex->w - ox, tex->h - oy});
        if (!box.empty()) composite(picture->get(), box.x0 + ox, box.y0 + oy);
        return;
    }
    // Otherwise through the map from output to picture pixels: upright pictures fill their box
    // exactly (edge pixels repeat, never show through); turned ones are drawn over their
    // bounds, transparent outside.
    if (pixman_image_t* shape = picture->through(local, upright ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE))
        composite(shape, box.x0 - whole.x0, box.y0 - whole.y0);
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
        std::size_t hash = TurnedHash()(key);
        turnedNow.emplace_back(hash, key);
        auto before = std::lower_bound(turnedBefore.begin(), turnedBefore.end(), hash,
                                       [](const auto& t, std::size_t h) { return t.first < h; });
        while (before != turnedBefore.end() && before->first == hash && !(before->second == key)) ++before;
        if (before == turnedBefore.end() || before->first != hash) return false;
        Picture picture = newPicture(tex.coverage ? PIXMAN_a8 : PIXMAN_a8r8g8b8, w, h);
        if (!picture) return false;
        pixman_image_t* shape = (tex.coverage ? &tex.coverage : tinted(tex, c))->through(local);
        if (!shape) return false;
        pixman_image_composite32(PIXMAN_OP_SRC, shape, nullptr, picture.get(), 0, 0, 0, 0, 0, 0, w, h);
        it = turned.emplace(key, KeptTurn{std::move(picture), 0}).first;
    }
    KeptTurn& kept = it->second;
    kept.lastFrame = frameCount;
    int sx = box.x0 - whole.x0, sy = box.y0 - whole.y0;
    if (tex.coverage) {
        pixman_image_t* colour = paint(c);
        if (!colour) return true;
        pixman_image_composite32(PIXMAN_OP_OVER, colour, kept.picture.get(), target, 0, 0, sx, sy, box.x0, box.y0,
                                 box.x1 - box.x0, box.y1 - box.y0);
    } else {
        pixman_image_t* opacity = c.a < 255 ? fade(Color4B(0, 0, 0, c.a)) : nullptr;
        pixman_image_composite32(PIXMAN_OP_OVER, kept.picture.get(), opacity, target, sx, sy, 0, 0, box.x0, box.y0,
                                 box.x1 - box.x0, box.y1 - box.y0);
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
    // The pixels that the triangles from `first` to `last` (exclusive) can cover.
    auto bounds = [&](int first, int last) {
        float minX = pts[3 * first].x, maxX = minX, minY = pts[3 * first].y, maxY = minY;
        for (int i = 3 * first; i < 3 * last; ++i) {
            minX = std::min(minX, pts[i].x);
            maxX = std::max(maxX, pts[i].x);
            minY = std::min(minY, pts[i].y);
            maxY = std::max(maxY, pts[i].y);
        }
        return Box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                   static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
    };
    // The shape of the triangles from `first` to `last` (a pixel in when its centre is), cut to
    // `box`, in the scratch mask with its top-left pixel the box's; null when there is no room.
    auto shapeOf = [&](int first, int last, const Box& box) -> pixman_image_t* {
        pixman_image_t* mask = triangleMask.cleared(PIXMAN_a1, box.x1 - box.x0, box.y1 - box.y0);
        if (!mask) return nullptr;
        for (int i = first; i < last; ++i) {
            pixman_triangle_t tri{fixed(pts[3 * i]), fixed(pts[3 * i + 1]), fixed(pts[3 * i + 2])};
            pixman_trapezoid_t traps[2];
            trapezoidsOf(tri, traps);
            for (const pixman_trapezoid_t& t : traps)
                if (pixman_trapezoid_valid(&t)) pixman_rasterize_trapezoid(mask, &t, -box.x0, -box.y0);
        }
        return mask;
    };
    stats.triangles += n;
    if (!tex) {
        Box box = drawable(bounds(0, n));
        if (box.empty()) return;
        pixman_image_t* colour = paint(c);
        pixman_image_t* mask = colour ? shapeOf(0, n, box) : nullptr;
        if (!mask) return;
        pixman_image_composite32(PIXMAN_OP_OVER, colour, mask, target, 0, 0, 0, 0, box.x0, box.y0, box.x1 - box.x0,
                                 box.y1 - box.y0);
        ++stats.batches;
        return;
    }
    // Each triangle: its shape as a mask (times the picture's coverage, or the opacity), then
    // the tint or the tinted picture through it.
    Pixels* picture = tex->coverage ? &tex->coverage : tinted(*tex, c);
    pixman_image_t* colour = tex->coverage ? paint(c) : nullptr;
    pixman_image_t* opacity = !tex->coverage && c.a < 255 ? fade(Color4B(0, 0, 0, c.a)) : nullptr;
    for (int i = 0; i < n; ++i) {
        const Vec2 *p = pts + 3 * i, *q = texels + 3 * i;
        double ex = p[1].x - p[0].x, ey = p[1].y - p[0].y, fx = p[2].x - p[0].x, fy = p[2].y - p[0].y;
        double det = ex * fy - ey * fx;
        if (det == 0) continue;
        Box box = drawable(bounds(i, i + 1));
        if (box.empty()) continue;
        int w = box.x1 - box.x0, h = box.y1 - box.y0;
        pixman_image_t* bits = shapeOf(i, i + 1, box);
        pixman_image_t* shape = bits ? triangleShape.cleared(PIXMAN_a8, w, h) : nullptr;
        if (!shape) continue;
        pixman_image_composite32(PIXMAN_OP_SRC, bits, nullptr, shape, 0, 0, 0, 0, 0, 0, w, h);
        // The affine map taking the three output points to their picture pixels.
        double ux = q[1].x - q[0].x, uy = q[1].y - q[0].y, wx = q[2].x - q[0].x, wy = q[2].y - q[0].y;
        double map[2][3];
        map[0][0] = (ux * fy - wx * ey) / det;
        map[0][1] = (wx * ex - ux * fx) / det;
        map[1][0] = (uy * fy - wy * ey) / det;
        map[1][1] = (wy * ex - uy * fx) / det;
        map[0][2] = q[0].x - map[0][0] * p[0].x - map[0][1] * p[0].y;
        map[1][2] = q[0].y - map[1][0] * p[0].x - map[1][1] * p[0].y;
        pixman_image_t* sampled = picture->through(map, PIXMAN_REPEAT_PAD);
        if (!sampled) continue;
        if (colour) {
            pixman_image_composite32(PIXMAN_OP_IN, sampled, nullptr, shape, box.x0, box.y0, 0, 0, 0, 0, w, h);
            pixman_image_composite32(PIXMAN_OP_OVER, colour, shape, target, 0, 0, 0, 0, box.x0, box.y0, w, h);
        } else {
            if (opacity) pixman_image_composite32(PIXMAN_OP_IN, opacity, nullptr, shape, 0, 0, 0, 0, 0, 0, w, h);
            pixman_image_composite32(PIXMAN_OP_OVER, sampled, shape, target, box.x0, box.y0, 0, 0, box.x0, box.y0, w,
                                     h);
        }
        ++stats.batches;
    }
}

void render::trapezoidsOf(const pixman_triangle_t& tri, pixman_trapezoid_t (&out)[2]) {
    // The corners from the top down (y grows downwards), then from the left.
    pixman_point_fixed_t p[3] = {tri.p1, tri.p2, tri.p3};
    auto above = [](const pixman_point_fixed_t& a, const pixman_point_fixed_t& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    };
    std::sort(p, p + 3, above);
    const pixman_point_fixed_t &top = p[0], &mid = p[1], &bottom = p[2];
    pixman_line_fixed_t longEdge{top, bottom}, upper{top, mid}, lower{mid, bottom};
    // Which side of the long edge the middle corner lies on.
    bool midLeft = static_cast<int64_t>(mid.x - top.x) * (bottom.y - top.y) -
                       static_cast<int64_t>(mid.y - top.y) * (bottom.x - top.x) <
                   0;
    out[0].top = top.y;
    out[0].bottom = mid.y;
    out[0].left = midLeft ? upper : longEdge;
    out[0].right = midLeft ? longEdge : upper;
    out[1].top = mid.y;
    out[1].bottom = bottom.y;
    out[1].left = midLeft ? lower : longEdge;
    out[1].right = midLeft ? longEdge : lower;
}

}  // namespace engine
