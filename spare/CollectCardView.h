// The card-won popup: "collect/collect.csb" with a turning glow ("guang") and the card in "core"
// (`addCollectCard`), applause when it opens; after 4 s the card spins and flies with its trail
// to the HUD, and after 5 s the popup removes itself. The flight's looping sparkle sound stops
// when the popup leaves, also when its owner removes it early.
#pragma once

#include "framework/BaseView.h"

class CollectCardView : public BaseView {
public:
    void onRun() override;
    void onExit() override;
    // Puts the face of card `id` into "core", pulsing, with its trail "particle" beside it.
    void addCollectCard(int id);
    // Where the card flies: the HUD's settings button (the HUD has no achievement button).
    static engine::Vec2 flightTarget();
    const char* kindName() const override { return "CollectCardView"; }

private:
    void fly();
    void finish();
    void stopSparkle();

    bool sparkling = false;  // the sparkle loop was started and not stopped yet
};
