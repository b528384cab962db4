// The decoration book's unlock hint: shows the badge of the achievement that unlocks the fourth
// item of a category. Takes its close at once; its listener goes off with the first close.
#pragma once

#include "shop/GOOLABPopupView.h"

class GOOLABJieSuoTiShiView : public GOOLABPopupView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "remove_it": close with an empty follow-up.
    void callback(const std::string& message) override;
    // The badge of achievement category + 5 for categories 1 to 5; others keep the layout's.
    void init_tag(int category);

    const char* kindName() const override { return "GOOLABJieSuoTiShiView"; }
};
