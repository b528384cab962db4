// The tool box and the paged tool bar on a test screen, driven by touches through the dispatcher.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/RewardVideoManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "spare/MoveToolView.h"
#include "spare/ToolView.h"
#include "tests/spare/SpareTest.h"

using namespace engine;
using testsupport::effectCalls;
using testsupport::moveTouch;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;

namespace {

// A node of that size centred on its position.
Node* box(Node* parent, const std::string& name, int tag, Vec2 at, Size size = {100, 100}) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    n->setContentSize(size);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(at);
    parent->addChild(n);
    return n;
}

// Records what the box tells its host through the hooks.
template <typename Base>
struct Recording : Base {
    // Entries stay in call order, so a test can compare a whole gesture at once, including hooks
    // that must not have run.
    std::vector<std::string> events;
    // This is the answer given when a drag is offered: true takes the touch over as a drag, false
    // leaves it able to end as a tap.
    bool startDrag = false;
    bool ghostDrag = false;  // drags the tool's ghost as a host screen would
    int pages = 0;
    static std::string nameOf(Node* n) { return n ? n->getName() : "-"; }
    bool onToolDropBegan(Touch* t) override {
        events.push_back("drop:" + nameOf(this->getClickNode()));
        // The picked tool becomes the drop node before the ghost drag begins; the moved and ended
        // hooks then pass the same touch on to the base's drag methods.
        if (ghostDrag) {
            this->setDropNode(this->getClickNode());
            this->onDropBegin(t, "", false, 0, 1, false);
        }
        return startDrag || ghostDrag;
    }
    void onToolDropMoved(Touch* t) override {
        events.push_back("moved");
        if (ghostDrag) this->onDropMove(t);
    }
    void onToolDropEnded(Touch* t) override {
        events.push_back("ended");
        if (ghostDrag) this->onDropEnd(t);
    }
    void onToolClick(Touch*) override { events.push_back("click:" + nameOf(this->getClickNode())); }
    // Written without override, so the template compiles whether or not its base has a virtual
    // method of this name.
    void decodePage() { ++pages; }
};

struct Box : Recording<ToolView> {};
struct Bar : Recording<MoveToolView> {
    // The override makes the compiler check that a matching virtual method exists, so a changed
    // signature fails the build and does not leave the counter silently at 0.
    void decodePage() override { ++pages; }
};

// Builds one box for every test: two groups of tools under "tool", and a clear and a confirm
// button beside them. The box joins the host last, because it records its tools on entering and
// would miss those added later.
class ToolViewTest : public sparetest::SpareTest {
protected:
    void SetUp() override {
        SpareTest::SetUp();
        tools = create<Box>();
        Node* ui = Node::create();
        ui->setContentSize({1210, 680});
        tools->setUINode(ui);
        tools->addChild(ui);
        Node* tool = box(ui, "tool", -1, {0, 0}, {0, 0});
        // A zero-size container at the origin, anchored at its corner, adds no offset, so the tool
        // positions below are also touch positions.
        tool->setAnchorPoint({0, 0});
        g1 = box(tool, "g1", -1, {0, 0}, {0, 0});
        g1->setAnchorPoint({0, 0});
        a = box(g1, "a", 1, {200, 100});
        b = box(g1, "b", 2, {260, 100});  // overlaps a from x 210 to 250
        // A shadow carries the tag of its tool, here 1 for a and further down 4 for x_kai. The
        // tests rely on this pairing when a shadow hides or returns together with its tool.
        shadowA = box(g1, "yingzi", 1, {200, 40}, {100, 20});
        box(g1, "noclick", 7, {600, 300}, {300, 300});
        Node* g2 = box(tool, "g2", -1, {0, 0}, {0, 0});
        g2->setAnchorPoint({0, 0});
        // The two halves of a box tool share one spot and the name before the underscore. The
        // "_guan" half shows while the tool is closed and the "_kai" half while it is open.
        xGuan = box(g2, "x_guan", 3, {800, 100});
        xKai = box(g2, "x_kai", 4, {800, 100});
        yGuan = box(g2, "y_guan", 5, {950, 100});
        yKai = box(g2, "y_kai", 6, {950, 100});
        shadowX = box(g2, "yingzi", 4, {800, 40}, {100, 20});
        clear = box(ui, "qingchu", 8, {100, 600});
        ok = box(ui, "btn_ok", 9, {1100, 600});
        host->addChild(tools);
    }

