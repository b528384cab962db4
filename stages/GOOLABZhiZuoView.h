// The making stage (scenes 5 and 11).
#pragma once

#include "stages/GOOLABStageView.h"

class GOOLABZhiZuoView : public GOOLABStageView {
public:
    GOOLABZhiZuoView() : GOOLABStageView(11) {}
    static GOOLABZhiZuoView* create();
    const char* kindName() const override { return "GOOLABZhiZuoView"; }
};
