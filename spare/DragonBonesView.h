// A view showing one skeletal animation (built by DragonBonesManager).
#pragma once

#include <string>

#include "framework/BaseView.h"

class DragonBonesView : public BaseView {
public:
    // Adds the display of the armature `name` + "_armature" at (0, 0), playing `name` +
    // "_animation" `times` times; without such an armature the view stays empty.
    void addDragonBonesAnimate(std::string name, int times);
    const char* kindName() const override { return "DragonBonesView"; }
};
