// Render time of the game's title screen, drawn offscreen, once its bar is full.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "framework/ScreenManager.h"
#include "host/JavaSide.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

void BM_RenderTitleScreenOffscreen(benchmark::State& state) {
    setLogToStderr(false);
    testsupport::TempDir dir;
    SettingsStore::setDefaultPath(dir.file("settings.sqlite"));
    SettingsStore::getInstance()->setBoolForKey("yinsi_agree", true);
    FileUtils::getInstance()->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    FileUtils::getInstance()->setWritablePath(dir.file("writable"));
    auto java = host::JavaSide::install(host::JavaSide::Mode::Manual);
    AppDelegate* app = appEntryHook();
    app->applicationDidFinishLaunching();
    ScreenManager::getInstance()->changeScene(2, true);  // the first change of a run builds at once
    for (int i = 0; i < 240; ++i) Director::getInstance()->step(1 / 60.f);

    auto renderer = Renderer::createOffscreen(1210, 680);
    Scene* scene = Director::getInstance()->getRunningScene();
    renderer->renderScene(scene);
    for (auto _ : state) {
        renderer->renderScene(scene);
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = renderer->getLastStats().nodes;
    renderer.reset();
    SettingsStore::destroyInstance();
    Director::reset();
    JavaBridge::getInstance()->resetForTests();
}
BENCHMARK(BM_RenderTitleScreenOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
