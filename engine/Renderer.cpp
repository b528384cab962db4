#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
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
constexpr size_t kMaxBatchVertices = 60000;

struct Uploaded {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    bool opaque = false;  // every pixel has alpha 255: drawn without blending when the node is opaque
    uint64_t lastFrame = 0;
};

SDL_Color toSdl(const Color3B& c, uint8_t a) { return SDL_Color{c.r, c.g, c.b, a}; }

uint8_t unit(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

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

}  // namespace

struct Renderer::Impl {
    SDL_Renderer* r = nullptr;
    SDL_Surface* surface = nullptr;  // owned by offscreen renderers
    bool ttf = false;
    Size view;
    bool viewSet = false;
    int outW = 0, outH = 0;
    AffineTransform worldToPixel;

    std::unordered_map<uint64_t, Uploaded> textures;  // by texture serial
    std::unordered_map<std::string, Uploaded> texts;  // by font, size and text
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    SDL_Texture* dot = nullptr;  // particles without a picture
    SDL_Texture* gridTarget = nullptr;
    int gridW = 0, gridH = 0;
    bool inGrid = false;
    uint64_t frame = 0;

    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    SDL_Texture* batchTex = nullptr;
    bool batchCopy = false;  // the batch's texture is drawn without blending
    bool clipOn = false;
    SDL_Rect clip{0, 0, 0, 0};
    RenderStats stats, last;
    bool warnedFont = false;

    ~Impl() {
        for (auto& e : textures) SDL_DestroyTexture(e.second.tex);
        for (auto& e : texts) SDL_DestroyTexture(e.second.tex);
        for (auto& f : fonts) TTF_CloseFont(f.second);
        if (dot) SDL_DestroyTexture(dot);
        if (gridTarget) SDL_DestroyTexture(gridTarget);
        if (surface) {
            SDL_DestroyRenderer(r);
            SDL_FreeSurface(surface);
        }
        if (ttf) TTF_Quit();
    }

    void begin() {
        SDL_GetRendererOutputSize(r, &outW, &outH);
        Size v = viewSet ? view : Size(static_cast<float>(outW), static_cast<float>(outH));
        float sx = v.width > 0 ? outW / v.width : 1, sy = v.height > 0 ? outH / v.height : 1;
        worldToPixel = AffineTransform{sx, 0, 0, -sy, 0, static_cast<float>(outH)};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }

    // ---- batching ----

    void flush() {
        if (!idx.empty()) {
            if (batchTex) {
                // Opaque pictures skip blending: the software renderer copies them much faster.
                SDL_BlendMode want = batchCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND, have;
                if (SDL_GetTextureBlendMode(batchTex, &have) == 0 && have != want) SDL_SetTextureBlendMode(batchTex, want);
            }
            SDL_RenderGeometry(r, batchTex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                               static_cast<int>(idx.size()));
            ++stats.batches;
            stats.triangles += static_cast<int>(idx.size() / 3);
        }
        verts.clear();
        idx.clear();
    }

    // Makes room for n more vertices drawn with `tex`; returns the index of the first.
    int reserve(SDL_Texture* tex, size_t n, bool copy = false) {
        if (tex != batchTex || copy != batchCopy || verts.size() + n > kMaxBatchVertices) {
            flush();
            batchTex = tex;
            batchCopy = copy;
        }
        return static_cast<int>(verts.size());
    }

    void vertex(const AffineTransform& m, float x, float y, SDL_Color c, float u = 0, float v = 0) {
        verts.push_back(SDL_Vertex{SDL_FPoint{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}, c,
                                   SDL_FPoint{u, v}});
    }

    // A rectangle (x0, y0)-(x1, y1) of local space; v0 is the texture row at y1 (the top).
    void quad(SDL_Texture* tex, const AffineTransform& m, float x0, float y0, float x1, float y1, SDL_Color c,
              float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1, bool copy = false) {
        int base = reserve(tex, 4, copy);
        vertex(m, x0, y1, c, u0, v0);
        vertex(m, x1, y1, c, u1, v0);
        vertex(m, x1, y0, c, u1, v1);
        vertex(m, x0, y0, c, u0, v1);
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }

