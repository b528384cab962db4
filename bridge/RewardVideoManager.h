// Rewarded videos turned into game effects: the decoration book's unlock, the shop's checkout
// offer and locks on single nodes or list icons, with the badge, loading and failure views.
//
// A request starts only while the Java side has a video ready: it shows the modal loading popup
// "video_loading" on UiLayer, remembers what it was for and plays the video. The close callback
// removes the popup and grants in this order: the decoration book (a completed video while the
// book is open), the shop's offer (paid on any close while the shop is shown), then a waiting
// node lock (a completed video; it opens 0.2 s later). Whatever was pending is forgotten on every
// close and at every scene change, so no flag outlives the video it was set for.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/BaseView.h"

class ListIconView;

// One lock-list entry.
struct REWARDLOCK_TYPE {
    std::string name;
    int tag = 0;
    bool open = false;
};

class RewardVideoManager {
public:
    static RewardVideoManager* getInstance();
    static void resetForTests();

    virtual engine::Node* getOpenLock() const { return openLock_; }
    virtual void setOpenLock(engine::Node* n) { openLock_ = n; }
    virtual bool getRewardVideoSuccess() const { return ready_; }
    virtual void setRewardVideoSuccess(bool on) { ready_ = on; }

    // The lock table stays empty in this game.
    void initLock() {}
    std::vector<REWARDLOCK_TYPE>& getLockList() { return lockList_; }

    // Locked: the first entry with the node's name and tag is not open.
    bool getNodeIsLock(engine::Node* node) const;
    bool getIconIsLock(ListIconView* icon) const;
    // The lock badge "lock_rewardvideo" on a locked node or icon.
    void addNodeLock(engine::Node* node);
    void addIconLock(ListIconView* icon);
    // A locked node or icon was tapped: a video whose completion opens it.
    void onClickNodeLock(engine::Node* node, bool unused);
    void onClickIconLock(ListIconView* icon);
    // The decoration book's and the shop's video requests.
    void openGameRewardVideo();
    void openMainRewardVideo();
    // A rewarded video closed; `completed`: watched to the end.
    void onRewardVideoClose(bool completed);
    // An interstitial closed (the Java side may show one in place of a video): the popup goes and
    // whatever was pending is forgotten; nothing is granted.
    void onInterstitialClose();
    // Marks every entry with that name and tag open.
    void setCurrentOpen(const std::string& name, int tag);
    // Forgets every pending request (the navigator calls it at every scene change).
    void clearPending();

    bool getOpenGame() const { return openGame_; }
    bool getOpenMain() const { return openMain_; }

private:
    RewardVideoManager() = default;
    bool isLocked(const std::string& name, int tag) const;
    // Shows the loading popup and plays the video; false (nothing pending) when none could play.
    bool startVideo();
    void openLockNow(engine::Node* node);

    std::vector<REWARDLOCK_TYPE> lockList_;
    bool openGame_ = false;
    bool openMain_ = false;
    engine::Node* openLock_ = nullptr;
    bool ready_ = false;
};

// The badge on a locked node.
class RewardVideoLockView : public BaseView {
public:
    // "lock_ad.png" ("lock_adZ.png" in Chinese) at (0, 0); names the badge "lock_rewardvideo".
    void addLockPng();
    const char* kindName() const override { return "RewardVideoLockView"; }
};

// The spinning popup that takes every touch while a video starts.
class RewardVideoLoadingView : public SUIView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    const char* kindName() const override { return "RewardVideoLoadingView"; }
};

// A one-button failure dialog; its "ok" closes it.
class RewardVideoFailView : public SUIView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "RewardVideoFailView"; }
};
