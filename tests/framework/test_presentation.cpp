// Pointing hands, particles and node effects on a running EffectLayer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"
#include "framework/EffectLayer.h"
#include "framework/EffectManager.h"
#include "framework/HeadManager.h"
#include "framework/MainLayer.h"
#include "framework/ParManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "support/GameTest.h"
#include "support/Probes.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {

// Runs without launching the game: SetUp adds the root layers, so effects have an EffectLayer to
// land on and nothing else is placed there first.
class PresentationTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        addRootLayers();
    }
    EffectLayer* fx() { return EffectLayer::getInstance(); }
    // Results keep the layer's child order, which the tests use to match hands to the order in
    // which they were added.
    std::vector<Node*> named(const std::string& name) {
        std::vector<Node*> out;
        for (Node* c : fx()->getChildren())
            if (c->getName() == name) out.push_back(c);
        return out;
    }
    std::vector<std::string> particleFiles() {
        std::vector<std::string> out;
        for (Node* c : fx()->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(c)) out.push_back(p->getFileName());
        return out;
    }
    // A 200 x 100 sprite at (300, 200), scale 2, in a parent moved by (10, 20).
    Sprite* target(int tag = 5) {
        // The moved parent makes the sprite's own position (300, 200) differ from its place on
        // screen, (310, 220), so a missing conversion between the two shows up. With scale 2 the
        // box on screen runs from (110, 120) to (510, 320).
        Node* parent = Node::create();
        parent->setPosition(10, 20);
        scene()->addChild(parent);
        Sprite* s = Sprite::create("hei.png");
        s->setContentSize({200, 100});
        s->setPosition(300, 200);
        s->setScale(2);
        s->setTag(tag);
        parent->addChild(s);
        return s;
    }
};

}  // namespace

TEST_F(PresentationTest, TappingHandPositions) {
    Sprite* s = target();
    struct Case {
        int pos;
        Vec2 expected;
    } cases[] = {
        {1, {310, 220}},                                // the node's position
        {2, {310, 220}},
        {4, {310 - 200, 220 - 100}},                    // bottom-left of the scaled box
        {6, {310 + 200, 220}},                          // middle of the right edge
        {8, {310, 220}},                                // centre
    };
    // The hands are not cleared between cases. Finding exactly one each time shows that a new
    // tapping hand replaces the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        HeadManager::getInstance()->addClickHead(s, c.pos);
        auto hands = named("click_head");
        ASSERT_EQ(hands.size(), 1u);
        EXPECT_NEAR(hands[0]->getPositionX(), c.expected.x, 1e-3);
        EXPECT_NEAR(hands[0]->getPositionY(), c.expected.y, 1e-3);
        EXPECT_EQ(hands[0]->getLocalZOrder(), 101);
    }
}

// Five kinds of hand live on the layer under their own names. The test pins which kinds a new
// instruction clears and which it leaves alone.
TEST_F(PresentationTest, NewInstructionsClearOneAtATimeAndGuideHands) {
    Sprite* a = target(1);
    Sprite* b = target(2);
    HeadManager* hm = HeadManager::getInstance();
    hm->addGuideHead(a, 4);
    hm->addGuideHead(b, 8);
    hm->addClickHeads(a, 1);
    hm->addCircleHead(a);
    EXPECT_EQ(named("tishiquan_head").size(), 2u);
    // A single tapping hand takes away both guide hands but leaves the "click_heads" and
    // "circle_head" kinds in place.
    hm->addClickHead(a, 8);
    EXPECT_EQ(named("tishiquan_head").size(), 0u);
    EXPECT_EQ(named("click_heads").size(), 1u);
    EXPECT_EQ(named("circle_head").size(), 1u);

    hm->addGuideHead(a, 4);
    // A moving hand clears the tapping hand as well as the guide hand added just before it.
    hm->addMoveHead(a, b);
    EXPECT_EQ(named("click_head").size(), 0u);
    EXPECT_EQ(named("tishiquan_head").size(), 0u);
    EXPECT_EQ(named("move_head").size(), 1u);

    // Added again because the moving hand removed the last one. It shows that setAllHeadVisible
    // passes over guide hands, while the other three kinds checked here are hidden.
    hm->addGuideHead(a, 4);
    hm->setAllHeadVisible(false);
    EXPECT_FALSE(named("move_head")[0]->isVisible());
    EXPECT_FALSE(named("circle_head")[0]->isVisible());
    EXPECT_FALSE(named("click_heads")[0]->isVisible());
    EXPECT_TRUE(named("tishiquan_head")[0]->isVisible());
    hm->setAllHeadVisible(true);
    EXPECT_TRUE(named("move_head")[0]->isVisible());
}

