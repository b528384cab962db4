/*
 * Checks how a view base class takes touches, hit-tests nodes, pops dialogs in and out and pauses
 * a subtree. Probe views add a line to a string log owned by the test when a touch callback
 * reaches them, so order and swallowing can be compared as a plain list; the log has to be set
 * before a touch arrives. Touches are simulated and time is stepped by hand, frame by frame, which
 * lets a test look just before and just after an animation ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/BaseView.h"
#include "framework/EffectLayer.h"
#include "framework/HeadManager.h"
#include "framework/SUIView.h"
#include "support/GameTest.h"

using namespace engine;
using testsupport::stepFrames;

namespace {

// A view that takes touches on its own box and logs what reaches it.
struct ProbeView : BaseView {
    std::vector<std::string>* log = nullptr;
    std::string label;
    bool claim = true;
    // A false result declines the touch: this view then gets no ended call, and the touch goes on
    // to the views below it.
    bool onTouchBegan(Touch*, Event*) override {
        log->push_back(label + ":began");
        return claim;
    }
    void onTouchEnded(Touch*, Event*) override { log->push_back(label + ":ended"); }
};

ProbeView* probe(std::vector<std::string>& log, const std::string& label, bool claim = true) {
    auto* v = create<ProbeView>();
    v->log = &log;
    v->label = label;
    v->claim = claim;
    return v;
}

struct ProbeModal : SUIView {
    std::vector<std::string>* log = nullptr;
    bool onTouchBegan(Touch*, Event*) override {
        log->push_back("modal:began");
        return true;
    }
};

}  // namespace

class BaseViewTest : public testsupport::GameTest {};

TEST_F(BaseViewTest, DefaultViewDeclinesSoTouchesPassBelow) {
    std::vector<std::string> log;
    scene()->addChild(probe(log, "below"));
    scene()->addChild(create<BaseView>());  // drawn on top, declines
    testsupport::tap({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST_F(BaseViewTest, CancelledTouchReachesTheEndedHandler) {
    std::vector<std::string> log;
    scene()->addChild(probe(log, "v"));
    testsupport::press({5, 5});
    testsupport::cancelTouch({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"v:began", "v:ended"}));
}

TEST_F(BaseViewTest, ClearEventOnlyAffectsThePlainListener) {
    std::vector<std::string> log;
    auto* v = probe(log, "v");
    v->clearEvent(true);  // before entering: nothing
    scene()->addChild(v);
    v->clearEvent(true);
    testsupport::tap({5, 5});
    EXPECT_TRUE(log.empty());
    v->clearEvent(false);
    testsupport::tap({5, 5});
    EXPECT_EQ(log.size(), 2u);

    auto* m = create<ProbeModal>();
    m->log = &log;
    scene()->addChild(m);
    // The probe below listens again by now, so a log with just the modal's line shows two things:
    // clearEvent leaves the modal's listener working, and the probe does not get the touch.
    m->clearEvent(true);
    log.clear();
    testsupport::tap({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"modal:began"}));  // modal first, and it swallows
}

// However often a view enters the scene, and whether it left with or without cleanup, it holds one
// listener: each touch begins on it once (it declines, so a second listener would see it again),
// and clearEvent reaches that listener.
TEST_F(BaseViewTest, ReenteringViewHoldsOneListener) {
    for (bool cleanup : {false, true}) {
        SCOPED_TRACE(cleanup ? "left with cleanup" : "left without cleanup");
        std::vector<std::string> log;
        // The RefPtr keeps the view alive while it is out of the scene; without it the removal
        // could destroy the view before the next entry.
        RefPtr<ProbeView> v(probe(log, "v", false));
        for (int entry = 1; entry <= 3; ++entry) {
            scene()->addChild(v.get());
            log.clear();
            testsupport::tap({5, 5});
            EXPECT_EQ(log, (std::vector<std::string>{"v:began"})) << "entry " << entry;
            v->removeFromParentAndCleanup(cleanup);
        }
        scene()->addChild(v.get());
        // clearEvent acts on the listener the view holds now. One left over from an earlier entry
        // would stay on and log a touch here.
        v->clearEvent(true);
        log.clear();
        testsupport::tap({5, 5});
        EXPECT_TRUE(log.empty());
        v->clearEvent(false);
        testsupport::tap({5, 5});
        EXPECT_EQ(log, (std::vector<std::string>{"v:began"}));
        v->removeFromParent();
    }
}

TEST_F(BaseViewTest, HitTestTable) {
    auto* view = create<BaseView>();
    scene()->addChild(view);
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    view->addChild(parent);
    Node* n = Node::create();
    n->setContentSize({40, 20});
    // With the anchor in the middle the box covers x 130 to 170 and y 140 to 160 in the window, so
    // (169, 159) is in and (171, 150) is out.
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(50, 50);  // world centre (150, 150)
    parent->addChild(n);
    struct Case {
        const char* what;
        std::function<void()> setup;
        Vec2 point;
        // The 100 passed to the circle test is a diameter: the limit is 50 from the node's centre,
        // and a distance of exactly 50 is already out. The box plays no part, so (171, 150), 21
        // away, hits the circle but not the box.
        bool box, circle100;
    };
    const Case cases[] = {
        {"centre", [] {}, {150, 150}, true, true},
        {"inside box corner", [] {}, {169, 159}, true, true},
        {"outside box", [] {}, {171, 150}, false, true},
        {"exactly 50 away is outside the circle", [] {}, {200, 150}, false, false},
        {"49 away is inside the circle", [] {}, {199, 150}, false, true},
        {"hidden node", [n] { n->setVisible(false); }, {150, 150}, false, false},
        {"transparent node", [n] { n->setOpacity(0); }, {150, 150}, false, false},
        {"hidden parent", [parent] { parent->setVisible(false); }, {150, 150}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The setups change nodes shared by all cases, so their state is put back first; otherwise
        // a node hidden by one case would still be hidden in the next.
        n->setVisible(true);
        n->setOpacity(255);
        parent->setVisible(true);
        c.setup();
        EXPECT_EQ(view->getIsClickNode(n, c.point), c.box);
        EXPECT_EQ(view->getIsClickNodeCircle(n, c.point, 100), c.circle100);
    }
    EXPECT_FALSE(view->getIsClickNode(nullptr, {0, 0}));
}

TEST_F(BaseViewTest, ShadowIsTheFirstSiblingNamedYingziWithTheSameTag) {
    auto* view = create<BaseView>();
    Node* parent = Node::create();
    Node* item = Node::create();
    item->setTag(3);
    parent->addChild(item);
    Node* wrongTag = Node::create();
    wrongTag->setName("yingzi");
    wrongTag->setTag(4);
    parent->addChild(wrongTag);
    Node* first = Node::create();
    first->setName("yingzi");
    first->setTag(3);
    parent->addChild(first);
    Node* second = Node::create();
    second->setName("yingzi");
    second->setTag(3);
    parent->addChild(second);
    EXPECT_EQ(view->getYingZi(item), first);
    EXPECT_EQ(view->getYingZi(nullptr), nullptr);
}

TEST_F(BaseViewTest, PopInReturnsToTheUiNodesOwnScaleAndPopOutCallsDoneBeforeRemoval) {
    auto* host = create<BaseView>();
    scene()->addChild(host);
    auto* dialog = create<BaseView>();
    Node* ui = Node::create();
    ui->setScale(0.8f);
    dialog->addChild(ui);
    dialog->setUINode(ui);
    // The pop animates the node given to setUINode, so that is set first. Its scale drops to 0 at
    // once and is back at the node's own 0.8, not 1, after 30 frames, or 0.5 s.
    host->addSUINode(dialog, 1);
    EXPECT_EQ(ui->getScale(), 0.0f);
    stepFrames(30);
    EXPECT_FLOAT_EQ(ui->getScale(), 0.8f);

    // A hand hidden by the dialog comes back when done runs.
    Sprite* hand = Sprite::create("head_move.png");
    hand->setName("move_head");
    EffectLayer::getInstance()->addChild(hand, 101);
    HeadManager::getInstance()->setAllHeadVisible(false);
    bool doneRan = false, handVisibleAtDone = false, parentedAtDone = false;
    host->removeSUINode(dialog, 1, [&] {
        doneRan = true;
        handVisibleAtDone = hand->isVisible();
        parentedAtDone = dialog->getParent() == host;
    });
    stepFrames(29);
    EXPECT_FALSE(doneRan);
    stepFrames(1);
    EXPECT_TRUE(doneRan);
    EXPECT_TRUE(handVisibleAtDone);
    EXPECT_TRUE(parentedAtDone);
    EXPECT_EQ(host->getChildrenCount(), 0u);
}

TEST_F(BaseViewTest, UnknownPopTypeOnlyFadesTheGreyBackdrop) {
    auto* host = create<BaseView>();
    scene()->addChild(host);
    auto* dialog = create<BaseView>();
    dialog->addGrayLayer();
    host->addChild(dialog);
    stepFrames(30);
    Node* gray = dialog->getChildByName("grayLayer");
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->getOpacity(), 255);
    bool called = false;
    // Type 7 gives neither callback nor removal: the dialog stays in the host behind a faded
    // backdrop, so a caller passing such a type cannot rely on done to go on.
    host->removeSUINode(dialog, 7, [&] { called = true; });
    stepFrames(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(dialog->getParent(), host);
    EXPECT_EQ(gray->getOpacity(), 0);
}

TEST_F(BaseViewTest, PauseAndResumeASubtreeIncludingListeners) {
    std::vector<std::string> log;
    auto* outer = create<BaseView>();
    auto* inner = probe(log, "inner");
    outer->addChild(inner);
    scene()->addChild(outer);
    int ticks = 0;
    inner->schedule([&](float) { ++ticks; }, 0, "t");
    BaseView::game_pause(outer);
    stepFrames(3);
    testsupport::tap({1, 1});
    // Time spent paused is not made up: the schedule has interval 0 and runs on each frame, three
    // frames pass while paused, and after the resume the count is 1, not 4.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.empty());
    BaseView::game_resume(outer);
    stepFrames(1);
    testsupport::tap({1, 1});
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(log.size(), 2u);
}
