/*
 * Keeps the node tree: ownership of children, enter and exit, transforms, inherited colour and
 * opacity, and draw order. A parent holds one reference on each child, while parent_ is a plain
 * pointer cleared on detaching. Actions, timers and listeners live in the Director's managers,
 * keyed by node, so cleanup and the destructor must take them out. Changes to children or z order
 * only mark the sorted list stale; it is rebuilt when next asked for.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// Last number given out; it breaks ties between siblings of equal z.
uint64_t g_orderOfArrival = 0;

// Calls `fn` on each of `children`, each held for the call (a call may take children away or
// free them). The children are held on one stack that every walk shares, nested walks above the
// ones they run in, so that a walk does not allocate once the stack has grown. Main thread only.
template <typename Fn>
void forEachHeld(const std::vector<Node*>& children, Fn fn) {
    // Never freed, so a walk late in shutdown does not meet a destroyed vector.
    static auto* held = new std::vector<RefPtr<Node>>();
    const size_t base = held->size();
    // The whole list is copied before the first call, so children added or removed by fn do not
    // disturb the walk.
    held->insert(held->end(), children.begin(), children.end());
    const size_t end = held->size();
    for (size_t i = base; i < end; ++i) fn((*held)[i].get());  // by index: a nested walk may grow it
    while (held->size() > base) {
        RefPtr<Node> last = std::move(held->back());
        held->pop_back();  // `last` lets go after the stack is consistent again
    }
}
}  // namespace

uint64_t Node::nextOrderOfArrival() { return ++g_orderOfArrival; }

uint64_t Node::s_listenerOrderChanges = 0;

// Adds delta to the listener count of this node and of each ancestor, so a node's count covers its
// whole subtree. A negative delta works through unsigned wrap-around: 3 plus -1 gives 2.
void Node::addListenersBelow(int delta) {
    for (Node* n = this; n; n = n->parent_) n->listenersBelow_ = static_cast<uint32_t>(n->listenersBelow_ + delta);
    ++s_listenerOrderChanges;
}

void Node::markDrawOrderDirty() {
    drawOrderDirty_ = true;
    noteListenerOrderChange();
}

Node::Node() = default;

Node* Node::create() { return engine::create<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // peekInstance may give null, for example at shutdown, and then there is no manager left to
    // tell.
    if (Director* d = Director::peekInstance()) {
        d->getActionManager()->removeAllActionsFromTarget(this);
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // Children still held elsewhere outlive this node, so their parent pointer is cleared before
    // the release. They get no onExit or cleanup call here.
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

// ---- hierarchy ----

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ, int tag) {
    // Set before the child is inserted, so its onEnter already sees the tag.
    if (child) child->setTag(tag);
    addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZ);
}

// A null child, the node itself or a child that already has a parent is silently ignored; to move
// a node, remove it from its old parent first. The child enters at once only if this node is
// running, otherwise when this node enters.
void Node::addChild(Node* child, int localZ) {
    if (!child || child == this || child->parent_) return;
    insertChild(child, localZ);
    if (running_) child->onEnter();
}

// Links the child without running any lifecycle hook. The retain is the parent's count, which
// detachChild gives back.
void Node::insertChild(Node* child, int z) {
    child->retain();
    children_.push_back(child);
    child->parent_ = this;
    child->localZ_ = z;
    child->orderOfArrival_ = nextOrderOfArrival();
    drawOrderDirty_ = true;
    // The child's count covers its subtree, so one step up the chain accounts for all listeners
    // brought in.
    if (child->listenersBelow_) addListenersBelow(static_cast<int>(child->listenersBelow_));
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// A node that is not a direct child is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<std::size_t>(it - children_.begin()), cleanup);
}

// Runs exit, then cleanup, then unlinks, so the hooks still see the parent and the tree above.
// Without cleanup the child keeps its actions, timers and listeners and can be added again later.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    // Hold the child while its exit and cleanup hooks run; they may remove other nodes.
    child->retain();
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Hooks may have changed the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a hook has already removed the child, that nested call gave back the parent's count, and
    // only the hold taken above remains to be released.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        drawOrderDirty_ = true;
        if (child->listenersBelow_) addListenersBelow(-static_cast<int>(child->listenersBelow_));
        child->release();  // the parent's count
    }
    child->release();  // ours; may free the child
}

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Takes the last child each time and reads the size afresh, since hooks may add or remove
// siblings. Going from the back also avoids shifting the rest.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

// Drops the actions, timers and listeners of this node, then of its whole subtree. The children
// stay attached.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    if (Director* d = Director::peekInstance()) d->getEventDispatcher()->removeEventListenersForTarget(this);
    forEachHeld(children_, [](Node* c) { c->cleanup(); });
}

// A node counts as its own ancestor; null gives false.
bool Node::isAncestorOf(const Node* other) const {
    for (const Node* n = other; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

// Climbs to the root and gives null when that is not a Scene, as in a detached tree.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- display ----

uint8_t Node::getDisplayedOpacity() const {
    // Climbs for as long as each parent cascades. The product is taken as int before dividing, so
    // it does not overflow: 128 under a parent shown at 128 gives 16384 / 255, cut to 64.
    if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    // Works per channel like the opacity, with its own cascade flag; a white parent leaves the
    // colour unchanged.
    if (!parent_ || !parent_->cascadeColor_) return color_;
    Color3B p = parent_->getDisplayedColor();
    return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
            static_cast<uint8_t>(color_.b * p.b / 255)};
}

// ---- geometry ----

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& a) { anchor_ = a; }
void Node::setContentSize(const Size& s) { size_ = s; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
}
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float deg) { rotationX_ = rotationY_ = deg; }
void Node::setRotationSkewX(float deg) { rotationX_ = deg; }
void Node::setRotationSkewY(float deg) { rotationY_ = deg; }

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // A fresh number puts the node after siblings of the same z, even when z itself did not
    // change.
    orderOfArrival_ = nextOrderOfArrival();
    if (parent_) parent_->drawOrderDirty_ = true;
    noteListenerOrderChange();
}

AffineTransform Node::getNodeToParentTransform() const {
    float rx = degreesToRadians(rotationX_), ry = degreesToRadians(rotationY_);
    AffineTransform t;
    // Clockwise rotation in a y-up space: the x axis turns by rotation skew Y, the y axis by X.
    t.a = std::cos(ry) * scaleX_;
    // At 90 degrees and scale 1, a and d are 0, b is -1 and c is 1: the x axis points down and the
    // y axis right.
    t.b = -std::sin(ry) * scaleX_;
    t.c = std::sin(rx) * scaleY_;
    t.d = std::cos(rx) * scaleY_;
    Vec2 ap = getAnchorPointInPoints();
    // Chosen so that the anchor point lands exactly on position_. With scale 2, no rotation,
    // anchor (50, 20) and position (100, 100), the offset is (0, 60), and the anchor maps to (100
    // + 0, 40 + 60).
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last. Nothing is cached; the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

// position_ is in the parent's space, so the parent does the conversion; the result is where the
// anchor point lies.
Vec2 Node::getWorldPosition() const { return parent_ ? parent_->convertToWorldSpace(position_) : position_; }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

// One hidden ancestor is enough to hide the node. Whether the node is in a running scene is not
// considered.
bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// ---- lifecycle ----

void Node::onEnter() {
    // Set before the children enter, so a child that a hook adds to this node enters straight away
    // through addChild.
    running_ = true;
    resume();
    forEachHeld(children_, [this](Node* c) {
        // An earlier sibling's hook may have moved this child away or entered it already; the
        // check keeps it from entering twice.
        if (c->parent_ == this && !c->running_) c->onEnter();
    });
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added by one of their hooks is not entered into
    // a tree that is leaving.
    running_ = false;
    forEachHeld(children_, [this](Node* c) {
        if (c->parent_ == this && c->running_) c->onExit();
    });
}

// Changes the flag of this node alone; children keep theirs.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// ---- actions ----

Action* Node::runAction(Action* action) {
    // Null passes through, so a failed action creation needs no check by the caller.
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    // Stopping and querying do nothing without a Director, so they can be called during teardown.
    if (Director* d = Director::peekInstance()) d->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (Director* d = Director::peekInstance()) d->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (Director* d = Director::peekInstance()) d->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (Director* d = Director::peekInstance()) d->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    Director* d = Director::peekInstance();
    return d ? d->getActionManager()->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    Director* d = Director::peekInstance();
    return d ? d->getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- scheduler ----

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() {
    if (Director* d = Director::peekInstance()) d->getScheduler()->unscheduleUpdate(this);
}

// Does nothing by default; subclasses that call scheduleUpdate override it.
void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& cb, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(cb, this, interval, repeat, delay, key);
}

void Node::schedule(const std::function<void(float)>& cb, float interval, const std::string& key) {
    schedule(cb, interval, kRepeatForever, 0, key);
}

void Node::scheduleOnce(const std::function<void(float)>& cb, float delay, const std::string& key) {
    // A repeat of 0 means no runs beyond the first, which comes after the delay.
    schedule(cb, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (Director* d = Director::peekInstance()) d->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (Director* d = Director::peekInstance()) d->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    Director* d = Director::peekInstance();
    return d && d->getScheduler()->isScheduled(key, this);
}

// ---- drawing ----

const std::vector<Node*>& Node::getChildrenInDrawOrder() const {
    if (drawOrderDirty_) {
        // Sorts a copy, so children_ keeps the order of adding. Nodes added with z 0, -1 and 0
        // come out as second, first, third. The returned reference shows new content after the
        // next rebuild.
        drawOrder_ = children_;
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
            return a->orderOfArrival_ < b->orderOfArrival_;
        });
        drawOrderDirty_ = false;
    }
    return drawOrder_;
}

// A hidden node cuts off its whole subtree unless includeHidden is set. Children with negative z
// come before the node, the others after it, so they draw behind and in front. The list holds
// plain pointers, so fn must not free nodes still to be visited.
void Node::visitInDrawOrder(const std::function<void(Node*)>& fn, bool includeHidden) {
    if (!visible_ && !includeHidden) return;
    const auto& order = getChildrenInDrawOrder();
    std::size_t i = 0;
    for (; i < order.size() && order[i]->localZ_ < 0; ++i) order[i]->visitInDrawOrder(fn, includeHidden);
    fn(this);
    for (; i < order.size(); ++i) order[i]->visitInDrawOrder(fn, includeHidden);
}

// ---- scene, layer, grid ----

Scene* Scene::create() { return engine::create<Scene>(); }

bool Scene::init() {
    // The size is taken once, at creation; a later change of the window size is not followed here.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() { return engine::create<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

NodeGrid* NodeGrid::create() { return engine::create<NodeGrid>(); }

}  // namespace engine