TEST_F(PresentationTest, GuideHandsBounceOrStandAndGoByTag) {
    Sprite* a = target(1);
    Sprite* b = target(2);
    HeadManager* hm = HeadManager::getInstance();
    hm->addGuideHead(a, 4);
    hm->addGuideHead(b, 6);
    auto hands = named("tishiquan_head");
    ASSERT_EQ(hands.size(), 2u);
    // Position 4 gives a hand anchored at its bottom edge that runs a jump. Position 6 gives one
    // anchored at mid-height that runs no action.
    EXPECT_FLOAT_EQ(hands[0]->getAnchorPoint().y, 0);
    EXPECT_EQ(hands[0]->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(hands[1]->getAnchorPoint().y, 0.5f);
    EXPECT_EQ(hands[1]->getNumberOfRunningActions(), 0u);
    // Position 6 keeps a guide hand at the node's x of 310, whereas a tapping hand with the same
    // number moves to the right edge at 510.
    EXPECT_NEAR(hands[1]->getPositionX(), 310, 1e-3);
    stepSeconds(0.4);
    EXPECT_GT(hands[0]->getPositionY(), 220);  // mid-jump, upward
    // A guide hand carries the tag of the node it points at, and removal matches on that tag.
    // Nodes with equal tags would therefore not be told apart, which is why the targets get 1 and
    // 2.
    hm->removeGuideHead(b);
    ASSERT_EQ(named("tishiquan_head").size(), 1u);
    EXPECT_EQ(named("tishiquan_head")[0]->getTag(), 1);
    hm->addGuideHead(b, 8);
    // Without a node the call clears the guide hands of both targets, whatever their tag.
    hm->removeGuideHead();
    EXPECT_TRUE(named("tishiquan_head").empty());
}

TEST_F(PresentationTest, MoveHandWithOnePointHoldsThere) {
    // A path of one point has no stretch to travel, so the hand must neither drift nor vanish. A
    // second later it is still exactly on (100, 200).
    HeadManager::getInstance()->addMoveHead(std::vector<Vec2>{{100, 200}});
    stepSeconds(1);
    Node* hand = named("move_head").at(0);
    EXPECT_EQ(hand->getPosition(), Vec2(100, 200));
}

TEST_F(PresentationTest, ParticlesArePlacedOnTheEffectLayerAtTheFitScale) {
    // On this window the fit scale is 1080 / 680, about 1.59, since the height is the tighter
    // side: 2400 / 1210 would be about 1.98.
    director()->setWinSize({2400, 1080});
    Sprite* s = target();
    ParticleSystem* p = ParManager::getInstance()->addParticle("particle/particle_q.plist", s);
    EXPECT_EQ(p->getParent(), fx());
    EXPECT_NEAR(p->getPositionX(), 310, 1e-3);
    EXPECT_FLOAT_EQ(p->getScale(), 1080.0f / 680);
    // The two fractions are taken of the node's unscaled size: 0.5 * 200 = 100 and 0.25 * 100 =
    // 25. As a child of the sprite the particle keeps scale 1 and follows the sprite's own scale.
    ParticleSystem* child = ParManager::getInstance()->addNodeParticle("particle/particle_q.plist", s, 0.5f, 0.25f);
    EXPECT_EQ(child->getParent(), s);
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));
    EXPECT_FLOAT_EQ(child->getScale(), 1);
    EXPECT_GT(child->getTotalParticles(), 0);  // the list was found

    ParManager::getInstance()->addErHuanPar(s);
    // Index 0 is the particle placed on the layer earlier in this test, so the first one added by
    // addErHuanPar is at index 1.
    ParticleSystem* left = dynamic_cast<ParticleSystem*>(fx()->getChildren()[1]);
    ASSERT_NE(left, nullptr);
    // This effect has a fixed scale of 0.8, not multiplied by the window's fit scale. Its x offset
    // uses the unscaled width: 310 - 0.45 * 200 = 220.
    EXPECT_FLOAT_EQ(left->getScale(), 0.8f);
    EXPECT_NEAR(left->getPositionX(), 10 + 300 - 0.45f * 200, 1e-3);
}

