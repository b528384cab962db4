/*
 * Checks when a counted object dies: the frame end takes back the count that create left, so an
 * unretained object goes with that step and a retained one waits for its own release.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Ref.h"

namespace {
struct Probe : engine::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    bool init() { return true; }
    // Points at a local of the test, so the object has to die before the test returns.
    int* deaths_;
};
}  // namespace

TEST(Ref, UnretainedObjectIsFreedAtFrameEnd) {
    int deaths = 0;
    auto* p = engine::create<Probe>(&deaths);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(deaths, 0);
    engine::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, RetainedObjectSurvivesTheDrain) {
    int deaths = 0;
    auto* p = engine::create<Probe>(&deaths);
    p->retain();
    engine::Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(p->referenceCount(), 1u);
    p->release();
    EXPECT_EQ(deaths, 1);
}
