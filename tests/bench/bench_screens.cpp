// Render time of each screen of the game and its dialogs, drawn offscreen at the program's
// window size (1210 x 680), after the screen has been built and has run its opening animation.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Image.h"
#include "framework/LanguageView.h"
#include "framework/ScreenManager.h"
#include "framework/UiLayer.h"
#include "promo/AppManager.h"
#include "promo/AppView.h"
#include "shop/GOOLABChengJiuView.h"
#include "shop/GOOLABJinBiBuZuView.h"
#include "shop/GOOLABLevelView.h"
#include "shop/GOOLABPiFuView.h"
#include "shop/GOOLABQueRenGouMaiView.h"
#include "shop/GOOLABRateUsView.h"
#include "shop/GOOLABRenWuView.h"

using namespace engine;

namespace {

// Turns seconds into frames at 60 a second. The added 0.5 makes the cast round to the nearest
// frame instead of cutting off: 0.5 s gives 30.5, so 30 frames.
void stepSeconds(double s) { benchsupport::BenchWorld::step(static_cast<int>(s * 60 + 0.5)); }

// Five apps of each list with 256 x 256 icons, as the promotion server would give them.
void fillAppLists() {
    // Writes straight into the manager's public lists, so no request to a server is needed. Call
    // it after the game has started and before the screen that shows the apps is opened.
    AppManager* apps = AppManager::getInstance();
    auto list = [](const char* prefix) {
        std::vector<APP_TYPE> out;
        for (int i = 0; i < 5; ++i) {
            APP_TYPE a;
            a.app_name = prefix + std::to_string(i);
            a.package = "com.example." + a.app_name;
            a.app_link = "https://store.example/details?package=" + a.package;
            auto icon = std::make_shared<Image>();
            icon->initWithRawData(nullptr, 256, 256);
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    icon->setPixel(x, y, Color4B(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 160, 255));
            a.app_png = icon;
            out.push_back(a);
        }
        return out;
    };
    apps->IsTuiChu = apps->IsXin = apps->IsHuoBao = true;
    apps->TuiChuApps = list("exit");
    apps->XinApps = list("new");
    apps->HuoBaoApps = list("hot");
}

void openTitle() {
    ScreenManager::getInstance()->changeScene(kSceneHome, true);  // the first change of a run builds at once
    stepSeconds(4);
}

void openScene(CURRENTSCENE scene) {
    ScreenManager::getInstance()->changeScene(scene, true);
    stepSeconds(3);
}

// The shop with one of its dialogs open over it.
template <typename Dialog>
void openShopWith() {
    // The shop gets its 3 s first, then the dialog 1 s of its own, so both have settled before
    // drawing starts.
    openScene(kSceneShop);
    UiLayer::getInstance()->addChild(engine::create<Dialog>());
    stepSeconds(1);
}

// One benchmark of the table below: name ends the benchmark's name, consent is passed to the
// start-up, and open brings the started game to the state that is drawn.
struct Screen {
    const char* name;
    bool consent;  // consent stored before the start
    std::function<void()> open;
};

// The first two entries only let time pass, because the start-up itself leads to those screens;
// the others change the scene. The registered benchmarks keep references to these entries, so the
// table must live as long as the program.
const Screen kScreens[] = {
    {"consent", false, [] { stepSeconds(1); }},
    {"logo", true, [] { stepSeconds(0.5); }},
    {"title", true, openTitle},
    {"title_language_picker", true,
     [] {
         openTitle();
         if (auto* picker = engine::create<LanguageView>()) UiLayer::getInstance()->addChild(picker);
         stepSeconds(1);
     }},
    {"title_exit_dialog", true,
     [] {
         // The lists are filled before the title opens, so they are in place when the dialog is
         // built.
         fillAppLists();
         openTitle();
         // Press and release together make one full stroke of the Back key, as a player would give
         // it.
         Director::getInstance()->getEventDispatcher()->keyPressed(KeyCode::Back);
         Director::getInstance()->getEventDispatcher()->keyReleased(KeyCode::Back);
         stepSeconds(1);
     }},
    {"title_more_apps", true,
     [] {
         fillAppLists();
         openTitle();
         AppView::open();
         stepSeconds(1);
     }},
    {"map", true, [] { openScene(kSceneMap); }},
    {"trophy", true, [] { openScene(kSceneTrophy); }},
    {"shop", true, [] { openScene(kSceneShop); }},
    {"shop_decoration_book", true, openShopWith<GOOLABPiFuView>},
    {"shop_tasks", true, openShopWith<GOOLABRenWuView>},
    {"shop_achievements", true, openShopWith<GOOLABChengJiuView>},
    {"shop_level", true, openShopWith<GOOLABLevelView>},
    {"shop_coins_short", true, openShopWith<GOOLABJinBiBuZuView>},
    {"shop_confirm_purchase", true, openShopWith<GOOLABQueRenGouMaiView>},
    {"shop_rate_us", true, openShopWith<GOOLABRateUsView>},
    {"making", true, [] { openScene(kSceneZhiZuo); }},
    {"colouring", true, [] { openScene(kSceneTiaoSe); }},
    {"mixing", true, [] { openScene(kSceneHunHe); }},
    {"packing", true, [] { openScene(kSceneZhuangShi); }},
    {"play", true, [] { openScene(kSceneYouWan); }},
};

// Each call starts a game of its own, so no screen inherits state from the one before. Start-up
// and opening come before the timed loop and do not count. The game must outlive the drawing, and
// it ends with this function.
void renderScreen(benchmark::State& state, const Screen& screen) {
    benchsupport::StartedGame game(2, screen.consent);
    screen.open();
    game.renderFrames(state);
}

// Registers one benchmark per table entry while static objects are initialised, before main runs.
// The table stands above in the same file and is therefore ready by then. Capturing s by reference
// is sound because s names the array element itself, not a copy made by the loop; the bool exists
// only to make the lambda run.
[[maybe_unused]] const bool kRegistered = [] {
    for (const Screen& s : kScreens)
        benchmark::RegisterBenchmark((std::string("BM_RenderScreenOffscreen/") + s.name).c_str(),
                                     [&s](benchmark::State& state) { renderScreen(state, s); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
