/*
 * Carries the touch routing, hit tests and dialog animations that derived views share. On entry
 * the view registers a listener whose callbacks forward to its virtual handlers, so a subclass
 * changes behaviour by overriding them and leaves the dispatcher alone. The hit tests bring the
 * world point into the space of the node they compare it with. A dialog joins its parent through
 * addSUINode and leaves through removeSUINode, which takes it off only when its closing action has
 * run.
 */
#include "framework/BaseView.h"

#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "framework/HeadManager.h"
#include "framework/ScreenScale.h"

using namespace engine;

bool BaseView::init() {
    // A virtual call: init runs after construction, so the subclass's onRun builds the content.
    // Called from the constructor it would reach only the empty version below.
    onRun();
    return true;
}

// The callbacks hold a bare `this`, so the listener has to leave the dispatcher before the view is
// destroyed. The callers keep the result in a RefPtr member, which they need later to remove
// exactly this listener.
EventListenerTouchOneByOne* BaseView::makeListener() {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    l->onTouchLost = [this](Touch* t, Event* e) { onTouchLost(t, e); };
    return l;
}

void BaseView::onEnter() {
    // One listener however often the view enters: a view removed without cleanup still has the
    // one of its last entry registered, so that one goes before the new one comes.
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    if (listener_) events->removeEventListener(listener_.get());
    listener_ = makeListener();
    events->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    Node::onEnter();
}

void BaseView::addFixedListener(int priority) {
    fixedListener_ = makeListener();
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(fixedListener_.get(), priority);
}

void BaseView::removeFixedListener() {
    if (!fixedListener_) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(fixedListener_.get());
    fixedListener_.reset();
}

bool BaseView::onTouchBegan(Touch*, Event*) { return false; }
void BaseView::onTouchMoved(Touch*, Event*) {}
void BaseView::onTouchEnded(Touch*, Event*) {}
void BaseView::onTouchCancelled(Touch* t, Event* e) { onTouchEnded(t, e); }
void BaseView::onTouchLost(Touch*, Event*) {}
void BaseView::onRun() {}
void BaseView::callback(int) {}
void BaseView::callback(const std::string&) {}

// Acts on the scene-graph listener alone; a fixed listener goes on receiving touches.
void BaseView::clearEvent(bool off) {
    if (listener_) listener_->setEnabled(!off);
}

// Null is tested first, so the hit tests can pass a node on unchecked. Only the node's own opacity
// is read here, not that of its parents.
bool BaseView::isNodeShown(const Node* node) {
    return node && node->isVisible() && node->getOpacity() > 0 &&
           ScreenScale::getScreenNodeVisible(node);
}

// Bounding box and position are given in the parent's space, so a world point must be brought
// there before it can be compared with them.
Vec2 BaseView::inParent(const Node* node, const Vec2& world) {
    return node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
}

bool BaseView::getIsClickNode(Node* node, const Vec2& world) {
    if (!isNodeShown(node)) return false;
    return node->getBoundingBox().containsPoint(inParent(node, world));
}

// `d` is a diameter in the parent's units, measured round the node's position, which is its anchor
// point and not always the middle of its box. With d = 100 the radius is 50: a point 49 away hits,
// one exactly 50 away misses.
bool BaseView::getIsClickNodeCircle(Node* node, const Vec2& world, float d) {
    if (!isNodeShown(node)) return false;
    Vec2 p = inParent(node, world);
    float r = d / 2;
    return p.distanceSquared(node->getPosition()) < r * r;
}

bool BaseView::getIsClickNodeRect(Node* node, const Vec2& world, float size) {
    if (!isNodeShown(node)) return false;
    Vec2 p = inParent(node, world);
    // The finger counts as a square centred on the point, so a near miss still hits. With a
    // fitScale of 1.5 and size 40 the side is 60, which reaches 30 to each side.
    float side = ScreenScale::fitScale() * size;
    Rect square(p.x - side / 2, p.y - side / 2, side, side);
    return square.intersectsRect(node->getBoundingBox());
}

