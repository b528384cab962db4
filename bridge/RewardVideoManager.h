// Rewarded-video locks and the video dialogs.
// Not built yet: the state the navigator and the Java-side bridge touch.
#pragma once

#include "engine/Node.h"

class RewardVideoManager {
public:
    static RewardVideoManager* getInstance();
    static void resetForTests();
    // The node whose lock waits for a completed video (null: none).
    void setOpenLock(engine::Node* n) { openLock_ = n; }
    engine::Node* getOpenLock() const { return openLock_; }
    virtual bool getRewardVideoSuccess() const { return ready_; }
    virtual void setRewardVideoSuccess(bool on) { ready_ = on; }
    void onRewardVideoClose(bool) {}

private:
    RewardVideoManager() = default;
    engine::Node* openLock_ = nullptr;
    bool ready_ = false;
};
