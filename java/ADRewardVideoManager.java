package org.slimeshop.app;

// Native methods of the game module (registered by its JNI_OnLoad).
public final class ADRewardVideoManager {
    private ADRewardVideoManager() {}

    static native void onRewardVideoClose();
    static native void onRewardVideoCloseComplete();
    static native void onRewardVideoSuccess();
    static native void removeReward();
}