    Box* tools = nullptr;
    Node *g1 = nullptr, *a = nullptr, *b = nullptr, *shadowA = nullptr;
    Node *xGuan = nullptr, *xKai = nullptr, *yGuan = nullptr, *yKai = nullptr, *shadowX = nullptr;
    Node *clear = nullptr, *ok = nullptr;
};

TEST_F(ToolViewTest, EnteringRecordsEveryToolAndTapsPickTheTopmostTool) {
    const auto& records = tools->getToolPositions();
    // Four children of g1 and five of g2 make nine, shadows and "noclick" included; the two
    // buttons outside the groups are not recorded. A record's name is the group name followed by
    // the tool name.
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[0].name, "g1a");
    EXPECT_EQ(records[0].tag, 1);
    EXPECT_EQ(records[0].position, Vec2(200, 100));
    EXPECT_EQ(records[4].name, "g2x_guan");
    EXPECT_EQ(tools->getDropType(), 1);

    tap({230, 100});  // a and b overlap: b comes later
    tap({180, 100});
    tap({600, 300});  // "noclick" is never picked
    EXPECT_EQ(tools->events, (std::vector<std::string>{"drop:b", "click:b", "drop:a", "click:a"}));
    // Only the tap on "noclick" got past the box; the two taps that picked a tool were swallowed,
    // and each played the click sound once.
    EXPECT_EQ(catcher->touches, 1);
    EXPECT_EQ(effectCalls("click_btn.mp3"), 2);
}

TEST_F(ToolViewTest, TapCountsWithinFiftyOnEachAxis) {
    struct Case {
        Vec2 end;
        // The limit holds for each axis separately. Ending at (250, 50) is 50 away on both axes
        // and still a tap, though the straight distance is about 71, while 51.5 on a single axis
        // is too far.
        bool tap;
    } cases[] = {{{250, 50}, true}, {{150.9f, 149.9f}, true}, {{251.5f, 100}, false}, {{200, 48.5f}, false}};
    for (const Case& c : cases) {
        tools->events.clear();
        press({200, 100});
        releaseTouch(c.end);
        bool tapped = !tools->events.empty() && tools->events.back() == "click:a";
        EXPECT_EQ(tapped, c.tap) << c.end.x << "," << c.end.y;
    }
}

TEST_F(ToolViewTest, DragStartsAtOnceWithDropTypeOne) {
    // Drop type 1 offers the drag at the press, before the finger has moved. Once the host
    // accepts, the release reports an end and no click.
    tools->startDrag = true;
    press({200, 100});
    moveTouch({300, 300});
    releaseTouch({300, 300});
    EXPECT_EQ(tools->events, (std::vector<std::string>{"drop:a", "moved", "ended"}));
}

