package org.slimeshop.app;

// Native methods of the game module (registered by its JNI_OnLoad).
public final class ADInterstialManager {
    private ADInterstialManager() {}

    static native void onInterstitialSuccess();
    static native void onInterstitialCloseComplete();
}
