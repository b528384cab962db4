/*
 * Runs the dialog from being built to being removed. onRun makes the background, the layout and
 * the picture in that order and stores the layout as the UI node, which the touch handlers and
 * close read later. A press is handled in two halves: onTouchBegan records the button that was
 * hit, and onTouchEnded acts on that record by the button's name. onExit gives back what the
 * dialog took: the touch listener from onEnter and the effect layer hidden by a delayed action.
 */
#include "spare/PrintScreenView.h"

#include <cstdlib>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/EffectLayer.h"
#include "framework/EffectManager.h"
#include "framework/MainLayer.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "spare/PrintScreenManager.h"

using namespace engine;

namespace {
const char* kButtons[] = {"close", "email", "photo"};
}

void PrintScreenView::onRun() {
    EffectManager::getInstance()->addPrintScreen();
    // The capture further down happens within this same call, before the 0.2 s can pass, so this
    // action has not yet hidden the effect layer at that moment.
    runAction(Sequence::create(
        {DelayTime::create(0.2f), CallFunc::create([] { EffectLayer::getInstance()->setVisible(false); })}));
    SoundManager::getInstance()->playEffect("printscreen/xiangji.mp3");

    Size win = Director::getInstance()->getWinSize();
    Sprite* bg = Sprite::create("printscreen/printscreen_alpha_bg.png");
    bg->setName("__bg");
    bg->setScale(ScreenManager::getScreenBigScale(kRefPortrait));
    bg->setPosition(win.width / 2, win.height / 2);
    addChild(bg);

    Node* ui = ReaderManager::getNodeFromStudio("printscreen/printscreen.csb", kAlignCentre, kScaleStretch, kRefPortrait);
    setUINode(ui);
    addChild(ui);

    RenderTexture* picture = PrintScreenManager::getInstance()->printScreen();
    Node* holder = ui->getChildByName("png");
    Node* core = ui->getChildByName("core");
    if (holder && core) {
        // A node can have one parent, so a picture still hanging in an earlier frame is taken out
        // first; false keeps its actions.
        if (picture->getParent()) picture->removeFromParentAndCleanup(false);
        picture->setAnchorPoint({0.5f, 0.5f});  // the picture centred on its place
        const Size& h = holder->getContentSize();
        picture->setPosition(h.width / 2, h.height / 2);
        // "png" gives the place and "core" the size. The picture counts as window-sized: a core
        // 600 wide at scale 1 in a window 1200 wide gives 0.5.
        picture->setScale(core->getContentSize().width * core->getScaleX() / win.width,
                          core->getContentSize().height * core->getScaleY() / win.height);
        holder->addChild(picture);
    }

    // The layout is stretched on both axes: the buttons keep their own proportions.
    float ux = ui->getScaleX(), uy = ui->getScaleY();
    // With ux 1.2 and uy 0.9 a button gets x scale 0.75, and 1.2 * 0.75 = 0.9 matches the other
    // axis.
    for (const char* name : kButtons) {
        Node* b = ui->getChildByName(name);
        if (!b) continue;
        if (ux > uy)
            b->setScaleX(uy / ux);
        else
            b->setScaleY(ux / uy);
    }
    Node* email = ui->getChildByName("email");
    Node* photo = ui->getChildByName("photo");
    if (email) email->setVisible(false);
    // The photo button moves halfway towards the hidden one: email at 200 and photo at 400 put it
    // at 300.
    if (email && photo) photo->setPositionX(email->getPositionX() + (photo->getPositionX() - email->getPositionX()) * 0.5f);
}

void PrintScreenView::onEnter() {
    addFixedListener(kListenerPriority);
    Node::onEnter();
}

void PrintScreenView::onExit() {
    EffectLayer::getInstance()->setVisible(true);
    removeFixedListener();
    Node::onExit();
}

bool PrintScreenView::onTouchBegan(Touch* touch, Event*) {
    // Cleared first, so a press that misses the buttons cannot trigger the one hit before.
    setClickNode(nullptr);
    for (const char* name : kButtons) {
        Node* b = getUINode()->getChildByName(name);
        if (getIsClickNode(b, touch->getLocation())) {
            setClickNode(b);
            break;
        }
    }
    return true;
}

void PrintScreenView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (!click) return;
    const std::string& name = click->getName();
    if (name == "email") {
        PrintScreenManager::getInstance()->sendEmailPrintScreen();
    } else if (name == "photo") {
        PrintScreenManager::getInstance()->savePrintScreen();
    } else if (name == "close" && getUINode()->getRotation() == 0) {
        close();
    }
}

void PrintScreenView::close() {
    Node* ui = getUINode();
    if (Node* bg = getChildByName("__bg")) bg->runAction(FadeOut::create(0.15f));
    float w = Director::getInstance()->getWinSize().width;
    auto* toolSound = CallFunc::create([] { SoundManager::getInstance()->playAddTool(); });
    // The view is removed (and may be freed) in the closing step, so the step holds it.
    auto* done = CallFunc::create([this] {
        RefPtr<PrintScreenView> keep(this);
        // The screen is told after the view has left the UI layer.
        UiLayer::getInstance()->removeHideBannerUI(this);
        if (auto* screen = dynamic_cast<BaseView*>(MainLayer::getInstance()->getUINode())) screen->callback("game_system_jietu");
    });
    // Two exits are picked at random. Both must end in `done`, which removes the view; the tilted
    // one takes 0.25 + 0.1 + 1.0 = 1.35 s, the other 1 s.
    if (std::rand() % 2 == 1) {
        ui->runAction(Sequence::create(
            {EaseOut(Spawn::create({RotateBy::create(0.25f, -15), ScaleBy::create(0.25f, 0.8f)}), 3), DelayTime::create(0.1f),
             toolSound, MoveBy::create(1.0f, {w, 0}), done}));
    } else {
        ui->runAction(Sequence::create({toolSound, EaseBackIn(MoveBy::create(1.0f, {w, 0})), done}));
    }
}
