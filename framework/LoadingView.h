// The full-window loading screen that covers a scene change: it takes every touch while it is up
// and fades out in 8 x 8 tiles when the new screen is built.
#pragma once

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

class LoadingView : public engine::NodeGrid {
public:
    static LoadingView* create();
    bool init() override;
    void onEnter() override;
    // Tiles fade out from the top-right over 1.5 s, then the view removes itself.
    void onClear();
    const char* kindName() const override { return "LoadingView"; }
};
