/*
 * Runs the trace-the-dots guide around nextDot_, the tag of the dot to reach next; once the panel
 * has no child with that tag, the trace is complete. Loading a layout ends in reset, which starts
 * from dot 1. After that, either the guide's own touch handlers or a parent calling touchMove
 * light the dots one at a time. Both ways end in finish and the completion message, and both hold
 * a reference to the guide, because the parent may remove it while handling a message.
 */
#include "framework/HuaDong.h"

#include "engine/Action.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "framework/ScreenScale.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
constexpr const char* kTag = "huadong";
}

HuaDong* HuaDong::create() { return engine::create<HuaDong>(); }

std::string HuaDong::layoutForTag(int tag) {
    static const char* const kFiles[] = {"game_ui/csb/jiantou_line.csb",  "game_ui/csb/jiantou_circle.csb",
                                         "game_ui/csb/jiantou_left.csb",  "game_ui/csb/jiantou_right.csb",
                                         "game_ui/csb/jiantou_gou.csb",   "game_ui/csb/jiantou_s.csb"};
    return tag >= 1 && tag <= 6 ? kFiles[tag - 1] : "";
}

Node* HuaDong::getDotPanel() const {
    Node* ui = getUINode();
    return ui ? ui->getChildByName("bg") : nullptr;
}

bool HuaDong::initWithtag(int tag) {
    std::string file = layoutForTag(tag);
    if (file.empty()) {
        EERROR(kTag, "no gesture guide for tag %d", tag);
        return false;
    }
    Node* root = layout::createNode(file);
    if (!root->getChildByName("bg")) {
        EERROR(kTag, "gesture guide %s has no dot panel \"bg\"", file.c_str());
        return false;
    }
    // The old content goes only after the new layout has proved to have its panel, so a load
    // refused above leaves the guide as it was.
    removeAllChildren();
    root->setScale(ScreenScale::fitScale());
    setUINode(root);
    addChild(root);
    Node* bg = root->getChildByName("bg");
    bg->setOpacity(0);
    bg->runAction(FadeTo::create(0.5f, 255));
    reset();
    return true;
}

void HuaDong::setShuoMing(const std::string& message) {
    if (!message.empty()) shuoMing_ = message;
}

void HuaDong::reset() {
    Node* bg = getDotPanel();
    if (!bg) return;
    for (Node* dot : bg->getChildren()) {
        dot->setVisible(true);
        dot->stopAllActions();
        dot->setOpacity(1);
        dot->runAction(FadeTo::create(0.25f, 1));
    }
    // The loop above has just given dot 1 the dimming fade too; it is stopped here so that it does
    // not compete with the pulse for the opacity.
    if (Node* first = bg->getChildByTag(1)) {
        first->stopAllActions();
        first->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.75f, 200), FadeTo::create(0.75f, 80)})));
    }
    nextDot_ = 1;
    runAction(Sequence::create({DelayTime::create(0.25f), CallFunc::create([this] { clearEvent(false); })}));
}

void HuaDong::tell(const std::string& message) {
    if (auto* parent = dynamic_cast<BaseView*>(getParent())) parent->callback(message);
}

// Stopping the actions ends the pulse of dot 1, which would otherwise go on changing the opacity
// away from 255. nextDot_ is written after the message goes out, so the caller must keep the guide
// alive across this call.
void HuaDong::light(Node* dot, bool withMessage) {
    SoundManager::getInstance()->playEffect("jindutiao_add.mp3");
    dot->stopAllActions();
    dot->setOpacity(255);
    int tag = dot->getTag();
    if (withMessage) tell("game_huadong_ing");
    nextDot_ = tag + 1;
}

// The guide fades out (0.5 s) and removes itself; the panel fades with it.
void HuaDong::finish() {
    if (Node* bg = getDotPanel()) bg->runAction(FadeTo::create(0.5f, 0));
    runAction(Sequence::create({FadeOut::create(0.5f), RemoveSelf::create()}));
}

bool HuaDong::onTouchBegan(Touch* touch, Event*) {
    Node* bg = getDotPanel();
    if (!bg) return false;
    return touchAnywhere_ || getIsClickNode(bg, touch->getLocation());
}

void HuaDong::onTouchMoved(Touch* touch, Event*) {
    if (!isActive_) return;
    Node* bg = getDotPanel();
    Node* dot = bg ? bg->getChildByTag(nextDot_) : nullptr;
    if (!dot) return;
    if (!getIsClickNodeCircle(dot, touch->getLocation(), 100) || dot->getOpacity() == 255) return;
    RefPtr<HuaDong> self(this);
    RefPtr<Node> panel(bg);
    light(dot, true);
    // Later dots that are still lit drop to 254 at once, since 255 counts as lit and would keep
    // them from being traced when their turn comes; the fade then takes them down to 1.
    for (Node* later : panel->getChildren())
        if (later->getTag() >= nextDot_ && later->getOpacity() == 255) {
            later->setOpacity(254);
            later->runAction(FadeTo::create(0.25f, 1));
        }
}

void HuaDong::onTouchEnded(Touch*, Event*) {
    Node* bg = getDotPanel();
    if (!bg) return;
    // With five dots, lighting dot 5 leaves nextDot_ at 6; no child has that tag, so the trace
    // counts as complete.
    if (bg->getChildByTag(nextDot_)) {
        reset();
        return;
    }
    clearEvent(true);
    RefPtr<HuaDong> self(this);
    // The removal is only queued for 0.5 s later, so the guide still has its parent when tell
    // looks for it.
    finish();
    tell(shuoMing_);
}

bool HuaDong::touchMove(const Vec2& point) {
    return advance([&](Node* dot) { return getIsClickNodeCircle(dot, point, 100); }, true);
}

bool HuaDong::touchMove(Touch* touch) {
    if (!touch) return false;
    return advance([&](Node* dot) { return getIsClickNode(dot, touch->getLocation()); }, false);
}

// The call that lights the last dot still returns false; the next call, wherever it points, finds
// no dot left and completes. isDone_ keeps further calls during the fade from sending the message
// again.
bool HuaDong::advance(const std::function<bool(Node*)>& hits, bool byCircle) {
    Node* bg = getDotPanel();
    if (!bg) return false;
    RefPtr<HuaDong> self(this);  // the messages may remove this guide
    if (Node* dot = bg->getChildByTag(nextDot_)) {
        if (hits(dot) && dot->getOpacity() != 255) light(dot, byCircle);
        return false;
    }
    if (isDone_) return false;
    isDone_ = true;
    tell(shuoMing_);
    finish();
    return true;
}

void HuaDong::removeAndClean(bool removeNow) {
    isActive_ = false;
    if (Node* bg = getDotPanel()) {
        bg->stopAllActions();
        bg->runAction(FadeTo::create(0.3f, 0));
    }
    if (removeNow) {
        // This also cancels the listener switch-on that reset may have queued.
        stopAllActions();
        removeFromParent();
    }
}
