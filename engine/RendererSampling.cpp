/*
 * Draws filled and pictured rectangles and triangles into the current target with nearest
 * sampling. A rectangle becomes a fill, a blit, a blend of kept turned pixels, a queued turned
 * blend, or a pixman composite through a map, in that order of preference. Turned blends are only
 * queued as they are drawn; `settle` later runs them in bands of rows, on worker threads when
 * there are enough pixels. The queue holds bare pointers to pictures, so it must be settled before
 * anything else touches the target and before a queued picture is freed.
 */
#include "engine/RendererImpl.h"

namespace engine {

using namespace render;

namespace {

constexpr std::size_t kMaxTints = 4;  // tinted copies kept of one coloured picture
constexpr int64_t kBandedPixels = 100000;  // turned pixels queued from which bands go to worker threads
// With the calling thread, which takes bands too, at most eight threads share a queue.
constexpr unsigned kMaxWorkers = 7;

}  // namespace

// The last row stays 0, 0, 1 from the identity, which `TurnedBlend::fits` requires. The conversion
// to 16.16 cuts off what lies below 1/65536, so callers that must agree to the bit have to pass
// the same doubles.
pixman_transform_t render::fixedMap(const double (*m)[3]) {
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) t.matrix[r][c] = pixman_double_to_fixed(m[r][c]);
    return t;
}

