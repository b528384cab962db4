/*
 * Lets the user zoom a host view with a slider, take a picture of it and leave again. The overlay
 * never changes its own layouts for the zoom: it writes scale and position straight into the
 * parent's background and UI node. The first touch saves the UI node's position, which the zoom
 * uses as its base and cancel restores.
 */
#include "spare/ZhaoXiangView.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/ButtonLayer.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
const float kMostZoom = -116;
}  // namespace

// Null when the parent is not a BaseView; callers then skip the host's part.
BaseView* ZhaoXiangView::host() const { return dynamic_cast<BaseView*>(getParent()); }

Node* ZhaoXiangView::knob() const {
    Node* panel = getUINode() ? getUINode()->getChildByName("panel") : nullptr;
    return panel ? panel->getChildByName("jiaoju") : nullptr;
}

void ZhaoXiangView::onRun() {
    Node* bg = ReaderManager::getNodeFromStudio("y_slime_csb/zhaoxiang_bj.csb", kAlignBottom, kScaleStretch, kRefScreen);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/zhaoxiang.csb", kAlignBottom, kScaleFullX, kRefScreen);
    setUINode(ui);
    addChild(ui);
    // The frame keeps its proportions: the larger of the two scales on both axes.
    if (Node* frame = bg->getChildByName("kuang")) {
        float sx = bg->getScaleX(), sy = bg->getScaleY();
        if (sx > sy)
            frame->setScaleY(sx / sy);
        else
            frame->setScaleX(sy / sx);
    }
}

bool ZhaoXiangView::onTouchBegan(Touch* touch, Event*) {
    BaseView* h = host();
    // Saved once only: after a zoom the node stands lower, and saving again would make that its
    // base.
    if (!hasInitUIPos && h && h->getUINode()) {
        initUIPos = h->getUINode()->getPosition();
        hasInitUIPos = true;
    }
    setClickNode(nullptr);
    Node* ui = getUINode();
    const Vec2 at = touch->getLocation();
    for (const char* name : {"zhaoxiang", "image", "cancel"}) {
        Node* n = ui->getChildByName(name);
        if (!getIsClickNode(n, at)) continue;
        setClickNode(n);
        if (n->getName() == "image") lastTouchPos = inParent(n, at);
        return true;
    }
    return false;
}

void ZhaoXiangView::onTouchMoved(Touch* touch, Event*) {
    Node* click = getClickNode();
    Node* k = knob();
    if (!click || click->getName() != "image" || !k) return;
    Vec2 p = inParent(click, touch->getLocation());
    // Moves by the finger's change since the last event, so the knob does not jump to the finger
    // when grabbed.
    k->setPositionY(k->getPositionY() + p.y - lastTouchPos.y);
    SoundManager::getInstance()->playTimeEffect("jiaoju.mp3", 0.3f);
    if (k->getPositionY() <= kMostZoom) k->setPositionY(kMostZoom);
    if (k->getPositionY() >= 0) k->setPositionY(0);
    lastTouchPos = p;
    BaseView* h = host();
    if (!h) return;
    // Turns the knob's height into extra scale: -50 gives 0.5, the lower end 1.16.
    const float v = k->getPositionY() / -100;
    ScreenManager* s = ScreenManager::getInstance();
    if (Node* bg = h->getUIBgNode()) bg->setScale(v + s->getScreenBigScale(kRefScreen));
    if (Node* ui = h->getUINode()) {
        ui->setScale(v + ScreenScale::fitScale());
        // Always computed from the saved position, so moves do not add up. At v 0.5 and a window
        // height of 680 the node stands 119 lower.
        ui->setPositionY(initUIPos.y + v * Director::getInstance()->getWinSize().height * -0.35f);
    }
}

void ZhaoXiangView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (!click) return;
    const std::string& name = click->getName();
    if (name == "zhaoxiang") {
        // Holds a reference, because a host callback may remove this view while the method still
        // uses it.
        RefPtr<Node> keep(this);
        if (BaseView* h = host()) h->callback("game_onSave_start");
        setVisible(false);
        ButtonLayer::getInstance()->onSave();
        setVisible(true);
        if (BaseView* h = host()) h->callback("game_onSave_end");
    } else if (name == "cancel") {
        SoundManager::getInstance()->playEffect("click_btn.mp3");
        runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] {
                                        RefPtr<Node> keep(this);
                                        if (BaseView* h = host()) {
                                            ScreenManager* s = ScreenManager::getInstance();
                                            if (Node* bg = h->getUIBgNode()) bg->setScale(s->getScreenBigScale(kRefScreen));
                                            if (Node* ui = h->getUINode()) {
                                                ui->setScale(ScreenScale::fitScale());
                                                if (hasInitUIPos) ui->setPosition(initUIPos);
                                            }
                                            // Sent after the restore, so the host gets its nodes
                                            // back at their normal scale.
                                            h->callback("game_zhaoxiang");
                                        }
                                        removeFromParent();
                                    })}));
    }
}
