#include "framework/ScreenManager.h"

#include <algorithm>
#include <string>

#include "bridge/RewardVideoManager.h"
#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/ButtonLayer.h"
#include "framework/EffectLayer.h"
#include "framework/HeadManager.h"
#include "framework/HomeView.h"
#include "framework/LoadingView.h"
#include "framework/LogoView.h"
#include "framework/MainLayer.h"
#include "framework/SelectOperateManager.h"
#include "framework/SoundManager.h"
#include "framework/TrophyManager.h"
#include "framework/TrophyView.h"
#include "framework/UiLayer.h"
#include "shop/GOOLABMainView.h"
#include "spare/MapView.h"
#include "stages/GOOLABHunHeView.h"
#include "stages/GOOLABTiaoSeView.h"
#include "stages/GOOLABYouWanView.h"
#include "stages/GOOLABZhiZuoView.h"
#include "stages/GOOLABZhuangShiView.h"
#include "state/DataManager.h"

using namespace engine;

ScreenManager* ScreenManager::getInstance() {
    static ScreenManager* instance = [] {
        auto* m = new ScreenManager();
        // A director reset puts it back to scene 0.
        Director::addResetHook([m] { *m = ScreenManager(); });
        return m;
    }();
    return instance;
}

namespace {
Size win() { return engine::Director::getInstance()->getWinSize(); }
}  // namespace

float ScreenManager::getScreenBigScale(float w, float h) const {
    return std::max(win().width / w, win().height / h);
}

float ScreenManager::getScreenSmallScale(float w, float h) const {
    return std::min(win().width / w, win().height / h);
}

float ScreenManager::getScreenFullScaleX(float w) const { return win().width / w; }

float ScreenManager::getScreenFullScaleY(float h) const { return win().height / h; }

float ScreenManager::getScreenNodeScaleX(const Node* node) const {
    float s = 1;
    for (const Node* n = node; n; n = n->getParent()) s *= n->getScaleX();
    return s;
}

float ScreenManager::getScreenNodeScaleY(const Node* node) const {
    float s = 1;
    for (const Node* n = node; n; n = n->getParent()) s *= n->getScaleY();
    return s;
}

bool ScreenManager::getScreenNodeVisible(const Node* node) const {
    if (!node) return false;
    for (const Node* n = node->getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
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

// A view allocated, initialised (which builds it) and handed to the deferred release.
template <typename T>
Node* buildView() {
    T* v = new T();
    if (!v->init()) {
        delete v;
        return nullptr;
    }
    v->autorelease();
    return v;
}

}  // namespace

void ScreenManager::changeScene(CURRENTSCENE scene, bool loading) {
    RewardVideoManager::getInstance()->clearPending();
    SelectOperateManager::getInstance()->removeSelectOperate();
    if (currentScene != 1 && currentScene != 2 && scene != 4 && TrophyManager::getInstance()->getIsNewOpenTrophy())
        return;
    currentScene = scene;
    Director* d = Director::getInstance();
    if (Scene* running = d->getRunningScene())
        running->runAction(Sequence::create(
            {DelayTime::create(0.5f), CallFunc::create([] { SDKManager::getInstance()->showChaYeAds(); })}));
    ButtonLayer::getInstance()->setNextVisible(false, true);
    EffectLayer::getInstance()->removeAllChildren();
    SDKManager::getInstance()->hideBanner();

    if (!loading) {
        stopTypewriter();
        MainLayer::getInstance()->removeAllChildren();
        loadingCallBack();
        return;
    }
    DataManager* data = DataManager::getInstance();
    if (data->getIsFirstGame()) {
        data->setIsFirstGame(false);
        clearOldScreen();
        loadingCallBack();
        return;
    }
    LoadingView* curtain = LoadingView::create();
    if (!curtain) return;
    EffectLayer::getInstance()->addChild(curtain, 200);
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
    SDKManager::getInstance()->setBannerClose(false);
    DataManager* data = DataManager::getInstance();
    SoundManager* sound = SoundManager::getInstance();
    if (currentScene == 2 && !data->getFirstHome()) {
        sound->playBgSound("sound/bg.mp3");
    } else if (currentScene != 1) {
        sound->stopBgSound();
        sound->playBgSound("sound/bg.mp3");
    }
    ButtonLayer::getInstance()->changeScene();
    ButtonLayer::getInstance()->setNextColor(Color3B::white());

    MainLayer* main = MainLayer::getInstance();
    if (currentScene == 1) {
        main->addUINode(buildView<LogoView>());
        return;
    }
    SDKManager::getInstance()->showBanner();
    switch (currentScene) {
        case 2:
            if (!data->getFirstHome()) {
                SDKManager::getInstance()->onAllInit();
                data->setFirstHome(true);
            }
            main->addUINode(buildView<HomeView>());
            break;
        case 3: main->addUINode(MapView::create()); break;
        case 4: main->addUINode(buildView<TrophyView>()); break;
        case 5:
        case 11: main->addUINode(GOOLABZhiZuoView::create()); break;
        case 6:
        case 7:
        case 8:
        case 9:
        case 10: main->addUINode(GOOLABMainView::create()); break;
        case 12: main->addUINode(GOOLABTiaoSeView::create()); break;
        case 13: main->addUINode(GOOLABHunHeView::create()); break;
        case 14: main->addUINode(GOOLABZhuangShiView::create()); break;
        case 15: main->addUINode(buildView<GOOLABYouWanView>()); break;
        default: break;
    }
}
