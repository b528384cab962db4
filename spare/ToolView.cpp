/*
 * Turns each touch on a bar of tools into either a tap or a drag. onTouchBegan stores the start
 * point and the click node, and the two later handlers read both: while a click node is set the
 * touch may still be a tap, and once it is null the touch goes to the drop hooks. The placements
 * recorded in onEnter are the ones that initTool and onToolClickDropMoveEnd restore, so entry must
 * come before either. Slides and pop-outs run as actions on the view itself and switch touch input
 * off and on through clearEvent, so stopping the view's actions also cancels a pending switch.
 */
#include "spare/ToolView.h"

#include <cstdlib>

#include "bridge/RewardVideoManager.h"
#include "engine/Action.h"
#include "framework/EffectManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {

const float kSlideIn = 1000;
const float kSlideOut = 400;
const float kDragReach = 60;  // x the fit scale
// Tested for each axis and not scaled, unlike kDragReach. Offsets are cut to whole numbers first,
// so 50.9 still counts as a tap and 51 does not.
const int kTapSlack = 50;

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A box tool's base: the name without its ending and the separator before it.
std::string baseOf(const std::string& name, const std::string& ending) {
    // For "box_guan" and "guan" the cut is 5 characters and "box" remains. A name no longer than
    // the cut gives an empty base.
    std::size_t cut = ending.size() + 1;
    return name.size() > cut ? name.substr(0, name.size() - cut) : std::string();
}

bool neverPicked(const std::string& name) { return name == "noclick" || name == "yingzi" || name == "gai"; }

}  // namespace

// ---- hooks ----

bool ToolView::onToolDropBegan(Touch*) { return false; }
void ToolView::onToolDropMoved(Touch*) {}
void ToolView::onToolDropEnded(Touch*) {}
void ToolView::onToolClick(Touch*) {}
void ToolView::onCloseHeZi(std::string) {}

// ---- tools ----

Node* ToolView::toolRoot() const { return getUINode() ? getUINode()->getChildByName("tool") : nullptr; }

// Takes the groups' children of any name, so the "yingzi" shadows are recorded, registered for
// locks and reset like the tools themselves.
std::vector<Node*> ToolView::allTools() const {
    std::vector<Node*> tools;
    if (Node* root = toolRoot())
        for (Node* group : root->getChildren())
            for (Node* tool : group->getChildren()) tools.push_back(tool);
    return tools;
}

bool ToolView::isLocked(Node* node) const { return RewardVideoManager::getInstance()->getNodeIsLock(node); }

std::vector<Node*> ToolView::shadowsOf(Node* node) {
    std::vector<Node*> shadows;
    if (node && node->getParent())
        for (Node* c : node->getParent()->getChildren())
            if (c->getName() == "yingzi" && c->getTag() == node->getTag()) shadows.push_back(c);
    return shadows;
}

// Records stand in order of entry and the earliest match wins. The pointer leads into
// toolPositions and is good only until that vector grows.
const TOOLPOSITION* ToolView::firstRecord(Node* node) const {
    std::string name = (node->getParent() ? node->getParent()->getName() : std::string()) + node->getName();
    for (const TOOLPOSITION& r : toolPositions)
        if (r.name == name && r.tag == node->getTag()) return &r;
    return nullptr;
}

void ToolView::onEnter() {
    // Replaces a drop type chosen before the entry, so a host that wants another must set it after
    // this call or override the accessors.
    setDropType(1);
    DropView::onEnter();
    for (Node* tool : allTools()) {
        TOOLPOSITION r;
        r.name = tool->getParent()->getName() + tool->getName();
        r.tag = tool->getTag();
        r.position = tool->getPosition();
        r.rotation = tool->getRotation();
        r.scaleX = tool->getScaleX();
        r.scaleY = tool->getScaleY();
        toolPositions.push_back(r);
        RewardVideoManager::getInstance()->addNodeLock(tool);
    }
}

