/*
 * Moves the game from one screen to another: it tidies the layers, records the new scene number
 * and has the registered maker build the screen. changeScene either builds at once or puts a
 * curtain on EffectLayer whose action sequence clears the old screen and builds the new one behind
 * it. Both ways end in loadingCallBack, which takes the scene from currentScene, so that must be
 * set first. Screen makers and hooks come from outside through setScreen and setHooks.
 */
#include "framework/ScreenManager.h"

#include <map>
#include <string>
#include <utility>

#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/EffectLayer.h"
#include "framework/HeadManager.h"
#include "framework/LoadingView.h"
#include "framework/MainLayer.h"
#include "framework/Platform.h"
#include "framework/SelectOperateManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "state/DataManager.h"

using namespace engine;

ScreenManager* ScreenManager::getInstance() {
    // A director reset puts it back to its creation values.
    static ScreenManager* instance = Director::resetting(new ScreenManager(), [] { return ScreenManager(); });
    return instance;
}

namespace {

constexpr int kTypewriterTag = 1234;

void stopTypewriter() {
    if (Scene* s = Director::getInstance()->getRunningScene()) s->stopAllActionsByTag(kTypewriterTag);
}

// The old screen goes: its typewriter stops, MainLayer and UiLayer are emptied, effects stop and
// the tapping and dragging hands go.
void clearOldScreen() {
    stopTypewriter();
    MainLayer::getInstance()->removeAllChildren();
    UiLayer::getInstance()->removeAllChildren();
    SoundManager::getInstance()->stopAllEffect();
    HeadManager::getInstance()->removeClickHead();
    HeadManager::getInstance()->removeMoveHead();
}

// A function-local static is created on first use, so registration works whatever the order of
// start-up code.
ScreenManager::Hooks& hooks() {
    static ScreenManager::Hooks h;
    return h;
}

std::map<CURRENTSCENE, ScreenManager::ScreenMaker>& screens() {
    static std::map<CURRENTSCENE, ScreenManager::ScreenMaker> table;
    return table;
}

// The screen of the scene, built; null for a scene without one.
Node* buildScreen(CURRENTSCENE scene) {
    // Uses find so that a lookup adds no empty entry, and also tests the maker itself, since
    // calling an empty std::function throws.
    auto it = screens().find(scene);
    return it != screens().end() && it->second ? it->second() : nullptr;
}

}  // namespace

void ScreenManager::setScreen(CURRENTSCENE scene, ScreenMaker maker) { screens()[scene] = std::move(maker); }

void ScreenManager::setHooks(Hooks h) { hooks() = std::move(h); }

void ScreenManager::changeScene(CURRENTSCENE scene, bool loading) {
    Platform::get()->clearPendingVideo();
    SelectOperateManager::getInstance()->removeSelectOperate();
    const Hooks& up = hooks();
    // Tested against the scene being left, so it must precede the assignment below. When a trophy
    // is waiting, currentScene and the old screen stay as they are. Leaving the logo or title, or
    // going to the trophies, skips the check without calling the hook.
    if (currentScene != kSceneLogo && currentScene != kSceneHome && scene != kSceneTrophy && up.trophyWaiting &&
        up.trophyWaiting())
        return;
    currentScene = scene;
    Director* d = Director::getInstance();
    // Run on the scene itself rather than on a layer's child, so emptying the layers does not
    // cancel it.
    if (Scene* running = d->getRunningScene())
        running->runAction(Sequence::create(
            {DelayTime::create(0.5f), CallFunc::create([] { Platform::get()->showChaYeAds(); })}));
    if (up.hudOnChange) up.hudOnChange();
    // Has to come before the curtain is added to this same layer, or it would remove the curtain
    // too.
    EffectLayer::getInstance()->removeAllChildren();
    Platform::get()->hideBanner();

    // The direct way empties MainLayer only; UiLayer, playing effects and the hands are left
    // alone.
    if (!loading) {
        stopTypewriter();
        MainLayer::getInstance()->removeAllChildren();
        loadingCallBack();
        return;
    }
    DataManager* data = DataManager::getInstance();
    // The first change that asks for loading uses up this flag and goes without a curtain; changes
    // without loading do not touch it.
    if (data->getIsFirstGame()) {
        data->setIsFirstGame(false);
        clearOldScreen();
        loadingCallBack();
        return;
    }
    LoadingView* curtain = LoadingView::create();
    if (!curtain) return;
    EffectLayer::getInstance()->addChild(curtain, 200);
    // Counted from the start: the old screen goes at 0.3 s, cached data at 0.8 s, once that screen
    // no longer uses it, the new screen is built at 2.3 s and the curtain is cleared at 2.5 s.
    curtain->runAction(Sequence::create({
        DelayTime::create(0.3f),
        CallFunc::create(clearOldScreen),
        DelayTime::create(0.5f),
        CallFunc::create([] { Director::getInstance()->purgeCachedData(); }),
        DelayTime::create(1.5f),
        CallFunc::create([this] { loadingCallBack(); }),
        DelayTime::create(0.2f),
        CallFunc::create([curtain] { curtain->onClear(); }),
    }));
}

void ScreenManager::loadingCallBack() {
    Platform::get()->setBannerClose(false);
    DataManager* data = DataManager::getInstance();
    SoundManager* sound = SoundManager::getInstance();
    // The first title build starts the music without stopping it first; later builds restart it,
    // and the logo leaves sound alone.
    if (currentScene == kSceneHome && !data->getFirstHome()) {
        sound->playBgSound("sound/bg.mp3");
    } else if (currentScene != kSceneLogo) {
        sound->stopBgSound();
        sound->playBgSound("sound/bg.mp3");
    }
    if (hooks().hudOnBuild) hooks().hudOnBuild();

    MainLayer* main = MainLayer::getInstance();
    // The logo returns early, so it gets neither the banner nor the services' start-up.
    if (currentScene == kSceneLogo) {
        main->addUINode(buildScreen(currentScene));
        return;
    }
    Platform::get()->showBanner();
    if (currentScene == kSceneHome && !data->getFirstHome()) {
        Platform::get()->onAllInit();
        // Set only here, after the music choice above has read it, so both tests see the same
        // first visit.
        data->setFirstHome(true);
    }
    main->addUINode(buildScreen(currentScene));
}
