/*
 * Shows a level map on which a chosen step becomes the target of a walk. onRun loads the nodes,
 * places the character and starts the entrance animations. A touch is matched to a step when it
 * begins and confirmed when it ends; moveNode then schedules itself step after step until it
 * reaches targetRoom. The last room held by DataManager is where a walk starts, so it is replaced
 * only after the walk has been set up. pulseTime is shared: it times the celebration of a choice
 * and also the idle pulse in update.
 */
#include "spare/MapView.h"

#include <cstdlib>

#include "engine/Action.h"
#include "framework/EffectManager.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "spare/MapManager.h"
#include "state/DataManager.h"

using namespace engine;

namespace {
constexpr float kStepSeconds = 0.5f;

// The first child of `parent` named "step" with that tag.
Node* stepOf(Node* parent, int tag) {
    // Accepting null lets callers pass the result of a child lookup unchecked.
    if (!parent) return nullptr;
    for (Node* c : parent->getChildren())
        if (c->getName() == "step" && c->getTag() == tag) return c;
    return nullptr;
}

// Where the character stands on a step: half the step's height above its position.
Vec2 standPoint(Node* step) { return step->getPosition() + Vec2(0, step->getContentSize().height * 0.5f); }

// Scale 0, then after `delay` (and `sound`, when given) a back-out scale to (sx, sy) in 0.5 s.
void popIn(Node* n, float delay, float sx, float sy, const char* sound) {
    // A caller that passes the node's own scale has it read before this line clears it.
    n->setScale(0);
    std::vector<FiniteTimeAction*> steps{DelayTime::create(delay)};
    // The action keeps only the pointer, so the sound name must outlive the delay, as a string
    // literal does.
    if (sound) steps.push_back(CallFunc::create([sound] { SoundManager::getInstance()->playEffect(sound); }));
    steps.push_back(EaseBackOut(ScaleTo::create(0.5f, sx, sy)));
    n->runAction(Sequence::create(steps));
}
}  // namespace

MapView* MapView::create() { return engine::create<MapView>(); }

// Looked up anew on each call; null while there is no UI node or when it has no such child.
Node* MapView::path() const { return getUINode() ? getUINode()->getChildByName("shu") : nullptr; }

Node* MapView::character() const {
    Node* shu = path();
    return shu ? shu->getChildByName("ren") : nullptr;
}

bool MapView::standOn(int step) {
    Node* ren = character();
    Node* s = stepOf(path(), step);
    if (!ren || !s) return false;
    ren->setPosition(standPoint(s));
    return true;
}

void MapView::node_jumpForever(Node* node) {
    // The jump has no displacement, so each hop lands where it began. It never ends by itself, and
    // moveNode has to stop it before walking.
    if (node) node->runAction(RepeatForever::create(JumpBy::create(1.0f, {0, 0}, 30, 1)));
}

void MapView::onRun() {
    Node* bg = ReaderManager::getNodeFromStudio("y_slime_csb/ditu_bj.csb", kAlignCentre, kScaleCover, kRefScreen);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = ReaderManager::getActionNodeFromStudio("y_slime_csb/ditu.csb", kAlignCentre, kScaleFit, true, kRefScreen);
    setUINode(ui);
    addChild(ui);

    runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([this] { canTouch = true; })}));

    if (Node* ren = character()) {
        ren->setVisible(true);
        // A negative anchor lies below the picture, so the character is drawn a tenth of its
        // height above the stand point.
        ren->setAnchorPoint({0.5f, -0.1f});
        startRoom = DataManager::getInstance()->getLastRoomGOOLAB();
        // Placed before the bounce starts, because the hops are relative to the position found
        // then.
        standOn(startRoom);
        node_jumpForever(ren);
    }
    if (Node* shu = path()) {
        const auto children = shu->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            Node* c = *it;
            if (c->getName() == "node") continue;
            // The tag sets the order of appearance: tag 1 starts after 1.2 s, tag 5 after 2.0 s.
            // Each child grows back to the scale it had in the layout.
            popIn(c, static_cast<float>(c->getTag()) * 0.2f + 1.0f, c->getScaleX(), c->getScaleY(), "daojuchuxian.mp3");
        }
    }
    if (Node* gk = ui->getChildByName("gk")) {
        const auto children = gk->getChildren();
        // Markers follow the same timetable as path steps of the same number, but silently, and
        // they end at scale 1 whatever the layout gave them.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->getName() == "step") popIn(*it, static_cast<float>((*it)->getTag()) * 0.2f + 1.0f, 1, 1, nullptr);
    }
    // Counted from here, the calls come after 0.2 s and 2.7 s.
    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { clearEvent(true); }),
                                DelayTime::create(2.5f), CallFunc::create([this] { clearEvent(false); })}));
    if (Node* lu3 = ui->getChildByName("lu3"))
        lu3->runAction(RepeatForever::create(
            Sequence::create({Hide::create(), DelayTime::create(0.5f), Show::create(), DelayTime::create(0.5f)})));
    if (Node* lu2 = ui->getChildByName("lu2"))
        lu2->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.75f, 150), FadeTo::create(0.75f, 255)})));
}

bool MapView::onTouchBegan(Touch* touch, Event*) {
    if (!canTouch) return false;
    Vec2 p = touch->getLocation();
    // Markers are tried before path steps, and later children before earlier ones, so the first
    // hit in that order wins where nodes overlap.
    for (Node* group : {getUINode()->getChildByName("gk"), path()}) {
        if (!group) continue;
        const auto& children = group->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->getName() == "step" && getIsClickNode(*it, p)) {
                setClickNode(*it);
                return true;
            }
        }
    }
    return false;
}

