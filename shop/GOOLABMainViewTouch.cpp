/*
 * Handles touches in the shop: scene changes, the video and mini-game offers, the cash drawer, and
 * dragging the coins or the finished box. onTouchBegan picks one target in a fixed order and, for
 * a drag, sets the drop node and a ghost that follows the finger. onTouchMoved tests the ghost
 * against its goal and completes the drop while the finger is still down. onTouchEnded only deals
 * with a drag whose drop node is still set. inputOn, coinState and drawerMayOpen decide which
 * targets respond.
 */
#include "shop/GOOLABMainView.h"

#include "bridge/RewardVideoManager.h"
#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "framework/EffectManager.h"
#include "framework/HeadManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "shop/MainViewCommon.h"

using namespace engine;
using namespace mainview;

// ---------------------------------------------------------------- touches

void GOOLABMainView::shrinkVideoOffer() {
    for (const char* path : {"root/tiaoguo", "root/shipin"})
        if (Node* n = find(path)) {
            // A running action could go on changing the scale, so it is stopped before the shrink
            // starts.
            n->stopAllActions();
            n->runAction(EaseBackIn(ScaleTo::create(0.35f, 0)));
        }
    SoundManager::getInstance()->playClickToolDouDou();
    // Keeps a second tap from taking an offer that is still shrinking. Callers continue after 0.5
    // s, once the 0.35 s shrink is over.
    inputOn = false;
}

// Runs half a second after the tap, so the check made at the tap is repeated here. chuqian(false)
// is reached on both failing paths.
void GOOLABMainView::openVideo() {
    // The video may have gone in the meantime, or fail to start: the customer then pays without
    // the bonus rather than never.
    if (SDKManager::getInstance()->isRewardVideoLoader()) {
        RewardVideoManager* rv = RewardVideoManager::getInstance();
        rv->openMainRewardVideo();
        if (rv->getOpenMain()) return;
    }
    chuqian(false);
}

bool GOOLABMainView::onTouchBegan(Touch* touch, Event*) {
    const Vec2 p = touch->getLocation();
    SoundManager* sound = SoundManager::getInstance();
    HeadManager* heads = HeadManager::getInstance();

    // Tested before the input lock, so leaving for home works even while everything else is
    // blocked.
    if (getIsClickNode(find("home"), p)) {
        sound->playClickTool();
        ScreenManager::getInstance()->changeScene(2, true);
        return false;
    }
    if (!inputOn || taskGuideArmed) return false;

    if (Node* queren = find("root/dingdan/queren"); getIsClickNode(queren, p)) {
        heads->removeClickHead();
        sound->playClickTool();
        // Input stays off during the one-second wait, so the scene change is asked for once.
        inputOn = false;
        clearEvent(true);
        EffectManager::getInstance()->playToFlatToInit(queren, 1, 1);
        after(1.0f, [] { ScreenManager::getInstance()->changeScene(11, true); });
        return true;
    }
    if (Node* box = find("hezi/hezi"); boxDragEnabled && getIsClickNode(box, p)) {
        Node* bow = find("hezi/hudiejie");
        // The bow is a sibling of the box, not its child, so a ghost of the box would lack it. A
        // copy is hung on the ghost and the original is hidden for the length of the drag.
        Node* bowCopy = bow ? GameHelper::getInstance()->copyNode(bow, true) : nullptr;
        setDropNode(box);
        onDropBegin(touch, "", false, 0, 0.6f, false);
        Sprite* ghost = getDropingView();
        if (ghost && bowCopy) {
            const Size& cs = box->getContentSize();
            bowCopy->setPosition(cs.width / 2, cs.height / 2 - 10);
            ghost->addChild(bowCopy);
        }
        if (bow) bow->setVisible(false);
        return true;
    }
    if (getIsClickNode(find("root/tiaoguo"), p)) {
        shrinkVideoOffer();
        after(0.5f, [this] {
            // The skip path turns input on again itself before the customer pays.
            inputOn = true;
            chuqian(false);
        });
        // The skip ends this touch: it must not also take the offer under it.
        return false;
    }
    if (getIsClickNode(find("root/shipin"), p)) {
        // Without a loaded video the tap does nothing and the offer stays on screen.
        if (!SDKManager::getInstance()->isRewardVideoLoader()) return false;
        shrinkVideoOffer();
        after(0.5f, [this] { openVideo(); });
        return false;
    }
    Node* skip = find("root/y_youxxi/tiaoguo");
    Node* icon = find("root/y_youxxi/icon");
    // Full opacity means the button is still live. 254 looks the same but marks it as used, which
    // stops a second tap during the shrink.
    if (skip && skip->getOpacity() == 255 && getIsClickNodeCircle(skip, p, 150)) {
        // With one order made, this skip does not respond.
        if (made() == 1) return false;
        heads->removeClickHead();
        if (Node* offer = find("root/y_youxxi")) {
            offer->stopAllActions();
            offer->runAction(EaseBackIn(ScaleTo::create(0.5f, 0)));
        }
        skip->setOpacity(254);
        if (icon) icon->setOpacity(254);
        // Cleared before tuodong_wancheng, so skipping the mini-game gives up a perfect result.
        perfect = false;
        tuodong_wancheng();
        return true;
    }
    if (icon && icon->getOpacity() == 255 && getIsClickNodeCircle(icon, p, 150)) {
        sound->playClickTool();
        heads->removeClickHead();
        inputOn = false;
        ScreenManager::getInstance()->changeScene(15, true);
        return true;
    }
    if (getIsClickNode(find("root/chouti"), p)) {
        // Opens the drawer only from state 0. Dropping the coins clears drawerMayOpen, so further
        // taps do nothing until it is set again.
        if (coinState == 0 && drawerMayOpen) shouyin_state(true);
        return false;
    }
    if (Node* coins = find("root/jinbi"); coinState == 1 && getIsClickNode(coins, p)) {
        heads->removeGuideHead();
        if (coinGuide()) heads->addGuideHead(find("root/chouti/jinbi"), 4);
        setDropNode(coins);
        onDropBegin(touch, "", false, 0, 1.2f, false);
        return true;
    }
    return false;
}