// ---- touches ----

void ToolView::pickTool(Node* node, Touch* touch) {
    setClickNode(node);
    // When the hook takes the drag, clearing the click node routes the later moves and the end to
    // the drop hooks. A locked tool fails before the hook is asked and stays the click node, which
    // lets onTouchEnded offer the video.
    if (getDropType() == 1 && !isLocked(node) && onToolDropBegan(touch)) setClickNode(nullptr);
}

bool ToolView::onTouchBegan(Touch* touch, Event*) {
    const Vec2 at = touch->getLocation();
    touchStart = at;
    setClickNode(nullptr);
    Node* ui = getUINode();
    if (!ui) return false;
    // Tried before the tools, so it wins where they overlap; from here on it is handled like a
    // tool, lock and drag included.
    if (Node* clear = ui->getChildByName("qingchu"); clear && getIsClickNode(clear, at)) {
        pickTool(clear, touch);
        return true;
    }
    if (Node* ok = ui->getChildByName("btn_ok"); ok && getIsClickNode(ok, at) && ok->getOpacity() == 255) {
        // 254 looks opaque but fails the test for 255 above, so a second press during the fade
        // cannot send "tool_ok" again.
        ok->setOpacity(254);
        if (auto* parent = dynamic_cast<BaseView*>(getParent())) parent->callback("tool_ok");
        ok->stopAllActions();
        ok->runAction(FadeTo::create(0.5f, 0));
        addExitAction(3);
        return true;
    }
    if (Node* root = toolRoot())
        for (Node* group : root->getChildren()) {
            const auto& tools = group->getChildren();
            // Last to first within a group, so the later of two overlapping tools is picked; the
            // groups themselves are tried first to last.
            for (auto it = tools.rbegin(); it != tools.rend(); ++it)
                if (!neverPicked((*it)->getName()) && getIsClickNode(*it, at)) {
                    pickTool(*it, touch);
                    return true;
                }
        }
    return false;
}

void ToolView::onTouchMoved(Touch* touch, Event*) {
    Node* click = getClickNode();
    if (!click) {
        onToolDropMoved(touch);
        return;
    }
    if (click->getName() == "bg" || getDropType() != 2) return;
    const Vec2 at = touch->getLocation();
    const float reach = kDragReach * ScreenScale::fitScale();
    // A vertical bar is left towards the left, a horizontal one upwards. At fit scale 1.5 the
    // reach is 90: a touch that began at x 500 offers the drag at 410, not yet at 411.
    bool offered = getIsVertical() ? touchStart.x - at.x >= reach : at.y - touchStart.y >= reach;
    // If the hook declines, the click node stays, so the next move past the reach asks again.
    if (!offered || isLocked(click) || !onToolDropBegan(touch)) return;
    setClickNode(nullptr);
}

void ToolView::onTouchEnded(Touch* touch, Event*) {
    Node* click = getClickNode();
    if (!click) {
        onToolDropEnded(touch);
        return;
    }
    const Vec2 at = touch->getLocation();
    int dx = static_cast<int>(at.x - touchStart.x), dy = static_cast<int>(at.y - touchStart.y);
    if (std::abs(dx) > kTapSlack || std::abs(dy) > kTapSlack || click->getName() == "bg") return;
    // Played ahead of the lock test, so a locked tool clicks too.
    SoundManager::getInstance()->playClickTool();
    if (isLocked(click)) {
        RewardVideoManager::getInstance()->onClickNodeLock(click, true);
        return;
    }
    onToolClick(touch);
}

// ---- restoring and box state ----

