// The dialogs that interrupt a paused screen and offer to give the order up (pause and cancel
// order): "close" resumes the host (follow-up "resume"); the give-up button leaves for the shop at
// once, the dialog staying until the navigator clears the screen.
#pragma once

#include "shop/GOOLABPopupView.h"

class GOOLABGiveUpView : public GOOLABPopupView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "remove_it_and_resume": close, then "resume"; "remove_it": close with no follow-up.
    void callback(const std::string& message) override;

protected:
    // The layout, its give-up button and that button's picture in the translated languages.
    GOOLABGiveUpView(const char* layout, const char* giveUpButton, const char* translatedPicture)
        : layout(layout), giveUpButton(giveUpButton), translatedPicture(translatedPicture) {}

private:
    const char* layout;
    const char* giveUpButton;
    const char* translatedPicture;
};
