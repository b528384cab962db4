// Rewarded videos turned into game effects: the decoration book's unlock, the shop's checkout
// offer and locks on single nodes or list icons, with the badge (RewardVideoLockView) and the
// loading popup (RewardVideoLoadingView).
//
// A request starts only while the Java side has a video ready: it shows the modal loading popup
// "video_loading" on UiLayer, remembers what it was for and plays the video. The close callback
// removes the popup and grants in this order: the decoration book (a completed video while the
// book is open), the shop's offer (paid on any close while the shop is shown), then a waiting
// node lock (a completed video; it opens 0.2 s later). Whatever was pending is forgotten on every
// close and at every scene change, so no flag outlives the video it was set for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/BaseView.h"

// One lock-list entry.
struct REWARDLOCK_TYPE {
    std::string name;
    int tag = 0;
    bool open = false;
};

class RewardVideoManager {
public:
    static RewardVideoManager* getInstance();

    // The views above the bridge that videos reach, registered at start-up: the decoration
    // book's unlock and the shop's checkout offer (each answers whether the node was that view,
    // which then granted), and the lock name and tag of a list icon (false for any other node,
    // whose own name and tag count).
    struct Receivers {
        std::function<bool(engine::Node* book)> unlockBook;
        std::function<bool(engine::Node* screen, bool completed)> payShop;
        std::function<bool(const engine::Node* node, std::string& name, int& tag)> iconKey;
    };
    static void setReceivers(Receivers receivers);
    // How a video is played (the Java-side bridge registers it): false when none will play.
    static void setVideoPlayer(std::function<bool()> play);

    virtual engine::Node* getOpenLock() const { return openLock_.get(); }
    virtual void setOpenLock(engine::Node* n) { openLock_ = n; }
    virtual bool getRewardVideoSuccess() const { return ready_; }
    virtual void setRewardVideoSuccess(bool on) { ready_ = on; }

    // The lock table stays empty in this game.
    void initLock() {}
    std::vector<REWARDLOCK_TYPE>& getLockList() { return lockList_; }

    // Locked: the first entry with the node's (the list icon's) name and tag is not open.
    bool getNodeIsLock(engine::Node* node) const;
    bool getIconIsLock(BaseView* icon) const;
    // The lock badge "lock_rewardvideo" on a locked node or list icon.
    void addNodeLock(engine::Node* node);
    void addIconLock(BaseView* icon);
    // A locked node or list icon was tapped: a video whose completion opens it.
    void onClickNodeLock(engine::Node* node, bool unused);
    void onClickIconLock(BaseView* icon);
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
    // The node a video was asked for, kept until the video closes.
    engine::RefPtr<engine::Node> openLock_;
    bool ready_ = false;
};