void ToolView::initTool() {
    for (Node* tool : allTools()) {
        tool->stopAllActions();
        tool->setVisible(true);
        tool->setOpacity(255);
        // Covers a tool without a record; the recorded scales overwrite it below.
        tool->setScale(1);
        std::string name = tool->getParent()->getName() + tool->getName();
        // There is no break: where several records match, the last one wins, whereas firstRecord
        // takes the first.
        for (const TOOLPOSITION& r : toolPositions) {
            if (r.name != name || r.tag != tool->getTag()) continue;
            tool->setPosition(r.position);
            tool->setRotation(r.rotation);
            tool->setColor(Color3B::white());
            tool->setScaleX(r.scaleX);
            tool->setScaleY(r.scaleY);
        }
    }
    // Must come last: the loop has made everything visible, open boxes included, and this hides
    // them again.
    onDecodeHeZiState(nullptr);
}

// Example: tapping "a_guan" gives Closed and base "a", so "a_kai" shows, "a_guan" hides and every
// other box is shown closed. Tapping "a_kai" gives Open, which hides every "kai" tool and shows
// every "guan" one. A node with neither ending, or with a name of four characters or fewer, acts
// like null.
void ToolView::onDecodeHeZiState(Node* node) {
    enum class Kind { None, Open, Closed };
    Kind kind = Kind::None;
    std::string base;
    if (node && node->getName().size() > 4) {
        const std::string& name = node->getName();
        if (endsWith(name, "kai")) {
            kind = Kind::Open;
            base = baseOf(name, "kai");
        } else if (endsWith(name, "guan")) {
            kind = Kind::Closed;
            base = baseOf(name, "guan");
            // Written only when a closed box is tapped; closing leaves it, so it names the box
            // opened last.
            openHeZiName = base;
        }
    }
    for (Node* tool : allTools()) {
        const std::string& name = tool->getName();
        if (name.size() <= 3) continue;
        if (endsWith(name, "kai"))
            tool->setVisible(baseOf(name, "kai") == base && kind != Kind::Open);
        else if (endsWith(name, "guan"))
            tool->setVisible(baseOf(name, "guan") != base || kind != Kind::Closed);
        if (Node* shadow = getYingZi(tool)) {
            // Drops a delayed Show left by onToolClickJump, which could otherwise reveal the
            // shadow of a tool hidden here.
            shadow->stopAllActions();
            shadow->setVisible(tool->isVisible());
        }
    }
}

// ---- slides and pop-out ----

void ToolView::addComeAction(TOOL_COME_ROTAION direction) {
    clearEvent(true);
    setVisible(true);
    // Ends a slide still under way, together with its final callback, before the start position is
    // set.
    stopAllActions();
    ScreenManager* s = ScreenManager::getInstance();
    if (direction == 1)
        setPosition(kSlideIn * s->getScreenFullScaleX(kRefScreen.width), 0);
    else if (direction == 4)
        setPosition(0, -kSlideIn * s->getScreenFullScaleY(kRefScreen.height));
    else
        return;
    runAction(Sequence::create({EaseBackOut(MoveTo::create(0.5f, Vec2(0, 0))), CallFunc::create([this] { clearEvent(false); })}));
}

void ToolView::addExitAction(TOOL_COME_ROTAION direction) {
    clearEvent(true);
    // Also drops the callback of a slide in or a pop-out that would switch input back on while the
    // box leaves.
    stopAllActions();
    setPosition(0, 0);
    ScreenManager* s = ScreenManager::getInstance();
    Vec2 to;
    if (direction == 2)
        to = Vec2(kSlideOut * s->getScreenFullScaleX(kRefScreen.width), 0);
    else if (direction == 3)
        to = Vec2(0, -kSlideOut * s->getScreenFullScaleY(kRefScreen.height));
    else
        return;
    // The final Hide is undone by addComeAction, which makes the view visible first.
    runAction(Sequence::create({EaseBackIn(MoveTo::create(0.5f, to)), Hide::create()}));
}

