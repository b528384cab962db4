// Painting on a window-sized picture (1210 x 680): a flood fill of the whole picture and one brush
// stroke segment, each with the texture work it does.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "spare/ColorManager.h"
#include "spare/DrawManager.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

const int kW = 1210, kH = 680;

// A window-sized picture of one colour in the folder; returns its path.
std::string writePicture(const testsupport::TempDir& dir, const std::string& name, const Color4B& c) {
    Image img;
    img.initWithRawData(nullptr, kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) img.setPixel(x, y, c);
    std::string path = dir.file(name);
    img.saveToFile(path);
    return path;
}

// Each fill repaints the whole picture, alternating two colours; the texture is rebuilt each time.
void BM_FloodFillWindowPicture(benchmark::State& state) {
    setLogToStderr(false);
    Director::reset();
    testsupport::TempDir dir;
    FileUtils::getInstance()->setWritablePath(dir.path());
    std::string file = writePicture(dir, "fill.png", {200, 0, 0, 255});
    RefPtr<Sprite> sprite(Sprite::create());
    sprite->setAnchorPoint({0, 0});
    ColorManager* c = ColorManager::getInstance();
    c->addColorImage(sprite.get(), file);
    bool flip = false;
    for (auto _ : state) {
        c->drawColor({605.5f, 340.5f}, flip ? Color3B(200, 0, 0) : Color3B(0, 180, 0));
        flip = !flip;
        ReleasePool::instance().drain();  // the end of the frame lets the old texture go
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
    FileUtils::getInstance()->resetToDefaults();
    Director::reset();  // drops the managers
}
BENCHMARK(BM_FloodFillWindowPicture)->Unit(benchmark::kMillisecond);

// One move of a joined stroke (radius 20, 12 pixels long) by the mode in the argument (0 copy,
// 1 cover, 2 clear); every third step rebuilds the texture, as in play.
void BM_BrushStrokeSegment(benchmark::State& state) {
    setLogToStderr(false);
    Director::reset();
    DrawManager* d = DrawManager::getInstance();
    d->getInitImageIcon("bench_base")->initWithRawData(nullptr, kW, kH);
    Image* paint = d->getDrawImageIcon("bench_paint");
    paint->initWithRawData(nullptr, kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) paint->setPixel(x, y, {210, 220, 230, 255});
    RefPtr<Sprite> sprite(Sprite::create());
    sprite->setAnchorPoint({0, 0});
    const DRAWTYPE mode = static_cast<DRAWTYPE>(state.range(0));
    float x = 100;
    d->onDrawBegan({x, 340});
    for (auto _ : state) {
        x += 12;
        if (x > 1100) {
            x = 100;
            d->onDrawBegan({x, 340});
        }
        d->drawImage(sprite.get(), {x, 340}, "bench_base", "bench_paint", mode, 20, true);
        ReleasePool::instance().drain();  // the end of the frame lets the old texture go
    }
    Director::reset();
}
BENCHMARK(BM_BrushStrokeSegment)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
