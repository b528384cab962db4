/*
 * Supplies the layout, exit and marker values for the top-centre bar; loading, counting and
 * removal all run in the base class, which reads them through `variant()`.
 */
#include "spare/GameLoadingBarTCView.h"

const GameLoadingBarView::Variant& GameLoadingBarTCView::variant() const {
    static const Variant tc{"y_slime_csb/game_jdt_tc.csb",
                            kAlignTop,
                            0,
                            400,
                            false,
                            {{1, "edr_mao2/edr_xingjdt1.png", -1},
                             {2, "edr_mao2/edr_yujdt1.png", -1},
                             {3, "edr_gou2/1/edr_jdt1.png", -1}}};
    return tc;
}
