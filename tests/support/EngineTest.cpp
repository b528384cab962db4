/*
 * Steps the director in fixed frames and feeds touches and keys straight into its event
 * dispatcher. The gesture helpers are built from press, moveTouch and releaseTouch, with
 * stepFrames between them where time has to pass. The fixture resets the director before and after
 * each test.
 */
#include "support/EngineTest.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace testsupport {

using engine::Director;
using engine::Vec2;

void stepFrames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->step(kFrame);
}

void stepSeconds(double seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60.0))); }

Vec2 worldCentre(const engine::Node* node) {
    const auto& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

static engine::EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

void press(const Vec2& p, int id) { dispatcher()->touchBegan(id, p); }
void moveTouch(const Vec2& p, int id) { dispatcher()->touchMoved(id, p); }
void releaseTouch(const Vec2& p, int id) { dispatcher()->touchEnded(id, p); }
void cancelTouch(const Vec2& p, int id) { dispatcher()->touchCancelled(id, p); }

// Down and up arrive with no frame stepped in between, so a caller that needs the effects of a
// frame must step afterwards.
void tap(const Vec2& p, int id) {
    press(p, id);
    releaseTouch(p, id);
}

void tapNode(const engine::Node* node, int id) { tap(worldCentre(node), id); }

void drag(const Vec2& from, const Vec2& to, double seconds, int id) {
    int frames = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
    press(from, id);
    // Counting from 1 makes the last t exactly 1: the default 0.25 s gives 15 frames, t runs from
    // 1/15 to 1, and the final move reaches `to` before the release. No frame follows the release.
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        moveTouch(from + (to - from) * t, id);
        stepFrames(1);
    }
    releaseTouch(to, id);
}

void dragSettled(const Vec2& from, const Vec2& to) {
    press(from);
    stepSeconds(0.55);
    moveTouch(to);
    stepFrames(1);
    releaseTouch(to);
    stepFrames(1);
}

void pressBack() {
    dispatcher()->keyPressed(engine::KeyCode::Back);
    dispatcher()->keyReleased(engine::KeyCode::Back);
}

void goBackground() {
    engine::Application::enterBackground();
    // With no Application instance the director is stopped directly; goForeground mirrors this
    // with startAnimation.
    if (!engine::Application::getInstance()) Director::getInstance()->stopAnimation();
}

void goForeground() {
    engine::Application::enterForeground();
    if (!engine::Application::getInstance()) Director::getInstance()->startAnimation();
}

void EngineTest::SetUp() {
    engine::setLogToStderr(false);
    engine::clearLogLines();
    Director::reset();
    engine::seedRandom(1);
    // Created after the reset, so that the scene runs on the fresh director.
    scene_ = engine::Scene::create();
    Director::getInstance()->runWithScene(scene_);
}

void EngineTest::TearDown() {
    Director::reset();
    engine::setLogToStderr(true);
}

}  // namespace testsupport
