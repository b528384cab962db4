/*
 * Runs one drag from touch to rest. onDropBegin builds the ghost and hides the drop node,
 * onDropMove moves the ghost, and then either onDropEnd flies it home or cancelDrop removes it on
 * the spot. Both endings show the dragged node again through showDragged, send the HUD menus back
 * once per drag and clear the drop node. The flag dragging_ is already false during the flight
 * home while the ghost still exists, and cancelDrop relies on that difference.
 */
#include "framework/DropView.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Particle.h"
#include "engine/RenderTexture.h"
#include "engine/Texture.h"
#include "framework/ButtonLayer.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/NodeSingleton.h"
#include "framework/ScreenScale.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {


}  // namespace

// The type tests pick how to copy. A branch that yields no copy falls through to the plain node at
// the end, and a null node gives an empty one, so copyChildren can use the result unchecked.
Node* DropView::addReaderDropView(Node* node) {
    if (!node) return Node::create();
    Node* copy = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        Sprite* s = sprite->getTexture() ? Sprite::createWithTexture(sprite->getTexture()) : Sprite::create();
        s->setAnchorPoint(sprite->getAnchorPoint());
        copy = s;
    } else if (auto* label = dynamic_cast<Label*>(node)) {
        copy = label->cloneText();
    } else if (auto* rt = dynamic_cast<RenderTexture*>(node)) {
        copy = rt->newSpriteFromPicture();
    } else if (dynamic_cast<ParticleSystem*>(node)) {
        copy = ParticleSystem::create("Velloridge/lizi.plist");
    }
    if (copy) {
        copy->setVisible(node->isVisible());
        copy->setOpacity(node->getOpacity());
        copy->setScaleX(node->getScaleX());
        copy->setScaleY(node->getScaleY());
        copy->setPosition(node->getPosition());
        return copy;
    }
    Node* plain = Node::create();
    plain->setAnchorPoint(node->getAnchorPoint());
    plain->setContentSize(node->getContentSize());
    plain->setPosition(node->getPosition());
    return plain;
}

void DropView::copyChildren(Node* from, Node* to, int level) {
    // Called with level 1 for the drop node's direct children, so levels 1 to 4 are copied and the
    // call at level 5 returns.
    if (level > 4) return;
    for (Node* c : from->getChildren()) {
        Node* copy = addReaderDropView(c);
        copy->setName(c->getName());
        if (level == 1) {
            // A plain-node copy carries neither visibility nor opacity, so the first level sets
            // both here for whatever kind of copy came back.
            copy->setVisible(c->isVisible());
            copy->setOpacity(c->getOpacity());
            to->addChild(copy, c->getLocalZOrder());
        } else {
            to->addChild(copy, 0);
        }
        // The sprite made from the picture stands for the whole render texture, so its children
        // are not copied as well.
        if (level == 1 && dynamic_cast<RenderTexture*>(c)) continue;
        copyChildren(c, copy, level + 1);
    }
}

void DropView::onDropBegin(Touch* touch, const std::string& png, bool keepVisible, float rotation, float scale,
                           bool streak) {
    Node* drop = getDropNode();
    if (!drop || !touch) return;
    ButtonLayer::getInstance()->onDropStartAction();
    SoundManager::getInstance()->playEffect("drop_music.mp3");

    Sprite* ghost = nullptr;
    if (!png.empty()) {
        ghost = Sprite::create(png);
    } else {
        auto* sprite = dynamic_cast<Sprite*>(drop);
        ghost = sprite && sprite->getTexture() ? Sprite::createWithTexture(sprite->getTexture()) : Sprite::create();
        ghost->setContentSize(drop->getContentSize());
        ghost->setScale(drop->getScaleX());
        copyChildren(drop, ghost, 1);
    }

    Node* screen = MainLayer::getInstance()->getUINode();
    if (!screen) screen = this;
    screen->addChild(ghost, 100);
    // The finger holds the ghost at 80% of its width and 20% of its height, so most of the picture
    // lies beside the finger instead of under it.
    ghost->setAnchorPoint({0.8f, 0.2f});
    ghost->setName("drop_view");
    ghost->setPosition(screen->convertToNodeSpace(touch->getLocation()));

    float k = ScreenScale::fitScale();
    ghost->setScale(k * ghost->getScaleX(), k * ghost->getScaleY());
    // The final scale must be read before the next lines overwrite it with the start scale.
    // Example: a 200-wide image for a 100-wide drop node with k = 1.5 starts at 100 / 200 = 0.5
    // and, with scale 1.2, springs to 1.5 * 1.2 = 1.8.
    float t = ghost->getScale();
    const Size& gs = ghost->getContentSize();
    const Size& ds = drop->getContentSize();
    if (gs.width > 0) ghost->setScaleX(ds.width / gs.width);
    if (gs.height > 0) ghost->setScaleY(ds.height / gs.height);
    ghost->setRotation(rotation + 30);
    ghost->runAction(Spawn::create({EaseBackOut(ScaleTo::create(0.5f, t * scale)), RotateTo::create(0.5f, rotation)}));
    setDropingView(ghost);
    dragged_ = drop;
    dragging_ = true;
    dropTouch_ = touch->getId();

    drop->setVisible(keepVisible);
    if (!keepVisible)
        if (Node* shadow = getYingZi(drop)) shadow->setVisible(false);

    // An earlier drag may have left its streak, and streak_ can track just one.
    removeStreak();
    if (streak) {
        streak_ = MotionStreak::create(1, 1, k * 10, Color3B::white(), "streak.png");
        streak_->setPosition(ghost->getWorldPosition());
        EffectLayer::getInstance()->addChild(streak_, 0);
    }
}

