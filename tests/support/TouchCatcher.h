// A view that takes every touch that reaches it and counts them; give it a size and put it under
// the views a test puts above it.
#pragma once

#include "framework/BaseView.h"

namespace testsupport {

class TouchCatcher : public BaseView {
public:
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }

    int touches = 0;
};

}  // namespace testsupport