void MapView::onTouchEnded(Touch* touch, Event*) {
    Node* click = getClickNode();
    // Sliding off the step before release cancels the choice and leaves the map open to another
    // touch.
    if (!click || !getIsClickNode(click, touch->getLocation())) return;
    DataManager* dm = DataManager::getInstance();
    canTouch = false;
    dm->setFirstMapGOOLAB(0);
    targetRoom = click->getTag();
    // The target must be set before this call, and the last room must still be the old one, since
    // 0 means starting from there.
    moveNode(0);
    // Going up from room 2 to step 5 gives 3 x 0.5 = 1.5 s; onSeleteScene adds 0.5 s, so the
    // celebration comes at 2.0 s, just after the arrival.
    pulseTime = static_cast<float>(click->getTag() - dm->getLastRoomGOOLAB()) * kStepSeconds;
    onSeleteScene(click);
    // Stored last: done earlier, the walk would start at its own target and the time above would
    // be 0.
    dm->setLastRoomGOOLAB(click->getTag());
}

void MapView::moveNode(int step) {
    Node* ren = character();
    if (!ren) return;
    // Ends the bounce or an earlier walk, which would otherwise move the character at the same
    // time as the new step.
    ren->stopAllActions();
    ren->setVisible(true);
    startRoom = DataManager::getInstance()->getLastRoomGOOLAB();
    // After the first step the stored room already equals the target, so the argument alone
    // carries the progress of the walk.
    int current = step != 0 ? step : startRoom;
    if (current == targetRoom) {
        standOn(targetRoom);
        node_jumpForever(ren);
        return;
    }
    // From 5 to 3 the calls go to 4, then 3, where current equals the target and the bounce
    // resumes.
    int next = current < targetRoom ? current + 1 : current - 1;
    Node* s = stepOf(path(), next);
    if (!s) {
        // The path has no such step: the walk ends here.
        node_jumpForever(ren);
        return;
    }
    ren->runAction(Sequence::create(
        {MoveTo::create(kStepSeconds, standPoint(s)), CallFunc::create([this, next] { moveNode(next); })}));
}

void MapView::onSeleteScene(Node* node) {
    if (!node) return;
    MapManager::getInstance()->setCurrentMap(node->getTag());
    SoundManager::getInstance()->playClickTool();
    EffectManager::getInstance()->playToFlatToInit(node, 1, 1);
    // onTouchBegan picks only nodes named "step", so this branch is for a "level" node passed in
    // by another caller.
    if (node->getName() == "level")
        EffectManager::getInstance()->playToFlatToInit(stepOf(getUINode(), node->getTag()), 1, 1);
    // The delay is fixed when the action is created, so update can go on changing pulseTime
    // without shifting the celebration.
    node->runAction(Sequence::create({DelayTime::create(pulseTime + 0.5f), CallFunc::create([node] {
                                          SoundManager::getInstance()->playEffect("wancheng.mp3");
                                          ParManager::getInstance()->addParticle(
                                              "particle/guanka/particle_guanka.plist", node);
                                      })}));
}

void MapView::update(float dt) {
    // A choice overwrites this counter, so the next idle pulse comes earlier or later than the
    // usual 2 s.
    if (pulseTime < 2.0f) {
        pulseTime += dt;
        return;
    }
    // Gives 1 to 7; a number without a marker means no pulse in this round.
    int tag = std::rand() % 7 + 1;
    // The two factors multiply to 1, so the marker returns to its former scale whatever that was.
    if (Node* marker = stepOf(getUINode()->getChildByName("gk"), tag))
        marker->runAction(Sequence::create({EaseInOut(ScaleBy::create(0.3f, 1.1f), 2),
                                            EaseInOut(ScaleBy::create(0.3f, 1 / 1.1f), 2)}));
    pulseTime = 0;
}

void MapView::enterMap() {
    DataManager* dm = DataManager::getInstance();
    if (Node* ren = character()) {
        ren->setVisible(true);
        // Lifts the character higher above the stand point than onRun does.
        ren->setAnchorPoint({0.5f, -0.3f});
        startRoom = dm->getLastRoomGOOLAB();
        standOn(startRoom);
        node_jumpForever(ren);
    }
    // Tag 1 starts at once and tag 5 after 0.8 s.
    auto delayOf = [](Node* n) { return static_cast<float>(n->getTag() - 1) * 0.2f; };
    if (Node* group = getUINode()->getChildByName(dm->getSelectRenGOOLAB() == 1 ? "gou" : "mao"))
        for (Node* c : group->getChildren()) {
            c->setVisible(true);
            popIn(c, delayOf(c), 1, 1, "chuxian.mp3");
        }
    // Unlike onRun, this takes every child of the path, the character and "node" included, and
    // brings each to scale 1.
    if (Node* shu = path())
        for (Node* c : shu->getChildren()) {
            c->setVisible(true);
            popIn(c, delayOf(c), 1, 1, nullptr);
        }
    // Reopens the map after a choice has closed it, once 1.6 s of the entrance have passed.
    runAction(Sequence::create({DelayTime::create(1.6f), CallFunc::create([this] { canTouch = true; })}));
}

// Needs the UI node in place; enterMap makes the children of the path visible again.
void MapView::InitMap() {
    for (const char* name : {"gk", "shu"})
        if (Node* group = getUINode()->getChildByName(name))
            for (Node* c : group->getChildren()) c->setVisible(false);
}
