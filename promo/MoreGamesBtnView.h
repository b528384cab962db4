// The more-games button in the form the HUD button layer uses (never seen: the HUD stays hidden).
#pragma once

#include "promo/MoreGamesView.h"

class MoreGamesBtnView : public MoreGamesView {
public:
    void onRun() override;
    void changeLanguage() {}
    const char* kindName() const override { return "MoreGamesBtnView"; }

protected:
    bool isHudButton() const override { return true; }
};
