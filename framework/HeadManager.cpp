/*
 * Creates the hand sprites through one local helper that names them, and finds them again by that
 * name, so the effect layer's child list is the only record of what is showing. Single tapping
 * hands and two-point dragging hands first clear the tapping, dragging and guide hands; the other
 * adders clear less or nothing. Node positions are turned into window points once, when a hand is
 * added, so a hand does not follow a node that moves later.
 */
#include "framework/HeadManager.h"

#include <cmath>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "framework/EffectLayer.h"
#include "framework/ScreenScale.h"

using namespace engine;

namespace {

constexpr int kHandZ = 101;

Node* layer() { return EffectLayer::getInstance(); }

void removeFirst(const char* name) {
    if (Node* n = layer()->getChildByName(name)) n->removeFromParent();
}

void removeAll(const char* name) {
    const auto& kids = layer()->getChildren();
    // Going backwards, a removal shifts only entries already visited. `kids` refers to the live
    // list, so the index is checked against its current size in case it shrank by more than one.
    for (std::size_t i = kids.size(); i-- > 0;)
        if (i < kids.size() && kids[i]->getName() == name) kids[i]->removeFromParent();
}

// `anchor` is the spot of the picture, as a fraction of its size, that lies on `at`: {0, 1} puts
// the top left corner there.
Sprite* hand(const char* file, const char* name, const Vec2& anchor, const Vec2& at, float scale) {
    Sprite* s = Sprite::create(file);
    s->setName(name);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    s->setScale(scale);
    layer()->addChild(s, kHandZ);
    return s;
}

// The tapping hand alternates its two frames every 0.3 s and shows the first again when stopped.
void animateClick(Sprite* s) {
    auto* anim = Animation::create();
    anim->addSpriteFrameWithFile("head_click1.png");
    anim->addSpriteFrameWithFile("head_click2.png");
    anim->setDelayPerUnit(0.3f);
    anim->setRestoreOriginalFrame(true);
    s->runAction(RepeatForever::create(Animate::create(anim)));
}

// One removal is enough for the first two names, because the methods that add such a hand clear
// the name beforehand. Guide hands can be several, so all of them go. "click_heads" and
// "circle_head" are left alone.
void clearOneAtATimeHands() {
    removeFirst("click_head");
    removeFirst("move_head");
    HeadManager::getInstance()->removeGuideHead();
}

}  // namespace

HeadManager* HeadManager::getInstance() {
    static HeadManager* instance = new HeadManager();
    return instance;
}

// 4 is the lower left corner, 6 the middle of the right edge and 8 the centre; other values use
// the node's position as it is. A node at (100, 200) with anchor (0.5, 0.5), size 80 x 40 and
// scale 2 gives x = 100 + 0.5 x 80 x 2 = 180 and y = 200 for 6, before the conversion by its
// parent.
Vec2 HeadManager::clickPoint(Node* node, HEADPOSITION pos) {
    Vec2 p = node->getPosition();
    float fx = 0, fy = 0;
    bool corner = true;
    switch (pos) {
        case 4: fx = 0, fy = 0; break;
        case 6: fx = 1, fy = 0.5f; break;
        case 8: fx = 0.5f, fy = 0.5f; break;
        default: corner = false; break;
    }
    if (corner) {
        const Vec2& a = node->getAnchorPoint();
        const Size& s = node->getContentSize();
        p = Vec2(p.x + (fx - a.x) * s.width * node->getScaleX(), p.y + (fy - a.y) * s.height * node->getScaleY());
    }
    Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(p) : p;
}

void HeadManager::addClickHead(Node* node, HEADPOSITION pos) {
    // Returning before the clearing means a null node leaves the present hands in place.
    if (!node) return;
    clearOneAtATimeHands();
    animateClick(hand("head_click1.png", "click_head", {0.25f, 0.7f}, clickPoint(node, pos), ScreenScale::fitScale()));
}

// Nothing is cleared and the name is a separate one, so several of these hands can show at once
// until removeClickHeads takes them all.
void HeadManager::addClickHeads(Node* node, HEADPOSITION pos) {
    if (!node) return;
    animateClick(hand("head_click1.png", "click_heads", {0.25f, 0.7f}, clickPoint(node, pos), ScreenScale::fitScale()));
}

void HeadManager::removeClickHead() { removeFirst("click_head"); }
void HeadManager::removeClickHeads() { removeAll("click_heads"); }

void HeadManager::addMoveHead(const Vec2& from, const Vec2& to) {
    clearOneAtATimeHands();
    Sprite* s = hand("slime_head_move.png", "move_head", {0.65f, 0.85f}, from, ScreenScale::fitScale());
    // The hand slows down towards the end of its 3 s, then Place puts it back at the start in one
    // step, so it does not slide backwards.
    s->runAction(RepeatForever::create(
        Sequence::create({EaseExponentialOut(MoveTo::create(3, to)), Place::create(from)})));
}

void HeadManager::addMoveHead(Node* from, Node* to) {
    if (!from || !to) return;
    addMoveHead(from->getWorldPosition(), to->getWorldPosition());
}