TEST_F(ToolViewTest, DropTypeTwoOffersADragOnlyAcrossTheBar) {
    tools->setDropType(2);
    tools->startDrag = true;
    press({200, 100});
    moveTouch({400, 100});  // sideways
    moveTouch({200, 159});  // 59 up
    // The distance is taken from the press point and only across the bar, so 200 sideways and 59
    // up offer nothing, while the 60 reached next does.
    EXPECT_TRUE(tools->events.empty());
    moveTouch({200, 160});
    // The move that triggers the offer is not reported as a move itself, so it takes this second
    // one to log "moved".
    moveTouch({210, 170});
    releaseTouch({210, 170});
    EXPECT_EQ(tools->events, (std::vector<std::string>{"drop:a", "moved", "ended"}));

    tools->events.clear();
    // A vertical strip swaps the axes: 200 up is now movement along the strip, and 60 to the left
    // is movement across it.
    tools->setIsVertical(true);
    press({200, 100});
    moveTouch({200, 300});  // up: nothing for a vertical strip
    moveTouch({140, 100});  // 60 to the left
    EXPECT_EQ(tools->events, (std::vector<std::string>{"drop:a"}));
    releaseTouch({140, 100});

    // A host that refuses the drag keeps the tap path.
    tools->events.clear();
    tools->startDrag = false;
    press({200, 100});
    moveTouch({130, 100});
    // The finger had been 70 away, but a tap is judged by where the touch ends, so coming back to
    // the start still clicks.
    releaseTouch({200, 100});
    EXPECT_EQ(tools->events, (std::vector<std::string>{"drop:a", "click:a"}));
}

TEST_F(ToolViewTest, ConfirmButtonFiresOnceAndSlidesTheBoxOut) {
    tap({1100, 600});
    EXPECT_EQ(host->messages, (std::vector<std::string>{"tool_ok"}));
    // The opacity is already one below full before a frame has run, so a button that has been used
    // can be told from a fresh one at once.
    EXPECT_EQ(ok->getOpacity(), 254);
    EXPECT_FALSE(tools->getTouchListener()->isEnabled());
    // The tap switched the box's touches off. They are let in again here so that the second tap
    // really reaches the fading button; otherwise the count of 1 below would prove nothing about
    // it.
    tools->clearEvent(false);
    stepSeconds(0.2);
    tap({1100, 600});  // fading: falls through to the tools, and there is none
    EXPECT_EQ(host->count("tool_ok"), 1);
    stepSeconds(0.4);
    EXPECT_EQ(ok->getOpacity(), 0);
    EXPECT_EQ(tools->getPosition(), Vec2(0, -400));
    EXPECT_FALSE(tools->isVisible());
    EXPECT_EQ(catcher->touches, 1);
}

TEST_F(ToolViewTest, ClearButtonIsAToolOfItsOwn) {
    tap({100, 600});
    EXPECT_EQ(tools->events, (std::vector<std::string>{"drop:qingchu", "click:qingchu"}));
}

TEST_F(ToolViewTest, LockedToolShowsABadgeNeverDragsAndOffersTheVideo) {
    // Badges are put on when the box enters the scene, so it is taken out, the lock is listed, and
    // the box is added again.
    host->removeChild(tools, false);
    RewardVideoManager::getInstance()->getLockList().push_back({"a", 1, false});
    host->addChild(tools);
    EXPECT_TRUE(a->getChildByName("lock_rewardvideo"));
    EXPECT_FALSE(b->getChildByName("lock_rewardvideo"));
    RewardVideoManager::getInstance()->setRewardVideoSuccess(true);
    // The host would accept a drag, so an empty log shows that it was not even asked about the
    // locked tool.
    tools->startDrag = true;
    tap({180, 100});
    EXPECT_TRUE(tools->events.empty());
    EXPECT_EQ(RewardVideoManager::getInstance()->getOpenLock(), a);
}

