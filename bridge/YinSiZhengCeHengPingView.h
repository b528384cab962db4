// The title screen's privacy-policy button (landscape), which asks the Java side to show the
// policy; "yinsizhengce" holds one image per language, tagged with its number.
#pragma once

#include "framework/BaseView.h"

class YinSiZhengCeHengPingView : public BaseView {
public:
    void onRun() override;
    void addAction();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "YinSiZhengCeHengPingView"; }

protected:
    virtual void loadLayout();
};