TEST_F(PresentationTest, RandomPicksFollowTheSeededGenerator) {
    Sprite* s = target();
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        fx()->removeAllChildren();
        // The generator is seeded twice with the same number: once to draw the expected pick here,
        // and again so that the method draws the same value. This holds as long as the pick is the
        // method's first use of rand.
        std::srand(seed);
        int r = std::rand() % 3;
        std::srand(seed);
        ParManager::getInstance()->addWanChengXiaoParticle(s, false);
        // The three draws are not spread evenly over the files: 0 and 1 both give the second
        // picture, and 2 gives the third.
        EXPECT_EQ(particleFiles(), (std::vector<std::string>{r == 2 ? "wancheng/xiaoxiangmu3_texture.plist"
                                                                     : "wancheng/xiaoxiangmu2_texture.plist"}));

        fx()->removeAllChildren();
        std::srand(seed);
        // One draw from 1 to 3 serves both files. With n = 2 the pair is particle_hz2_1 and
        // particle_hz2_2, never a mix of two numbers.
        int n = std::rand() % 3 + 1;
        std::srand(seed);
        ParManager::getInstance()->addHuanZhuangParticle(s, true);
        std::string stem = "huanzhuang/particle_hz" + std::to_string(n);
        EXPECT_EQ(particleFiles(), (std::vector<std::string>{stem + "_1.plist", stem + "_2.plist"}));
        for (Node* c : fx()->getChildren()) EXPECT_FLOAT_EQ(c->getScale(), 1.3f);
    }
}

TEST_F(PresentationTest, HintMarkersAndTheGuideSparkle) {
    Sprite* a = target(1);
    a->setName("tool");
    Sprite* b = target(2);
    b->setName("tool");
    ParManager* pm = ParManager::getInstance();
    pm->removeEffTiShi(a);   // nothing to remove
    pm->removeGuideTiShi(a);
    pm->addEffTiShi(a, 1);
    // A marker takes its node's name and tag. The repeated call for the same node adds nothing, so
    // three calls leave two markers, and removing one goes by tag since both nodes are named
    // "tool".
    pm->addEffTiShi(a, 1);
    pm->addEffTiShi(b, 1);
    EXPECT_EQ(named("tool").size(), 2u);
    pm->removeEffTiShi(a);
    ASSERT_EQ(named("tool").size(), 1u);
    EXPECT_EQ(named("tool")[0]->getTag(), 2);

    pm->addGuideTiShi(a, 1);
    // The guide sparkle exists once for the whole layer: asking for a second node leaves a single
    // sparkle, where hint markers keep one for each node.
    pm->addGuideTiShi(b, 1);
    ASSERT_EQ(named("particle_guide").size(), 1u);
    EXPECT_NEAR(named("particle_guide")[0]->getPositionX(), 310, 1e-3);
    pm->removeGuideTiShi(b);
    EXPECT_TRUE(named("particle_guide").empty());
}