TEST_F(ToolViewTest, BoxToolsOpenOneAtATime) {
    // A null node closes every box tool, which gives the following steps a known start.
    tools->onDecodeHeZiState(nullptr);
    EXPECT_TRUE(xGuan->isVisible() && yGuan->isVisible());
    EXPECT_FALSE(xKai->isVisible() || yKai->isVisible());
    EXPECT_FALSE(shadowX->isVisible());  // follows x_kai

    tools->onDecodeHeZiState(xGuan);  // open x
    EXPECT_EQ(tools->getOpenHeZiName(), "x");
    EXPECT_FALSE(xGuan->isVisible());
    EXPECT_TRUE(xKai->isVisible() && shadowX->isVisible());
    EXPECT_TRUE(yGuan->isVisible());
    EXPECT_FALSE(yKai->isVisible());

    tools->onDecodeHeZiState(yGuan);  // open y, close x
    EXPECT_TRUE(xGuan->isVisible() && yKai->isVisible());
    EXPECT_FALSE(xKai->isVisible() || yGuan->isVisible());

    tools->onDecodeHeZiState(yKai);  // close y
    EXPECT_TRUE(xGuan->isVisible() && yGuan->isVisible());
    EXPECT_FALSE(xKai->isVisible() || yKai->isVisible());
    // The name belongs to the pair handled last, not to one that is open: y has just been closed
    // and is still reported.
    EXPECT_EQ(tools->getOpenHeZiName(), "y");
}