void GOOLABMainView::onTouchMoved(Touch* touch, Event*) {
    Node* drop = getDropNode();
    Sprite* ghost = getDropingView();
    // A hidden ghost means the coins have already landed, so the rest of the same drag is ignored.
    if (!drop || !ghost || !ghost->isVisible()) return;
    const Size& gs = ghost->getContentSize();
    // The point tested lies up and left of the finger by 30% of the ghost's drawn size: a ghost of
    // 100 by 100 at scale 1.2 is probed at (-36, +36).
    const Vec2 probe = touch->getLocation() +
                       Vec2(-0.3f * gs.width * ghost->getScaleX(), 0.3f * gs.height * ghost->getScaleY());
    HeadManager* heads = HeadManager::getInstance();

    if (drop->getName() == "jinbi" && getIsClickNode(find("root/chouti"), probe)) {
        heads->removeGuideHead();
        heads->removeMoveHead();
        ghost->setVisible(false);
        // The drop node stays set here, so onTouchEnded still calls onDropEnd. Opacity 0 keeps the
        // counter coins unseen even if they are made visible again.
        drop->setOpacity(0);
        if (Node* inside = find("root/chouti/jinbi")) {
            // The layout's own scale is saved first, because it is where the one-second shrink
            // from full size has to end.
            const float sx = inside->getScaleX(), sy = inside->getScaleY();
            inside->setScale(1);
            inside->setOpacity(255);
            inside->runAction(ScaleTo::create(1.0f, sx, sy));
        }
        SoundManager::getInstance()->playEffect("Velloridge/jinbi.mp3");
        drawerMayOpen = false;
        shouyin_state(false);
        return;
    }
    if (drop->getName() == "hezi" && getIsClickNodeCircle(find("hezi_node"), probe, 150)) {
        heads->removeMoveHead();
        // With the drop node cleared, later moves and the touch end return early, so the box is
        // delivered once per drag. The ghost pointer is reset too, since the ghost has just been
        // removed.
        setDropNode(nullptr);
        ghost->removeFromParent();
        setDropingView(nullptr);
        drop->setPosition(drop->getParent()->convertToNodeSpace(probe));
        drop->setVisible(true);
        Node* bow = find("hezi/hudiejie");
        if (bow) {
            bow->setVisible(true);
            // Box and bow share a parent, so the box's new position can be used for the bow
            // unchanged.
            bow->setPosition(drop->getPosition());
        }
        SoundManager::getInstance()->playClickTool();
        // Each node gets an action of its own, as one action object cannot drive two nodes.
        for (Node* n : {drop, bow})
            if (n) n->runAction(Spawn::create({ScaleTo::create(1.0f, 0), FadeTo::create(0.5f, 0)}));
        runAction(CallFunc::create([this] { tuodong_wancheng(); }));
        return;
    }
    onDropMove(touch);
}

void GOOLABMainView::onTouchEnded(Touch* touch, Event*) {
    Node* drop = getDropNode();
    if (!drop) return;
    // The bow was hidden when the drag began. After a drag that missed its goal it comes back with
    // a 0.3 s delay; coins need no such step.
    if (drop->getName() == "hezi")
        after(0.3f, [this] {
            if (Node* bow = find("hezi/hudiejie")) bow->setVisible(true);
        });
    onDropEnd(touch);
}
