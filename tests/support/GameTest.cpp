#include "support/GameTest.h"

#include "app/AppDelegate.h"
#include "app/Layers.h"
#include "bridge/RewardVideoManager.h"
#include "bridge/SDKManager.h"
#include "bridge/YinSiZhengCeManager.h"
#include "framework/MoreGamesView.h"
#include "framework/SelectOperateManager.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/SettingsStore.h"
#include "framework/ButtonLayer.h"
#include "framework/LanguageManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "framework/TrophyManager.h"
#include "promo/AppManager.h"
#include "spare/CollectionManager.h"
#include "spare/DailyManager.h"
#include "spare/MapManager.h"
#include "state/DataManager.h"

namespace testsupport {

void resetGameSingletons() {
    MainLayer::resetForTests();
    EffectLayer::resetForTests();
    UiLayer::resetForTests();
    ButtonLayer::resetForTests();
    ScreenManager::resetForTests();
    SDKManager::resetForTests();
    RewardVideoManager::resetForTests();
    AppManager::resetForTests();
    DataManager::resetForTests();
    SoundManager::resetForTests();
    LanguageManager::resetForTests();
    TrophyManager::resetForTests();
    MapManager::resetForTests();
    CollectionManager::resetForTests();
    DailyManager::resetForTests();
    YinSiZhengCeManager::resetForTests();
    SelectOperateManager::resetForTests();
    MoreGamesView::resetForTests();
    SDKManager::setPromoServer("");
}

void GameTest::SetUp() {
    EngineTest::SetUp();
    resetGameSingletons();
    dir_ = std::make_unique<TempDir>();
    engine::SettingsStore::setDefaultPath(dir_->file("settings.sqlite"));
    engine::FileUtils::getInstance()->resetToDefaults();
    engine::FileUtils::getInstance()->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    engine::FileUtils::getInstance()->setWritablePath(dir_->file("writable"));
    engine::Audio::getInstance()->resetState();
    engine::JavaBridge::getInstance()->resetForTests();
    java_ = host::JavaSide::install(host::JavaSide::Mode::Manual);
    registerNativeCallbacks();
}

void GameTest::TearDown() {
    resetGameSingletons();
    engine::Director::reset();
    engine::JavaBridge::getInstance()->resetForTests();
    java_.reset();
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance()->resetToDefaults();
    dir_.reset();
    EngineTest::TearDown();
}

void GameTest::launch() {
    // The launch builds its own root scene; the fixture's empty one is replaced.
    static AppDelegate* delegate = nullptr;
    delegate = appEntryHook();
    delegate->applicationDidFinishLaunching();
}

void GameTest::reopenStore() {
    engine::SettingsStore::destroyInstance();
}

}  // namespace testsupport
