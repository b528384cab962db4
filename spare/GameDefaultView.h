// The lose card: "Velloridge/default.mp3", the art "default", "game_default" 0.85 s after the tap.
#pragma once

#include "spare/GameEndView.h"

class GameDefaultView : public GameEndView {
public:
    const char* kindName() const override { return "GameDefaultView"; }

protected:
    const Ending& ending() const override;
};
