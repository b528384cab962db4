// Text labels.
//
// No fonts are rasterised; a label measures its text by a fixed rule so layouts and hit tests
// are deterministic: every UTF-8 code point is 0.6 × font size wide and a line is 1.2 × font
// size high. With a width (dimensions or maximum line width) the text wraps: a line breaks at
// its last space when it has one, else between code points; "\n" always breaks.
// The content size is the dimensions when both are set; with only a width it is that width by
// the wrapped height; without a width it is the longest line by the line count's height.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // Centred on its position by default.
    Label() { setAnchorPoint({0.5f, 0.5f}); }
    static Label* create();
    // A new text label with this one's string, font, size, text area and text colour.
    Label* cloneText() const;
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(), TextHAlignment h = TextHAlignment::Left,
                                       TextVAlignment v = TextVAlignment::Top);
    // A bitmap-font label: `fntFile` names the font file; measured by the same rule, with the
    // font size given (or 24).
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text, float fontSize = 24);
    const char* kindName() const override { return bitmapFont_ ? "bmfont" : "label"; }
    std::string getDebugText() const override { return text_; }

    // Bytes that are not well-formed UTF-8 (a name cut inside a character) show as U+FFFD, one
    // per bad sequence; NUL bytes are dropped.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Number of UTF-8 code points.
    int getStringLength() const;
    void setFontName(const std::string& name) { fontName_ = name; }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    const std::string& getBMFontFilePath() const { return fontName_; }
    bool isBitmapFont() const { return bitmapFont_; }

    void setTextColor(const Color4B& c) { textColor_ = c; }
    const Color4B& getTextColor() const { return textColor_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float w);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    void setVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    // The wrapped lines and their count.
    const std::vector<std::string>& getLines() const { return lines_; }
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }

    // The measuring rule, for code that lays text out itself.
    static float glyphWidth(float fontSize) { return fontSize * 0.6f; }
    static float lineHeight(float fontSize) { return fontSize * 1.2f; }
    static std::vector<std::string> wrap(const std::string& text, float fontSize, float width);
    static int utf8Length(const std::string& s);

private:
    void relayout();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 24;
    bool bitmapFont_ = false;
    Color4B textColor_{255, 255, 255, 255};
    Size dimensions_;
    float maxLineWidth_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::vector<std::string> lines_;
};

}  // namespace engine
