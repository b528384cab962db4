/*
 * Measures and wraps label text by arithmetic on code point counts, with no font data. The setters
 * that affect size store their value and call relayout, which runs wrap and derives the content
 * size from the lines. Text passes through setString, which repairs bad UTF-8 first, so the byte
 * offsets used for cutting fall between whole characters.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Utf8.h"

namespace engine {

namespace {
// A byte that starts a code point (any but a continuation byte).
bool startsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// Byte offsets of the code points of s (plus s.size() at the end).
std::vector<size_t> codePoints(const std::string& s) {
    std::vector<size_t> at;
    for (size_t i = 0; i < s.size(); ++i)
        if (startsCodePoint(s[i])) at.push_back(i);
    // The end offset makes the list one longer than the code point count, so an empty string gives
    // one entry and a count of 0.
    at.push_back(s.size());
    return at;
}
}  // namespace

int Label::utf8Length(const std::string& s) {
    // "é" is the bytes C3 A9; A9 is a continuation byte, so the count is 1.
    return static_cast<int>(std::count_if(s.begin(), s.end(), startsCodePoint));
}

std::vector<std::string> Label::wrap(const std::string& text, float fontSize, float width) {
    std::vector<std::string> lines;
    float gw = glyphWidth(fontSize);
    size_t perLine = 0;
    // The small addend absorbs float rounding: width 72 at font size 24 is 72 / 14.4 = 5 glyphs,
    // which could compute as just under 5. At least one glyph per line keeps the loop below
    // advancing.
    if (width > 0 && gw > 0) perLine = std::max<size_t>(1, static_cast<size_t>(std::floor(width / gw + 1e-4f)));
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (perLine == 0) {
            lines.push_back(para);
        } else {
            std::vector<size_t> cp = codePoints(para);
            size_t n = cp.size() - 1, first = 0;
            // An empty paragraph still takes a line, so "a\n" gives two lines and "" gives one.
            if (n == 0) lines.push_back("");
            while (first < n) {
                if (n - first <= perLine) {
                    lines.push_back(para.substr(cp[first]));
                    break;
                }
                size_t cut = first + perLine;  // the code point that would overflow
                size_t brk = cut;
                // With 7 glyphs per line, "hello world" starts the search at index 7 and finds the
                // space at 5, giving "hello" and "world". Index first is not tried, since a break
                // there would make no progress.
                for (size_t k = cut; k > first; --k)
                    if (para[cp[k]] == ' ') {
                        brk = k;
                        break;
                    }
                lines.push_back(para.substr(cp[first], cp[brk] - cp[first]));
                first = brk;
                while (first < n && para[cp[first]] == ' ') ++first;  // the space ends the line
            }
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

Label* Label::create() {
    // Qualified because the plain name would find this static member instead of the template.
    Label* l = engine::create<Label>();
    l->relayout();
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    Label* l = create();
    l->fontName_ = fontFile;
    l->fontSize_ = fontSize;
    l->dimensions_ = dimensions;
    l->hAlign_ = h;
    l->vAlign_ = v;
    // Comes last because it lays the text out with the size and dimensions stored above.
    l->setString(text);
    return l;
}

Label* Label::cloneText() const {
    Label* l = createWithTTF(text_, fontName_, fontSize_);
    if (dimensions_.width > 0 || dimensions_.height > 0) l->setDimensions(dimensions_.width, dimensions_.height);
    l->setTextColor(textColor_);
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return createWithTTF(text, font, fontSize, dimensions, h, v);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, float fontSize) {
    Label* l = createWithTTF(text, fntFile, fontSize);
    l->bitmapFont_ = true;
    return l;
}

void Label::setString(const std::string& text) {
    text_ = utf8::isValid(text) ? text : utf8::repaired(text);
    relayout();
}

int Label::getStringLength() const { return utf8Length(text_); }

void Label::setFontSize(float size) {
    fontSize_ = size > 0 ? size : 0;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {std::max(0.0f, width), std::max(0.0f, height)};
    relayout();
}

void Label::setMaxLineWidth(float w) {
    maxLineWidth_ = std::max(0.0f, w);
    relayout();
}

void Label::relayout() {
    // A width of 0 means no wrapping.
    float width = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    lines_ = wrap(text_, fontSize_, width);
    // wrap returns one line even for empty text, so the height is forced to 0 here.
    float h = lineHeight(fontSize_) * static_cast<float>(text_.empty() ? 0 : lines_.size());
    if (dimensions_.width > 0 && dimensions_.height > 0) {
        setContentSize(dimensions_);
    } else if (width > 0) {
        setContentSize({width, h});
    } else {
        // "ab\nabcd" at font size 10 is 4 × 6 = 24 wide and 2 × 12 = 24 high.
        size_t longest = 0;
        for (auto& l : lines_) longest = std::max<size_t>(longest, static_cast<size_t>(utf8Length(l)));
        setContentSize({glyphWidth(fontSize_) * static_cast<float>(longest), h});
    }
}

}  // namespace engine
