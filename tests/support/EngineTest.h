// Test fixture: a fresh director and running scene per test, fixed-step stepping at 1/60 s,
// and touch, key and lifecycle injection through the engine's own dispatcher.
#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace testsupport {

constexpr float kFrame = 1.0f / 60.0f;

// Steps the director n frames of 1/60 s.
void stepFrames(int n);
// Steps the nearest whole number of 1/60 s frames to `seconds`.
void stepSeconds(double seconds);

// The centre of a node's content rectangle in world coordinates.
engine::Vec2 worldCentre(const engine::Node* node);

// Touch injection (touch id 0 unless given).
void press(const engine::Vec2& p, int id = 0);
void moveTouch(const engine::Vec2& p, int id = 0);
void releaseTouch(const engine::Vec2& p, int id = 0);
void cancelTouch(const engine::Vec2& p, int id = 0);
void tap(const engine::Vec2& p, int id = 0);
void tapNode(const engine::Node* node, int id = 0);
// Down at `from`, one move per frame towards `to` over `seconds` (at least one frame), up at `to`.
void drag(const engine::Vec2& from, const engine::Vec2& to, double seconds = 0.25, int id = 0);
// Down at `from`, held 0.55 s (long enough for a drag's ghost to settle), one move to `to`, a
// frame, up at `to`, a frame.
void dragSettled(const engine::Vec2& from, const engine::Vec2& to);

void pressBack();
void goBackground();
void goForeground();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    engine::Scene* scene() const { return scene_; }
    engine::Director* director() const { return engine::Director::getInstance(); }

private:
    engine::Scene* scene_ = nullptr;
};

}  // namespace testsupport
