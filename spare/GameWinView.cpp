/*
 * Supplies the single constant record describing a win, built on first use and shared by later
 * calls.
 */
#include "spare/GameWinView.h"

const GameEndView::Ending& GameWinView::ending() const {
    static const Ending win{"Velloridge/renrenhappy.mp3", "default", 25, "game_win", true};
    return win;
}
