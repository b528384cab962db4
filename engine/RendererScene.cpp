/*
 * Draws a node tree depth first into the current target picture. visit() works out a node's
 * transform, opacity, tint and clip; visitChildren() then draws the children behind the node, the
 * node itself and the children in front. drawSelf() hands the node to the drawing method for its
 * kind, which turns it into textured quads or plain triangles. The clip, the target and the inGrid
 * flag are shared by the whole walk, so code that changes them for a subtree puts them back before
 * returning. A running grid effect first draws its subtree into a side picture and then lays that
 * out as tiles.
 */
#include "engine/RendererImpl.h"

#include "engine/DrawNode.h"
#include "engine/Node.h"
#include "engine/Particle.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

namespace engine {

using namespace render;

// parentToPixel leads from the parent's space to output pixels, and the inherited values are
// already multiplied down from the ancestors. An invisible node hides its whole subtree, while one
// with opacity 0 is still walked, because its children may not inherit that opacity.
void Renderer::Impl::visit(Node* n, const AffineTransform& parentToPixel, uint8_t inheritedOpacity,
                           Color3B inheritedColor) {
    if (!n->isVisible()) return;
    // drawGrid() calls visit() on the same node again with inGrid set, and this test then lets it
    // through to the normal path instead of looping. Grids nested inside it are drawn without
    // their effect.
    if (auto* g = dynamic_cast<NodeGrid*>(n); g && g->hasGridEffect() && g->gridProgress() > 0 && !inGrid) {
        drawGrid(g, parentToPixel, inheritedOpacity, inheritedColor);
        return;
    }
    AffineTransform m = parentToPixel * n->getNodeToParentTransform();
    uint8_t opacity = mul(n->getOpacity(), inheritedOpacity);
    const Color3B& own = n->getColor();
    Color3B color{mul(own.r, inheritedColor.r), mul(own.g, inheritedColor.g), mul(own.b, inheritedColor.b)};
    // With cascading off the children restart at 255 or white, so the fade and tint of the
    // ancestors stop here too, not just this node's own.
    uint8_t childOpacity = n->isCascadeOpacityEnabled() ? opacity : 255;
    Color3B childColor = n->isCascadeColorEnabled() ? color : Color3B::white();

    // Scroll views clip what is inside them to the view.
    Size clipSize;
    if (auto* sv = dynamic_cast<ScrollView*>(n)) clipSize = sv->getViewSize();
    else if (dynamic_cast<UIScrollView*>(n)) clipSize = n->getContentSize();
    if (clipSize.width > 0 || clipSize.height > 0) {
        // The clip is an upright pixel box, so a rotated view clips to its bounding box. Rounding
        // goes outwards to keep partly covered edge pixels: 10.3 to 50.2 becomes 10 to 51.
        Rect box = m.applyToRect(Rect(0, 0, clipSize.width, clipSize.height));
        int x0 = static_cast<int>(std::floor(box.minX())), y0 = static_cast<int>(std::floor(box.minY()));
        int x1 = static_cast<int>(std::ceil(box.maxX())), y1 = static_cast<int>(std::ceil(box.maxY()));
        // A view inside another may only narrow the clip, so the two boxes are intersected.
        if (clipOn) {
            x0 = std::max(x0, clip.x0);
            y0 = std::max(y0, clip.y0);
            x1 = std::min(x1, clip.x1);
            y1 = std::min(y1, clip.y1);
        }
        if (x1 <= x0 || y1 <= y0) {  // nothing of the content can show
            // Only the children are skipped; the node itself is still drawn, under the outer clip.
            drawSelf(n, m, parentToPixel, opacity, color);
            return;
        }
        bool wasOn = clipOn;
        Box was = clip;
        setClip(true, Box{x0, y0, x1, y1});
        visitChildren(n, m, parentToPixel, opacity, color, childOpacity, childColor);
        // Without this the siblings drawn next would be cut to this view's box.
        setClip(wasOn, was);
        return;
    }
    visitChildren(n, m, parentToPixel, opacity, color, childOpacity, childColor);
}

// Children with a negative local z order lie behind the node, the others in front. One index runs
// through both loops, which relies on the list being sorted by z: with orders -2, -1, 0 and 3 the
// node is drawn after the second child.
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
    // The references point at drawSelf()'s arguments, so a Paint must not outlive that call.
    const AffineTransform& m;
    const AffineTransform& parentToPixel;
    uint8_t opacity;
    const Color3B& color;
    // The colour with the opacity as its alpha, for kinds that need just one tint.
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

// Order matters for a class that fits two rows: a kind derived from another listed kind has to
// come before its base, or the base's row takes it.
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
         // The streak's points are transformed from the parent's space, so this row passes
         // parentToPixel and leaves out the node's own transform.
         return drawAs<MotionStreak>(n, [&](MotionStreak* s) { r.drawStreak(s, p.parentToPixel, p.opacity, p.color); });
     }},
    {"particles", [](Renderer::Impl& r, Node* n, const Paint& p) {
         return drawAs<ParticleSystem>(n, [&](ParticleSystem* s) { r.drawParticles(s, p.m, p.opacity); });
     }},
};

}  // namespace

