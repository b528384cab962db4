/*
 * Types a label's text by means of a repeating action on the running scene. onRun cuts the text
 * into glyphs, empties the label and starts the ticker; each tick calls updateStr, which shows one
 * glyph more and finally stops the ticker and tells the screen. One set of fields serves the
 * current text, so only one text can be typed at a time.
 */
#include "framework/DuiHuaHelp.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/BaseView.h"
#include "framework/MainLayer.h"
#include "framework/NodeSingleton.h"

using namespace engine;

namespace {
void stopTickers() {
    if (Scene* s = Director::getInstance()->getRunningScene()) s->stopAllActionsByTag(DuiHuaHelp::kTickerTag);
}
}  // namespace

// The label belongs to the engine that made it: a director reset lets the helper and its label go.
DuiHuaHelp* DuiHuaHelp::getInstance() { return NodeSingleton<DuiHuaHelp>::get(); }

std::vector<std::string> DuiHuaHelp::parseUTF8(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0x61 is below 0x80 and takes 1 byte, 0xC3 is below 0xE0
        // and takes 2. The next line shortens a sequence cut off by the end of the text.
        std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : b < 0xFC ? 5 : b < 0xFE ? 6 : 7;
        if (i + len > text.size()) len = text.size() - i;
        out.push_back(text.substr(i, len));
        ++glyphCount_;
        i += len;
    }
    return out;
}

std::string DuiHuaHelp::subUTF8(const std::string& text, int from, int to) const {
    if (to < from) return "";
    // The glyphs come from the last onRun, not from `text`, which is used only here; pass the text
    // those glyphs were cut from.
    if (to > static_cast<int>(glyphs_.size())) return text;
    std::string out;
    for (int i = from < 0 ? 0 : from; i < to; ++i) out += glyphs_[static_cast<std::size_t>(i)];
    return out;
}

void DuiHuaHelp::addSkipMarker(Node* bubble) {
    Node* container = bubble->getParent();
    container->removeChildByName("skip_sprite", true);
    Sprite* skip = Sprite::create("skip.png");
    skip->setName("skip_sprite");
    container->addChild(skip, 0);
    // The anchor lies 5% outside the marker's own corner, which leaves a small gap between the
    // marker and the bubble's right and bottom edges.
    skip->setAnchorPoint({1.05f, -0.05f});
    const Size& bs = bubble->getContentSize();
    const Vec2& ba = bubble->getAnchorPoint();
    skip->setPosition(bubble->getPositionX() + bs.width * (1 - ba.x), bubble->getPositionY() - bs.height * ba.y);
    skip->setScale(0);
    skip->runAction(Sequence::create({DelayTime::create(0.5f), ScaleTo::create(0.5f, 1), CallFunc::create([skip] {
                                          // 1.05 * 0.952381 is about 1, so the pulse does not
                                          // drift in size.
                                          skip->runAction(RepeatForever::create(Sequence::create(
                                              {ScaleBy::create(0.75f, 1.05f), ScaleBy::create(0.75f, 0.952381f)})));
                                      })}));
}

void DuiHuaHelp::onRun(Node* node, bool typewriter) {
    auto* label = dynamic_cast<Label*>(node);
    if (!label || !label->getParent() || !label->getParent()->getParent()) {
        EERROR("duihua", "the typewriter needs a text label inside a bubble inside a container");
        return;
    }
    Node* bubble = label->getParent();
    label->setOpacity(255);
    addSkipMarker(bubble);
    if (!typewriter) return;

    label->setOpacity(254);
    textNode_ = label;
    shownGlyphs_ = 0;
    // parseUTF8 adds to this count, so it must be zero before the call.
    glyphCount_ = 0;
    fullText_ = label->getString();
    glyphs_ = parseUTF8(fullText_);
    label->setString("");

    stopTickers();
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        Action* ticker = RepeatForever::create(Sequence::create(
            {DelayTime::create(1.0f / 15.0f), CallFunc::create([] { DuiHuaHelp::getInstance()->updateStr(); })}));
        ticker->setTag(kTickerTag);
        scene->runAction(ticker);
    }
    addSkipMarker(bubble);
}

void DuiHuaHelp::updateStr() {
    Label* label = textNode_.get();
    if (!label) {
        stopTickers();
        return;
    }
    // Three glyphs take five ticks: three show one more each, the fourth sets the whole text again
    // and raises the counter to 4, and the fifth finds 4 > 3 and ends.
    if (shownGlyphs_ > glyphCount_) {
        label->setOpacity(255);
        // Stopped before the message, so a screen that starts a new text on it keeps that ticker.
        stopTickers();
        if (auto* screen = dynamic_cast<BaseView*>(MainLayer::getInstance()->getUINode()))
            screen->callback("game_duihua_over");
        return;
    }
    ++shownGlyphs_;
    label->setString(subUTF8(fullText_, 0, shownGlyphs_));
    label->setVisible(true);
}