void HeadManager::addMoveHead(Node* from, const Vec2& to) {
    if (!from) return;
    addMoveHead(from->getWorldPosition(), to);
}

void HeadManager::addMoveHead(const std::vector<Vec2>& points) {
    // Removal comes before the empty test, so an empty list also takes the old hand away.
    removeFirst("move_head");
    if (points.empty()) return;
    Sprite* s = hand("head_move.png", "move_head", {0, 1}, points.front(), ScreenScale::fitScale());
    std::vector<FiniteTimeAction*> steps;
    // The first move leads to the point where the hand already is, so the first round begins with
    // a rest of 0.3 s; in later rounds the same step is the way back from the last point.
    for (const Vec2& p : points) steps.push_back(MoveTo::create(0.3f, p));
    // The moves run beside a wait of n x 0.3 s; then the loop starts over from the first point.
    s->runAction(RepeatForever::create(Spawn::create(
        {Sequence::create(steps), DelayTime::create(0.3f * static_cast<float>(points.size()))})));
}

void HeadManager::removeMoveHead() { removeFirst("move_head"); }

void HeadManager::setMoveHeadVisible(bool visible) {
    if (Node* n = layer()->getChildByName("move_head")) n->setVisible(visible);
}

void HeadManager::addCircleHead(Node* node) {
    if (!node) return;
    Vec2 p = node->getPosition();
    float w = node->getContentSize().width, h = node->getContentSize().height;
    // Eight steps anticlockwise around a diamond, from the top; the w/4, h/4 points are the
    // middles of its sides. For 100 x 60 they begin (0, 30), (-25, 15), (-50, 0). The ninth point
    // repeats the first, so the loop closes without a jump.
    const Vec2 offsets[9] = {{0, h / 2},  {-w / 4, h / 4},  {-w / 2, 0},   {-w / 4, -h / 4}, {0, -h / 2},
                             {w / 4, -h / 4}, {w / 2, 0}, {w / 4, h / 4}, {0, h / 2}};
    Node* parent = node->getParent();
    Vec2 pts[9];
    for (int i = 0; i < 9; ++i) pts[i] = parent ? parent->convertToWorldSpace(p + offsets[i]) : p + offsets[i];
    Sprite* s = hand("head_move.png", "circle_head", {0, 1}, pts[0], ScreenScale::fitScale());
    std::vector<FiniteTimeAction*> steps;
    for (int i = 1; i < 9; ++i) steps.push_back(MoveTo::create(0.1f, pts[i]));
    s->runAction(RepeatForever::create(Sequence::create(steps)));
}

void HeadManager::removeCircleHead() { removeFirst("circle_head"); }

void HeadManager::addGuideHead(Node* node, HEADPOSITION pos) {
    if (!node) return;
    Sprite* s = hand("slime_head_guide.png", "tishiquan_head", {0.5f, 0.5f}, node->getWorldPosition(), ScreenScale::fitScale());
    // removeGuideHead(Node*) finds the hand by this tag, so the node's tag must stay the same
    // until then.
    s->setTag(node->getTag());
    // With 2 the hand is turned upside down about its bottom centre and dips 50 below the point;
    // with 4 it stands upright and hops 50 above it. Other values leave it centred and still.
    if (pos == 2 || pos == 4) {
        s->setAnchorPoint({0.5f, 0});
        if (pos == 2) s->setRotation(180);
        float height = pos == 2 ? -50.0f : 50.0f;
        s->runAction(RepeatForever::create(JumpBy::create(0.8f, {0, 0}, height, 1)));
    }
}

void HeadManager::addGuideHeadWithRotate(Node* node, float angle) {
    if (!node) return;
    Sprite* s = hand("slime_head_guide.png", "tishiquan_head", {0.5f, 0}, node->getWorldPosition(), ScreenScale::fitScale() * 0.7f);
    s->setTag(node->getTag());
    s->setRotation(angle);
    // Sine goes to x and cosine to y because the angle is measured from straight up: 0 gives (0,
    // 50), 90 gives (50, 0). The move back is the exact opposite, so the hand does not drift.
    float a = angle * kPi / 180.0f;
    Vec2 v(50 * std::sin(a), 50 * std::cos(a));
    s->runAction(RepeatForever::create(Sequence::create({MoveBy::create(0.4f, v), MoveBy::create(0.4f, -v)})));
}

void HeadManager::removeGuideHead() { removeAll("tishiquan_head"); }

void HeadManager::removeGuideHead(Node* node) {
    if (!node) return;
    for (Node* c : layer()->getChildren())
        if (c->getName() == "tishiquan_head" && c->getTag() == node->getTag()) {
            // The search must end here, as the removal changes the list being iterated.
            c->removeFromParent();
            return;
        }
}

void HeadManager::setGuideHeadVisible(bool visible) {
    for (Node* c : layer()->getChildren())
        if (c->getName() == "tishiquan_head") c->setVisible(visible);
}

void HeadManager::setAllHeadVisible(bool visible) {
    for (const char* name : {"move_head", "circle_head", "click_head", "click_heads"})
        if (Node* n = layer()->getChildByName(name)) n->setVisible(visible);
}
