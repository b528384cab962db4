/*
 * Turns strings into alpha masks with SDL_ttf and draws them as tinted quads. drawLabel() places
 * the lines and drawTextLine() picks the pixel size for the current transform, then takes the mask
 * from text(), which opens fonts through font(). Font paths, open fonts and rendered strings are
 * each cached. Failures are cached as well, so a missing font is not tried again for every frame.
 */
#include "engine/RendererImpl.h"

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

using namespace render;

namespace {

bool endsWithFont(const std::string& name) {
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    // The cast to unsigned char is needed because tolower() is undefined for negative values,
    // which bytes beyond ASCII can be.
    for (auto& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext == "ttf" || ext == "otf" || ext == "ttc";
}

// Scale of one local unit in output pixels (for crisp text).
float pixelScale(const AffineTransform& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

}  // namespace

// Names that are not an existing font file are stored with the default path, so the file system is
// asked only once while the entry lives. The reference points into that entry, which evict() may
// erase.
const std::string& Renderer::Impl::fontFile(const std::string& name) {
    auto it = fontFiles.find(name);
    if (it == fontFiles.end()) {
        std::string path;
        if (endsWithFont(name) && FileUtils::getInstance()->isFileExist(name))
            path = FileUtils::getInstance()->fullPathForFilename(name);
        it = fontFiles.emplace(name, FontFile{path.empty() ? defaultFontPath() : path, 0}).first;
    }
    it->second.lastFrame = frameCount;
    return it->second.path;
}

// Keeps only the alpha of a 32-bit ARGB surface. The view borrows the surface's pixels, while the
// result has its own copy, so callers can free the surface afterwards.
Picture render::coverageOf(SDL_Surface* s) {
    Picture out = newPicture(PIXMAN_a8, s->w, s->h);
    Picture view(pixman_image_create_bits(PIXMAN_a8r8g8b8, s->w, s->h, static_cast<uint32_t*>(s->pixels), s->pitch));
    pixman_image_composite32(PIXMAN_OP_SRC, view.get(), nullptr, out.get(), 0, 0, 0, 0, 0, 0, s->w, s->h);
    return out;
}

TTF_Font* Renderer::Impl::font(const std::string& path, int px) {
    if (!ttf || path.empty()) return nullptr;
    px = std::clamp(px, 1, 512);
    auto key = std::make_pair(path, px);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = ttf->TTF_OpenFont(path.c_str(), px);
    if (!f) EWARN(kTag, "cannot open font %s: %s", path.c_str(), libs::sdl()->SDL_GetError());
    // A failed open is stored as null too, so the warning comes once per path and size.
    fonts[key] = f;
    return f;
}

// Rendered in white, because only the coverage is kept and the colour is applied when drawing; one
// entry therefore serves every colour of the same text.
Uploaded* Renderer::Impl::text(const std::string& fontPath, int px, const std::string& s) {
    if (s.empty()) return nullptr;
    auto font = std::find_if(texts.begin(), texts.end(),
                             [&](const FontTexts& f) { return f.px == px && f.fontPath == fontPath; });
    if (font == texts.end()) font = texts.insert(texts.end(), FontTexts{fontPath, px, {}});
    auto it = font->byText.find(s);
    if (it != font->byText.end()) {
        it->second.lastFrame = frameCount;
        return it->second.coverage ? &it->second : nullptr;
    }
    Uploaded u;
    if (TTF_Font* f = this->font(fontPath, px)) {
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
    // A string that could not be rendered is stored without coverage, and later calls get nullptr
    // at once.
    auto& slot = font->byText[s] = std::move(u);
    return slot.coverage ? &slot : nullptr;
}

void Renderer::Impl::drawTextLine(const std::string& fontPath, float fontSize, const std::string& line,
                                  const AffineTransform& m, float x, float centreY, float width,
                                  TextHAlignment align, const Color4B& c) {
    float scale = pixelScale(m);
    if (scale <= 0) return;
    // Text is rendered at its size on screen and measured back in local units: size 20 at scale
    // 1.5 renders at 30 pixels, and a mask 90 wide then counts as 60.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    Uploaded* u = text(fontPath, px, line);
    if (!u) return;
    float w = static_cast<float>(u->w) / scale, h = static_cast<float>(u->h) / scale;
    // Layouts measure text by the engine's fixed rule; a wider font is squeezed to that width so
    // that text stays inside the box it was laid out in.
    float measured = Label::glyphWidth(fontSize) * static_cast<float>(Label::utf8Length(line));
    // Narrower text is not stretched, and the height stays as it is.
    if (w > measured && measured > 0) w = measured;
    float left = x;
    if (align == TextHAlignment::Center) left = x + (width - w) / 2;
    else if (align == TextHAlignment::Right) left = x + width - w;
    quad(u, m, left, centreY - h / 2, left + w, centreY + h / 2, c);
}

void Renderer::Impl::drawLabel(Label* l, const AffineTransform& m, uint8_t opacity, const Color3B& color) {
    const auto& lines = l->getLines();
    if (lines.empty()) return;
    const std::string& path = l->isBitmapFont() ? defaultFontPath() : fontFile(l->getFontName());
    const Color4B& tc = l->getTextColor();
    // The label's text colour is multiplied by the node's tint, and its alpha by the node's
    // opacity.
    Color4B c(mul(tc.r, color.r), mul(tc.g, color.g), mul(tc.b, color.b), mul(tc.a, opacity));
    if (c.a == 0) return;
    float fs = l->getFontSize(), lh = Label::lineHeight(fs);
    const Size& size = l->getContentSize();
    float block = lh * static_cast<float>(lines.size());
    // The top edge of the block of lines, with y pointing up. For height 100 and three lines of
    // 20, it is 100 at the top, 80 centred and 60 at the bottom; centred lines then have their
    // middles at 70, 50 and 30.
    float top = size.height;
    if (l->getVerticalAlignment() == TextVAlignment::Center) top = (size.height + block) / 2;
    else if (l->getVerticalAlignment() == TextVAlignment::Bottom) top = block;
    for (size_t i = 0; i < lines.size(); ++i) {
        float centreY = top - lh * (static_cast<float>(i) + 0.5f);
        drawTextLine(path, fs, lines[i], m, 0, centreY, size.width, l->getHorizontalAlignment(), c);
    }
}

const std::string& Renderer::defaultFontPath() {
    // Searched once per run. If none of the files exists the path stays empty, which font()
    // answers with nullptr.
    static const std::string path = [] {
        for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                              "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
            // With an error code, exists() reports a failure as false instead of throwing.
            std::error_code ec;
            if (std::filesystem::exists(p, ec)) return std::string(p);
        }
        return std::string();
    }();
    return path;
}

}  // namespace engine
