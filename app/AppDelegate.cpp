/*
 * Starts the game and pauses or resumes it with the app. Launch registers the parts first, because
 * GameMain's onRun then reads the stored state, and only after that is the consent flag asked:
 * set, it leads to the logo scene, unset, to the consent screen. Both paths need the layers that
 * onRun puts in the scene.
 */
#include "app/AppDelegate.h"

#include <memory>

#include "app/GameMain.h"
#include "app/GameRegistry.h"
#include "bridge/YinSiView.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "state/LocalManager.h"

using namespace engine;

namespace {

std::unique_ptr<AppDelegate> g_delegate;

bool consentGiven() { return LocalManager::getInstance()->getBool(StoredKey::YinSiAgree); }

Node* newConsentScreen() { return engine::create<YinSiView>(); }

}  // namespace

AppDelegate* appEntryHook() {
    g_delegate = std::make_unique<AppDelegate>();
    ELOG("main", "application delegate created");
    return g_delegate.get();
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* d = Director::getInstance();
    d->setDisplayStats(false);
    d->setAnimationInterval(1.0 / 60.0);
    registerGame();
    GameMain().onRun();
    if (consentGiven()) {
        ScreenManager::getInstance()->changeScene(kSceneLogo, false);
    } else {
        MainLayer::getInstance()->addUINode(newConsentScreen());
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    if (consentGiven()) return;
    MainLayer* main = MainLayer::getInstance();
    // The consent screen is rebuilt on each return until consent is given; taking the old one out
    // first keeps two from standing together.
    if (Node* old = main->getUINode()) old->removeFromParent();
    main->setUINode(nullptr);
    main->addUINode(newConsentScreen());
}
