/*
 * Implements the touch widgets, the loading bar and the lookup helpers they share. Each touch
 * widget creates its listener in init(), holds a reference to it until destruction and registers
 * it in onEnter(). A touch is taken only if the widget is enabled, visible up through its parents
 * and hit; the handlers then change the widget's state and tell its callbacks. The scroll view
 * keeps its content in an inner node and scrolls by moving that node, with offsets clamped so that
 * the content covers the view.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace engine {

// ---- helpers ----

bool isVisibleInTree(const Node* node) {
    // One hidden ancestor hides the node, so the whole parent chain is checked.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node != nullptr;
}

// The point is brought into the node's own space, so the test is against a plain rectangle from
// (0, 0) to the content size, whatever the node's position in the scene.
bool hitTestNode(const Node* node, const Vec2& world) {
    if (!node) return false;
    Vec2 p = node->convertToNodeSpace(world);
    const Size& s = node->getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

// A scroll view's content hangs under its inner node, so the search has to go through the view's
// own lookup.
Node* findChildByName(Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    if (auto* sv = dynamic_cast<UIScrollView*>(parent)) return sv->getChildByName(name);
    return parent->getChildByName(name);
}

Node* findChildByTag(Node* parent, int tag) {
    if (!parent) return nullptr;
    if (auto* sv = dynamic_cast<UIScrollView*>(parent)) return sv->getChildByTag(tag);
    return parent->getChildByTag(tag);
}

// Depth first: a child's whole subtree is searched before its next sibling, so with duplicate
// names the first in that order wins. The root's own name is not tested.
Node* seekNodeByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (Node* c : root->getChildren()) {
        if (c->getName() == name) return c;
        if (Node* f = seekNodeByName(c, name)) return f;
    }
    return nullptr;
}

// Walks one level per name: "panel/ok" looks up "panel", then "ok" under it. Empty parts are
// skipped, so "/panel//ok" finds the same node and an empty path gives root.
Node* findNodeByPath(Node* root, std::string_view path) {
    Node* n = root;
    size_t start = 0;
    while (n && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (!part.empty()) n = findChildByName(n, part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return n;
}

// A node can enter a scene more than once; the check keeps its listener from being added twice.
static void registerTouch(EventListenerTouchOneByOne* l, Node* node) {
    if (l && !l->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
}

// ---- LoadingBar ----

LoadingBar* LoadingBar::create() { return engine::create<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& image, float percent) {
    LoadingBar* b = create();
    b->loadTexture(image);
    b->setPercent(percent);
    return b;
}

LoadingBar::~LoadingBar() {
    if (texture_) texture_->release();
}

void LoadingBar::loadTexture(const std::string& image) {
    Texture2D* t = image.empty() ? nullptr : TextureCache::getInstance()->getTexture(image);
    // The new texture is retained before the old one is released. If both are the same object, the
    // other order could free it in between.
    if (t) t->retain();
    if (texture_) texture_->release();
    texture_ = t;
    image_ = image;
    setContentSize(t ? t->getContentSize() : Size());
}

void LoadingBar::setPercent(float percent) {
    // NaN would pass through the clamp, as its comparisons are all false.
    if (std::isnan(percent)) percent = 0;
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

// At 25 percent a bar 200 wide fills 50: x from 0 to 50 for Left, from 150 to 200 otherwise.
Rect LoadingBar::getFilledRect() const {
    const Size& s = getContentSize();
    float w = s.width * percent_ / 100.0f;
    return direction_ == Direction::Left ? Rect(0, 0, w, s.height) : Rect(s.width - w, 0, w, s.height);
}

// ---- Slider ----

Slider* Slider::create() { return engine::create<Slider>(); }

Slider* Slider::create(const std::string& bar, const std::string& ball, const std::string& progress) {
    Slider* s = create();
    s->loadBarTexture(bar);
    s->loadSlidBallTextures(ball);
    s->loadProgressBarTexture(progress);
    return s;
}

bool Slider::init() {
    listener_touch_ = EventListenerTouchOneByOne::create();
    // This reference is the widget's own and is given back in the destructor.
    listener_touch_->retain();
    listener_touch_->setSwallowTouches(true);
    listener_touch_->onTouchBegan = [this](Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener_touch_->onTouchMoved = [this](Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener_touch_->onTouchEnded = [this](Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener_touch_->onTouchCancelled = [this](Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    return true;
}

Slider::~Slider() {
    if (listener_touch_) listener_touch_->release();
}

void Slider::onEnter() {
    Node::onEnter();
    registerTouch(listener_touch_, this);
}

void Slider::onExit() { Node::onExit(); }

// The image only gives the slider its size here, and with it the touch area; the texture is not
// kept.
void Slider::loadBarTexture(const std::string& image) {
    barImage_ = image;
    Texture2D* t = image.empty() ? nullptr : TextureCache::getInstance()->getTexture(image);
    setContentSize(t ? t->getContentSize() : Size());
}

void Slider::setPercent(int percent) { percent_ = std::clamp(percent, 0, maxPercent_); }

void Slider::setMaxPercent(int max) {
    // At least 1, because getBallPositionX() divides by it. The current value is then clamped
    // again: 80 becomes 50 when the maximum drops to 50.
    maxPercent_ = std::max(1, max);
    setPercent(percent_);
}

void Slider::setSwallowTouches(bool on) { listener_touch_->setSwallowTouches(on); }
bool Slider::isSwallowTouches() const { return listener_touch_->isSwallowTouches(); }

float Slider::getBallPositionX() const {
    return getContentSize().width * static_cast<float>(percent_) / static_cast<float>(maxPercent_);
}

// Maps the touch to the nearest whole step. On a bar 200 wide with maximum 100, x=50 gives 25 and
// x=260 gives 100. The listener hears of real changes only, and setPercent() does not notify it at
// all.
void Slider::setPercentFromWorld(const Vec2& world) {
    float w = getContentSize().width;
    if (w <= 0) return;
    float x = convertToNodeSpace(world).x;
    int p = static_cast<int>(std::lround(std::clamp(x / w, 0.0f, 1.0f) * static_cast<float>(maxPercent_)));
    if (p != percent_) {
        percent_ = p;
        if (listener_) listener_(this, Event::PercentChanged);
    }
}

bool Slider::onTouchBegan(Touch* t, engine::Event*) {
    if (!enabled_ || !isVisibleInTree(this) || !hitTestNode(this, t->getLocation())) return false;
    // DownInside goes out first, so a listener can note the old value before the jump to the
    // touched point reports PercentChanged.
    if (listener_) listener_(this, Event::DownInside);
    setPercentFromWorld(t->getLocation());
    return true;
}

// No hit test here: a drag that leaves the bar keeps control and stays at the nearer end.
void Slider::onTouchMoved(Touch* t, engine::Event*) { setPercentFromWorld(t->getLocation()); }

void Slider::onTouchEnded(Touch*, engine::Event*) {
    if (listener_) listener_(this, Event::UpInside);
}

// ---- Button ----

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = engine::create<Button>();
    // The normal image sets the button's size; the other two names are just stored.
    b->loadTextureNormal(normal);
    b->pressed_ = pressed;
    b->disabled_ = disabled;
    return b;
}

bool Button::init() {
    touch_ = EventListenerTouchOneByOne::create();
    touch_->retain();
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [this](Touch* t, Event*) {
        if (!enabled_ || !isVisibleInTree(this) || !hitTestNode(this, t->getLocation())) return false;
        // Set before the listener runs, so the listener already sees the button highlighted.
        highlighted_ = true;
        RefPtr<Button> keep(this);
        if (listener_) listener_(this, TouchEvent::Began);
        return true;
    };
    touch_->onTouchMoved = [this](Touch* t, Event*) {
        // Sliding off the button clears the highlight and sliding back restores it.
        highlighted_ = hitTestNode(this, t->getLocation());
        RefPtr<Button> keep(this);
        if (listener_) listener_(this, TouchEvent::Moved);
    };
    touch_->onTouchEnded = [this](Touch* t, Event*) {
        // Decided before any callback, since the listener may move or resize the button.
        bool inside = hitTestNode(this, t->getLocation());
        highlighted_ = false;
        // The listener may drop the last other reference to the button, and click_ is still read
        // after it returns.
        RefPtr<Button> keep(this);
        if (listener_) listener_(this, inside ? TouchEvent::Ended : TouchEvent::Canceled);
        // A click needs the touch to end on the button, and it comes after the Ended event.
        if (inside && click_) click_(this);
    };
    touch_->onTouchCancelled = [this](Touch*, Event*) {
        highlighted_ = false;
        RefPtr<Button> keep(this);
        if (listener_) listener_(this, TouchEvent::Canceled);
    };
    return true;
}

Button::~Button() {
    if (touch_) touch_->release();
}

void Button::onEnter() {
    Node::onEnter();
    registerTouch(touch_, this);
}

void Button::onExit() { Node::onExit(); }

void Button::setSwallowTouches(bool on) { touch_->setSwallowTouches(on); }

void Button::loadTextureNormal(const std::string& image) {
    normal_ = image;
    Texture2D* t = image.empty() ? nullptr : TextureCache::getInstance()->getTexture(image);
    setContentSize(t ? t->getContentSize() : Size());
}

// ---- UIScrollView ----

UIScrollView* UIScrollView::create() { return engine::create<UIScrollView>(); }

bool UIScrollView::init() {
    inner_ = Node::create();
    // With the anchor at the corner, the inner node's position is its lower left corner, which the
    // offset arithmetic below depends on.
    inner_->setAnchorPoint({0, 0});
    // The base version must be named: this class's addChild() forwards to inner_ and would add the
    // node to itself.
    Node::addChild(inner_, 0);
    touch_ = EventListenerTouchOneByOne::create();
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touch_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touch_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    touch_->retain();
    return true;
}

UIScrollView::~UIScrollView() {
    if (touch_) touch_->release();
}

void UIScrollView::onEnter() {
    Node::onEnter();
    registerTouch(touch_, this);
    // update() moves the automatic scrolling forward.
    scheduleUpdate();
}

void UIScrollView::onExit() { Node::onExit(); }

void UIScrollView::setSwallowTouches(bool on) { touch_->setSwallowTouches(on); }
bool UIScrollView::isSwallowTouches() const { return touch_->isSwallowTouches(); }

const Size& UIScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void UIScrollView::setContentSize(const Size& s) {
    Node::setContentSize(s);
    // A larger view may need a larger inner node, so its size is checked again. The test covers
    // calls made before init() has created inner_.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// The inner node is made at least as large as the view. Its top edge stays put when the height
// changes: in a view 300 high, an inner height of 500 at y=-200 has its top at 300, so growing to
// 800 moves it to y=-500. With no height yet, its top is aligned with the view's.
void UIScrollView::setInnerContainerSize(const Size& s) {
    const Size& view = getContentSize();
    Size old = inner_->getContentSize();
    float oldTop = inner_->getPositionY() + old.height;
    Size n{std::max(s.width, view.width), std::max(s.height, view.height)};
    inner_->setContentSize(n);
    // Keep what shows at the view's top where it was.
    float y = (old.height > 0 ? oldTop : view.height) - n.height;
    moveInner({inner_->getPositionX(), y});
}

// The lowest offsets, where the far edges of content and view meet. For a view 300 high and
// content 800 high, minY() is -500.
float UIScrollView::minX() const { return getContentSize().width - inner_->getContentSize().width; }
float UIScrollView::minY() const { return getContentSize().height - inner_->getContentSize().height; }

Vec2 UIScrollView::clampOffset(const Vec2& p) const {
    // The inner min keeps the lower bound at or below 0, as std::clamp requires, even if the
    // content is smaller than the view.
    return {std::clamp(p.x, std::min(0.0f, minX()), 0.0f), std::clamp(p.y, std::min(0.0f, minY()), 0.0f)};
}

void UIScrollView::moveInner(const Vec2& p) { inner_->setPosition(clampOffset(p)); }

void UIScrollView::jumpToTop() {
    stopAutoScroll();
    // The y axis points up, so the top shows at the lowest offset and the bottom at 0.
    moveInner({inner_->getPositionX(), minY()});
}
void UIScrollView::jumpToBottom() {
    stopAutoScroll();
    moveInner({inner_->getPositionX(), 0});
}
void UIScrollView::jumpToLeft() {
    stopAutoScroll();
    moveInner({0, inner_->getPositionY()});
}
void UIScrollView::jumpToRight() {
    stopAutoScroll();
    moveInner({minX(), inner_->getPositionY()});
}

static float cleanPercent(float p) { return std::isnan(p) ? 0 : std::clamp(p, 0.0f, 100.0f); }

void UIScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    // Percent counts down from the top, hence the reversal: with minY() at -500, 25 percent gives
    // y=-375.
    moveInner({inner_->getPositionX(), minY() * (1 - cleanPercent(percent) / 100.0f)});
}

void UIScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    // Not reversed, because 0 percent is the left edge, at offset 0.
    moveInner({minX() * cleanPercent(percent) / 100.0f, inner_->getPositionY()});
}

void UIScrollView::scrollToPercentVertical(float percent, float seconds, bool) {
    Vec2 to{inner_->getPositionX(), minY() * (1 - cleanPercent(percent) / 100.0f)};
    // Jumping at once also keeps update() from dividing by a zero duration.
    if (seconds <= 0) return jumpToPercentVertical(percent);
    // Starts from the present position, so a new scroll takes over smoothly from one still
    // running.
    autoFrom_ = inner_->getPosition();
    autoTo_ = clampOffset(to);
    autoTime_ = seconds;
    autoElapsed_ = 0;
    autoScrolling_ = true;
}

void UIScrollView::scrollToPercentHorizontal(float percent, float seconds, bool) {
    // The other axis is held at its present value, so this ends a vertical scroll wherever it has
    // got to.
    Vec2 to{minX() * cleanPercent(percent) / 100.0f, inner_->getPositionY()};
    if (seconds <= 0) return jumpToPercentHorizontal(percent);
    autoFrom_ = inner_->getPosition();
    autoTo_ = clampOffset(to);
    autoTime_ = seconds;
    autoElapsed_ = 0;
    autoScrolling_ = true;
}

void UIScrollView::stopAutoScroll() { autoScrolling_ = false; }

void UIScrollView::update(float dt) {
    if (!autoScrolling_) return;
    autoElapsed_ += dt;
    // Capped at 1 so that a long last step lands on the target and not past it. After 0.5 of 2
    // seconds, t is 0.25.
    float t = std::min(1.0f, autoElapsed_ / autoTime_);
    inner_->setPosition(autoFrom_ + (autoTo_ - autoFrom_) * t);
    if (t >= 1.0f) autoScrolling_ = false;
}

float UIScrollView::getScrolledPercentVertical() const {
    float m = minY();
    // Nothing to scroll; this also avoids dividing by zero.
    if (m >= 0) return 0;
    // Undoes the jump formula: y=-375 with m=-500 gives 25.
    return (1 - inner_->getPositionY() / m) * 100.0f;
}

float UIScrollView::getScrolledPercentHorizontal() const {
    float m = minX();
    if (m >= 0) return 0;
    return inner_->getPositionX() / m * 100.0f;
}

// Content goes under the inner node, so it moves with the scrolling; the child queries below look
// there too.
void UIScrollView::addChild(Node* child) { inner_->addChild(child); }
void UIScrollView::addChild(Node* child, int localZ) { inner_->addChild(child, localZ); }
void UIScrollView::addChild(Node* child, int localZ, int tag) { inner_->addChild(child, localZ, tag); }
void UIScrollView::addChild(Node* child, int localZ, const std::string& name) { inner_->addChild(child, localZ, name); }
void UIScrollView::removeAllChildren() { inner_->removeAllChildren(); }
const std::vector<Node*>& UIScrollView::getChildren() const { return inner_->getChildren(); }
std::size_t UIScrollView::getChildrenCount() const { return inner_->getChildrenCount(); }
Node* UIScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
Node* UIScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }

bool UIScrollView::onTouchBegan(Touch* t, Event*) {
    if (!enabled_ || !isVisibleInTree(this) || !hitTestNode(this, t->getLocation())) return false;
    // Otherwise update() would keep pulling the content while the finger drags it.
    stopAutoScroll();
    dragging_ = true;
    return true;
}

void UIScrollView::onTouchMoved(Touch* t, Event*) {
    // Disabling the view in the middle of a drag stops the movement at once.
    if (!dragging_ || !enabled_) return;
    // The drag in the view's own space.
    Vec2 a = convertToNodeSpace(t->getPreviousLocation());
    // Converting both points, not their difference, accounts for the view's scale: at scale 2, a
    // drag of 20 in the world moves the content by 10.
    Vec2 b = convertToNodeSpace(t->getLocation());
    Vec2 d = b - a;
    if (direction_ == Direction::Vertical) d.x = 0;
    if (direction_ == Direction::Horizontal) d.y = 0;
    if (direction_ == Direction::None) return;
    // The clamp in moveInner() stops the drag at the content's edges.
    moveInner(inner_->getPosition() + d);
}

void UIScrollView::onTouchEnded(Touch*, Event*) { dragging_ = false; }
void UIScrollView::onTouchCancelled(Touch*, Event*) { dragging_ = false; }

}  // namespace engine