void ToolView::addTanChuBtn(Node* node) {
    if (!node) return;
    const auto children = node->getChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Node* c = children[i];
        c->setVisible(false);
        // Read before the delayed callback shifts the child 200 to the right, so the move ends
        // exactly where the layout put it.
        Vec2 home = c->getPosition();
        c->runAction(Sequence::create({DelayTime::create(0.1f + 0.2f * static_cast<float>(i)), CallFunc::create([c] {
                                           c->setPositionX(c->getPositionX() + 200);
                                           c->setVisible(true);
                                       }),
                                       EaseBackOut(MoveTo::create(0.5f, home))}));
    }
    clearEvent(true);
    // Child i starts at 0.1 + 0.2i and moves for 0.5 s. With three children the last one lands at
    // 1.0 s and input returns at 1.2 s.
    runAction(Sequence::create({DelayTime::create(0.6f + 0.2f * static_cast<float>(children.size())),
                                CallFunc::create([this] { clearEvent(false); })}));
}

// ---- tap effects ----

void ToolView::onToolClickJump() {
    Node* n = getClickNode();
    if (!n) return;
    // The target is the node's own position, so it hops 50 high on the spot; the shadow stays
    // hidden for the same half second.
    n->runAction(JumpTo::create(0.5f, n->getPosition(), 50, 1));
    if (Node* shadow = getYingZi(n)) {
        shadow->setVisible(false);
        shadow->runAction(Sequence::create({DelayTime::create(0.5f), Show::create()}));
    }
}

void ToolView::onToolClickMove() {
    Node* n = getClickNode();
    if (!n) return;
    // A relative move: each call lifts the tool another 30 until a restore puts it back.
    n->runAction(MoveBy::create(0.2f, Vec2(0, 30)));
    if (Node* shadow = getYingZi(n)) shadow->setVisible(false);
}

void ToolView::onToolClickGray() {
    Node* n = getClickNode();
    if (!n) return;
    n->setColor(Color3B(100, 100, 100));
    if (Node* shadow = getYingZi(n)) shadow->setVisible(false);
}

void ToolView::onToolClickShake() { EffectManager::getInstance()->playShake(getClickNode()); }

void ToolView::onToolClickDropMove() {
    Node* n = getDropNode();
    if (!n) return;
    // Swings without end; onToolClickDropMoveEnd stops it.
    n->runAction(RepeatForever::create(Sequence::create({RotateTo::create(0.5f, -20), RotateTo::create(0.5f, 20)})));
    n->runAction(MoveBy::create(0.2f, Vec2(0, 30)));
    if (Node* shadow = getYingZi(n)) shadow->setVisible(false);
}

void ToolView::onToolClickDropMoveEnd() {
    Node* n = getDropNode();
    if (!n) {
        initTool();
        return;
    }
    // Comes before the restore, or the swing would go on overwriting the rotation.
    n->stopAllActions();
    if (const TOOLPOSITION* r = firstRecord(n)) {
        n->setRotation(r->rotation);
        n->setPosition(r->position);
    }
    // A tool that was hidden meanwhile keeps its shadows hidden.
    if (n->isVisible())
        for (Node* shadow : shadowsOf(n)) shadow->setVisible(true);
}

void ToolView::jumpTool(const std::string& name, bool reset, bool forever) {
    // Puts the tool home first, so the jump's target is not a point halfway through an earlier
    // jump.
    if (reset) initTool();
    for (Node* tool : allTools()) {
        if (tool->getName() != name) continue;
        tool->stopAllActions();
        if (forever)
            EffectManager::getInstance()->playJump(tool);
        else
            tool->runAction(JumpTo::create(0.5f, tool->getPosition(), 50, 1));
        // Hidden by opacity, not by the visible flag; initTool brings it back to 255.
        for (Node* shadow : shadowsOf(tool)) shadow->setOpacity(0);
        return;
    }
}

void ToolView::onForeverJumpTool(std::string name, bool reset) { jumpTool(name, reset, true); }

void ToolView::onJumpOnceTool(std::string name, bool reset) { jumpTool(name, reset, false); }
