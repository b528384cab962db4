// The language picker: entries named "language" tagged with their number (0: the device's).
#pragma once

#include "framework/SUIView.h"

class LanguageView : public SUIView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "LanguageView"; }
};
