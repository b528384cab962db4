// The portrait twin of the privacy-policy button.
#pragma once

#include "bridge/YinSiZhengCeHengPingView.h"

class YinSiZhengCeShuPingView : public YinSiZhengCeHengPingView {
public:
    const char* kindName() const override { return "YinSiZhengCeShuPingView"; }

protected:
    void loadLayout() override;
};