// Channels are rounded down: 200 at alpha 128 gives 25600 / 255 = 100. This matches
// `premultiplied`, so a colour looks the same whichever of the two prepared it.
uint32_t render::premultipliedPixel(const Color4B& c) {
    auto ch = [&](uint8_t v) { return static_cast<uint32_t>(v * c.a / 255); };
    return static_cast<uint32_t>(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

namespace {

// Each channel of x times a / 255, rounded, as pixman multiplies.
inline uint32_t times(uint32_t x, uint32_t a) {
    // Two channels are multiplied at once, each with 16 bits of room. For 255 times 128: 32640 +
    // 128 = 32768, plus its own high byte 128 is 32896, and shifted down by 8 that is 128. No
    // division is needed.
    uint32_t rb = (x & 0xff00ff) * a + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    uint32_t ag = ((x >> 8) & 0xff00ff) * a + 0x800080;
    ag = (ag + ((ag >> 8) & 0xff00ff)) & 0xff00ff00;
    return ag | rb;
}

// Two channels (as 0x00XX00YY) added, each kept at most 255.
inline uint32_t addTwo(uint32_t x, uint32_t y) {
    uint32_t t = x + y;
    // A sum over 255 leaves 1 in the bit above its channel, and 0x100 - 1 = 0xff then sets the
    // whole channel: 200 + 100 = 0x12c becomes 0xff. Without a carry only bit 8 is set, which the
    // mask below removes.
    t |= 0x1000100 - ((t >> 8) & 0xff00ff);
    return t & 0xff00ff;
}

// A premultiplied pixel over another.
inline uint32_t over(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    // An opaque pixel hides what is under it, so the multiplication and addition are skipped.
    if (a == 255) return s;
    d = times(d, 255 - a);
    return addTwo(d & 0xff00ff, s & 0xff00ff) | addTwo((d >> 8) & 0xff00ff, (s >> 8) & 0xff00ff) << 8;
}

// a / b rounded down and up, for b > 0.
inline int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
inline int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// Narrows [lo, hi) to the steps i for which 0 <= p + i * u < limit.
void within(int64_t p, int64_t u, int64_t limit, int64_t& lo, int64_t& hi) {
    // Without a step the sample is the same for the whole row, so either all steps stay or none
    // do.
    if (u == 0) {
        if (p < 0 || p >= limit) hi = lo;
    } else if (u > 0) {
        // For p = -5, u = 2, limit = 4 this gives lo = 3 and hi = 5: steps 3 and 4 sample 1 and 3,
        // while step 5 would sample 5, past the end.
        lo = std::max(lo, ceilDiv(-p, u));
        hi = std::min(hi, ceilDiv(limit - p, u));
    } else {
        // Going backwards the ends swap roles. For p = 5, u = -2, limit = 4, hi = 2 + 1 = 3 and lo
        // = 0 + 1 = 1: steps 1 and 2 sample 3 and 1. The range may come out with lo above hi,
        // which the loops take as empty.
        hi = std::min(hi, floorDiv(p, -u) + 1);
        lo = std::max(lo, floorDiv(p - limit, -u) + 1);
    }
}

}  // namespace

// The loops in `run` read and write 32-bit or 8-bit pixels directly and do no perspective
// division, so other formats or maps must be composited by pixman instead.
bool TurnedBlend::fits(pixman_image_t* target, pixman_image_t* picture, const pixman_transform_t& map) {
    pixman_format_code_t format = pixman_image_get_format(picture);
    return pixman_image_get_format(target) == PIXMAN_a8r8g8b8 && (format == PIXMAN_a8 || format == PIXMAN_a8r8g8b8) &&
           map.matrix[2][0] == 0 && map.matrix[2][1] == 0 && map.matrix[2][2] == pixman_fixed_1;
}

// Several threads may call this at once on the same blend: it changes nothing but target pixels,
// and the bands they pass do not share rows.
void TurnedBlend::run(int rowFrom, int rowTo) const {
    int y0 = std::max(box.y0, rowFrom), y1 = std::min(box.y1, rowTo);
    if (y0 >= y1) return;
    bool coverage = pixman_image_get_format(picture) == PIXMAN_a8;
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixman_image_get_data(picture));
    int stride = pixman_image_get_stride(picture);
    int64_t w16 = static_cast<int64_t>(pixman_image_get_width(picture)) << 16;
    int64_t h16 = static_cast<int64_t>(pixman_image_get_height(picture)) << 16;
    auto* out = reinterpret_cast<uint8_t*>(pixman_image_get_data(target));
    int outStride = pixman_image_get_stride(target);
    // One output pixel is exactly 65536 units, so stepping by these entries gives the same result
    // as mapping each pixel's centre anew; no error builds up along a row.
    int64_t ux = map.matrix[0][0], uy = map.matrix[1][0];
    for (int y = y0; y < y1; ++y) {
        // As pixman samples: the centre of the row's first pixel through the map, then a step a
        // pixel; the nearest picture pixel of a point is that of the point a fixed-point unit back.
        // (pixman's product of a map and a point, rounded to its nearest fixed-point unit).
        int64_t cx = static_cast<int64_t>(box.x0 - originX) * pixman_fixed_1 + pixman_fixed_1 / 2;
        int64_t cy = static_cast<int64_t>(y - originY) * pixman_fixed_1 + pixman_fixed_1 / 2;
        auto through = [&](int r) {
            return (map.matrix[r][0] * cx + map.matrix[r][1] * cy + map.matrix[r][2] * int64_t(pixman_fixed_1) +
                    0x8000) >> 16;
        };
        // The unit taken off decides samples that fall on a pixel boundary: 2.0 is 0x20000, one
        // less is 0x1ffff, and shifted by 16 that is pixel 1, not 2.
        int64_t px = through(0) - pixman_fixed_e, py = through(1) - pixman_fixed_e;
        int64_t lo = 0, hi = box.x1 - box.x0;  // the pixels whose samples lie inside the picture
        // Both axes narrow the same range, so the loops below can read the picture without a
        // bounds test for each pixel.
        within(px, ux, w16, lo, hi);
        within(py, uy, h16, lo, hi);
        // The row starts at the box's left edge, so `i` counts from there, as it does in the map.
        auto* row = reinterpret_cast<uint32_t*>(out + static_cast<std::size_t>(y) * outStride) + box.x0;
        int64_t sx = px + lo * ux, sy = py + lo * uy;
        if (coverage) {
            for (int64_t i = lo; i < hi; ++i, sx += ux, sy += uy) {
                uint32_t m = bytes[(sy >> 16) * stride + (sx >> 16)];
                // Zero coverage leaves the target alone, and full coverage uses the colour as it
                // is, which spares a multiplication for the inside of a shape.
                if (m) row[i] = over(m == 255 ? colour : times(colour, m), row[i]);
            }
        } else if (opacity == 255 && opaque) {
            for (int64_t i = lo; i < hi; ++i, sx += ux, sy += uy)
                row[i] = reinterpret_cast<const uint32_t*>(bytes + (sy >> 16) * stride)[sx >> 16];
        } else if (opacity == 255) {
            for (int64_t i = lo; i < hi; ++i, sx += ux, sy += uy) {
                uint32_t s = reinterpret_cast<const uint32_t*>(bytes + (sy >> 16) * stride)[sx >> 16];
                if (s) row[i] = over(s, row[i]);
            }
        } else {
            for (int64_t i = lo; i < hi; ++i, sx += ux, sy += uy) {
                uint32_t s = reinterpret_cast<const uint32_t*>(bytes + (sy >> 16) * stride)[sx >> 16];
                if (s) row[i] = over(times(s, opacity), row[i]);
            }
        }
    }
}


// The flag is set under the mutex so that a worker about to sleep cannot miss the wake-up, and the
// threads are joined because they use this object's members. Blends still queued are not run.
TurnedBands::~TurnedBands() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    start_.notify_all();
    for (std::thread& t : workers_) t.join();
}