// A node is counted in the stats once, by the row that takes it; plain containers match no row and
// are not counted.
void Renderer::Impl::drawSelf(Node* n, const AffineTransform& m, const AffineTransform& parentToPixel,
                              uint8_t opacity, const Color3B& color) {
    // Skips this node alone; visitChildren() carries on with the children.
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
    // The last argument is true only when both the picture and the tint are solid, since either
    // one can let the background through.
    quad(u, m, 0, 0, size.width, size.height, c, 0, 0, 1, 1, u->opaque && c.a == 255);
}

void Renderer::Impl::drawSprite(Sprite* s, const AffineTransform& m, const Color4B& c) {
    Texture2D* t = s->getTexture();
    const Size& size = s->getContentSize();
    if (!t || size.width <= 0 || size.height <= 0) return;
    Uploaded* u = texture(t);
    if (!u) return;
    // Texture coordinates are fractions of the texture's own size, not of the uploaded picture's,
    // because a large placeholder is uploaded shrunk and fractions still fit it. A rect from x 64
    // to 96 in a texture 256 wide gives u 0.25 to 0.375.
    float tw = static_cast<float>(t->getPixelsWide()), th = static_cast<float>(t->getPixelsHigh());
    Rect r = s->getTextureRect();
    // A rect without area means the whole texture.
    if (!r.hasArea()) r = Rect(0, 0, tw, th);
    float u0 = r.minX() / tw, u1 = r.maxX() / tw, v0 = r.minY() / th, v1 = r.maxY() / th;
    // Flipping swaps the picture's edges only; the quad stays in place.
    if (s->isFlippedX()) std::swap(u0, u1);
    if (s->isFlippedY()) std::swap(v0, v1);
    quad(u, m, 0, 0, size.width, size.height, c, u0, v0, u1, v1, u->opaque && c.a == 255);
}

// The filled rect sets both where the bar is drawn and which columns of the picture are shown, so
// the picture is uncovered rather than squeezed. On a bar 200 wide, a fill from 0 to 50 shows u 0
// to 0.25.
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
    // A state without a picture of its own falls through: a disabled button lacking a disabled
    // file shows the pressed picture if it is highlighted, otherwise the normal one.
    if (!b->isEnabled() && !b->getDisabledFile().empty()) file = &b->getDisabledFile();
    else if (b->isHighlighted() && !b->getPressedFile().empty()) file = &b->getPressedFile();
    const Size& size = b->getContentSize();
    if (!file->empty()) drawImage(TextureCache::getInstance()->getTexture(*file), m, size, withAlpha(color, opacity));
    if (!b->getTitleText().empty()) {
        // The title takes 0.4 of the button's height, kept within 8 to 32: a height of 50 gives
        // 20, while 100 would give 40 and is held at 32.
        float fs = std::clamp(size.height * 0.4f, 8.0f, 32.0f);
        drawTextLine(defaultFontPath(), fs, b->getTitleText(), m, 0, size.height / 2, size.width,
                     TextHAlignment::Center, withAlpha(color, opacity));
    }
}

