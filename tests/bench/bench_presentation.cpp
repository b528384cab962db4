// Building a drag ghost and a node copy of a layout-sized tree, and the paint measure of a picture.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/DropView.h"
#include "framework/GameHelper.h"
#include "spare/DrawManager.h"

using namespace engine;

namespace {

struct Dragger : DropView {};

// A sprite with 8 children of 8 children of 4 children (328 nodes).
Node* tree() {
    // The 328 counts the nodes below the root: 8 + 8 * 8 + 8 * 8 * 4.
    Sprite* root = Sprite::create("hei.png");
    for (int i = 0; i < 8; ++i) {
        Sprite* a = Sprite::create("hei.png");
        for (int j = 0; j < 8; ++j) {
            Node* b = Node::create();
            for (int k = 0; k < 4; ++k) b->addChild(Sprite::create("hei.png"));
            a->addChild(b);
        }
        root->addChild(a);
    }
    return root;
}

void BM_CopyNodeTree(benchmark::State& state) {
    setLogToStderr(false);
    Director::reset();
    // The source hangs in no scene, so this reference is what keeps it alive through the frame
    // steps.
    RefPtr<Node> src(tree());
    for (auto _ : state) {
        // The reference goes at the end of each iteration, so the time covers letting the copy go
        // as well as making it.
        RefPtr<Node> copy(GameHelper::getInstance()->copyNode(src.get(), true));
        benchmark::DoNotOptimize(copy.get());
        Director::getInstance()->step(1 / 60.f);
    }
    Director::reset();
}
BENCHMARK(BM_CopyNodeTree);

void BM_DragGhostBeginEnd(benchmark::State& state) {
    setLogToStderr(false);
    Director::reset();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    RefPtr<Dragger> view(create<Dragger>());
    scene->addChild(view.get());
    Node* src = tree();
    scene->addChild(src);
    Touch touch(0, {100, 100});
    for (auto _ : state) {
        view->setDropNode(src);
        view->onDropBegin(&touch, "", false, 0, 1, false);
        // Detaches the ghost and clears the view's pointer to it, so the next round begins without
        // one and ghosts do not pile up in the scene.
        view->getDropingView()->removeFromParent();
        view->setDropingView(nullptr);
        Director::getInstance()->step(1 / 60.f);
    }
    Director::reset();
}
BENCHMARK(BM_DragGhostBeginEnd);

void BM_DrawColorPercent1024(benchmark::State& state) {
    Director::reset();
    // Both pictures are registered under the same name, which is how getDrawColorPercent finds the
    // pair to compare.
    Image* base = DrawManager::getInstance()->getInitImageIcon("bench_paint");
    Image* painted = DrawManager::getInstance()->getDrawImageIcon("bench_paint");
    base->initWithRawData(nullptr, 1024, 1024);
    painted->initWithRawData(nullptr, 1024, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            base->setPixel(x, y, {10, 10, 10, 255});
            // Columns 0 to 299 differ from the base and the rest equal it, so 300 of 1024 columns,
            // about 29.3 % of the pixels, count as painted.
            painted->setPixel(x, y, x < 300 ? Color4B{200, 0, 0, 255} : Color4B{10, 10, 10, 255});
        }
    // Nothing changes the pictures between calls, so each iteration does the same work.
    for (auto _ : state) benchmark::DoNotOptimize(GameHelper::getInstance()->getDrawColorPercent("bench_paint"));
    Director::reset();
}
BENCHMARK(BM_DrawColorPercent1024);

}  // namespace