// The blend is copied, but the target and picture it points to must outlive the queue. Areas count
// whole boxes, including pixels the turned picture does not reach, so `pixels_` is an upper
// estimate of the work.
void TurnedBands::add(const TurnedBlend& b) {
    // `settle` leaves the old rows in place, so the first blend of a queue has to start them
    // afresh.
    if (queue_.empty()) {
        top_ = b.box.y0;
        bottom_ = b.box.y1;
    }
    top_ = std::min(top_, b.box.y0);
    bottom_ = std::max(bottom_, b.box.y1);
    pixels_ += static_cast<int64_t>(b.box.x1 - b.box.x0) * (b.box.y1 - b.box.y0);
    queue_.push_back(b);
}

void TurnedBands::runBand(int band, int bands) const {
    int rows = bottom_ - top_;
    // A band's end is computed just as the next one's start, so no row is missed or blended twice:
    // 100 rows in 64 bands give rows 0 to 1, then 1 to 3. With fewer rows than bands some bands
    // are empty, and `run` returns at once.
    int from = top_ + static_cast<int>(static_cast<int64_t>(rows) * band / bands);
    int to = top_ + static_cast<int>(static_cast<int64_t>(rows) * (band + 1) / bands);
    for (const TurnedBlend& b : queue_) b.run(from, to);
}

void TurnedBands::runBands() {
    // The atomic increment hands each band to one thread. Once the bands are used up the counter
    // runs past `kBands`, so a thread that comes late simply leaves.
    for (int band; (band = nextBand_.fetch_add(1)) < kBands;) {
        runBand(band, kBands);
        if (bandsDone_.fetch_add(1) + 1 == kBands) {
            // Taking the mutex before notifying closes the gap between `settle` testing the count
            // and going to sleep; otherwise the last band's signal could be lost and the wait
            // would not end.
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_one();
        }
    }
}

void TurnedBands::work() {
    uint64_t done = 0;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Comparing rounds instead of a flag lets each worker notice new work by itself, even
            // if the notification came before it began to wait. A worker that slept through rounds
            // joins just the latest.
            start_.wait(lock, [&] { return quit_ || round_ != done; });
            if (quit_) return;
            done = round_;
        }
        runBands();
    }
}

// Must run before a draw that bypasses the queue, or that draw would end up beneath turned
// pictures meant to lie under it.
void TurnedBands::settle() {
    if (queue_.empty()) return;
    if (pixels_ >= kBandedPixels && workers_.empty()) {
        // The core count may be reported as 0, which is treated as 1. Four cores give 3 workers,
        // sixteen give 7, a single core none. Workers are started at the first large queue and
        // stay until destruction.
        unsigned cores = std::thread::hardware_concurrency();
        int extra = static_cast<int>(std::min<unsigned>(cores > 1 ? cores : 1, kMaxWorkers + 1)) - 1;
        for (int i = 0; i < extra; ++i) workers_.emplace_back([this] { work(); });
    }
    if (pixels_ < kBandedPixels || workers_.empty()) {
        // One band of one covers all the rows, so small queues do not pay for waking threads.
        runBand(0, 1);
    } else {
        // Bands go to whichever thread is free first: this one runs those no worker has taken. The
        // count of bands done is cleared first: a worker still leaving the round before may take a
        // band as soon as they are offered.
        bandsDone_ = 0;
        nextBand_ = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The round changes under the mutex because workers test it in their wait condition.
            ++round_;
        }
        start_.notify_all();
        runBands();
        std::unique_lock<std::mutex> lock(mutex_);
        // After this no thread reads the queue until new bands are offered, so it can be emptied
        // and refilled without a lock.
        finished_.wait(lock, [&] { return bandsDone_.load() == kBands; });
    }
    queue_.clear();
    pixels_ = 0;
}

