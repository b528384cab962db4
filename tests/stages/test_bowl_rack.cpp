// The bowls' holder of the mixing and packing stages, and placing its bowls by a table of rows.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "stages/GOOLABBowlRack.h"
#include "support/EngineTest.h"
#include "support/Probes.h"

using namespace engine;

namespace {

class BowlRackTest : public testsupport::EngineTest {
protected:
    // "wan_root" with its holder (tag 7) and bowls 1 to 3 at (1, 1), scale 0.5.
    void SetUp() override {
        EngineTest::SetUp();
        root_ = Node::create();
        holder_ = Node::create();
        holder_->setTag(GOOLABBowlRack::kHolderTag);
        root_->addChild(holder_);
        for (int t = 1; t <= 3; ++t) {
            Node* b = Node::create();
            b->setTag(t);
            b->setPosition(1, 1);
            b->setScale(0.5f);
            holder_->addChild(b);
        }
        scene()->addChild(root_);
        clearLogLines();
    }

    Node* root_ = nullptr;
    Node* holder_ = nullptr;
};

}  // namespace

TEST_F(BowlRackTest, TheHolderAndItsBowlsAreFoundByTag) {
    EXPECT_EQ(GOOLABBowlRack::holder(root_), holder_);
    EXPECT_EQ(GOOLABBowlRack::bowl(root_, 2), holder_->getChildByTag(2));
    EXPECT_EQ(GOOLABBowlRack::bowl(root_, 4), nullptr);
    EXPECT_EQ(GOOLABBowlRack::holder(nullptr), nullptr);
    testsupport::expectNothingLogged();
    // A root without the holder is a layout fault.
    Node* bare = Node::create();
    EXPECT_EQ(GOOLABBowlRack::bowl(bare, 1), nullptr);
    EXPECT_EQ(testsupport::logLinesWith("has no bowls' holder tagged 7"), 1);
}

TEST_F(BowlRackTest, BowlsGoToTheirRowsSpotsAndScale) {
    GOOLABBowlRack::Rows rows{};
    rows[0] = {1.2f, 1, {{{1, 10, 20}}}};
    rows[1] = {0, 2, {{{2, 30, 40}, {1, 50, 60}}}};
    rows[2] = {0.8f, 3, {{{3, 70, 80}, {9, 0, 0}, {1, 90, 100}}}};  // no bowl 9; bowl 2 not named
    GOOLABBowlRack::layOut(holder_, rows, 2);
    EXPECT_EQ(holder_->getChildByTag(1)->getPosition(), Vec2(50, 60));
    EXPECT_EQ(holder_->getChildByTag(2)->getPosition(), Vec2(30, 40));
    EXPECT_EQ(holder_->getChildByTag(3)->getPosition(), Vec2(1, 1));
    for (int t = 1; t <= 3; ++t) EXPECT_FLOAT_EQ(holder_->getChildByTag(t)->getScaleX(), 0.5f) << t;  // 0: kept
    GOOLABBowlRack::layOut(holder_, rows, 3);
    EXPECT_EQ(holder_->getChildByTag(1)->getPosition(), Vec2(90, 100));
    EXPECT_EQ(holder_->getChildByTag(2)->getPosition(), Vec2(30, 40));
    EXPECT_EQ(holder_->getChildByTag(3)->getPosition(), Vec2(70, 80));
    EXPECT_FLOAT_EQ(holder_->getChildByTag(1)->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(holder_->getChildByTag(2)->getScaleX(), 0.5f);
    // Counts outside 1 to 7 and a missing holder change nothing.
    for (int n : {0, 8, -1}) GOOLABBowlRack::layOut(holder_, rows, n);
    GOOLABBowlRack::layOut(nullptr, rows, 1);
    EXPECT_EQ(holder_->getChildByTag(1)->getPosition(), Vec2(90, 100));
}