// Paints back to front: the bar, the progress up to the ball's position, then the ball.
void Renderer::Impl::drawSlider(Slider* s, const AffineTransform& m, const Color4B& c) {
    const Size& size = s->getContentSize();
    auto* cache = TextureCache::getInstance();
    if (!s->getBarTextureFile().empty()) drawImage(cache->getTexture(s->getBarTextureFile()), m, size, c);
    float x = s->getBallPositionX();
    if (!s->getProgressTextureFile().empty() && x > 0 && size.width > 0) {
        // Cropped at the ball instead of squeezed: with the ball at 50 of 200, the left quarter of
        // the picture is shown.
        if (Uploaded* u = texture(cache->getTexture(s->getProgressTextureFile())))
            quad(u, m, 0, 0, x, size.height, c, 0, 0, x / size.width, 1, u->opaque && c.a == 255);
    }
    if (!s->getBallTextureFile().empty()) {
        Texture2D* t = cache->getTexture(s->getBallTextureFile());
        if (Uploaded* u = texture(t)) {
            // The ball keeps its picture's size and is centred on x, so it can stick out past the
            // ends of the bar.
            Size bs = t->getContentSize();
            quad(u, m, x - bs.width / 2, size.height / 2 - bs.height / 2, x + bs.width / 2,
                 size.height / 2 + bs.height / 2, c, 0, 0, 1, 1, u->opaque && c.a == 255);
        }
    }
}