pixman_image_t* Pixels::through(const double (*m)[3], pixman_repeat_t repeat) {
    // The view shares the picture's pixels and does not own them, so it must not outlive `image`;
    // assigning a new picture therefore resets it.
    if (!mapped && image) {
        pixman_image_t* p = image.get();
        mapped.reset(pixman_image_create_bits(pixman_image_get_format(p), pixman_image_get_width(p),
                                              pixman_image_get_height(p), pixman_image_get_data(p),
                                              pixman_image_get_stride(p)));
        if (mapped) pixman_image_set_filter(mapped.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    if (!mapped) return nullptr;
    pixman_transform_t t = fixedMap(m);
    // Transform and repeat are replaced on each call, so the view returned is good only until the
    // next call on the same picture.
    pixman_image_set_transform(mapped.get(), &t);
    pixman_image_set_repeat(mapped.get(), repeat);
    return mapped.get();
}

pixman_image_t* Solid::operator()(const Color4B& c) {
    if (!image) {
        // The image reads its one pixel straight from the member `pixel`, so a new colour needs
        // only the assignment below. It also means that this object must stay at its address, and
        // that an image returned earlier changes colour too: composite with it before asking for
        // the next.
        image.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &pixel, 4));
        if (!image) return nullptr;
        pixman_image_set_repeat(image.get(), PIXMAN_REPEAT_NORMAL);
    }
    pixel = premultipliedPixel(c);
    return image.get();
}

pixman_image_t* Scratch::cleared(pixman_format_code_t format, int needW, int needH) {
    // The picture only grows, each side separately, so sizes soon settle and later calls allocate
    // nothing. The test ignores the format, so one `Scratch` must be used with one format
    // throughout.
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
    // Only the bytes needed are cleared, rounded up, plus four: 10 pixels of a1 take 2 + 4 = 6
    // bytes. The limit of the stride keeps the last row from running past the buffer.
    int rowBytes = std::min(stride, (needW * PIXMAN_FORMAT_BPP(format) + 7) / 8 + 4);
    for (int y = 0; y < needH; ++y) std::memset(bytes + static_cast<std::size_t>(y) * stride, 0, rowBytes);
    return image.get();
}

