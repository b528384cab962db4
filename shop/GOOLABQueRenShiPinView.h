// The decoration book's watch-a-video dialog: "guankan" starts the book's rewarded video when one
// is ready and closes; the item is granted by the video's completion (GOOLABPiFuView::jiesuo).
#pragma once

#include "shop/GOOLABPopupView.h"

class GOOLABQueRenShiPinView : public GOOLABPopupView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "remove_it": close with an empty follow-up.
    void callback(const std::string& message) override;

    const char* kindName() const override { return "GOOLABQueRenShiPinView"; }
};