Node* BaseView::getYingZi(Node* node) {
    if (!node || !node->getParent()) return nullptr;
    // The node itself is among the children searched, so one that is named "yingzi" can get itself
    // back. Siblings with the same tag share the first shadow found.
    for (Node* c : node->getParent()->getChildren())
        if (c->getName() == "yingzi" && c->getTag() == node->getTag()) return c;
    return nullptr;
}

// Unlike getIsClickNode this does not test visibility or opacity. The picture is loaded again on
// each call that passes the box test, and one that cannot be loaded counts as a miss.
bool BaseView::getIsClickColor(Node* node, const std::string& png, const Vec2& world) {
    if (!node || !node->getBoundingBox().containsPoint(inParent(node, world))) return false;
    Image image;
    if (!image.initWithImageFile(png)) return false;
    Vec2 local = node->convertToNodeSpace(world);
    int w = image.getWidth(), h = image.getHeight();
    const uint8_t* px = image.getData();
    int opaque = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            // Samples run from 3 below the point to 2 above it on each axis. Truncation goes
            // towards zero, so -0.5 becomes column 0 and still counts.
            int col = static_cast<int>(std::trunc(local.x + static_cast<float>(i) - 3));
            // Node y runs up while picture rows run down: in a picture 100 high, y = 30 is row 70.
            int row = h - static_cast<int>(std::trunc(local.y + static_cast<float>(j) - 3));
            // Samples off the picture count as not opaque. At the left edge of a fully opaque
            // picture, x = 2 loses one column and the 30 samples left are a hit; x = 1 loses two,
            // and 24 are a miss.
            if (col < 0 || col >= w || row < 0 || row >= h) continue;
            // Four bytes a pixel with alpha last; an alpha of 200 or more counts as opaque.
            if (px[(static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)) * 4 + 3] > 199)
                ++opaque;
        }
    return opaque >= 30;
}

void BaseView::addGrayLayer() {
    Sprite* gray = Sprite::create("common/hui.png");
    Size win = Director::getInstance()->getWinSize();
    Size img = gray->getContentSize();
    gray->setName("grayLayer");
    gray->setPosition(win.width / 2, win.height / 2);
    // Twice the window in each direction: a picture 100 wide in a window 1000 wide gets scale 20.
    // The test keeps an empty picture from dividing by zero.
    if (img.width > 0 && img.height > 0) gray->setScale(win.width / img.width * 2, win.height / img.height * 2);
    gray->setOpacity(0);
    addChild(gray, 0);
    gray->runAction(FadeTo::create(0.5f, 255));
}

void BaseView::removeGrayLayer() { removeChildByName("grayLayer", true); }

// ---- dialogs ----

namespace {

// Runs `last` after `exit` on `target`: the exit animation then the closing step.
void runExit(Node* target, FiniteTimeAction* exit, std::function<void()> last) {
    target->runAction(Sequence::create({exit, CallFunc::create(std::move(last))}));
}

}  // namespace

void BaseView::addSUINode(Node* dialog, ADD_UI_TYPE type) {
    if (!dialog) return;
    HeadManager::getInstance()->setAllHeadVisible(false);
    HeadManager::getInstance()->removeMoveHead();
    // Added before the UI node is looked up, so a dialog that is no BaseView or has no UI node
    // still appears, just without animation.
    addChild(dialog, 0);
    auto* view = dynamic_cast<BaseView*>(dialog);
    Node* ui = view ? view->getUINode() : nullptr;
    if (!ui) return;
    switch (type) {
        case 1: {
            // The dialog's own scale is saved before it is zeroed, because it is the target of the
            // animation.
            float s = ui->getScale();
            ui->setScale(0);
            ui->runAction(EaseBackOut(ScaleTo::create(0.5f, s)));
            break;
        }
        case 2: {
            const auto children = ui->getChildren();
            for (std::size_t k = 0; k < children.size(); ++k) {
                Node* c = children[k];
                float sx = c->getScaleX(), sy = c->getScaleY();
                c->setScale(0);
                if (k == 0) {
                    c->runAction(EaseBackOut(ScaleTo::create(0.5f, sx, sy)));
                } else {
                    // The first child takes 0.5 s, then the others start 0.15 s apart: k = 1 at
                    // 0.5 s, k = 2 at 0.65 s, k = 3 at 0.8 s.
                    float wait = 0.5f + 0.15f * static_cast<float>(k - 1);
                    c->runAction(Sequence::create({DelayTime::create(wait), EaseBackOut(ScaleTo::create(0.3f, sx, sy))}));
                }
            }
            break;
        }
        case 3: {
            float s = ui->getScale();
            ui->setScale(0);
            ui->runAction(Spawn::create({EaseOut(ScaleTo::create(0.5f, s), 4), EaseOut(RotateBy::create(0.5f, 360), 4)}));
            break;
        }
        default: break;
    }
}

