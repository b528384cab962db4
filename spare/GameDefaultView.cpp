/*
 * Supplies the losing Ending; being static, it outlives the call.
 */
#include "spare/GameDefaultView.h"

const GameEndView::Ending& GameDefaultView::ending() const {
    static const Ending lose{"Velloridge/default.mp3", "success", -25, "game_default", false};
    return lose;
}
