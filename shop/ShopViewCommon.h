// Small pieces the shop's dialogs share: node lookups and setters that tolerate a missing node,
// the tap-or-drag test, bounded access to the stored flag lists and the owned decorations, the
// interface language test, giving an order up and the balance words.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"

namespace shopview {

// The direct child of that name (looking through a layout scroll view); null for a null parent.
engine::Node* child(engine::Node* parent, const std::string& name);
// The children of a node, or of a layout scroll view's inner container.
const std::vector<engine::Node*>& children(engine::Node* parent);
// The direct child with that tag (looking through a layout scroll view); null for a null parent.
engine::Node* childByTag(engine::Node* parent, int tag);
// Sets the text of a label; nothing when the node is no label.
void setText(engine::Node* label, const std::string& text);
// Gives a sprite (or a loading bar) a picture; nothing when the node is neither.
void setPicture(engine::Node* node, const std::string& file);
void setVisible(engine::Node* node, bool visible);
// The translated pictures of a dialog: (child of `root`, picture) pairs.
using PictureList = std::initializer_list<std::pair<const char*, const char*>>;
void setPictures(engine::Node* root, PictureList pictures);
// Whether a touch that began at `from` and is now at `to` has moved more than a tenth of the
// window's width or height: it is then a drag, no tap.
bool movedTooFar(const engine::Vec2& from, const engine::Vec2& to);
// Entry `index` of a flag list; false outside it.
bool flagAt(const std::vector<bool>& flags, int index);
// The list with entry `index` set, grown with false to `size` entries first when shorter;
// unchanged for an index outside 0..size-1.
std::vector<bool> withFlag(std::vector<bool> flags, int index, int size);

// Shop decorations: g = 4 (category - 1) + item, categories 1 to 5, items 1 to 4.
constexpr int kDecorationFlags = 24;
inline int decorationNumber(int category, int item) { return 4 * (category - 1) + item; }
// Whether decoration g is owned; a list shorter than its 24 entries reads the stored defaults
// (the first item of every category owned).
bool decorationOwned(int g);
// The gold price of decoration g (balance word 4 x category + item + 1).
int decorationPrice(int g);
// Marks decoration g (1 to 24) owned in the game state (not saved).
void setDecorationOwned(int g);
// Whether the interface language is not language 1, whose art the layouts carry.
bool translatedArt();
// Gives the current order up: the click sound, then the shop through the loading screen, as
// scene 10 from the play stage and as scene 7 from every other screen.
void giveUpOrder();
// Balance word `index` (an integer word).
int balance(int index);

}  // namespace shopview
