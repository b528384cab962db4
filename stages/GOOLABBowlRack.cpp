/*
 * Finds the numbered bowls under a stage's root node and places them from the table that the stage
 * passes in.
 */
#include "stages/GOOLABBowlRack.h"

#include "engine/Log.h"

using namespace engine;

Node* GOOLABBowlRack::holder(Node* root) {
    if (!root) return nullptr;
    Node* h = root->getChildByTag(kHolderTag);
    if (!h) EERROR("stage", "\"wan_root\" has no bowls' holder tagged %d", kHolderTag);
    return h;
}

Node* GOOLABBowlRack::bowl(Node* root, int t) {
    Node* h = holder(root);
    return h ? h->getChildByTag(t) : nullptr;
}

void GOOLABBowlRack::layOut(Node* holder, const Rows& rows, int bowls) {
    if (!holder || bowls < 1 || bowls > kMaxBowls) return;
    const Row& row = rows[static_cast<std::size_t>(bowls - 1)];
    for (int i = 0; i < row.count; ++i) {
        const Spot& s = row.spots[static_cast<std::size_t>(i)];
        Node* b = holder->getChildByTag(s.tag);
        // A bowl missing from the layout is skipped without a log, and the rest of the row is
        // still placed.
        if (!b) continue;
        b->setPosition(s.x, s.y);
        if (row.scale != 0) b->setScale(row.scale);
    }
}
