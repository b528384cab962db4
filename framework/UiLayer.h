// The root scene's dialog layer: a view that takes no touches itself.
#pragma once

#include "engine/Node.h"
#include "framework/BaseView.h"

class UiLayer : public BaseView {
public:
    static UiLayer* getInstance();
    bool init() override;
    // Adds a full-screen dialog and hides the banner / removes it and shows the banner again.
    void addHideBannerUI(engine::Node* node);
    void removeHideBannerUI(engine::Node* node);
};
