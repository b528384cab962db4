package org.slimeshop.app;

// Native methods of the game module (registered by its JNI_OnLoad).
public final class ADSplashActivity {
    private ADSplashActivity() {}

    static native void onSplashClose();
    static native void CloseAdIcon();
}
