/*
 * Builds a whole game environment around the engine fixture: a temporary folder for settings and
 * writable files, the project's assets, and a manually driven Java side. A test then either calls
 * launch() for the real start-up or works on the fixture's own scene with addRootLayers(). The
 * order and the made slime are written into DataManager, which both helpers share.
 */
#include "support/GameTest.h"

#include "app/AppDelegate.h"
#include "app/GameRegistry.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/SettingsStore.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "promo/AppManager.h"
#include "state/DataManager.h"

namespace testsupport {

void GameTest::SetUp() {
    // The engine's reset (EngineTest) also puts every game singleton back to its creation values.
    EngineTest::SetUp();
    AppManager::setPromoServer("");
    dir_ = std::make_unique<TempDir>();
    // The folder has to exist before this point, as the settings file and the writable path both
    // lie in it.
    engine::SettingsStore::setDefaultPath(dir_->file("settings.sqlite"));
    engine::FileUtils::getInstance()->resetToDefaults();
    // Set after resetToDefaults(), which would otherwise undo both paths.
    engine::FileUtils::getInstance()->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    engine::FileUtils::getInstance()->setWritablePath(dir_->file("writable"));
    engine::JavaBridge::getInstance()->resetForTests();
    java_ = host::JavaSide::install(host::JavaSide::Mode::Manual);
    registerGame();
}

// Order matters: the director is reset while the bridge, store and folder are still there, the
// bridge is reset before the Java side is released, and the store is destroyed before the folder
// holding its file goes. The base TearDown then resets the director once more.
void GameTest::TearDown() {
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

void GameTest::launchConsented() {
    // Must be stored before launch(), which picks its first screen from it.
    engine::SettingsStore::getInstance()->setBoolForKey("yinsi_agree", true);
    launch();
}

void GameTest::addRootLayers() {
    scene()->addChild(MainLayer::getInstance());
    scene()->addChild(EffectLayer::getInstance());
    scene()->addChild(UiLayer::getInstance());
}

void GameTest::writeOrder(const std::vector<int>& colours, const std::vector<bool>& glitter,
                          const std::vector<int>& decos, bool mixed, int box) {
    DataManager* d = DataManager::getInstance();
    // Short lists are filled with zero or false: colours {3, 1} become {3, 1, 0, 0, 0, 0, 0}.
    // Entries past the seventh are dropped.
    d->setTargetYanSeGOOLAB(seven(colours));
    d->setTargetShanGOOLAB(seven(glitter));
    d->setTargetZhuangShiGOOLAB(seven(decos));
    d->setTargetHunGOOLAB(mixed);
    d->setHeziTypeGOOLAB(box);
}

void GameTest::makeSlime(const std::vector<int>& colours, const std::vector<bool>& glitter,
                         const std::vector<int>& decos, bool mixed, int box, int piece, int ribbon) {
    DataManager* d = DataManager::getInstance();
    d->setCurrentYanSeGOOLAB(seven(colours));
    d->setCurrentShanGOOLAB(seven(glitter));
    d->setCurrentZhuangShiGOOLAB(seven(decos));
    // The made side keeps its mixed flag through setNeedHunGOOLAB, while the order's goes through
    // setTargetHunGOOLAB.
    d->setNeedHunGOOLAB(mixed);
    d->setHeziCurrentTypeGOOLAB(box);
    d->setZhuangshiXiaoJianGOOLAB(piece);
    d->setCaiDaiGOOLAB(ribbon);
}

void GameTest::reopenStore() {
    // Only drops the instance. The default path from SetUp still stands, so the next getInstance()
    // works on the same file.
    engine::SettingsStore::destroyInstance();
}

}  // namespace testsupport
