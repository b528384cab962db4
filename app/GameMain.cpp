/*
 * Puts up the root scene that the screens are later shown in. The scene runs before the layers
 * join it, and the stored state is read before that too, so a layer entering the scene finds the
 * state loaded. The banner sprites come last and start hidden.
 */
#include "app/GameMain.h"

#include "bridge/SDKManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "framework/ButtonLayer.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "state/LocalManager.h"

using namespace engine;

void GameMain::onRun() {
    seedRandomWithTime();
    FileUtils* files = FileUtils::getInstance();
    for (const char* p : {"common", "sound", "particle"}) files->addSearchPath(p);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    LocalManager::getInstance()->readLocal();

    // All children share order 0, so the order of these calls decides what is drawn on top.
    scene->addChild(MainLayer::getInstance(), 0);
    scene->addChild(ButtonLayer::getInstance(), 0);
    ButtonLayer::getInstance()->setVisible(false);
    scene->addChild(EffectLayer::getInstance(), 0);
    scene->addChild(UiLayer::getInstance(), 0);

    Size win = Director::getInstance()->getWinSize();
    float h = static_cast<float>(SDKManager::getInstance()->getBannerHeight());
    Sprite* bg = Sprite::create("hei.png");
    bg->setName("banner_bg");
    bg->setAnchorPoint({0.5f, 0});
    bg->setPosition(win.width * 0.5f, 0);
    bg->setScale(win.width * 0.1f, h * 0.1f);
    scene->addChild(bg, 0);
    bg->setVisible(false);
    Sprite* frame = Sprite::create("ads.png");
    frame->setName("__ads");
    frame->setAnchorPoint({0.5f, 1});
    // Anchored at its top edge: with a banner height of 100, the frame hangs down from y = 100.
    frame->setPosition(win.width * 0.5f, h);
    scene->addChild(frame, 0);
    frame->setVisible(false);
}