void DropView::onDropMove(Touch* touch) {
    Sprite* ghost = getDropingView();
    if (!ghost || !touch) return;
    Node* parent = ghost->getParent();
    ghost->setPosition(parent ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation());
    if (streak_) streak_->setPosition(ghost->getWorldPosition());
}

void DropView::onDropEnd(Touch*) {
    Sprite* ghost = getDropingView();
    if (!ghost) return;
    // Cleared before the flight, so a cancelDrop during the flight does not slide the HUD menus
    // back a second time.
    dragging_ = false;
    ButtonLayer::getInstance()->onDropEndAction();
    RefPtr<Node> drop(getDropNode());
    Vec2 home = ghost->getPosition();
    // The drop node and the ghost can have different parents, so the target goes through world
    // space. Without a drop node the ghost fades where it is.
    if (drop && ghost->getParent()) home = ghost->getParent()->convertToNodeSpace(drop->getWorldPosition());
    // The callback holds the view and the drop node, so both outlive the flight.
    RefPtr<DropView> self(this);
    ghost->runAction(Sequence::create({Spawn::create({MoveTo::create(0.3f, home), FadeTo::create(0.3f, 0)}),
                                       CallFunc::create([self, drop, ghost] {
                                           // A new drag may have set another ghost during the 0.3
                                           // s flight; that one must stay.
                                           if (self->getDropingView() == ghost) self->setDropingView(nullptr);
                                           self->showDragged(drop.get());
                                           if (self->getDropNode() == drop.get()) self->setDropNode(nullptr);
                                           if (self->dragged_.get() == drop.get()) self->dragged_.reset();
                                       }),
                                       RemoveSelf::create()}));
    removeStreak();
}

void DropView::removeStreak() {
    if (!streak_) return;
    streak_->removeFromParent();
    streak_ = nullptr;
}

void DropView::showDragged(Node* drop) {
    if (!drop) return;
    drop->setVisible(true);
    if (Node* shadow = getYingZi(drop)) shadow->setVisible(true);
}

void DropView::cancelDrop() {
    // This reference keeps the ghost alive after the view lets go of it below.
    RefPtr<Sprite> ghost(getDropingView());
    if (!ghost) return;
    if (dragging_)
        if (ButtonLayer* hud = NodeSingleton<ButtonLayer>::peek()) hud->onDropEndAction();
    dragging_ = false;
    // Taken from dragged_ and not from getDropNode, because the drop node may have been changed
    // since the drag began and the hidden node is the one to show.
    RefPtr<Node> drop(std::move(dragged_));
    setDropingView(nullptr);
    // The flight's callback will not run any more, so the lines below do its work.
    ghost->stopAllActions();  // a flight back ends here
    ghost->removeFromParent();
    removeStreak();
    showDragged(drop.get());
    if (drop && getDropNode() == drop.get()) setDropNode(nullptr);
}

void DropView::onTouchLost(Touch* touch, Event* event) {
    BaseView::onTouchLost(touch, event);
    if (dragging_ && touch && touch->getId() == dropTouch_) cancelDrop();
}

void DropView::onExit() {
    // The ghost may hang under the screen node and would outlive this view's exit, keeping the
    // touch gate closed.
    cancelDrop();
    BaseView::onExit();
}
