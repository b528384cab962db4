#include "bridge/RewardVideoManager.h"

#include <utility>

#include "bridge/RewardVideoLoadingView.h"
#include "bridge/RewardVideoLockView.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/MainLayer.h"
#include "framework/ParManager.h"
#include "framework/UiLayer.h"

using namespace engine;

namespace {
const char* kLoadingName = "video_loading";

void removeLoadingPopup() { UiLayer::getInstance()->removeChildByName(kLoadingName, true); }

RewardVideoManager::Receivers& receivers() {
    static RewardVideoManager::Receivers r;
    return r;
}

std::function<bool()>& videoPlayer() {
    static std::function<bool()> play;
    return play;
}

// The lock name and tag of a node: a list icon's own accessors, else the node's.
void lockKey(const Node* node, std::string& name, int& tag) {
    if (receivers().iconKey && receivers().iconKey(node, name, tag)) return;
    name = node->getName();
    tag = node->getTag();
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
    // A director reset puts it back to its creation values.
    static RewardVideoManager* instance = Director::resetting(new RewardVideoManager(), [] { return RewardVideoManager(); });
    return instance;
}

void RewardVideoManager::setReceivers(Receivers r) { receivers() = std::move(r); }

void RewardVideoManager::setVideoPlayer(std::function<bool()> play) { videoPlayer() = std::move(play); }

bool RewardVideoManager::isLocked(const std::string& name, int tag) const {
    for (const auto& e : lockList_)
        if (e.name == name && e.tag == tag) return !e.open;
    return false;
}

bool RewardVideoManager::getNodeIsLock(Node* node) const { return node && isLocked(node->getName(), node->getTag()); }

bool RewardVideoManager::getIconIsLock(BaseView* icon) const {
    if (!icon) return false;
    std::string name;
    int tag = 0;
    lockKey(icon, name, tag);
    return isLocked(name, tag);
}

void RewardVideoManager::addNodeLock(Node* node) {
    if (getNodeIsLock(node)) addBadge(node, 0.2f);
}

void RewardVideoManager::addIconLock(BaseView* icon) {
    if (getIconIsLock(icon)) addBadge(icon, 0.4f);
}

bool RewardVideoManager::startVideo() {
    auto* popup = engine::create<RewardVideoLoadingView>();
    if (popup) {
        popup->setName(kLoadingName);
        UiLayer::getInstance()->addChild(popup);
    }
    if (videoPlayer() && videoPlayer()()) return true;
    // No Java method to play it: no close callback will come, so the popup must not stay.
    removeLoadingPopup();
    clearPending();
    return false;
}

void RewardVideoManager::onClickNodeLock(Node* node, bool) {
    if (!node || !getRewardVideoSuccess()) return;
    setOpenLock(node);
    startVideo();
}

void RewardVideoManager::onClickIconLock(BaseView* icon) { onClickNodeLock(icon, false); }

void RewardVideoManager::openGameRewardVideo() {
    if (!getRewardVideoSuccess()) return;
    openGame_ = true;
    startVideo();
}

void RewardVideoManager::openMainRewardVideo() {
    if (!getRewardVideoSuccess()) return;
    openMain_ = true;
    startVideo();
}

void RewardVideoManager::onRewardVideoClose(bool completed) {
    removeLoadingPopup();
    bool game = openGame_, main = openMain_;
    RefPtr<Node> lock = openLock_;
    // Every close ends what was pending, granted or not.
    clearPending();

    Node* screen = MainLayer::getInstance()->getUINode();
    const Receivers& to = receivers();
    if (game && completed && screen && to.unlockBook) {
        Node* bar = screen->getChildByName("button_view");
        Node* book = bar ? bar->getChildByName("pifu_view") : nullptr;
        if (book && to.unlockBook(book)) return;
    }
    if (main && screen && to.payShop && to.payShop(screen, completed)) return;
    if (completed && lock) {
        // The action lives on the node: a node removed meanwhile takes the opening with it.
        Node* node = lock.get();
        node->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this, node] { openLockNow(node); })}));
    }
}

void RewardVideoManager::onInterstitialClose() {
    // An interstitial in place of the shop's offered video grants nothing, but the customer is
    // paid as for a video closed early, so the order still ends in its one payment.
    if (openMain_) {
        onRewardVideoClose(false);
        return;
    }
    removeLoadingPopup();
    clearPending();
}

void RewardVideoManager::openLockNow(Node* node) {
    node->removeChildByName(RewardVideoLockView::kName, true);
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
