#include "promo/MoreGamesBtnView.h"

#include "framework/ReaderManager.h"

using namespace engine;

void MoreGamesBtnView::onRun() {
    Node* ui = ReaderManager::getActionNodeFromStudio("moregames/moregames_btn.csb", kAlignNone, kScaleFit, true, kRefPortrait);
    setUINode(ui);
    addChild(ui);
    setScale(getScaleX() * 0.5f, getScaleY() * 0.5f);
    // Half the difference between the portrait reference's and the screen reference's aspect.
    float grow = 1 + (kRefPortrait.height / kRefPortrait.width - kRefScreen.height / kRefScreen.width) / 2;
    setScale(getScaleX() * grow, getScaleY() * grow);
    addAction();
}
