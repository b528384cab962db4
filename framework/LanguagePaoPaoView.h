// The title screen's language bubble: shows the current language, opens the picker.
#pragma once

#include "framework/BaseView.h"

class LanguagePaoPaoView : public BaseView {
public:
    void onRun() override;
    // Shows only the child of "paopao" tagged with the current language.
    void addAction();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "LanguagePaoPaoView"; }
};
