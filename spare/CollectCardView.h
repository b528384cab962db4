// The card-won popup: "collect/collect.csb" with a turning glow ("guang") and the card in "core"
// (`addCollectCard`), applause when it opens; after 4 s the card spins and flies with its trail
// to the HUD, and after 5 s the popup removes itself.
#pragma once

#include "framework/BaseView.h"

class CollectCardView : public BaseView {
public:
    void onRun() override;
    // Puts the face of card `id` into "core", pulsing, with its trail "particle" beside it.
    void addCollectCard(int id);
    // Where the card flies: the HUD's settings button (the HUD has no achievement button).
    static engine::Vec2 flightTarget();
    const char* kindName() const override { return "CollectCardView"; }

private:
    void fly();
    void finish();
};
