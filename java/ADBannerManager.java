package org.slimeshop.app;

// Native methods of the game module (registered by its JNI_OnLoad).
public final class ADBannerManager {
    private ADBannerManager() {}

    static native void onBannerSuccess();
    static native void onBannerClose();
}
