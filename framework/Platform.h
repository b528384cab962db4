// What the framework asks of the platform bridge above it: the banner, the interstitial check,
// the splash, the rating page, the play-time notice, the device language, the start-up of the
// Java side's services and the rewarded video a scene change abandons. The bridge (SDKManager)
// registers itself at start-up; until then, and without a bridge, every call does nothing, as
// when the Java side lacks the method.
#pragma once

class Platform {
public:
    virtual ~Platform() = default;

    // The registered platform, or one that does nothing; never null.
    static Platform* get();
    // Registers the platform (not owned; it must live as long as it is registered); null
    // unregisters it.
    static void set(Platform* platform);

    // Asks for the banner on scenes above 6 unless the player closed it / hides it.
    virtual void showBanner() {}
    virtual void hideBanner() {}
    // The player closed the banner (true); every screen build clears it.
    virtual void setBannerClose(bool) {}
    // The interstitial check, 0.5 s after each scene-change request.
    virtual void showChaYeAds() {}
    // The logo screen's splash; its closing comes back as a native callback.
    virtual void showSplash() {}
    // The Java side's services, started by the first title screen of a run.
    virtual void onAllInit() {}
    // The rating page: the title screen's rate-us panel / the HUD's rate button.
    virtual void onCommon() {}
    virtual void showCommon() {}
    // The play-time notice of the title screen's badge.
    virtual void ShowZfcmJiSuan() {}
    // Asks the device's language, which comes back through LanguageManager::setCurrentLanguage.
    virtual void getLanguage() {}
    // Tells the Java side that the current language changed.
    virtual void ChangeLanguage() {}
    // A scene change forgets the rewarded video that a lock or an offer was waiting for.
    virtual void clearPendingVideo() {}
};
