// The shop's popup protocol: how a dialog opens over its host and closes back into it.
//
// Opening (in the dialog's onRun): an optional grey backdrop, the sound
// "Velloridge/tanchukuang.mp3" and the dialog's layout centred and fitted against 1210 x 680 as
// its UI node; taps count 0.5 s later (`canTouch`). Closing: `canTouch` off, the sound
// "Velloridge/tanjinkuang.mp3", and the host pops the dialog out with type 1; when the pop-out
// ends the host's `callback` receives the follow-up message while the dialog is still its child,
// and the dialog leaves the tree right after.
#pragma once

#include <string>

#include "framework/BaseView.h"

class GOOLABPopupView : public BaseView {
public:
    static constexpr float kArmDelay = 0.5f;
    static constexpr const char* kOpenSound = "Velloridge/tanchukuang.mp3";
    static constexpr const char* kCloseSound = "Velloridge/tanjinkuang.mp3";

    bool getCanTouch() const { return canTouch; }

protected:
    // Grey backdrop when `grayLayer`, the opening sound, then the layout as the UI node (added as
    // a child); returns the layout's "root", or the layout itself when it has none.
    engine::Node* openPopup(const std::string& layout, bool grayLayer);
    // `canTouch` becomes true 0.5 s from now.
    void armAfterOpening();
    // The close: `canTouch` off, the closing sound, the pop-out through the host's removeSUINode,
    // then `followUp` (which may be empty) to the host.
    void closePopup(const std::string& followUp);
    // The host as a view; null when the parent is none or no view.
    BaseView* hostView() const;

    bool canTouch = false;
};
