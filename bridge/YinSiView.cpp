/*
 * Builds the consent dialog and maps each touch to one button as soon as the finger goes down,
 * with no wait for the release. Choices are stored through LocalManager, and leaving the app, the
 * policies and the permission request go through SDKManager. The logo scene is reached either from
 * the agree button or from the panel's "btn_ok".
 */
#include "bridge/YinSiView.h"

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/ButtonLayer.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "state/LocalManager.h"

using namespace engine;

namespace {
// Accepts a null parent, so lookups can be chained without testing each level of the layout.
Node* child(Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }
}  // namespace

void YinSiView::onRun() {
    SoundManager::getInstance()->playEffect("yinsizhengce_res/tanchukuang.mp3");
    Node* ui = ReaderManager::getNodeFromStudio("yinsizhengce_res/yinsi_view_heng.csb", kAlignCentre, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);
    if (Node* di = child(ui, "di")) {
        Size win = Director::getInstance()->getWinSize();
        Vec2 centre(win.width * 0.5f, win.height * 0.5f);
        // The window centre is converted into the parent's space because the loaded layout has its
        // own scale and alignment; raw window coordinates would put the dialog off centre.
        di->setPosition(di->getParent()->convertToNodeSpace(centre));
    }
    ButtonLayer::getInstance()->setVisible(false);
    Node* panel = child(ui, "quanxian_root");
    if (panel) panel->setVisible(false);
    // The two buttons are the faces of one switch, with one visible at a time. It starts on
    // "btn_disagree", the face that "btn_ok" later reads as permission wanted.
    if (Node* n = child(panel, "btn_agree")) n->setVisible(false);
    if (Node* n = child(panel, "btn_disagree")) n->setVisible(true);
}

bool YinSiView::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = touch->getLocation();
    Node* ui = getUINode();
    Node* di = child(ui, "di");
    Node* panel = child(ui, "quanxian_root");
    SoundManager* sound = SoundManager::getInstance();
    LocalManager* local = LocalManager::getInstance();

    if (getIsClickNode(child(di, "agree"), p)) {
        sound->playClickToolDouDou();
        // Both flags are written before the scene change, so the next scene already finds the
        // consent stored.
        local->setBool(StoredKey::YinSiAgree, true);
        di->setVisible(false);
        local->setBool(StoredKey::IsAuthority, true);
        ScreenManager::getInstance()->changeScene(kSceneLogo, false);
    } else if (getIsClickNode(child(di, "disagree"), p)) {
        sound->playClickToolDouDou();
        SDKManager::getInstance()->onExit();
    } else if (getIsClickNode(child(di, "yinsi_lianjie"), p)) {
        sound->playClickToolDouDou();
        SDKManager::getInstance()->onYinSiZhengCe();
    } else if (getIsClickNode(child(di, "yinsi_ertong_lianjie"), p)) {
        sound->playClickToolDouDou();
        SDKManager::getInstance()->onYinSiZhengCeErTong();
    } else if (Node* on = child(panel, "btn_agree"); getIsClickNode(on, p)) {
        sound->playClickToolDouDou();
        // Hides the touched face and shows its partner. The else-if chain ends here for this
        // touch, so one tap cannot flip the switch twice.
        on->setVisible(false);
        if (Node* off = child(panel, "btn_disagree")) off->setVisible(true);
    } else if (Node* off = child(panel, "btn_disagree"); getIsClickNode(off, p)) {
        sound->playClickToolDouDou();
        off->setVisible(false);
        if (Node* on2 = child(panel, "btn_agree")) on2->setVisible(true);
    } else if (getIsClickNode(child(panel, "btn_ok"), p)) {
        Node* offFace = child(panel, "btn_disagree");
        // The switch has no variable of its own: the visible face is its state, and a missing face
        // counts as no permission.
        bool permission = offFace && offFace->isVisible();
        panel->setVisible(false);
        if (!permission) {
            ScreenManager::getInstance()->changeScene(kSceneLogo, false);
        } else {
            // The request follows 0.2 s after the panel is hidden and the scene change another 0.3
            // s later, 0.5 s in all. "IsAuthority" is stored only on this branch of "btn_ok", just
            // before the request.
            panel->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([] {
                                                   LocalManager::getInstance()->setBool(StoredKey::IsAuthority, true);
                                                   SDKManager::getInstance()->showAuthority();
                                               }),
                                               DelayTime::create(0.3f),
                                               CallFunc::create([] { ScreenManager::getInstance()->changeScene(kSceneLogo, false); })}));
        }
    }
    return true;
}