// `done` is copied into the closing step, since the caller's object may be gone when the animation
// ends. With a null dialog `done` is not called.
void BaseView::removeSUINode(Node* dialog, ADD_UI_TYPE type, const std::function<void()>& done) {
    if (!dialog) return;
    auto* view = dynamic_cast<BaseView*>(dialog);
    Node* ui = view ? view->getUINode() : nullptr;
    // The closing step: hands back (type 1), the caller's callback, then the dialog goes.
    // The action that runs `finish` dies with the dialog, so the raw pointer is safe there.
    auto finish = [dialog, done, type] {
        // `done` may itself take the dialog off its parent; this reference keeps it alive until
        // removeFromParent has returned.
        RefPtr<Node> keep(dialog);
        if (type == 1) HeadManager::getInstance()->setAllHeadVisible(true);
        if (done) done();
        dialog->removeFromParent();
    };
    // A dialog without a UI node keeps the timing on itself.
    Node* target = ui ? ui : dialog;
    switch (type) {
        case 1:
            runExit(target, ui ? static_cast<FiniteTimeAction*>(EaseBackIn(ScaleTo::create(0.5f, 0)))
                               : static_cast<FiniteTimeAction*>(DelayTime::create(0.5f)),
                    finish);
            break;
        case 2: {
            const auto children = ui ? ui->getChildren() : std::vector<Node*>{};
            float n = static_cast<float>(children.size());
            // Children leave in reverse order. With n = 4 the last starts at once, the third at
            // 0.15 s, the second at 0.3 s and the first at 0.6 s, ending at 1.1 s.
            for (std::size_t i = 0; ui && i < children.size(); ++i) {
                float k = static_cast<float>(i + 1);
                Node* c = children[i];
                if (i + 1 == children.size() && children.size() > 1) {
                    c->runAction(EaseBackIn(ScaleTo::create(0.3f, 0)));
                } else if (i == 0) {
                    c->runAction(Sequence::create({DelayTime::create(0.15f * (n - 2) + 0.3f),
                                                   EaseBackIn(ScaleTo::create(0.5f, 0))}));
                } else {
                    c->runAction(Sequence::create({DelayTime::create(0.15f * (n - k)), EaseBackIn(ScaleTo::create(0.3f, 0))}));
                }
            }
            // Matches the end of the first child: n = 4 gives 1.1 s and n = 1 gives 0.65 s.
            // Without children 0.5 s remain.
            runExit(dialog, DelayTime::create(0.15f * (n - 2) + 0.8f), finish);
            break;
        }
        case 3:
            if (ui) {
                runExit(ui, Spawn::create({EaseIn(ScaleTo::create(0.5f, 0), 6), EaseIn(RotateBy::create(0.5f, -360), 6)}),
                        finish);
            } else {
                runExit(dialog, DelayTime::create(0.5f), finish);
            }
            break;
        default: break;
    }
    // Takes 0.5 s whatever the type, so for type 2 with four children the backdrop is gone 0.6 s
    // before the dialog.
    if (Node* gray = dialog->getChildByName("grayLayer")) gray->runAction(FadeTo::create(0.5f, 0));
}

void BaseView::game_pause(Node* node) {
    if (!node) return;
    node->pause();
    for (Node* c : node->getChildren()) {
        c->pause();
        game_pause(c);
    }
}

// Nothing records who was paused earlier: a node paused on its own account before game_pause runs
// again after this.
void BaseView::game_resume(Node* node) {
    if (!node) return;
    node->resume();
    for (Node* c : node->getChildren()) {
        c->resume();
        game_resume(c);
    }
}
