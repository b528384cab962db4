/*
 * Implements the shop dialogs' shared helpers as free functions that hold no state of their own.
 * The node helpers accept null, so a lookup can be fed straight into a setter and a missing layout
 * part is skipped. The decoration functions take numbers from 1 and shift them to list indexes
 * from 0, reading and writing through one padded copy of the stored list.
 */
#include "shop/ShopViewCommon.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/LanguageManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "state/DataManager.h"
#include "state/GOOLABManager.h"

using namespace engine;

namespace shopview {

Node* child(Node* parent, const std::string& name) { return parent ? findChildByName(parent, name) : nullptr; }

const std::vector<Node*>& children(Node* parent) {
    // Static because the function returns a reference, which must outlive the call even for a null
    // parent.
    static const std::vector<Node*> none;
    if (!parent) return none;
    if (auto* scroll = dynamic_cast<UIScrollView*>(parent)) return scroll->getChildren();
    return parent->getChildren();
}

Node* childByTag(Node* parent, int tag) { return parent ? findChildByTag(parent, tag) : nullptr; }

void setText(Node* label, const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(label)) l->setString(text);
}

void setPicture(Node* node, const std::string& file) {
    if (auto* s = dynamic_cast<Sprite*>(node))
        s->setTexture(file);
    else if (auto* bar = dynamic_cast<LoadingBar*>(node))
        bar->loadTexture(file);
}

void setVisible(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void setPictures(Node* root, PictureList pictures) {
    for (const auto& [name, picture] : pictures) setPicture(child(root, name), picture);
}

bool movedTooFar(const Vec2& from, const Vec2& to) {
    Size win = Director::getInstance()->getWinSize();
    // Each axis is tested alone and the limit itself still counts as a tap: in a 1280 x 720 window
    // that is up to 128 across and 72 up or down.
    return std::fabs(to.x - from.x) > win.width / 10 || std::fabs(to.y - from.y) > win.height / 10;
}

bool flagAt(const std::vector<bool>& flags, int index) {
    return index >= 0 && index < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(index)];
}

// Works on its own copy, so the caller must store the result.
std::vector<bool> withFlag(std::vector<bool> flags, int index, int size) {
    if (index < 0 || index >= size) return flags;
    if (static_cast<int>(flags.size()) < size) flags.resize(static_cast<std::size_t>(size), false);
    flags[static_cast<std::size_t>(index)] = true;
    return flags;
}

namespace {
std::vector<bool> ownedDecorations() {
    auto owned = DataManager::getInstance()->getHadBuyPiFu();
    // Fills up only the missing entries, where n counts from 1: true for 1, 5, 9, 13, 17 and 21. A
    // stored list of 10 entries keeps those and gains 13, 17 and 21 as owned.
    for (int n = static_cast<int>(owned.size()) + 1; n <= kDecorationFlags; ++n) owned.push_back(n % 4 == 1);
    return owned;
}
}  // namespace

bool decorationOwned(int g) { return flagAt(ownedDecorations(), g - 1); }

// Category 2, item 3 is g = 7 and reads the word at PiFuPrice + 6. The range of g is not checked
// here.
int decorationPrice(int g) { return balance(GOOLABManager::PiFuPrice + g - 1); }

void setDecorationOwned(int g) {
    // Starts from the padded list, since withFlag alone would grow a short one with false and lose
    // the default items.
    DataManager::getInstance()->setHadBuyPiFu(withFlag(ownedDecorations(), g - 1, kDecorationFlags));
}

bool translatedArt() { return LanguageManager::getInstance()->getCurrentLanguage() != 1; }

void giveUpOrder() {
    SoundManager::getInstance()->playClickTool();
    ScreenManager* screens = ScreenManager::getInstance();
    screens->changeScene(screens->currentScene == 15 ? 10 : 7, true);
}

int balance(int index) { return GOOLABManager::getInstance()->getInt(index); }

}  // namespace shopview
