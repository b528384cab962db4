// The screenshot: capturing the screen and dialog layers into the window-sized picture, and
// writing the picture as PNG and as JPEG.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "spare/PrintScreenManager.h"

using namespace engine;

namespace {

// A full-window screen with 60 pieces on it and a dialog of 20 pieces above.
void buildScreen() {
    Director::reset();
    setLogToStderr(false);
    FileUtils::getInstance()->resetToDefaults();
    // The real pictures come from the source tree, so the root must be set before the first sprite
    // is created.
    FileUtils::getInstance()->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // The two layers are shared instances; they join the running scene here and are then filled
    // through getInstance.
    scene->addChild(MainLayer::getInstance());
    scene->addChild(UiLayer::getInstance());
    Node* screen = Node::create();
    MainLayer::getInstance()->addUINode(screen);
    Sprite* bg = Sprite::create("ditu/ditu_bj.png");
    bg->setPosition(605, 340);
    screen->addChild(bg);
    for (int i = 0; i < 60; ++i) {
        Sprite* s = Sprite::create(i % 2 ? "ditu/ditu_step.png" : "ditu/ditu_gk.png");
        // Scatters the pieces the same way in each run, with x in 40 to 1169 and y in 60 to 639.
        s->setPosition(40 + (i * 97) % 1130, 60 + (i * 53) % 580);
        s->setRotation(static_cast<float>(i * 11 % 360));
        screen->addChild(s);
    }
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::create("daily/daily_card.png");
        // The cards overlap in a row from x 200 to 960.
        s->setPosition(200 + i * 40, 340);
        UiLayer::getInstance()->addChild(s);
    }
    // One untimed capture: it takes first-time work out of the loops and provides the picture that
    // BM_ScreenshotWrite saves.
    PrintScreenManager::getInstance()->printScreen();
}

void BM_ScreenshotCapture(benchmark::State& state) {
    buildScreen();
    for (auto _ : state) benchmark::DoNotOptimize(PrintScreenManager::getInstance()->printScreen());
    Director::reset();
}
BENCHMARK(BM_ScreenshotCapture)->Unit(benchmark::kMillisecond);

// The ending becomes part of the path and so chooses the format of the file.
void BM_ScreenshotWrite(benchmark::State& state, const char* ending) {
    buildScreen();
    std::string path = (std::filesystem::temp_directory_path() / ("slime-bench-shot" + std::string(ending))).string();
    // Each iteration writes over the same file, so only one is left to remove afterwards.
    for (auto _ : state) benchmark::DoNotOptimize(PrintScreenManager::getInstance()->printSaveToFile(path));
    std::filesystem::remove(path);
    Director::reset();
}
// The middle argument names the variant, giving BM_ScreenshotWrite/png and BM_ScreenshotWrite/jpg.
BENCHMARK_CAPTURE(BM_ScreenshotWrite, png, ".png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenshotWrite, jpg, ".jpg")->Unit(benchmark::kMillisecond);

}  // namespace
