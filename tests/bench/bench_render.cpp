// Render time of a busy fixture scene, drawn offscreen with the software renderer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/ImageRegistry.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Particle.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

using namespace engine;

namespace {

// Sizes and colours of the fixture pictures. The patterns cover the numbered names built below,
// such as slime_3.png and deco_0.png.
const char* kImages = R"({
  "images": {
    "bg.png":   {"size": [1210, 680], "color": "#88ccee"},
    "shelf.png": {"size": [300, 60], "color": "#aa7744"},
    "bar.png":  {"size": [400, 30], "color": "#33cc33"}
  },
  "patterns": [
    {"pattern": "slime_{n}.png", "size": [90, 80], "color": "#ee66aa"},
    {"pattern": "deco_{n}.png", "size": [40, 40], "color": "#ffee55"}
  ]
})";

// A shop-like screen, running: a full-window background, 4 shelves, 120 slimes (scaled, every fifth faded;
// every tenth turned and every tenth skewed, or all of them turned), each with 2 small
// decorations, 40 labels, a loading bar, a draw node and a particle system of 150 particles.
std::vector<Sprite*> buildBusyScene(bool allTurned) {
    // Drops the world of an earlier argument, so each run builds its scene from the same start.
    Director::reset();
    setLogToStderr(false);
    FileUtils::getInstance()->resetToDefaults();
    ImageRegistry::getInstance()->clear();
    // The fixtures must be registered before the first Sprite::create below, which asks for them
    // by name.
    ImageRegistry::getInstance()->loadFromString(kImages);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Sprite* bg = Sprite::create("bg.png");
    bg->setPosition(605, 340);
    scene->addChild(bg);
    for (int i = 0; i < 4; ++i) {
        Sprite* shelf = Sprite::create("shelf.png");
        // The shelves stand at x 200, 470, 740 and 1010, with y alternating between 200 and 400.
        shelf->setPosition(200 + 270 * i, 200 + (i % 2) * 200);
        scene->addChild(shelf);
    }
    std::vector<Sprite*> slimes;
    for (int i = 0; i < 120; ++i) {
        Sprite* s = Sprite::create("slime_" + std::to_string(i % 7) + ".png");
        slimes.push_back(s);
        // Scatters the slimes the same way in each run, with x in 40 to 1169 and y in 60 to 639,
        // inside the window. Slime 12, for example, gets x = 40 + 1164 % 1130 = 74 and y = 60 +
        // 636 % 580 = 116.
        s->setPosition(40 + (i * 97) % 1130, 60 + (i * 53) % 580);
        // The + 1 keeps slime 0 from an angle of 0, so with allTurned set no slime is left
        // upright.
        if (allTurned || i % 10 == 1) s->setRotation(static_cast<float>(i * 7 % 360 + 1));
        if (!allTurned && i % 10 == 2) s->setRotationSkewX(15);
        if (i % 5 == 0) s->setOpacity(160);
        s->setScale(0.8f + static_cast<float>(i % 4) * 0.1f);
        // Slimes take the orders 0 to 2, below the labels, bar and draw node at 5 and the
        // particles at 6.
        scene->addChild(s, i % 3);
        for (int k = 0; k < 2; ++k) {
            Sprite* d = Sprite::create("deco_" + std::to_string(k) + ".png");
            d->setPosition(20 + 30 * k, 20);
            // As children, the decorations follow their slime's scale, turn and skew.
            s->addChild(d);
        }
    }
    for (int i = 0; i < 40; ++i) {
        Label* l = Label::createWithTTF("Order " + std::to_string(i) + " x2", "fonts/round.ttf", 18);
        // Five rows of eight labels: x runs from 80 to 1060 and y from 600 down to 440.
        l->setPosition(80 + (i % 8) * 140, 600 - (i / 8) * 40);
        scene->addChild(l, 5);
    }
    LoadingBar* bar = LoadingBar::create("bar.png", 65);
    bar->setPosition(605, 40);
    scene->addChild(bar, 5);
    DrawNode* d = DrawNode::create();
    for (int i = 0; i < 20; ++i) d->drawSegment({100.0f + i * 50, 100}, {120.0f + i * 50, 150}, 3, Color4F(1, 1, 1, 1));
    scene->addChild(d, 5);
    ValueMap p;
    p["maxParticles"] = Value(150);
    p["particleLifespan"] = Value(10.0);
    // At 10000 a second about 167 particles are due in one 1/60 s step, more than the maximum of
    // 150. With a life of 10 s and an endless duration (-1) the system stays full while frames are
    // drawn.
    p["emissionRate"] = Value(10000.0);
    p["duration"] = Value(-1.0);
    p["startParticleSize"] = Value(16.0);
    p["finishParticleSize"] = Value(8.0);
    p["sourcePositionVariancex"] = Value(300.0);
    p["sourcePositionVariancey"] = Value(200.0);
    p["startColorRed"] = Value(1.0);
    p["startColorGreen"] = Value(0.8);
    p["startColorAlpha"] = Value(1.0);
    p["finishColorRed"] = Value(1.0);
    p["finishColorAlpha"] = Value(0.5);
    ParticleSystem* ps = ParticleSystem::createWithDictionary(p);
    ps->setPosition(605, 340);
    scene->addChild(ps, 6);
    // A few steps bring the particles out before anything is timed.
    for (int i = 0; i < 3; ++i) Director::getInstance()->step(1 / 60.f);
    return slimes;
}

void BM_RenderBusySceneOffscreen(benchmark::State& state) {
    // Arguments 1 and 2 build the same scene; they differ only in the per-frame turning below.
    std::vector<Sprite*> slimes = buildBusyScene(state.range(0) != 0);
    if (state.range(0) != 2) {
        benchsupport::BenchWorld::renderFrames(state);
    } else {
        benchsupport::BenchWorld::renderFrames(state, [&] {
            // The scene owns the sprites, so these plain pointers hold only until the reset below.
            for (Sprite* s : slimes) s->setRotation(s->getRotation() + 1);
        });
    }
    Director::reset();
}
// Argument 0: the typical screen; 1: every slime turned; 2: every slime turned and turning on by a
// degree each frame (drawn through its map every frame).
BENCHMARK(BM_RenderBusySceneOffscreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
