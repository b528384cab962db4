#include "promo/MoreGamesBtnView.h"

#include "framework/ReaderManager.h"

using namespace engine;

void MoreGamesBtnView::onRun() {
    Node* ui = ReaderManager::getActionNodeFromStudio("moregames/moregames_btn.csb", 1, 3, true, 680, 1024);
    setUINode(ui);
    addChild(ui);
    setScale(getScaleX() * 0.5f, getScaleY() * 0.5f);
    float grow = 1 + (1024.0f / 680.0f - 680.0f / 1210.0f) / 2;
    setScale(getScaleX() * grow, getScaleY() * grow);
    addAction();
}
