/*
 * Holds the opening and closing steps shared by dialogs. A subclass builds itself with openPopup,
 * lets taps in with armAfterOpening and leaves through closePopup. canTouch goes off before the
 * pop-out starts, so handlers that test it ignore taps made meanwhile.
 */
#include "shop/GOOLABPopupView.h"

#include "engine/Action.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"

using namespace engine;

Node* GOOLABPopupView::openPopup(const std::string& layout, bool grayLayer) {
    if (grayLayer) addGrayLayer();
    SoundManager::getInstance()->playEffect(kOpenSound);
    Node* ui = ReaderManager::getNodeFromStudio(layout, kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    Node* root = ui->getChildByName("root");
    return root ? root : ui;
}

void GOOLABPopupView::armAfterOpening() {
    runAction(Sequence::create({DelayTime::create(kArmDelay), CallFunc::create([this] { canTouch = true; })}));
}

BaseView* GOOLABPopupView::hostView() const { return dynamic_cast<BaseView*>(getParent()); }

void GOOLABPopupView::closePopup(const std::string& followUp) {
    canTouch = false;
    SoundManager::getInstance()->playEffect(kCloseSound);
    BaseView* host = hostView();
    // removeSUINode acts only on the dialog given, so a dialog without a host view pops itself out.
    BaseView* remover = host ? host : this;
    // Stays empty without a host, in which case followUp is dropped.
    std::function<void()> done;
    if (host) done = [host, followUp] { host->callback(followUp); };
    remover->removeSUINode(this, 1, done);
}
