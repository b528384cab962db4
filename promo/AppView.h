// The app-list view of the cross-promotion; while open it is the running scene's child "app_view".
// Not built yet: an empty modal view with its closing step, enough for the back key.
#pragma once

#include "framework/BaseView.h"

class AppView : public SUIView {
public:
    static AppView* create();
    // Stops taking touches, waits 0.3 s, slides out to the left in 0.5 s and removes itself.
    void closeView();
    const char* kindName() const override { return "AppView"; }
};