// Opacity is not part of the key, so a picture that fades keeps using one copy. The pointer
// returned may go stale when another tint of the same upload is added, since the list can move;
// the pixman images themselves stay put, which is what queued blends rely on.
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
    // A factor of 257 spreads 0 to 255 over the full 16 bits, so 255 becomes 65535 and leaves its
    // channel unchanged.
    pixman_color_t pc{static_cast<uint16_t>(c.r * 257), static_cast<uint16_t>(c.g * 257),
                      static_cast<uint16_t>(c.b * 257), 0xffff};
    Picture mask(pixman_image_create_solid_fill(&pc));
    pixman_image_set_component_alpha(mask.get(), 1);
    pixman_image_composite32(PIXMAN_OP_SRC, u.image.get(), mask.get(), copy.get(), 0, 0, 0, 0, 0, 0, u.w, u.h);
    if (u.tints.size() >= kMaxTints) {
        auto oldest = std::min_element(u.tints.begin(), u.tints.end(),
                                       [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; });
        bands.settle();  // queued blends may show it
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
    // Mirrored and scaled pictures count as upright too; only rotation and skew do not.
    bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    Color4B fillColour = c;
    if (tex && tex->uniform) {
        // A picture of one colour is that colour, tinted: a fill of the shape.
        const Color4B& p = tex->colour;
        // The product is in straight alpha, as `fill` and `triangles` premultiply for themselves.
        fillColour = Color4B(mul(p.r, c.r), mul(p.g, c.g), mul(p.b, c.b), mul(p.a, c.a));
        tex = nullptr;
    }
    // Upright, the pixels whose centres lie inside; turned, the bounds.
    auto edge = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    // From 10.5 to 12.5 the edges are 10 and 12, so pixels 10 and 11 are drawn: a centre on the
    // left edge is in, one on the right edge is out. Rectangles that share an edge thus neither
    // overlap nor leave a gap.
    Box whole = upright ? Box{edge(minX), edge(minY), edge(maxX), edge(maxY)}
                        : Box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                              static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
    if (!tex) {
        if (upright) {
            fill(whole, fillColour);
        } else {
            // Both halves go in one call and so into one mask, which keeps a translucent fill from
            // being blended twice along the diagonal.
            const Vec2 tris[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
            triangles(tris, 2, fillColour);
        }
        return;
    }
    double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
    // A map that flattens the rectangle has no inverse and covers no area.
    if (det == 0) return;
    // Output pixel -> local point -> picture pixel.
    double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    double itx = (static_cast<double>(m.c) * m.ty - static_cast<double>(m.d) * m.tx) / det;
    double ity = (static_cast<double>(m.b) * m.tx - static_cast<double>(m.a) * m.ty) / det;
    // Picture pixels per local unit. A 64 x 64 picture on a 32 x 32 rectangle gives du = 2 and dv
    // = 64 / (0 - 32) = -2: rows grow as y falls, from row 0 at y1 to row 64 at y0.
    double du = (u1 - u0) * tex->w / (x1 - x0), dv = (v1 - v0) * tex->h / (y0 - y1);
    double map[2][3] = {{du * ia, du * ic, du * (itx - x0) + tex->w * u0},
                        {dv * ib, dv * id, dv * (ity - y1) + tex->h * v0}};
    // Only `box` is clipped. `whole` keeps the full bounds, so the map made from it does not
    // depend on the clip.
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
        // Queued turned pictures were drawn earlier, so they have to reach the target first.
        bands.settle();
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
        // The first pixel's centre, moved back slightly so that a boundary goes to the earlier
        // picture pixel, as in pixman's nearest sampling. An offset of -10 gives floor(-9.500001)
        // = -10, and one of -9.5 gives floor(-9.000001) = -10 as well.
        int ox = static_cast<int>(std::floor(0.5 + map[0][2] - 1e-6));
        int oy = static_cast<int>(std::floor(0.5 + map[1][2] - 1e-6));
        // With ox = -10 and a width of 64, output columns 10 to 74 have picture pixels; the rest
        // of the box is cut off.
        box = box.clipped({-ox, -oy, tex->w - ox, tex->h - oy});
        if (!box.empty()) composite(picture->get(), box.x0 + ox, box.y0 + oy);
        return;
    }
    // Otherwise through the map from output to picture pixels: upright pictures fill their box
    // exactly (edge pixels repeat, never show through); turned ones are drawn over their
    // bounds, transparent outside.
    if (!upright) {
        pixman_transform_t fixed = fixedMap(local);
        if (TurnedBlend::fits(target, picture->get(), fixed)) {
            // Nothing is drawn yet. With a coverage picture the premultiplied colour already
            // carries c's alpha, so the opacity passed is 255 to avoid applying it twice.
            bands.add({target, box, whole.x0, whole.y0, fixed, picture->get(), tex->coverage ? premultipliedPixel(c) : 0,
                       tex->coverage ? uint8_t(255) : c.a, !tex->coverage && tex->opaque});
            ++stats.batches;
            stats.triangles += 2;
            return;
        }
    }
    // The map counts from the corner of `whole`, so the clipped box is given by its offset from
    // there.
    if (pixman_image_t* shape = picture->through(local, upright ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE))
        composite(shape, box.x0 - whole.x0, box.y0 - whole.y0);
}

