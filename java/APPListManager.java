package org.slimeshop.app;

// Native method of the game module (registered by its JNI_OnLoad): the installed packages, comma
// separated.
public final class APPListManager {
    private APPListManager() {}

    static native void setAppList(String list);
}