TEST_F(ToolViewTest, RestoringUsesTheLaterRecordAndTheDragEndTheEarlierOne) {
    host->removeChild(tools, false);
    a->setPosition(300, 300);
    a->setRotation(30);
    // Entering again appends nine records and keeps the old ones. Tool a now has an early record
    // at (200, 100) without rotation and a later one at (300, 300) turned by 30.
    host->addChild(tools);  // a second set of records
    ASSERT_EQ(tools->getToolPositions().size(), 18u);

    // Position, scale, colour, opacity and visibility are all disturbed, because initTool has to
    // bring back each of them and not just the place.
    a->setPosition(0, 0);
    a->setScale(2);
    a->setColor(Color3B(100, 100, 100));
    a->setOpacity(10);
    a->setVisible(false);
    tools->initTool();
    EXPECT_EQ(a->getPosition(), Vec2(300, 300));
    EXPECT_EQ(a->getRotation(), 30);
    EXPECT_EQ(a->getScaleX(), 1);
    EXPECT_EQ(a->getColor(), Color3B::white());
    EXPECT_EQ(a->getOpacity(), 255);
    EXPECT_TRUE(a->isVisible());

    shadowA->setVisible(false);
    tools->setDropNode(a);
    tools->onToolClickDropMove();
    // The lifted tool rises 30 above where it stood, from 300 to 330, and swings away from its
    // recorded rotation.
    stepSeconds(0.3);
    EXPECT_NE(a->getRotation(), 30);
    EXPECT_EQ(a->getPosition(), Vec2(300, 330));
    tools->onToolClickDropMoveEnd();
    // The end of a drag takes the first matching record, so the tool lands at (200, 100) and not
    // at the (300, 300) it was lifted from. It also stops the swing and shows the shadow again.
    EXPECT_EQ(a->getPosition(), Vec2(200, 100));
    EXPECT_EQ(a->getRotation(), 0);
    EXPECT_TRUE(shadowA->isVisible());
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(ToolViewTest, SlidesMoveTheBoxAndHoldTouchesOff) {
    tools->addComeAction(1);
    // The box jumps 1000 to the right at once and then slides home. Touches stay off until it
    // arrives, so a tool cannot be picked while it moves.
    EXPECT_EQ(tools->getPosition(), Vec2(1000, 0));
    EXPECT_FALSE(tools->getTouchListener()->isEnabled());
    stepSeconds(0.5);
    EXPECT_EQ(tools->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(tools->getTouchListener()->isEnabled());

    // Sliding out covers only 400, after which the box is hidden; unlike after a slide in, touches
    // stay off.
    tools->addExitAction(2);
    stepSeconds(0.5);
    EXPECT_EQ(tools->getPosition(), Vec2(400, 0));
    EXPECT_FALSE(tools->isVisible());
    EXPECT_FALSE(tools->getTouchListener()->isEnabled());

    tools->addComeAction(4);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->getPosition(), Vec2(0, -1000));
    stepSeconds(0.5);
    EXPECT_EQ(tools->getPosition(), Vec2(0, 0));

    tools->addComeAction(2);  // not a slide in: shown in place, touches off
    stepSeconds(1);
    EXPECT_EQ(tools->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(tools->getTouchListener()->isEnabled());
}

// Each case takes the touch away from the box in the middle of a ghost drag. However that happens,
// the ghost must go, the real tool must show again and the drop node must be cleared, or a later
// drag would start from stale state.
TEST_F(ToolViewTest, ADragWhoseTouchTheBoxLosesEndsCancelled) {
    struct Case {
        const char* what;
        std::function<void(Box*)> interrupt;
    };
    const std::vector<Case> cases = {
        {"buttons popping out", [this](Box* t) { t->addTanChuBtn(xGuan->getParent()); }},
        {"sliding in", [](Box* t) { t->addComeAction(1); }},
        {"sliding out", [](Box* t) { t->addExitAction(3); }},
        {"paused", [](Box* t) { BaseView::game_pause(t); }},
        {"removed", [](Box* t) { t->removeFromParent(); }},
    };
    // One case removes the box from its parent, and the loop goes on using it and its tool
    // afterwards, so both are held here.
    RefPtr<Box> keep(tools);
    RefPtr<Node> dragged(a);
    tools->ghostDrag = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The catcher's count runs on through the cases, so each one compares with its own
        // starting value.
        int below = catcher->touches;
        press({200, 100});
        moveTouch({300, 300});
        // The ghost is a child of the host, not of the box, so it would stay on screen if the box
        // left without ending the drag. The real tool is hidden meanwhile.
        ASSERT_NE(host->getChildByName("drop_view"), nullptr);
        EXPECT_FALSE(a->isVisible());
        c.interrupt(tools);
        moveTouch({320, 320});
        releaseTouch({320, 320});
        EXPECT_EQ(host->getChildByName("drop_view"), nullptr);
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(tools->getDropNode(), nullptr);
        tap({1000, 400});  // on nothing of the box: the drag gate lets it through
        EXPECT_EQ(catcher->touches, below + 1);

        // From here on the case is undone: a removed box returns, a paused one resumes, and
        // touches and visibility are restored.
        if (!tools->getParent()) host->addChild(tools);
        BaseView::game_resume(tools);
        // Slides are stopped before the position is reset, since one still running would carry the
        // box away again.
        tools->stopAllActions();
        tools->clearEvent(false);
        tools->setVisible(true);
        tools->setPosition(0, 0);
        stepSeconds(1.5);
    }
}

TEST_F(ToolViewTest, SlidesFollowTheWindowsShape) {
    // This window is twice 1210 wide and one and a half times 680 high, so horizontal distances
    // double and vertical ones grow by half: 1000 becomes 2000 or 1500, and 400 becomes 600.
    director()->setWinSize({2420, 1020});
    tools->addComeAction(1);
    EXPECT_EQ(tools->getPosition(), Vec2(2000, 0));
    tools->addComeAction(4);
    EXPECT_EQ(tools->getPosition(), Vec2(0, -1500));
    // The slide in has only just begun at -1500, yet the box ends at -600, so the exit heads for a
    // fixed place and does not add to the current one.
    tools->addExitAction(3);
    stepSeconds(0.5);
    EXPECT_EQ(tools->getPosition(), Vec2(0, -600));
}

TEST_F(ToolViewTest, ButtonsPopOutOneAfterAnother) {
    tools->addTanChuBtn(g1);  // four children
    for (Node* c : g1->getChildren()) EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(tools->getTouchListener()->isEnabled());
    // The children follow each other 0.2 s apart: a is out after 0.1 s, while b needs the further
    // 0.2 s stepped below.
    stepSeconds(0.1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    stepFrames(1);
    EXPECT_GT(a->getPositionX(), 350);  // 200 to the right, on its way back
    stepSeconds(0.2);
    EXPECT_TRUE(b->isVisible());
    stepFrames(64);  // 0.6 + 0.2 x 4 = 1.4 s (84 frames) in all
    // At 60 frames a second the steps so far are 6 + 1 + 12 + 64 = 83 frames, one short of the
    // end, so touches are still off.
    EXPECT_FALSE(tools->getTouchListener()->isEnabled());
    stepFrames(1);
    EXPECT_TRUE(tools->getTouchListener()->isEnabled());
    EXPECT_EQ(a->getPosition(), Vec2(200, 100));
    EXPECT_EQ(b->getPosition(), Vec2(260, 100));
}

TEST_F(ToolViewTest, TapEffectsAndNamedJumps) {
    // The tap makes a the click node, and the onToolClick effects below work on that node without
    // being given one.
    tap({180, 100});
    tools->onToolClickGray();
    EXPECT_EQ(a->getColor(), Color3B(100, 100, 100));
    EXPECT_FALSE(shadowA->isVisible());
    tools->initTool();
    EXPECT_TRUE(shadowA->isVisible());

    tools->onToolClickJump();
    EXPECT_FALSE(shadowA->isVisible());
    // The jump lasts half a second: the tool is in the air at the middle, and at the end it is
    // back in place with its shadow shown.
    stepSeconds(0.25);
    EXPECT_GT(a->getPositionY(), 100);
    stepSeconds(0.25);
    EXPECT_EQ(a->getPosition(), Vec2(200, 100));
    EXPECT_TRUE(shadowA->isVisible());

    tools->onToolClickMove();
    stepSeconds(0.2);
    // This effect lifts the tool by 30 and leaves it there, unlike the jump, which comes down
    // again.
    EXPECT_EQ(a->getPosition(), Vec2(200, 130));
    tools->onToolClickShake();
    stepSeconds(0.5);
    EXPECT_NEAR(a->getRotation(), -15, 0.1);

    // The named jump first puts the tool back on its recorded place, from 130 to 100. It makes the
    // shadow transparent and does not hide it.
    tools->onForeverJumpTool("a", true);
    EXPECT_EQ(a->getPosition(), Vec2(200, 100));
    EXPECT_EQ(shadowA->getOpacity(), 0);
    // This is well beyond the half second in which the single jump below finishes, so a tool still
    // in the air must be repeating.
    stepSeconds(1.25);
    EXPECT_GT(a->getPositionY(), 100);  // still jumping
    tools->onJumpOnceTool("b", false);
    stepSeconds(0.5);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    tools->onJumpOnceTool("nobody", false);  // changes nothing

    // Without a drop node the call restores every tool, and that is what stops the endless jump of
    // a.
    tools->setDropNode(nullptr);
    tools->onToolClickDropMoveEnd();  // without a drag: restores everything
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

// ---- the paged bar ----

class MoveToolViewTest : public sparetest::SpareTest {
protected:
    void SetUp() override {
        SpareTest::SetUp();
        director()->setWinSize({1400, 680});  // a seventh of the width is 200
        bar = create<Bar>();
        Node* ui = Node::create();
        ui->setContentSize({1210, 680});
        bar->setUINode(ui);
        bar->addChild(ui);
        // The background covers x 0 to 1400 and y 0 to 200, so the swipes at height 100 start on
        // it. The up button begins at y 210 and stays clear of it.
        bg = box(ui, "bg", -1, {700, 100}, {1400, 200});
        up = box(ui, "up", -1, {1300, 250}, {80, 80});
        tool = box(ui, "tool", -1, {0, 0}, {0, 0});
        tool->setAnchorPoint({0, 0});
        for (int p = 1; p <= 3; ++p) {
            // Page p starts (p - 1) * 1210 to the right, so showing page 2 means moving the
            // container to -1210 and page 3 to -2420.
            Node* page = box(tool, "tool" + std::to_string(p), -1, {static_cast<float>(p - 1) * 1210, 0}, {0, 0});
            page->setAnchorPoint({0, 0});
            // On the page being shown this tool covers x 250 to 350. The swipes below start at
            // 100, 500 or more, clear of it, so they cannot turn into a tool drag.
            box(page, "t", p, {300, 100});
        }
        host->addChild(bar);
        // The page count, current page and paging flag are set before initPage, which does the
        // first page update from them.
        bar->setMaxPage(3);
        bar->setCurrentPage(1);
        bar->setIsPaged(true);
        bar->initPage(false, false);
    }
    void swipe(float from, float to) {
        press({from, 100});
        moveTouch({to, 100});
        releaseTouch({to, 100});
        // The page settles within this time, so positions read after a swipe are final and the
        // next swipe starts from rest.
        stepSeconds(0.2);
    }

    Bar* bar = nullptr;
    Node *bg = nullptr, *up = nullptr, *tool = nullptr;
};

TEST_F(MoveToolViewTest, SwipesTurnOnePageBeyondASeventhOfTheWindow) {
    EXPECT_EQ(bar->getDropType(), 2);
    EXPECT_EQ(bar->pages, 1);  // the first page update
    // The finger covers 200, and 1400 / 7 is also 200; the distance has to be greater, so the 201
    // of the swipe to 599 is the first to turn a page.
    swipe(800, 600);  // exactly a seventh: springs back
    EXPECT_EQ(bar->getCurrentPage(), 1);
    EXPECT_EQ(tool->getPosition(), Vec2(0, 0));
    swipe(600, 900);  // right on page 1: nothing before it
    EXPECT_EQ(bar->getCurrentPage(), 1);
    swipe(800, 599);
    EXPECT_EQ(bar->getCurrentPage(), 2);
    EXPECT_EQ(tool->getPosition(), Vec2(-1210, 0));
    EXPECT_EQ(bar->pages, 2);
    swipe(1300, 100);  // a long swipe still turns one page
    EXPECT_EQ(bar->getCurrentPage(), 3);
    swipe(1300, 100);  // last page
    EXPECT_EQ(bar->getCurrentPage(), 3);
    EXPECT_EQ(tool->getPosition(), Vec2(-2420, 0));
    swipe(100, 1300);
    EXPECT_EQ(bar->getCurrentPage(), 2);
    // One update comes from initPage and three from the turns to pages 2, 3 and 2; swipes that
    // sprang back did not add one.
    EXPECT_EQ(bar->pages, 4);
}

TEST_F(MoveToolViewTest, PagesFollowTheFingerAndSpringBackFromABlockedPage) {
    // The block acts only at the release: the pages still follow the finger, and 300 would be far
    // enough to turn, but the bar returns to page 1.
    bar->setBlockedPage(2);
    press({800, 100});
    moveTouch({700, 100});
    EXPECT_EQ(tool->getPositionX(), -100);
    moveTouch({500, 100});
    releaseTouch({500, 100});
    EXPECT_EQ(bar->getCurrentPage(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(tool->getPosition(), Vec2(0, 0));
}

TEST_F(MoveToolViewTest, PageMarksShowTheCurrentPage) {
    Node* marks = bar->getPageNode();
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks->getName(), "_pageNode");
    ASSERT_EQ(marks->getChildrenCount(), 3u);
    auto* first = dynamic_cast<Sprite*>(marks->getChildren()[0]);
    auto* second = dynamic_cast<Sprite*>(marks->getChildren()[1]);
    EXPECT_EQ(first->getFileName(), "common/page_c.png");
    EXPECT_EQ(second->getFileName(), "common/page_n.png");
    EXPECT_EQ(first->getName(), "__sp");
    // 24-pixel marks 36 apart, centred on the 1210-wide bar.
    EXPECT_EQ(first->getPosition(), Vec2(18 + (1210 - 108) / 2.0f, 12));
    // Three cells of 36 take 108 and leave 551 on each side; half a cell further puts the first
    // centre at 569 and the second at 605.
    EXPECT_EQ(second->getPositionX(), first->getPositionX() + 36);
    swipe(800, 500);
    // The node fetched before the swipe still holds three marks, so a page turn does not pile new
    // marks on the old ones; only the pictures change.
    EXPECT_EQ(marks->getChildrenCount(), 3u);
    EXPECT_EQ(dynamic_cast<Sprite*>(marks->getChildren()[1])->getFileName(), "common/page_c.png");
}

TEST_F(MoveToolViewTest, UpwardPullDragsAToolAndSidewaysPullSwipes) {
    bar->startDrag = true;
    press({300, 100});  // the tool of page 1
    moveTouch({200, 100});
    EXPECT_EQ(tool->getPositionX(), -100);  // swiping
    // The height is measured from the press, so a touch already swiping can still become a drag.
    // The swipe is then given up, and the pages spring back while the finger is still down.
    moveTouch({200, 160});  // 60 up: a drag
    EXPECT_EQ(bar->events, (std::vector<std::string>{"drop:t"}));
    stepSeconds(0.2);
    EXPECT_EQ(tool->getPositionX(), 0);  // sprang back
    moveTouch({100, 300});
    releaseTouch({100, 300});
    EXPECT_EQ(bar->events, (std::vector<std::string>{"drop:t", "moved", "ended"}));
    EXPECT_EQ(bar->getCurrentPage(), 1);
}

TEST_F(MoveToolViewTest, UpButtonFoldsTheBarAndNeverSwipes) {
    EXPECT_FALSE(bar->getToolEnable());
    tap({1300, 250});
    EXPECT_TRUE(bar->getToolEnable());
    stepSeconds(1);
    // Unfolded, the tools rest at height 0 with the button turned by 180; folded, they rest 300
    // lower with the button upright.
    EXPECT_EQ(tool->getPositionY(), 0);
    EXPECT_EQ(up->getRotation(), 180);
    // The finger moves 400 sideways, twice what a page turn needs, but a touch that began on the
    // button still only folds the bar.
    press({1300, 250});
    moveTouch({900, 250});
    releaseTouch({900, 250});
    EXPECT_FALSE(bar->getToolEnable());
    EXPECT_EQ(bar->getCurrentPage(), 1);
    stepSeconds(1);
    EXPECT_EQ(tool->getPosition(), Vec2(0, -300));
    EXPECT_EQ(up->getRotation(), 0);
    bar->setToolEnable(false, false);  // already in: nothing
    EXPECT_EQ(tool->getNumberOfRunningActions(), 0u);
    // The second argument forces the slide even though the bar is already in that state.
    bar->setToolEnable(false, true);
    EXPECT_EQ(tool->getNumberOfRunningActions(), 1u);
}

TEST_F(MoveToolViewTest, WithoutPagingThePagesStayWhileSwipesCount) {
    bar->setIsPaged(false);
    press({800, 100});
    moveTouch({500, 100});
    // With paging off the container ignores the finger, but the release still moves the page
    // number on. The page update does not run, so the counter stays at 1.
    EXPECT_EQ(tool->getPositionX(), 0);
    releaseTouch({500, 100});
    stepSeconds(0.2);
    EXPECT_EQ(bar->getCurrentPage(), 2);
    EXPECT_EQ(tool->getPositionX(), 0);
    EXPECT_EQ(bar->pages, 1);
    bar->setIsPaged(true);
    bar->initPage(false, true);  // from the last page back to the current one, 0.4 s a page
    // The run starts from the last page's place, -2420, although the current page is 2, and ends
    // at that page's -1210.
    EXPECT_EQ(tool->getPositionX(), -2420);
    EXPECT_EQ(bar->pages, 2);
    stepSeconds(1.2);
    EXPECT_EQ(tool->getPositionX(), -1210);
}

}  // namespace