bool Renderer::Impl::drawKeptTurn(Uploaded& tex, const Color4B& c, const double (&local)[2][3], const Box& whole,
                                  const Box& box) {
    int w = whole.x1 - whole.x0, h = whole.y1 - whole.y0;
    // Bounds larger than this, such as more than 1024 x 1024, are not worth keeping and are
    // sampled anew each time.
    if (static_cast<int64_t>(w) * h > kMaxKeptTurnPixels) return false;
    uint32_t rgb = tex.coverage ? 0 : static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
    Turned key{tex.id, rgb, {}, w, h};
    // The map is relative to the piece's box, so a picture shifted by whole pixels still finds its
    // kept copy, and rounding to 1/2^20 absorbs small floating-point noise from the shift.
    for (int k = 0; k < 6; ++k) key.map[k] = std::llround(local[k / 3][k % 3] * (1 << 20));
    auto it = turned.find(key);
    if (it == turned.end()) {
        std::size_t hash = TurnedHash()(key);
        // The miss is noted so that the same drawing in the next frame can be recognised.
        // `turnedBefore` must be sorted by hash for the search below.
        turnedNow.emplace_back(hash, key);
        auto before = std::lower_bound(turnedBefore.begin(), turnedBefore.end(), hash,
                                       [](const auto& t, std::size_t h) { return t.first < h; });
        while (before != turnedBefore.end() && before->first == hash && !(before->second == key)) ++before;
        // The loop before stops at an equal key, another hash or the end, so an equal hash here
        // means an equal key.
        if (before == turnedBefore.end() || before->first != hash) return false;
        Picture picture = newPicture(tex.coverage ? PIXMAN_a8 : PIXMAN_a8r8g8b8, w, h);
        if (!picture) return false;
        pixman_image_t* shape = (tex.coverage ? &tex.coverage : tinted(tex, c))->through(local);
        if (!shape) return false;
        // The full bounds are sampled, not just the visible box, so the copy also serves later
        // frames with another clip. SRC stores transparent pixels outside the picture as they are.
        pixman_image_composite32(PIXMAN_OP_SRC, shape, nullptr, picture.get(), 0, 0, 0, 0, 0, 0, w, h);
        it = turned.emplace(key, KeptTurn{std::move(picture), 0}).first;
    }
    KeptTurn& kept = it->second;
    kept.lastFrame = frameCount;
    // The kept pixels are blended straight into the target, so they need the same order as any
    // other direct draw.
    bands.settle();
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
    // Shapes are composited at once, unlike turned rectangles, so the queue goes first.
    bands.settle();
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
        // One bit a pixel means that a pixel is either in or out, so edges are not smoothed. The
        // mask is shared scratch and must be used before the next shape is made.
        pixman_image_t* mask = triangleMask.cleared(PIXMAN_a1, box.x1 - box.x0, box.y1 - box.y0);
        if (!mask) return nullptr;
        for (int i = first; i < last; ++i) {
            pixman_triangle_t tri{fixed(pts[3 * i]), fixed(pts[3 * i + 1]), fixed(pts[3 * i + 2])};
            pixman_trapezoid_t traps[2];
            trapezoidsOf(tri, traps);
            // An empty trapezoid, from corners that lie level, fails the validity test and is
            // skipped.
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
        // All the triangles share this one composite, so where they overlap the colour is blended
        // once. Textured triangles below are blended one by one.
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
        // Corners on one line cover no area, and the map below divides by this determinant.
        if (det == 0) continue;
        Box box = drawable(bounds(i, i + 1));
        if (box.empty()) continue;
        int w = box.x1 - box.x0, h = box.y1 - box.y0;
        pixman_image_t* bits = shapeOf(i, i + 1, box);
        pixman_image_t* shape = bits ? triangleShape.cleared(PIXMAN_a8, w, h) : nullptr;
        if (!shape) continue;
        // The one-bit shape is widened to eight bits, 0 or 255, so that coverage or opacity can be
        // multiplied into it.
        pixman_image_composite32(PIXMAN_OP_SRC, bits, nullptr, shape, 0, 0, 0, 0, 0, 0, w, h);
        // The affine map taking the three output points to their picture pixels.
        double ux = q[1].x - q[0].x, uy = q[1].y - q[0].y, wx = q[2].x - q[0].x, wy = q[2].y - q[0].y;
        double map[2][3];
        // For output points (0, 0), (10, 0), (0, 10) and texels (0, 0), (20, 0), (0, 5), det is
        // 100 and the map is 200 / 100 = 2 across and 50 / 100 = 0.5 down. The last column then
        // makes the first point land on its texel.
        map[0][0] = (ux * fy - wx * ey) / det;
        map[0][1] = (wx * ex - ux * fx) / det;
        map[1][0] = (uy * fy - wy * ey) / det;
        map[1][1] = (wy * ex - uy * fx) / det;
        map[0][2] = q[0].x - map[0][0] * p[0].x - map[0][1] * p[0].y;
        map[1][2] = q[0].y - map[1][0] * p[0].x - map[1][1] * p[0].y;
        // This map takes positions in the whole output, so the composites below start sampling at
        // the box's own corner. Padding keeps samples just past the picture's edge from turning
        // transparent.
        pixman_image_t* sampled = picture->through(map, PIXMAN_REPEAT_PAD);
        if (!sampled) continue;
        if (colour) {
            // IN multiplies the shape by the sampled coverage, and the colour is then blended
            // through the product.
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
    // Sorting makes the result independent of the order or winding of the corners.
    std::sort(p, p + 3, above);
    const pixman_point_fixed_t &top = p[0], &mid = p[1], &bottom = p[2];
    pixman_line_fixed_t longEdge{top, bottom}, upper{top, mid}, lower{mid, bottom};
    // Which side of the long edge the middle corner lies on.
    bool midLeft = static_cast<int64_t>(mid.x - top.x) * (bottom.y - top.y) -
                       static_cast<int64_t>(mid.y - top.y) * (bottom.x - top.x) <
                   0;
    // The cross product above is negative when the middle corner lies left of the long edge: top
    // (0, 0), middle (-5, 5), bottom (0, 10) gives -50. It is taken in 64 bits because products of
    // fixed-point differences overflow 32. The long edge bounds both parts on the other side.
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
