// The typewriter of speech bubbles: a pulsing skip marker "skip_sprite" at the bubble's corner
// and, when asked, the bubble's text typed one UTF-8 glyph every 1/15 s, after which the current
// screen gets "game_duihua_over".
//
// The ticker is an action tagged 1234 on the running scene; the navigator stops it at every scene
// change. Markers for the owning views: the label's opacity is 254 while typing and 255 once the
// text is complete (or shown at once). The ticker keeps its label alive, and starting a new text
// stops every earlier ticker.
#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"

class DuiHuaHelp : public engine::Node {
public:
    static constexpr int kTickerTag = 1234;
    static DuiHuaHelp* getInstance();
    DuiHuaHelp() = default;

    // `label` is a text label inside a bubble (its parent) placed in a container (its
    // grandparent). Shows the skip marker; with `typewriter`, types the label's text anew.
    // Logged and ignored when the label is not a text label with a parent and a grandparent.
    void onRun(engine::Node* label, bool typewriter);
    // The text cut into glyphs by the lead-byte rule; adds one to the glyph count per glyph.
    std::vector<std::string> parseUTF8(const std::string& text);
    // Empty when to < from; the whole text when to is past the stored glyphs; else the stored
    // glyphs [from, to) joined.
    std::string subUTF8(const std::string& text, int from, int to) const;
    // One step of the ticker.
    void updateStr();

    int getShownGlyphs() const { return shownGlyphs_; }
    int getGlyphCount() const { return glyphCount_; }
    const std::vector<std::string>& getGlyphs() const { return glyphs_; }
    engine::Label* getTextNode() const { return textNode_.get(); }

private:
    void addSkipMarker(engine::Node* bubble);

    int shownGlyphs_ = 0;
    int glyphCount_ = 0;
    std::vector<std::string> glyphs_;
    std::string fullText_;
    engine::RefPtr<engine::Label> textNode_;
};
