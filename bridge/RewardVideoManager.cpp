#include "bridge/RewardVideoManager.h"

#include "app/Layers.h"
#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/LanguageManager.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABPiFuView.h"
#include "spare/ListIconView.h"

using namespace engine;

namespace {
RewardVideoManager* g_manager = nullptr;
const char* kLoadingName = "video_loading";
const char* kBadgeName = "lock_rewardvideo";

void removeLoadingPopup() { UiLayer::getInstance()->removeChildByName(kLoadingName, true); }

// The lock name and tag of a node: a list icon's own accessors, else the node's.
void lockKey(Node* node, std::string& name, int& tag) {
    if (auto* icon = dynamic_cast<ListIconView*>(node)) {
        name = icon->getIconName();
        tag = icon->getIconTag();
    } else {
        name = node->getName();
        tag = node->getTag();
    }
}

void addBadge(Node* node, float yFactor) {
    auto* badge = engine::create<RewardVideoLockView>();
    if (!badge) return;
    badge->addLockPng();
    Size s = node->getContentSize();
    badge->setPosition(s.width * 0.5f, s.height * yFactor);
    node->addChild(badge);
}
}  // namespace

RewardVideoManager* RewardVideoManager::getInstance() {
    if (!g_manager) g_manager = new RewardVideoManager();
    return g_manager;
}

void RewardVideoManager::resetForTests() {
    if (g_manager) *g_manager = RewardVideoManager();
}

bool RewardVideoManager::isLocked(const std::string& name, int tag) const {
    for (const auto& e : lockList_)
        if (e.name == name && e.tag == tag) return !e.open;
    return false;
}

bool RewardVideoManager::getNodeIsLock(Node* node) const { return node && isLocked(node->getName(), node->getTag()); }

bool RewardVideoManager::getIconIsLock(ListIconView* icon) const {
    return icon && isLocked(icon->getIconName(), icon->getIconTag());
}

void RewardVideoManager::addNodeLock(Node* node) {
    if (getNodeIsLock(node)) addBadge(node, 0.2f);
}

void RewardVideoManager::addIconLock(ListIconView* icon) {
    if (getIconIsLock(icon)) addBadge(icon, 0.4f);
}

bool RewardVideoManager::startVideo() {
    auto* popup = engine::create<RewardVideoLoadingView>();
    if (popup) {
        popup->setName(kLoadingName);
        UiLayer::getInstance()->addChild(popup);
    }
    if (SDKManager::getInstance()->showRewardVideo()) return true;
    // No Java method to play it: no close callback will come, so the popup must not stay.
    removeLoadingPopup();
    clearPending();
    return false;
}

void RewardVideoManager::onClickNodeLock(Node* node, bool) {
    if (!node || !SDKManager::getInstance()->isRewardVideoLoader()) return;
    setOpenLock(node);
    startVideo();
}

void RewardVideoManager::onClickIconLock(ListIconView* icon) { onClickNodeLock(icon, false); }

void RewardVideoManager::openGameRewardVideo() {
    if (!SDKManager::getInstance()->isRewardVideoLoader()) return;
    openGame_ = true;
    startVideo();
}

void RewardVideoManager::openMainRewardVideo() {
    if (!SDKManager::getInstance()->isRewardVideoLoader()) return;
    openMain_ = true;
    startVideo();
}

void RewardVideoManager::onRewardVideoClose(bool completed) {
    removeLoadingPopup();
    bool game = openGame_, main = openMain_;
    Node* lock = openLock_;
    // Every close ends what was pending, granted or not.
    clearPending();

    Node* screen = MainLayer::getInstance()->getUINode();
    if (game && completed && screen) {
        Node* bar = screen->getChildByName("button_view");
        auto* book = bar ? dynamic_cast<GOOLABPiFuView*>(bar->getChildByName("pifu_view")) : nullptr;
        if (book) {
            book->jiesuo();
            return;
        }
    }
    if (main) {
        if (auto* shop = dynamic_cast<GOOLABMainView*>(screen)) {
            shop->chuqian(completed);
            return;
        }
    }
    if (completed && lock) {
        // The action lives on the node: a node removed meanwhile takes the opening with it.
        lock->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this, lock] { openLockNow(lock); })}));
    }
}

void RewardVideoManager::onInterstitialClose() {
    removeLoadingPopup();
    clearPending();
}

void RewardVideoManager::openLockNow(Node* node) {
    node->removeChildByName(kBadgeName, true);
    std::string name;
    int tag = 0;
    lockKey(node, name, tag);
    setCurrentOpen(name, tag);
    ParManager::getInstance()->addChuXianParticle(node);
}

void RewardVideoManager::setCurrentOpen(const std::string& name, int tag) {
    for (auto& e : lockList_)
        if (e.name == name && e.tag == tag) e.open = true;
}

void RewardVideoManager::clearPending() {
    openGame_ = false;
    openMain_ = false;
    setOpenLock(nullptr);
}

// ---- views ----

void RewardVideoLockView::addLockPng() {
    Sprite* lock = Sprite::create(LanguageManager::getInstance()->getCurrentLanguage() == 1 ? "lock_adZ.png" : "lock_ad.png");
    lock->setPosition(0, 0);
    addChild(lock);
    setName(kBadgeName);
}

void RewardVideoLoadingView::onRun() {
    addGrayLayer();
    Sprite* spin = Sprite::create("rewardvideo/video_loading.png");
    Size win = Director::getInstance()->getWinSize();
    spin->setPosition(win.width / 2, win.height / 2);
    spin->setScale(ScreenManager::getInstance()->getScreenBigScale(680, 1024));
    addChild(spin);
    spin->runAction(RepeatForever::create(Sequence::create(
        {RotateTo::create(1, 180), RotateTo::create(1, 360), CallFunc::create([spin] { spin->setRotation(0); })})));
}

void RewardVideoFailView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("rewardvideo/videofail.csb", 2, 3, 1210, 680);
    setUINode(ui);
    addChild(ui);
}

bool RewardVideoFailView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* ok = getUINode() ? getUINode()->getChildByName("ok") : nullptr;
    if (getIsClickNode(ok, touch->getLocation())) setClickNode(ok);
    return true;
}

void RewardVideoFailView::onTouchEnded(Touch*, Event*) {
    if (getClickNode()) removeFromParent();
}
