// The win card: "Velloridge/renrenhappy.mp3", the art "success", "game_win" at the tap.
#pragma once

#include "spare/GameEndView.h"

class GameWinView : public GameEndView {
public:
    const char* kindName() const override { return "GameWinView"; }

protected:
    const Ending& ending() const override;
};
