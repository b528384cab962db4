// The module's one door to the app's Java side: every call is a static method of the Java helper
// class, reached through the engine's Java bridge; a method the Java side lacks is skipped. It also
// keeps the banner state, lifts MainLayer while a banner shows, and decides after each screen
// change whether an interstitial is wanted. It is the framework's platform (registered at start-up).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "framework/Platform.h"

class SDKManager : public Platform {
public:
    static SDKManager* getInstance();

    virtual bool getBannerVisible() const { return bannerVisible_; }
    virtual void setBannerVisible(bool v) { bannerVisible_ = v; }
    virtual bool getBannerSuccess() const { return bannerSuccess_; }
    virtual void setBannerSuccess(bool v) { bannerSuccess_ = v; }
    virtual bool getBannerClose() const { return bannerClose_; }
    void setBannerClose(bool v) override { bannerClose_ = v; }

    // Asks for the banner above scene 6 unless the player closed it.
    void showBanner() override;
    // Shows the banner frame sprites and lifts MainLayer by the banner height.
    void changeBanner();
    void hideBanner() override;
    // The Java value plus 15, or 15 when the Java method is missing.
    int getBannerHeight();
    void onBannerSuccess();
    void onBannerClose();

    // The interstitial check after a scene change: 11 and 13, and 12 with a second colour.
    void showChaYeAds() override;
    void showInterstial();

    bool isRewardVideoLoader();
    // Silences the music and plays the video; false (music back) when the Java method is missing.
    bool showRewardVideo();
    // The video closed; `complete`: watched to the end.
    void onRewardVideoClose(bool complete);
    void onRewardVideoSuccess();
    // An interstitial closed: the music comes back and the loading popup goes with the request it
    // was shown for; nothing is granted (a pending shop offer is paid without its bonus).
    void onInterstitialClose();
    // Forgets what a rewarded video was pending for (the navigator, at every scene change).
    void clearPendingVideo() override;

    // Asks the device's language and applies it (nothing when the Java method is missing); an
    // answer outside 1 to 13 selects English.
    void getLanguage() override;
    void ChangeLanguage() override;
    // Downloads a recommended app by package name while the promotion's self flag is set,
    // otherwise opens its link. What may be passed on is the promotion's to check (AppLink).
    void onApp(const std::string& link, const std::string& packageName, bool recommended);
    // Whether `onApp` downloads an app of that recommended flag (rather than opening its link).
    bool downloadsApp(bool recommended) const;
    // The installed-package list from the Java side ("a,b,c"): stored, then the promotion asks for
    // its app lists. At most `kMaxInstalledPackages` names are kept, and none longer than
    // `kMaxPackageBytes` (the rest are dropped, logged).
    void setAppList(const std::string& list);
    static constexpr std::size_t kMaxInstalledPackages = 10000;
    static constexpr std::size_t kMaxPackageBytes = 255;

    // The cross-promotion above the bridge, registered at start-up: its self flag (true while none
    // is registered, as the promotion's starts) and the app-list requests that the installed
    // packages start.
    struct Promotion {
        std::function<bool()> selfFlag;
        std::function<void()> requestAppLists;
    };
    static void setPromotion(Promotion promotion);

    void showSplash() override;
    void onAllInit() override;
    void onCommon() override;
    void showCommon() override;
    void onYinSiZhengCe();
    void onYinSiZhengCeErTong();
    void showAuthority();
    void ShowZfcmJiSuan() override;
    void onExit();
    void showExit();
    void onMore();
    // The screenshot's Java calls: the path to write the picture to ("" when the method is
    // missing), then "saved" or "send by e-mail".
    std::string getSDPictures();
    void savePrintScreen();
    void sendEmailPrintScreen();

private:
    SDKManager() = default;
    bool bannerVisible_ = false;
    bool bannerSuccess_ = false;
    bool bannerClose_ = false;
};

// Registers the native callbacks of the Java classes (ADRewardVideoManager, ADBannerManager,
// ADInterstialManager, ADATInterstialManager, ADSplashActivity, APPListManager) with the bridge,
// and SDKManager as the player of RewardVideoManager's videos.
void registerNativeCallbacks();