TEST_F(PresentationTest, CelebrationWithoutSoundAndFlyingSparkles) {
    ParManager::getInstance()->addTongGuanPar(false);
    EXPECT_EQ(particleFiles(),
              (std::vector<std::string>{"wancheng/dachenggong3_texture.plist", "wancheng/jieshu_texture.plist"}));
    EXPECT_EQ(testsupport::effectCalls("zhizuowancheng.mp3"), 0);
    ParManager::getInstance()->addTongGuanPar(0.f, true);
    EXPECT_EQ(testsupport::effectCalls("zhizuowancheng.mp3"), 1);

    // Emptying the layer first makes children 0 and 1 the two flying sparkles.
    fx()->removeAllChildren();
    Sprite* s = target();
    ParManager::getInstance()->addHuanZhuangParticle2(s, true);
    ASSERT_EQ(fx()->getChildrenCount(), 2u);
    Node* a = fx()->getChildren()[0];
    Node* b = fx()->getChildren()[1];
    // A starts at the bottom-left corner, B at the bottom-right (the sprite's box is 400 x 200 on screen).
    EXPECT_NEAR(a->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(b->getPositionX(), 510, 1e-3);
    // The flights are over by now. In numbers, A ends near x = 224.3 and B near 395.7, and A's
    // height is about 291.4. The half-unit tolerance covers rounding along the path.
    stepSeconds(2.1);
    // Both end on the sixth point: (2/7, 6/7) and (5/7, 6/7) of the box.
    EXPECT_NEAR(a->getPositionX(), 110 + 400 * 2.0f / 7, 0.5);
    EXPECT_NEAR(b->getPositionX(), 110 + 400 * 5.0f / 7, 0.5);
    EXPECT_NEAR(a->getPositionY(), 120 + 200 * 6.0f / 7, 0.5);
    EXPECT_EQ(testsupport::effectCalls("huanzhuang.mp3"), 1);
}

TEST_F(PresentationTest, SquashStopsOtherActionsAndRestarts) {
    Sprite* s = target();
    s->setScale(1);
    // An endless turn is running beforehand, so a count of one after the squash proves that it was
    // stopped and not merely joined.
    s->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    EffectManager::getInstance()->playToFlatToInit(s, 1, 1);
    EXPECT_EQ(s->getNumberOfRunningActions(), 1u);
    stepSeconds(0.1);
    EXPECT_NEAR(s->getScaleX(), 1.1f, 1e-3);
    EXPECT_NEAR(s->getScaleY(), 0.7f, 1e-3);
    EffectManager::getInstance()->playToFlatToInit(s, 1, 1);  // restarts from the first step
    stepSeconds(0.1);
    EXPECT_NEAR(s->getScaleX(), 1.1f, 1e-3);
    // Together with the 0.1 seconds before, this is 0.3 seconds from the restart. The squash ends
    // at scale 1 exactly, not at whatever scale the second call found.
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(s->getScaleX(), 1);
    EXPECT_FLOAT_EQ(s->getScaleY(), 1);
}

TEST_F(PresentationTest, PulseShrinkAndToolSlide) {
    EffectManager* em = EffectManager::getInstance();
    Sprite* s = target();
    em->playShanShuo(s);  // visible: left alone
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    // The pulse starts on a hidden node and does nothing on a visible one. Starting makes the node
    // visible at opacity 0, so the fade begins from nothing.
    s->setVisible(false);
    em->playShanShuo(s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->getOpacity(), 0);
    stepSeconds(0.75);
    EXPECT_NEAR(s->getOpacity(), 200, 1);

    Sprite* t = target();
    em->removeToBigUI(t);
    stepSeconds(0.5);
    // Shrinking ends at scale 0 with the node still visible, so code that checks visibility alone
    // still finds it on screen.
    EXPECT_TRUE(t->isVisible());
    EXPECT_FLOAT_EQ(t->getScale(), 0);
    em->addToBigUI(t);
    stepSeconds(0.5);
    // Growing ends at scale 1, not at the scale 2 the sprite had before it was shrunk.
    EXPECT_FLOAT_EQ(t->getScale(), 1);

    Sprite* tool = target();
    tool->setPosition(605, 100);
    em->addToolEffect(tool);
    // The tool starts one layout width to the right, at 1815, and slides back to its own place at
    // 605 within 0.8 seconds.
    EXPECT_FLOAT_EQ(tool->getPositionX(), 605 + 1210);  // x = 605 enters from the right
    stepSeconds(0.8);
    EXPECT_NEAR(tool->getPositionX(), 605, 1e-3);
    stepSeconds(0.5);
    EXPECT_NEAR(tool->getRotation(), -15, 1e-3);  // rocking
    EXPECT_EQ(testsupport::effectCalls("daojuchuxian.mp3"), 1);
}

TEST_F(PresentationTest, ShakeMovesTheFirstSameTagSibling) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    Sprite* tool = Sprite::create("hei.png");
    tool->setTag(3);
    Sprite* shadow = Sprite::create("hei.png");
    shadow->setTag(3);
    // The order of these two calls matters: the shake looks for the first child with the tool's
    // tag, which is the shadow because it was added first.
    parent->addChild(shadow);
    parent->addChild(tool);
    EffectManager::getInstance()->shakeNode(tool);
    EXPECT_EQ(shadow->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_NE(shadow->getPositionX(), 0);
    // The shake must end where it began. Any offset left over would move the shadow away from its
    // tool a little more with each shake.
    stepSeconds(0.4);
    EXPECT_NEAR(shadow->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(tool->getPositionX(), 0, 1e-3);

    // The node first among its same-tag siblings runs the shake twice; the sibling stays still.
    Sprite* other = Sprite::create("hei.png");
    other->setTag(4);
    Sprite* later = Sprite::create("hei.png");
    later->setTag(4);
    parent->addChild(other);
    parent->addChild(later);
    EffectManager::getInstance()->shakeNode(other);
    // Here the search by tag finds the shaken node itself, so both runs land on it and the later
    // sibling gets none.
    EXPECT_EQ(other->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(later->getNumberOfRunningActions(), 0u);
}

TEST_F(PresentationTest, FullWindowOverlaysRemoveThemselves) {
    EffectManager::getInstance()->addZhuanChang();
    ASSERT_EQ(fx()->getChildrenCount(), 1u);
    Node* black = fx()->getChildren()[0];
    EXPECT_EQ(black->getLocalZOrder(), 200);
    // The scale of 121 stretches a picture 10 units wide across the 1210 of the window.
    EXPECT_FLOAT_EQ(black->getScaleX(), 1210.0f / 10);
    stepSeconds(1.0);
    EXPECT_EQ(black->getOpacity(), 255);
    // The overlay is fully black at one second and has left the layer by 2.05. The pointer to it
    // is not used after this step, since the layer no longer holds the node.
    stepSeconds(1.05);
    EXPECT_EQ(fx()->getChildrenCount(), 0u);
    EffectManager::getInstance()->addPrintScreen();
    stepSeconds(0.25);
    EXPECT_EQ(fx()->getChildrenCount(), 0u);
}