    void setClip(bool on, const SDL_Rect& rc) {
        flush();
        clipOn = on;
        clip = rc;
        SDL_RenderSetClipRect(r, on ? &clip : nullptr);
    }

    // ---- uploads ----

    SDL_Texture* fromSurface(SDL_Surface* s) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    TTF_Font* font(const std::string& path, int px) {
        if (!ttf || path.empty()) return nullptr;
        px = std::clamp(px, 1, 512);
        auto key = std::make_pair(path, px);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        if (!f) EWARN(kTag, "cannot open font %s: %s", path.c_str(), TTF_GetError());
        fonts[key] = f;
        return f;
    }

    // White text; the vertex colour tints it.
    Uploaded* text(const std::string& fontPath, int px, const std::string& s) {
        if (s.empty()) return nullptr;
        std::string key = fontPath + '\n' + std::to_string(px) + '\n' + s;
        auto it = texts.find(key);
        if (it != texts.end()) {
            it->second.lastFrame = frame;
            return it->second.tex ? &it->second : nullptr;
        }
        Uploaded u;
        if (TTF_Font* f = font(fontPath, px)) {
            if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255})) {
                u.tex = fromSurface(surf);
                u.w = surf->w;
                u.h = surf->h;
                SDL_FreeSurface(surf);
            }
        } else if (!warnedFont) {
            warnedFont = true;
            EWARN(kTag, "no font to draw text with (install fonts-dejavu-core)");
        }
        u.lastFrame = frame;
        auto& slot = texts[key] = u;
        return slot.tex ? &slot : nullptr;
    }

    SDL_Surface* placeholderSurface(Texture2D* t) {
        int w = t->getPixelsWide(), h = t->getPixelsHigh();
        float shrink = std::min(1.0f, static_cast<float>(kMaxPlaceholderSide) / static_cast<float>(std::max(w, h)));
        w = std::max(1, static_cast<int>(w * shrink));
        h = std::max(1, static_cast<int>(h * shrink));
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        const Color4B& c = t->getPlaceholderColor();
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        bool light = c.r * 299 + c.g * 587 + c.b * 114 > 128000;
        if (w >= 6 && h >= 6) {  // a frame so that neighbouring pieces of one colour stay apart
            SDL_Rect edges[4] = {{0, 0, w, 1}, {0, h - 1, w, 1}, {0, 0, 1, h}, {w - 1, 0, 1, h}};
            Uint32 edge = light ? SDL_MapRGBA(s->format, c.r / 2, c.g / 2, c.b / 2, 255)
                                : SDL_MapRGBA(s->format, (c.r + 255) / 2, (c.g + 255) / 2, (c.b + 255) / 2, 255);
            SDL_FillRects(s, edges, 4, edge);
        }
        int px = std::clamp(h / 4, 0, 14);
        if (px >= 8) {
            SDL_Color inkColor = light ? SDL_Color{0, 0, 0, 255} : SDL_Color{255, 255, 255, 255};
            if (TTF_Font* f = font(defaultFontPath(), px)) {
                if (SDL_Surface* txt = TTF_RenderUTF8_Blended(f, baseName(t->getName()).c_str(), inkColor)) {
                    SDL_Rect dst{(w - txt->w) / 2, (h - txt->h) / 2, txt->w, txt->h};
                    if (dst.x < 2) dst.x = 2;
                    SDL_SetSurfaceBlendMode(txt, SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(txt, nullptr, s, &dst);
                    SDL_FreeSurface(txt);
                }
            }
        }
        return s;
    }

    Uploaded* texture(Texture2D* t) {
        if (!t) return nullptr;
        auto it = textures.find(t->getSerial());
        if (it != textures.end()) {
            it->second.lastFrame = frame;
            return it->second.tex ? &it->second : nullptr;
        }
        Uploaded u;
        SDL_Surface* s = nullptr;
        if (t->hasImage()) {
            const Image& img = static_cast<const Texture2D*>(t)->getImage();
            u.opaque = true;
            const uint8_t* px = img.getData();
            for (size_t i = 3; i < img.getDataLen() && u.opaque; i += 4) u.opaque = px[i] == 255;
            // SDL only reads the pixels for the upload.
            s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px), img.getWidth(), img.getHeight(), 32,
                                                   img.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
        } else {
            s = placeholderSurface(t);
            u.opaque = t->getPlaceholderColor().a == 255;
        }
        if (s) {
            u.tex = fromSurface(s);
            u.w = s->w;
            u.h = s->h;
            SDL_FreeSurface(s);
        }
        if (u.tex && u.opaque) SDL_SetTextureBlendMode(u.tex, SDL_BLENDMODE_NONE);
        if (!u.tex) EWARN(kTag, "cannot upload texture %s: %s", t->getName().c_str(), SDL_GetError());
        u.lastFrame = frame;
        auto& slot = textures[t->getSerial()] = u;
        return slot.tex ? &slot : nullptr;
    }

    SDL_Texture* dotTexture() {
        if (dot) return dot;
        const int n = 32;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, unit(std::sqrt(a)));
            }
        dot = fromSurface(s);
        SDL_FreeSurface(s);
        return dot;
    }

    void evict() {
        if (frame % 60 != 0) return;
        dropUnused(textures);
        dropUnused(texts);
    }

    template <typename Map>
    void dropUnused(Map& m) {
        for (auto it = m.begin(); it != m.end();) {
            if (frame - it->second.lastFrame > kKeepFrames) {
                if (it->second.tex) SDL_DestroyTexture(it->second.tex);
                it = m.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ---- the scene graph ----

    void visit(Node* n, const AffineTransform& parentToPixel, uint8_t inheritedOpacity, Color3B inheritedColor);
    void drawSelf(Node* n, const AffineTransform& m, const AffineTransform& parentToPixel, uint8_t opacity,
                  const Color3B& color);
    void drawSprite(Sprite* s, const AffineTransform& m, SDL_Color c);
    void drawImage(Texture2D* t, const AffineTransform& m, const Size& size, SDL_Color c);
    void drawLabel(Label* l, const AffineTransform& m, uint8_t opacity, const Color3B& color);
    void drawTextLine(const std::string& fontPath, float fontSize, const std::string& line, const AffineTransform& m,
                      float x, float centreY, float width, TextHAlignment align, SDL_Color c);
    void drawLoadingBar(LoadingBar* b, const AffineTransform& m, SDL_Color c);
    void drawButton(Button* b, const AffineTransform& m, uint8_t opacity, const Color3B& color);
    void drawSlider(Slider* s, const AffineTransform& m, SDL_Color c);
    void drawDrawNode(DrawNode* d, const AffineTransform& m, uint8_t opacity);
    void drawStreak(MotionStreak* s, const AffineTransform& parentToPixel, uint8_t opacity, const Color3B& color);
    void drawParticles(ParticleSystem* p, const AffineTransform& m, uint8_t opacity);
    void disc(const AffineTransform& m, const Vec2& centre, float radius, SDL_Color c);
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
            x0 = std::max(x0, clip.x);
            y0 = std::max(y0, clip.y);
            x1 = std::min(x1, clip.x + clip.w);
            y1 = std::min(y1, clip.y + clip.h);
        }
        if (x1 <= x0 || y1 <= y0) {  // nothing of the content can show
            drawSelf(n, m, parentToPixel, opacity, color);
            return;
        }
        bool wasOn = clipOn;
        SDL_Rect was = clip;
        setClip(true, SDL_Rect{x0, y0, x1 - x0, y1 - y0});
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
    SDL_Color c;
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
    Paint paint{m, parentToPixel, opacity, color, toSdl(color, opacity)};
    for (const DrawRow& row : kDrawRows) {
        if (row.draw(*this, n, paint)) {
            ++stats.nodes;
            return;
        }
    }
}

void Renderer::Impl::drawImage(Texture2D* t, const AffineTransform& m, const Size& size, SDL_Color c) {
    if (size.width <= 0 || size.height <= 0) return;
    Uploaded* u = texture(t);
    if (!u) return;
    quad(u->tex, m, 0, 0, size.width, size.height, c, 0, 0, 1, 1, u->opaque && c.a == 255);
}

void Renderer::Impl::drawSprite(Sprite* s, const AffineTransform& m, SDL_Color c) {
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
    quad(u->tex, m, 0, 0, size.width, size.height, c, u0, v0, u1, v1, u->opaque && c.a == 255);
}

void Renderer::Impl::drawTextLine(const std::string& fontPath, float fontSize, const std::string& line,
                                  const AffineTransform& m, float x, float centreY, float width,
                                  TextHAlignment align, SDL_Color c) {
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
    quad(u->tex, m, left, centreY - h / 2, left + w, centreY + h / 2, c);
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
    SDL_Color c{mul(tc.r, color.r), mul(tc.g, color.g), mul(tc.b, color.b), mul(tc.a, opacity)};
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

void Renderer::Impl::drawLoadingBar(LoadingBar* b, const AffineTransform& m, SDL_Color c) {
    Texture2D* t = b->getTexture();
    const Size& size = b->getContentSize();
    Rect f = b->getFilledRect();
    if (!t || !f.hasArea() || size.width <= 0) return;
    Uploaded* u = texture(t);
    if (!u) return;
    quad(u->tex, m, f.minX(), f.minY(), f.maxX(), f.maxY(), c, f.minX() / size.width, 0, f.maxX() / size.width, 1,
         u->opaque && c.a == 255);
}

void Renderer::Impl::drawButton(Button* b, const AffineTransform& m, uint8_t opacity, const Color3B& color) {
    const std::string* file = &b->getNormalFile();
    if (!b->isEnabled() && !b->getDisabledFile().empty()) file = &b->getDisabledFile();
    else if (b->isHighlighted() && !b->getPressedFile().empty()) file = &b->getPressedFile();
    const Size& size = b->getContentSize();
    if (!file->empty()) drawImage(TextureCache::getInstance()->getTexture(*file), m, size, toSdl(color, opacity));
    if (!b->getTitleText().empty()) {
        float fs = std::clamp(size.height * 0.4f, 8.0f, 32.0f);
        drawTextLine(defaultFontPath(), fs, b->getTitleText(), m, 0, size.height / 2, size.width,
                     TextHAlignment::Center, toSdl(color, opacity));
    }
}

void Renderer::Impl::drawSlider(Slider* s, const AffineTransform& m, SDL_Color c) {
    const Size& size = s->getContentSize();
    auto* cache = TextureCache::getInstance();
    if (!s->getBarTextureFile().empty()) drawImage(cache->getTexture(s->getBarTextureFile()), m, size, c);
    float x = s->getBallPositionX();
    if (!s->getProgressTextureFile().empty() && x > 0 && size.width > 0) {
        if (Uploaded* u = texture(cache->getTexture(s->getProgressTextureFile())))
            quad(u->tex, m, 0, 0, x, size.height, c, 0, 0, x / size.width, 1, u->opaque && c.a == 255);
    }
    if (!s->getBallTextureFile().empty()) {
        Texture2D* t = cache->getTexture(s->getBallTextureFile());
        if (Uploaded* u = texture(t)) {
            Size bs = t->getContentSize();
            quad(u->tex, m, x - bs.width / 2, size.height / 2 - bs.height / 2, x + bs.width / 2,
                 size.height / 2 + bs.height / 2, c, 0, 0, 1, 1, u->opaque && c.a == 255);
        }
    }
}

void Renderer::Impl::disc(const AffineTransform& m, const Vec2& centre, float radius, SDL_Color c) {
    const int n = 20;
    int base = reserve(nullptr, n + 1);
    vertex(m, centre.x, centre.y, c);
    for (int k = 0; k < n; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / n;
        vertex(m, centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), c);
    }
    for (int k = 0; k < n; ++k) {
        idx.push_back(base);
        idx.push_back(base + 1 + k);
        idx.push_back(base + 1 + (k + 1) % n);
    }
}

void Renderer::Impl::drawDrawNode(DrawNode* d, const AffineTransform& m, uint8_t opacity) {
    auto colour = [opacity](const Color4F& f) { return SDL_Color{unit(f.r), unit(f.g), unit(f.b), mul(unit(f.a), opacity)}; };
    for (const auto& s : d->getSegments()) {
        SDL_Color c = colour(s.color);
        Vec2 dir = s.to - s.from;
        float len = dir.length();
        if (len > 0) {
            Vec2 n = Vec2(-dir.y, dir.x) * (s.radius / len);
            int base = reserve(nullptr, 4);
            vertex(m, s.from.x + n.x, s.from.y + n.y, c);
            vertex(m, s.to.x + n.x, s.to.y + n.y, c);
            vertex(m, s.to.x - n.x, s.to.y - n.y, c);
            vertex(m, s.from.x - n.x, s.from.y - n.y, c);
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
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
    SDL_Texture* tex = nullptr;
    if (!s->getTextureFile().empty()) {
        Texture2D* t = TextureCache::getInstance()->getTexture(s->getTextureFile());
        if (t && t->hasImage())
            if (Uploaded* u = texture(t)) tex = u->tex;
    }
    float half = s->getStroke() / 2;
    int base = reserve(tex, pts.size() * 2);
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i > 0 ? i - 1 : 0].pos, b = pts[i + 1 < pts.size() ? i + 1 : i].pos;
        Vec2 dir = b - a;
        float len = dir.length();
        Vec2 n = len > 0 ? Vec2(-dir.y, dir.x) * (half / len) : Vec2(0, half);
        float life = std::clamp(1.0f - pts[i].age / s->getFadeTime(), 0.0f, 1.0f);
        SDL_Color c = toSdl(color, static_cast<uint8_t>(opacity * life));
        float u = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        vertex(parentToPixel, pts[i].pos.x + n.x, pts[i].pos.y + n.y, c, u, 0);
        vertex(parentToPixel, pts[i].pos.x - n.x, pts[i].pos.y - n.y, c, u, 1);
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        int k = base + static_cast<int>(i * 2);
        for (int d : {0, 1, 3, 0, 3, 2}) idx.push_back(k + d);
    }
}

void Renderer::Impl::drawParticles(ParticleSystem* p, const AffineTransform& m, uint8_t opacity) {
    const auto& parts = p->getParticles();
    if (parts.empty()) return;
    SDL_Texture* tex = nullptr;
    if (!p->getTextureFile().empty()) {
        Texture2D* t = TextureCache::getInstance()->getTexture(p->getTextureFile());
        if (t && t->hasImage())
            if (Uploaded* u = texture(t)) tex = u->tex;
    }
    if (!tex) tex = dotTexture();
    for (const auto& q : parts) {
        if (q.size <= 0) continue;
        SDL_Color c{unit(q.color.r), unit(q.color.g), unit(q.color.b), mul(unit(q.color.a), opacity)};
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
    flush();
    if (!gridTarget || gridW != outW || gridH != outH) {
        if (gridTarget) SDL_DestroyTexture(gridTarget);
        gridTarget = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
        gridW = outW;
        gridH = outH;
        if (gridTarget) SDL_SetTextureBlendMode(gridTarget, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (!gridTarget || SDL_SetRenderTarget(r, gridTarget) != 0) {  // no targets: draw without the effect
        inGrid = true;
        visit(g, parentToPixel, inheritedOpacity, inheritedColor);
        inGrid = false;
        return;
    }
    bool wasOn = clipOn;
    SDL_Rect was = clip;
    SDL_RenderSetClipRect(r, nullptr);
    clipOn = false;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    inGrid = true;
    visit(g, parentToPixel, inheritedOpacity, inheritedColor);
    inGrid = false;
    flush();
    SDL_SetRenderTarget(r, previous);
    setClip(wasOn, was);

    // Tile (i, j), i from the left and j from the bottom, ranks 0 at the top-right corner to 1 at
    // the bottom-left; the vanishing front passes a tile's rank as progress goes from 0 to 1 and
    // the tile shrinks to nothing about its centre over `kFront` of the way.
    constexpr float kFront = 0.25f;
    float span = static_cast<float>(cols + rows - 2);
    AffineTransform id;
    SDL_Color white{255, 255, 255, 255};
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
            quad(gridTarget, id, cx - hw, cy + hh, cx + hw, cy - hh, white, x0 / outW, y0 / outH, (x0 + tw) / outW,
                 (y0 + th) / outH);
        }
    flush();
}

// ---- Renderer ----

Renderer::Renderer() : d_(std::make_unique<Impl>()) {
    if (TTF_Init() == 0) d_->ttf = true;
    else EWARN(kTag, "SDL_ttf did not start: %s", TTF_GetError());
}

Renderer::Renderer(SDL_Renderer* target) : Renderer() {
    d_->r = target;
    d_->begin();
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        EERROR(kTag, "cannot make a %d x %d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        EERROR(kTag, "cannot make the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::unique_ptr<Renderer> out(new Renderer());
    out->d_->r = r;
    out->d_->surface = s;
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
    d_->flush();
    SDL_SetRenderDrawColor(d_->r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(d_->r);
}

void Renderer::renderScene(Node* root, const Color4B& background) {
    d_->begin();
    d_->stats = {};
    ++d_->frame;
    d_->setClip(false, SDL_Rect{0, 0, 0, 0});
    clear(background);
    if (root) d_->visit(root, d_->worldToPixel, 255, Color3B::white());
    d_->flush();
    d_->last = d_->stats;
    d_->evict();
}

void Renderer::drawSubtree(Node* node) {
    if (!node) return;
    d_->begin();
    ++d_->frame;
    d_->visit(node, d_->worldToPixel, 255, Color3B::white());
}

void Renderer::flush() { d_->flush(); }

Image Renderer::readPixels() {
    d_->flush();
    Image img;
    int w = d_->outW, h = d_->outH;
    if (w <= 0 || h <= 0) return img;
    if (!img.initWithRawData(nullptr, w, h)) return img;
    if (SDL_RenderReadPixels(d_->r, nullptr, SDL_PIXELFORMAT_RGBA32, img.getData(), w * 4) != 0) {
        EERROR(kTag, "cannot read the pixels back: %s", SDL_GetError());
        img.clear();
    }
    return img;
}

bool Renderer::writePixels(const Image& image) {
    d_->flush();
    SDL_Surface* s = d_->surface;
    if (!s || image.getWidth() != s->w || image.getHeight() != s->h) return false;
    return SDL_ConvertPixels(s->w, s->h, SDL_PIXELFORMAT_RGBA32, image.getData(), s->w * 4, s->format->format,
                             s->pixels, s->pitch) == 0;
}

void Renderer::drawOverlayRect(const Rect& px, const Color4B& c) {
    AffineTransform id;
    d_->quad(nullptr, id, px.minX(), px.maxY(), px.maxX(), px.minY(), SDL_Color{c.r, c.g, c.b, c.a});
}

void Renderer::drawOverlayText(const std::string& text, float x, float y, int pixelSize, const Color4B& c) {
    Uploaded* t = d_->text(defaultFontPath(), pixelSize, text);
    if (!t) return;
    AffineTransform id;
    d_->quad(t->tex, id, x, y + static_cast<float>(t->h), x + static_cast<float>(t->w), y,
             SDL_Color{c.r, c.g, c.b, c.a});
}

const RenderStats& Renderer::getLastStats() const { return d_->last; }
SDL_Renderer* Renderer::getSdlRenderer() const { return d_->r; }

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
