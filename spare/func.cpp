/*
 * Puts a ring of buttons on its parent node, the piece, to confirm, turn, resize or drag it. The
 * ring is open or closed: a touch on the piece opens a closed one, and a touch off both piece and
 * buttons closes it. onTouchBegan chooses the click node and the move and end handlers act on it,
 * while a turn is tracked apart by its button and touch id. Every opening or closing goes through
 * play, which keeps the listener off for a second.
 */
#include "spare/func.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Timeline.h"
#include "framework/BaseView.h"
#include "framework/EffectManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
const char* kLayout = "y_slime_csb/func.csb";
const char* kMask = "rp_6/rp_maan/rp_maan.png";
const char* kTurnSound = "jiaoju.mp3";
// Both actions can run on this node at once; separate tags let one be stopped without the other.
const int kListenerWaitTag = 8401;
const int kTurnTag = 8402;
}  // namespace

bool func::init() {
    if (!Node::init()) return false;
    Node* root = ReaderManager::getNodeFromStudio(kLayout, kAlignNone, kScaleNone, kRefScreen);
    root->setName("func_node");
    addChild(root);
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // A lost touch ends the turn only if it is the finger holding it; nothing else is carried out.
    listener->onTouchLost = [this](Touch* t, Event*) {
        if (t->getId() == turnTouch) endTurn(false);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    // Must follow the layout and the listener, since play uses both.
    start_anim();
    return true;
}

void func::play(const char* animation, float speed) {
    if (Node* root = getChildByName("func_node")) {
        root->stopAllActions();
        if (Timeline* t = ReaderManager::getActionFromStudio(kLayout, false)) {
            t->setTimeSpeed(speed);
            root->runAction(t);
            t->play(animation, false);
        }
    }
    // The listener stays off for the animation's second; a later animation restarts the wait.
    listener->setEnabled(false);
    stopActionByTag(kListenerWaitTag);
    Action* wait = Sequence::create({DelayTime::create(1), CallFunc::create([this] { listener->setEnabled(true); })});
    wait->setTag(kListenerWaitTag);
    runAction(wait);
}

void func::start_anim() {
    isOpen = true;
    play("start_anim", 1);
}

void func::end_anim() {
    isOpen = false;
    play("end_anim", 1);
    SoundManager::getInstance()->stopLoopEffect(kTurnSound);
}

// The same closing as end_anim at three times the speed, for a piece that has been dragged off.
void func::remove_anim() {
    isOpen = false;
    play("end_anim", 3);
    SoundManager::getInstance()->stopLoopEffect(kTurnSound);
}

bool func::getIsClickNode(Node* node, const Vec2& point) { return BaseView::getIsClickNode(node, point); }

bool func::getIsClickColor(Node* node, const std::string& picture, const Vec2& point) {
    return BaseView::getIsClickColor(node, picture, point);
}

bool func::onTouchBegan(Touch* touch, Event*) {
    Node* piece = getParent();
    if (!piece) return false;
    const Vec2 at = touch->getLocation();
    if (!isOpen) {
        if (!getIsClickNode(piece, at)) return false;
        // Lifts the piece above siblings at order 0; "ok" or a touch elsewhere sets it back.
        piece->setLocalZOrder(1);
        start_anim();
        if (Node* container = piece->getParent())
            for (Node* other : container->getChildren()) {
                if (other == piece) continue;
                // Finds a sibling's ring only if the func node itself is named "func_node" under
                // its piece; the name given in init belongs to the layout root one level deeper.
                auto* ring = dynamic_cast<func*>(other->getChildByName("func_node"));
                if (ring && ring->isOpen) ring->end_anim();
            }
        return true;
    }
    Node* root = getChildByName("func_node");
    Node* bg = root ? root->getChildByName("bg") : nullptr;
    setClickNode(nullptr);
    for (const char* name : {"ok", "turn_left", "turn_right", "reduce", "add"}) {
        Node* button = bg ? bg->getChildByName(name) : nullptr;
        if (!getIsClickNode(button, at)) continue;
        button->setScale(1.1f);
        setClickNode(button);
        const std::string which = name;
        // While one finger holds a turn, a second one on a turn button starts no other.
        if ((which == "turn_left" || which == "turn_right") && !turnButton) {
            // 3 degrees every 0.1 s, so 30 degrees a second.
            float step = which == "turn_left" ? -3.0f : 3.0f;
            Action* turn = RepeatForever::create(RotateBy::create(0.1f, step));
            turn->setTag(kTurnTag);
            piece->runAction(turn);
            // The ring is the piece's child and would turn with it. The opposite turn cancels
            // that: after a second the piece has gained 30 degrees and the ring -30, so the
            // buttons stay upright.
            Action* counter = RepeatForever::create(RotateBy::create(0.1f, -step));
            counter->setTag(kTurnTag);
            runAction(counter);
            SoundManager::getInstance()->playLoopEffect(kTurnSound);
            turnButton = button;
            turnTouch = touch->getId();
        }
        return true;
    }
    if (getIsClickNode(piece, at)) {
        piece->setLocalZOrder(1);
        setClickNode(piece);
    } else {
        // The touch that closes the ring is still claimed, as true is returned below.
        end_anim();
        piece->setLocalZOrder(0);
    }
    return true;
}

void func::onTouchMoved(Touch* touch, Event*) {
    Node* piece = getClickNode();
    // The click node may also be a button; only a node of this name is dragged.
    if (!piece || piece->getName() != "zhuangshi") return;
    Node* container = piece->getParent();
    const Vec2 at = touch->getLocation();
    piece->setPosition(container ? container->convertToNodeSpace(at) : at);
    // Inside the mask picture, tested on the container, the drag simply goes on. Outside it the
    // ring closes and the piece fades for 0.35 s and removes itself, taking the ring along as its
    // child.
    if (getIsClickColor(container, kMask, at)) return;
    remove_anim();
    EffectManager::getInstance()->playToFlatToInit(piece, 1, 1);
    piece->runAction(Sequence::create({FadeTo::create(0.35f, 0), RemoveSelf::create()}));
}

void func::endTurn(bool released) {
    // Makes repeated calls harmless: a touch end, a lost touch and onExit can all arrive for one
    // turn.
    if (!turnButton) return;
    turnButton->setScale(1);
    turnButton = nullptr;
    SoundManager::getInstance()->stopLoopEffect(kTurnSound);
    Node* piece = getParent();
    if (released) {
        if (piece) piece->stopAllActions();
        stopAllActions();
    } else {
        // Only the turn: the listener's wait and the piece's own fade keep running.
        if (piece) piece->stopActionByTag(kTurnTag);
        stopActionByTag(kTurnTag);
    }
}

void func::onExit() {
    // Without this the looping turn sound would outlast the node.
    endTurn(false);
    Node::onExit();
}

void func::onTouchEnded(Touch* touch, Event*) {
    // Another finger's end falls through to the click node and leaves the turn running.
    if (turnButton && touch->getId() == turnTouch) {
        endTurn(true);
        return;
    }
    Node* click = getClickNode();
    Node* piece = getParent();
    if (!click || !piece) return;
    const std::string& name = click->getName();
    SoundManager* sound = SoundManager::getInstance();
    if (name == "ok") {
        piece->setLocalZOrder(0);
        end_anim();
        click->setScale(1);
        sound->playEffect("queren.mp3");
        // 1.05 x 0.952381 is 1, so the pulse ends at the size it began with.
        piece->runAction(Sequence::create({ScaleBy::create(0.25f, 1.05f), ScaleBy::create(0.25f, 0.952381f)}));
    } else if (name == "add" || name == "reduce") {
        click->setScale(1);
        bool grow = name == "add";
        // The limit is tested before the step, so the last step may pass it. From scale 1, five
        // steps up reach about 1.61 and the sixth is refused; eight steps down reach about 0.47
        // and the ninth is refused.
        if (grow ? piece->getScale() > 1.5f : piece->getScale() < 0.5f) {
            sound->playEffect("unuse.mp3");
        } else {
            sound->playEffect("dianji.mp3");
            piece->setScale(grow ? piece->getScale() * 1.1f : piece->getScale() / 1.1f);
        }
    } else if (name == "turn_left" || name == "turn_right") {
        click->setScale(1);  // the turn itself ends with the finger that holds it
    }
}

// A cancelled touch counts as a release, so the button under it still takes effect.
void func::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }
