// The badge on a node that a rewarded video unlocks.
#pragma once

#include "framework/BaseView.h"

class RewardVideoLockView : public BaseView {
public:
    static constexpr const char* kName = "lock_rewardvideo";
    // "lock_ad.png" ("lock_adZ.png" in Chinese) at (0, 0); names the badge "lock_rewardvideo".
    void addLockPng();
    const char* kindName() const override { return "RewardVideoLockView"; }
};
