// The animated "more" node of the title screen's more-games button.
// Not built yet: an empty view with the animation call the more-games button makes.
#pragma once

#include "framework/BaseView.h"

class AddMoreView : public BaseView {
public:
    void play_anim() {}
    const char* kindName() const override { return "AddMoreView"; }
};
