// The separate bowls of the mixing and packing stages: "wan_root"'s child tagged 7 holds them,
// tagged 1 to 7, and where they stand follows from how many bowls the slime has (each stage has
// its own table of places).
#pragma once

#include <array>

#include "engine/Node.h"

class GOOLABBowlRack {
public:
    static constexpr int kHolderTag = 7;
    static constexpr int kMaxBowls = 7;

    // Where the bowl tagged `tag` stands in the holder (design units).
    struct Spot {
        int tag;
        float x;
        float y;
    };
    // The places of `count` bowls and the scale each of them gets (0: the layout's scale stays).
    struct Row {
        float scale;
        int count;
        std::array<Spot, kMaxBowls> spots;
    };
    // Rows for 1 to 7 bowls.
    using Rows = std::array<Row, kMaxBowls>;

    // The holder under the stage's "wan_root"; null without a root, and null (logged as an error)
    // when the root has no child tagged 7.
    static engine::Node* holder(engine::Node* root);
    // The bowl tagged t in the holder; null when either is missing.
    static engine::Node* bowl(engine::Node* root, int t);
    // Moves (and scales) the holder's bowls to the row for `bowls`; nothing for a count outside
    // 1 to 7, and bowls the row does not name keep their place.
    static void layOut(engine::Node* holder, const Rows& rows, int bowls);

private:
    GOOLABBowlRack() = delete;
};
