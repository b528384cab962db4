// The order card of the colouring, mixing and packing stages: the customer's order (box shape,
// mixing, one line per slot with its colour, decoration and glitter) on a small card at the left
// edge of the safe area, drawn once when the stage is built. It shows the order only, never what
// the player made. Each stage's `init_dingdan()` is `GOOLABOrderCard::draw(getUINode(), offset)`
// with its own offset (colouring and packing 140, mixing 130).
//
// Card nodes under the stage's UI node (the layout contract): "dingdan" (the holder, whose x is
// set), "dingdan"/"dingdan" (the card) with "hezi_yangshi" (box picture), "jiaoban" (stir mark),
// "di1" (base picture) and "style", whose children are the order lines tagged 1 to 7 (slot + 1),
// each with "zhuangshi" (decoration) and "liangfen" (glitter mark). Drawing adds, removes, moves
// or scales nothing inside the card; every line is drawn, an empty slot with the colour-0 picture;
// a "style" child whose tag is no slot number is left alone. A missing node is a logged error.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

class GOOLABOrderCard {
public:
    static constexpr float kColouringOffset = 140;
    static constexpr float kMixingOffset = 130;
    static constexpr float kPackingOffset = 140;

    // The order as the card shows it (the order side of the game state).
    struct Order {
        int box = 1;                                   // HEZI_TYPE 1..6
        bool mixed = false;
        std::vector<int> colours = std::vector<int>(7, 0);  // YANSE_TYPE per slot, 0 = empty
        std::vector<int> decorations = std::vector<int>(7, 0);
        std::vector<bool> glitter = std::vector<bool>(7, false);
    };
    // The order side of the game state.
    static Order currentOrder();

    // The art of the card.
    static std::string boxPicture(int box);          // "y_dianmian/y_yangshi_<box>.png"
    static std::string basePicture(bool mixed);      // "y_dianmian/y_di.png" / "y_dianmian/y_di2.png"
    static std::string linePicture(int colour);      // "y_dianmian/y_yanse_<colour>.png"
    static std::string decorationPicture(int deco);  // "y_dianmian/y_zhuangshi_<deco>.png"

    // Places the holder "dingdan" under `ui` (its x = the safe area's left edge at half the window
    // height, in the holder's parent's space, plus `offset`; its y untouched) and fills the card
    // from the order side of the game state.
    static void draw(engine::Node* ui, float offset);
    static void place(engine::Node* ui, float offset);
    static void fill(engine::Node* ui, const Order& order);

private:
    GOOLABOrderCard() = delete;
};