// Approximates a disc with a fan of 20 triangles. The points are worked out in local space and
// then transformed, so a node stretched in one direction gets an ellipse.
void Renderer::Impl::disc(const AffineTransform& m, const Vec2& centre, float radius, const Color4B& c) {
    constexpr int n = 20;
    Vec2 fan[3 * n];
    Vec2 mid = m.apply(centre);
    auto rim = [&](int k) {
        // k % n makes the last rim point the very same as the first, which closes the fan without
        // a rounding gap.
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
    // The node's opacity scales the alpha of each shape; the node's tint plays no part here.
    auto colour = [opacity](const Color4F& f) { return Color4B(unit(f.r), unit(f.g), unit(f.b), mul(unit(f.a), opacity)); };
    for (const auto& s : d->getSegments()) {
        Color4B c = colour(s.color);
        Vec2 dir = s.to - s.from;
        float len = dir.length();
        // The offset n is perpendicular to the segment and as long as its radius: from (0, 0) to
        // (10, 0) with radius 2 it is (0, 2), giving a bar from y -2 to 2. A segment of length 0
        // has no direction to divide by, so it can show only through its round ends.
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
    // One point makes no stretch, and the divisions by size() - 1 and by the fade time further
    // down rely on this check.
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
        // The direction at a point runs between its two neighbours, with the point itself standing
        // in at either end. Adjoining stretches share the resulting edge points, so the ribbon
        // bends without gaps.
        Vec2 a = pts[i > 0 ? i - 1 : 0].pos, b = pts[i + 1 < pts.size() ? i + 1 : i].pos;
        Vec2 dir = b - a;
        float len = dir.length();
        // Neighbours in the same place give no direction, so the edge points go straight above and
        // below.
        Vec2 n = len > 0 ? Vec2(-dir.y, dir.x) * (half / len) : Vec2(0, half);
        // Falls from 1 when new to 0 at the fade time: age 0.5 of 2 gives 0.75.
        float life = std::clamp(1.0f - pts[i].age / s->getFadeTime(), 0.0f, 1.0f);
        alpha[i] = static_cast<uint8_t>(opacity * life);
        edge[2 * i] = parentToPixel.apply(pts[i].pos + n);
        edge[2 * i + 1] = parentToPixel.apply(pts[i].pos - n);
        if (tex) {
            // Spreads the picture once along the whole streak, in texels: with 5 points and a
            // picture 64 wide, point 1 falls on column 16.
            float u = static_cast<float>(i) / static_cast<float>(pts.size() - 1) * static_cast<float>(tex->w);
            texel[2 * i] = Vec2(u, 0);
            texel[2 * i + 1] = Vec2(u, static_cast<float>(tex->h));
        }
    }
    // Each stretch between two points in the fade of its middle.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Color4B c = withAlpha(color, static_cast<uint8_t>((alpha[i] + alpha[i + 1]) / 2));
        // Even indices lie on one edge of the ribbon and odd ones on the other, so these are the
        // two triangles between points i and i + 1.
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
    // Systems without a usable picture fall back to a soft white dot, which takes on each
    // particle's colour.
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
    bands.settle();  // blends queued for the picture drawn in now, and the grid's picture made anew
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
    // Until the restore below, everything is drawn into the grid's picture. The outer clip is off
    // meanwhile and cuts the finished tiles instead.
    target = grid.image.get();
    setClip(false, Box{});
    // Transparent, so that places the subtree leaves empty do not cover what is already in the
    // target.
    pixman_color_t clear{0, 0, 0, 0};
    pixman_box32_t all{0, 0, outW, outH};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, target, &clear, 1, &all);
    inGrid = true;
    // Takes the same arguments as the first visit, because the node's own transform, opacity and
    // colour have not been applied yet.
    visit(g, parentToPixel, inheritedOpacity, inheritedColor);
    inGrid = false;
    // Queued drawing has to land in the grid's picture before the target changes and the tiles
    // read from it.
    bands.settle();
    target = previous;
    setClip(wasOn, was);

    // Tile (i, j), i from the left and j from the bottom, ranks 0 at the top-right corner to 1 at
    // the bottom-left; the vanishing front passes a tile's rank as progress goes from 0 to 1 and
    // the tile shrinks to nothing about its centre over `kFront` of the way.
    constexpr float kFront = 0.25f;
    // The greatest distance a tile can have from the top-right corner, in columns plus rows; 0 for
    // a single tile, whose rank is then set to 0 without dividing.
    float span = static_cast<float>(cols + rows - 2);
    AffineTransform id;
    Color4B white(255, 255, 255, 255);
    float tw = static_cast<float>(outW) / cols, th = static_cast<float>(outH) / rows;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            float rank = span > 0 ? static_cast<float>((cols - 1 - i) + (rows - 1 - j)) / span : 0;
            // At progress 0.5 a tile of rank 0.5 gets (0.75 - 0.625) / 0.25 = 0.5, half its size.
            // The factor 1 + kFront lets the front run far enough for rank 1 to reach 0 at
            // progress 1.
            float s = std::clamp((rank + kFront - progress * (1 + kFront)) / kFront, 0.0f, 1.0f);
            if (s <= 0) continue;
            // Output pixels: row j from the bottom is rows - 1 - j from the top.
            float x0 = i * tw, y0 = (rows - 1 - j) * th;
            float cx = x0 + tw / 2, cy = y0 + th / 2;
            // Only the quad shrinks; it still shows the tile's full share of the picture, so the
            // image gets smaller rather than cropped.
            float hw = tw * s / 2, hh = th * s / 2;
            // In output pixels (y down): y0 is the top edge.
            quad(&grid, id, cx - hw, cy + hh, cx + hw, cy - hh, white, x0 / outW, y0 / outH, (x0 + tw) / outW,
                 (y0 + th) / outH);
        }
}

}  // namespace engine
