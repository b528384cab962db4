/*
 * Shows the logo animation, hides the banner and asks for the splash one second later, through an
 * action that runs on the view itself.
 */
#include "framework/LogoView.h"

#include "engine/Action.h"
#include "framework/Platform.h"
#include "framework/ReaderManager.h"

using namespace engine;

void LogoView::onRun() {
    Node* logo = ReaderManager::getActionNodeFromStudio("y_slime_csb/logo_pink.csb", kAlignCentre, kScaleCover, true, kRefScreen);
    setUINode(logo);
    addChild(logo);
    Platform::get()->hideBanner();
    runAction(Sequence::create({DelayTime::create(1), CallFunc::create([] { Platform::get()->showSplash(); })}));
}
