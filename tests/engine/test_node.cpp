/*
 * Checks the node tree: who owns a node and when it dies, lookup, draw order, transforms, opacity,
 * pausing, and what leaving the scene does to actions and callbacks. A new node starts with one
 * count that the frame end takes back, so it lives on only if a parent or a retain holds it by
 * then. Time moves through stepFrames, in frames of 1/60 s: a test builds its nodes, steps, then
 * reads them. Deaths and exit names go to static members that outlast a test and have to be
 * cleared at its start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Node.h"
#include "support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::stepFrames;

namespace {

// A node that counts its own destruction.
struct Counted : Node {
    // One tally for all instances, Leaving included. The tests compare exact totals, so a count
    // left by an earlier test would fail them.
    static int deaths;
    ~Counted() override { ++deaths; }
};
int Counted::deaths = 0;

void expectNear(const Vec2& a, const Vec2& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

std::vector<std::string> drawNames(Node* root) {
    std::vector<std::string> names;
    root->visitInDrawOrder([&](Node* n) { names.push_back(n->getName()); });
    return names;
}

// The node is still unowned when returned: it has to get a parent before the next frame end or it
// is gone.
Node* named(const std::string& name, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    n->setLocalZOrder(z);
    return n;
}

}  // namespace

class NodeTest : public EngineTest {};

TEST_F(NodeTest, DeferredReleaseFreesUnparentedNodeAtFrameEnd) {
    Counted::deaths = 0;
    auto* loose = create<Counted>();
    auto* kept = create<Counted>();
    scene()->addChild(kept);
    EXPECT_EQ(Counted::deaths, 0);
    stepFrames(1);
    EXPECT_EQ(Counted::deaths, 1);  // only the one nobody retained
    (void)loose;
    kept->removeFromParent();  // the parent's count was the last one
    EXPECT_EQ(Counted::deaths, 2);
    stepFrames(2);
    EXPECT_EQ(Counted::deaths, 2);  // nothing freed twice
}

TEST_F(NodeTest, RemovingAParentFreesTheWholeSubtreeOnce) {
    Counted::deaths = 0;
    auto* parent = create<Counted>();
    auto* child = create<Counted>();
    auto* grandchild = create<Counted>();
    child->addChild(grandchild);
    parent->addChild(child);
    scene()->addChild(parent);
    // The frame end drops the creation counts, so from here each of the three is held by its
    // parent alone.
    stepFrames(1);
    EXPECT_EQ(Counted::deaths, 0);
    child->retain();  // someone else still holds the child
    parent->removeFromParent();
    // Only parent died. child lost that count but has the extra one, and it in turn still holds
    // grandchild.
    EXPECT_EQ(Counted::deaths, 1);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    EXPECT_EQ(Counted::deaths, 3);
}

TEST_F(NodeTest, LookupByNameAndTagFindsFirstDirectChild) {
    Node* root = Node::create();
    Node* a = named("a");
    a->setTag(7);
    Node* b = named("a");
    b->setTag(7);
    Node* deep = named("deep");
    root->addChild(a);
    root->addChild(b);
    a->addChild(deep);
    EXPECT_EQ(root->getChildByName("a"), a);
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByName("deep"), nullptr);  // direct children only
    root->removeChildByName("a");
    EXPECT_EQ(root->getChildByName("a"), b);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, DrawOrderNegativeZThenSelfThenTiesByLastZSet) {
    Node* root = named("root");
    root->addChild(named("p1"), 1);
    root->addChild(named("m1"), -1);
    root->addChild(named("z0a"), 0);
    root->addChild(named("z0b"), 0);
    root->addChild(named("m2"), -2);
    // By z the children are -2, -1, 0, 0, 1, and root draws itself between the negative ones and
    // the rest; the two at 0 keep the order they were added in.
    EXPECT_EQ(drawNames(root), (std::vector<std::string>{"m2", "m1", "root", "z0a", "z0b", "p1"}));

    // Setting the same z again moves a node on top of its equals.
    root->getChildByName("z0a")->setLocalZOrder(0);
    EXPECT_EQ(drawNames(root), (std::vector<std::string>{"m2", "m1", "root", "z0b", "z0a", "p1"}));
    root->getChildByName("p1")->setLocalZOrder(-1);
    // p1 joins m1 at -1 and, having had its z set later, draws after it.
    EXPECT_EQ(drawNames(root), (std::vector<std::string>{"m2", "m1", "p1", "root", "z0b", "z0a"}));
    // Child order itself is untouched.
    EXPECT_EQ(root->getChildren().front()->getName(), "p1");
}

TEST_F(NodeTest, InvisibleSubtreesAreSkippedWhenDrawing) {
    Node* root = named("root");
    Node* hidden = named("hidden");
    hidden->addChild(named("under"));
    hidden->setVisible(false);
    root->addChild(hidden);
    // under is visible in itself; it is left out because the walk does not go below a hidden node.
    EXPECT_EQ(drawNames(root), (std::vector<std::string>{"root"}));
    std::vector<std::string> all;
    root->visitInDrawOrder([&](Node* n) { all.push_back(n->getName()); }, true);
    EXPECT_EQ(all.size(), 3u);
}

struct TransformCase {
    const char* what;
    // anchor is a fraction of size. That point of the node lands on position, and scaling and
    // turning happen around it.
    Vec2 position, anchor;
    Size size;
    // Angles are in degrees, clockwise. rotX turns the y axis and rotY the x axis, so equal values
    // give a plain rotation and unequal ones a skew.
    float scaleX, scaleY, rotX, rotY;
    Vec2 local, expectedParent;
};

// In the scale row the anchor is at (10, 5) of a 20 by 10 node. The point (20, 10) lies (10, 5)
// from it; scaled by 2 and 3 that is (20, 15), and position (100, 50) brings it to (120, 65).
TEST_F(NodeTest, NodeToParentTransformTable) {
    const TransformCase cases[] = {
        {"identity", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, {3, 4}, {3, 4}},
        {"translate", {100, 50}, {0, 0}, {10, 10}, 1, 1, 0, 0, {3, 4}, {103, 54}},
        {"centred anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 1, 1, 0, 0, {10, 5}, {100, 50}},
        {"scale about anchor", {100, 50}, {0.5f, 0.5f}, {20, 10}, 2, 3, 0, 0, {20, 10}, {120, 65}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, 90, {1, 0}, {0, -1}},
        {"rotation about anchor", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, 90, {20, 10}, {50, 40}},
        {"skew Y turns the x axis", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 45, {1, 1}, {0.70711f, 0.29289f}},
        {"skew X turns the y axis", {0, 0}, {0, 0}, {10, 10}, 1, 1, 45, 0, {1, 1}, {1.70711f, 0.70711f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotationSkewX(c.rotX);
        n->setRotationSkewY(c.rotY);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.expectedParent);
        // The inverse has to bring the point back; no row has a scale of 0, for which there would
        // be none.
        expectNear(n->getParentToNodeTransform().apply(c.expectedParent), c.local);
    }
}

TEST_F(NodeTest, WorldSpaceConversionThroughNestedParents) {
    Node* outer = Node::create();
    outer->setPosition(100, 100);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize({40, 20});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 0);
    // Worked through for (30, 10): it lies (10, 0) from the centre, the turn makes that (0, -10),
    // so it is at (10, -10) in outer; doubled and moved by (100, 100) it ends at (120, 80).
    inner->setRotation(90);
    outer->addChild(inner);
    scene()->addChild(outer);

    // Inner's centre sits at outer (10, 0), i.e. world (120, 100).
    expectNear(inner->convertToWorldSpace({20, 10}), {120, 100});
    // Inner's local +x points down in world space after the clockwise quarter turn, doubled.
    expectNear(inner->convertToWorldSpace({30, 10}), {120, 80});
    expectNear(inner->convertToNodeSpace({120, 80}), {30, 10});
    // A node's own position in world space goes through its parent's transform, not its own.
    expectNear(inner->getWorldPosition(), {120, 100});
    expectNear(outer->getWorldPosition(), {100, 100});
    Node* loose = Node::create();
    loose->setPosition(7, 9);
    loose->setScale(3);
    // With no parent its position already counts as world space, and its scale of 3 plays no part.
    expectNear(loose->getWorldPosition(), {7, 9});
    // The bounding box in outer's space: 20 wide, 40 high around (10, 0).
    Rect bb = inner->getBoundingBox();
    EXPECT_NEAR(bb.minX(), 0, 1e-3);
    EXPECT_NEAR(bb.maxX(), 20, 1e-3);
    EXPECT_NEAR(bb.minY(), -20, 1e-3);
    EXPECT_NEAR(bb.maxY(), 20, 1e-3);
}

TEST_F(NodeTest, ZeroAreaNodeNeverContainsAPoint) {
    Node* n = Node::create();
    n->setPosition(10, 10);
    EXPECT_FALSE(n->getBoundingBox().containsPoint({10, 10}));
    // The point lies on the line the box has shrunk to, so comparing with the edges alone would
    // accept it; having no width has to rule it out.
    n->setContentSize({0, 50});
    EXPECT_FALSE(n->getBoundingBox().containsPoint({10, 20}));
    n->setContentSize({5, 50});
    EXPECT_TRUE(n->getBoundingBox().containsPoint({12, 20}));
}

TEST_F(NodeTest, UniformScaleGetterReturnsX) {
    Node* n = Node::create();
    n->setScale(2, 3);
    EXPECT_EQ(n->getScale(), 2);
    EXPECT_EQ(n->getScaleY(), 3);
}

TEST_F(NodeTest, OpacityIsExactAndCascadeOnlyAffectsDisplay) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    for (int o : {0, 1, 254, 255}) {
        child->setOpacity(static_cast<uint8_t>(o));
        EXPECT_EQ(child->getOpacity(), o);
    }
    parent->setOpacity(128);
    // The loop left the child at 255. The parent's 128 shows through only once the parent turns
    // cascading on.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(NodeTest, PauseAndResumeASubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    int updates = 0;
    child->schedule([&](float) { ++updates; }, 0, "tick");
    // 60 units in 1 s is one unit a frame, so the x position reads as the number of frames the
    // action has run.
    child->runAction(MoveBy::create(1, {60, 0}));
    stepFrames(1);  // both were started between frames: they run in the first one
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(child->getPositionX(), 1, 1e-3);

    child->pause();
    stepFrames(10);
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(child->getPositionX(), 1, 1e-3);

    child->resume();
    // Both go on from where they stood; the ten paused frames are not made up.
    stepFrames(1);
    EXPECT_EQ(updates, 2);
    EXPECT_NEAR(child->getPositionX(), 2, 1e-3);

    // A node added to a paused parent is not paused.
    parent->pause();
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_FALSE(late->isPaused());
}

TEST_F(NodeTest, RemovingWithCleanupStopsActionsAndCallbacksRecursively) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, 0, "tick");
    child->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
    parent->retain();
    parent->removeFromParent();
    // The cleanup was asked of the parent only, so finding nothing on the child shows that it went
    // down the tree.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    scene()->addChild(parent);
    stepFrames(30);
    EXPECT_EQ(calls, 0);
    parent->release();
}

TEST_F(NodeTest, RemovingWithoutCleanupKeepsActionsForLater) {
    Node* n = Node::create();
    scene()->addChild(n);
    n->runAction(MoveBy::create(1, {60, 0}));
    // Needed while n is out of the tree: the first frame end takes back the creation count, and
    // without this one n would be freed before it is added again.
    n->retain();
    n->removeFromParentAndCleanup(false);
    stepFrames(10);
    EXPECT_EQ(n->getPositionX(), 0);  // not running: waits
    scene()->addChild(n);
    stepFrames(10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    n->release();
}

TEST_F(NodeTest, ActionOnANodeOutsideTheSceneWaitsUntilItEnters) {
    Node* n = Node::create();
    int fired = 0;
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++fired; })}));
    n->retain();
    stepFrames(20);
    EXPECT_EQ(fired, 0);
    // The 0.1 s delay starts here, not at runAction. It is six frames long, so five must not fire
    // it and the sixth must.
    scene()->addChild(n);
    stepFrames(5);
    EXPECT_EQ(fired, 0);
    stepFrames(1);
    EXPECT_EQ(fired, 1);
    n->release();
}

namespace {
// On leaving the scene it takes its next sibling away (freeing it, with its own children) and
// counts every node that left.
struct TakesSiblingOnExit : Node {
    static std::vector<std::string> left;
    void onExit() override {
        // Noted before the removal below, which makes the sibling note itself in turn; otherwise b
        // would come ahead of a.
        left.push_back(getName());
        Node* parent = getParent();
        const auto& kids = parent->getChildren();
        auto me = std::find(kids.begin(), kids.end(), this);
        // The pointer is read out before removeChild changes the list, and me is not used after
        // it. A last child has no next sibling and takes nothing.
        if (me + 1 != kids.end()) parent->removeChild(*(me + 1), true);
        Node::onExit();
    }
};
std::vector<std::string> TakesSiblingOnExit::left;

struct Leaving : Counted {
    void onExit() override {
        TakesSiblingOnExit::left.push_back(getName());
        Counted::onExit();
    }
};
}  // namespace

// Children are walked from what they were when the walk began; one taken away (and freed) during
// the walk is not visited again, nested walks of deeper levels included.
TEST_F(NodeTest, AChildThatTakesASiblingAwayWhileTheTreeLeavesEndsTheWalkCleanly) {
    TakesSiblingOnExit::left.clear();
    Counted::deaths = 0;
    Node* root = Node::create();
    scene()->addChild(root);
    auto* a = create<TakesSiblingOnExit>();
    a->setName("a");
    auto* b = create<Leaving>();
    b->setName("b");
    for (const char* name : {"b1", "b2"}) {
        auto* k = create<Leaving>();
        k->setName(name);
        b->addChild(k);
    }
    auto* c = create<Leaving>();
    c->setName("c");
    root->addChild(a);
    root->addChild(b);
    root->addChild(c);
    // Drops the creation counts. Otherwise b would outlive its removal until the next frame end
    // and not be freed in the middle of the walk.
    stepFrames(1);

    RefPtr<Node> keptC = c;
    scene()->removeChild(root, true);
    // a takes b away, and b leaves with b1 and b2 while root's walk still stands at a; then the
    // walk passes over b and goes on to c.
    EXPECT_EQ(TakesSiblingOnExit::left, (std::vector<std::string>{"a", "b", "b1", "b2", "c"}));
    EXPECT_FALSE(keptC->isRunning());
    EXPECT_EQ(Counted::deaths, 3);  // b with its two children, each once
    keptC.reset();
    EXPECT_EQ(Counted::deaths, 4);
}
