// The stand-in of the app's Java side: the static methods of `AppJavaHelper` and the native
// callbacks they lead to.
//
// Every call is recorded. Any method can be reported missing. Callbacks reach the module through
// `JavaBridge::invokeNative` on the main thread, queued with `Director::post`, never at once.
//
// Manual mode: callbacks come only when asked for (`deliver`). Automatic mode: ads answer by
// themselves after delays counted in game time (the director's frame steps):
//   showBanner        -> ADBannerManager.onBannerSuccess after `bannerDelay` (0.5 s)
//   showSplash        -> ADSplashActivity.onSplashClose after `splashDelay` (1 s)
//   showInterstitial  -> ADInterstialManager.onInterstitialSuccess at once, then
//                        onInterstitialCloseComplete after `interstitialDelay` (1 s)
//   showRewardVideo   -> ADRewardVideoManager.onRewardVideoCloseComplete after `rewardDelay`
//                        (1 s; onRewardVideoClose when `rewardCompletes` is false), then
//                        onRewardVideoSuccess (the next video is ready)
//   onAllInit         -> ADRewardVideoManager.onRewardVideoSuccess after `bannerDelay` and
//                        APPListManager.setAppList with `installedPackages` at once
// A delay d after a call in frame n fires in the first later frame whose game time reaches the
// call's time plus d. `Director::reset()` drops the timers.
//
// Answers: `getLanguage` the language number (2), `getBannerHeight` the banner height (50), both
// as decimal text; `getSDPictures` the picture path. `onExit` marks `exitRequested`; `onApp` and
// `onDownApp` only record their argument.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/JavaBridge.h"
#include "host/JavaCalls.h"

namespace host {

class JavaSide : public engine::JavaBackend, public JavaCalls {
public:
    enum class Mode { Manual, Automatic };

    struct Method {
        const char* name;
        const char* signature;
    };
    // Every static method of the helper class, with its JNI signature.
    static const std::vector<Method>& methods();

    struct Delivery {
        std::string javaClass;
        std::string method;
        std::string arg;
        bool handled;  // a native callback was registered
    };

    explicit JavaSide(Mode mode = Mode::Automatic);
    ~JavaSide() override;

    // Creates a stand-in and makes it the bridge's backend.
    static std::shared_ptr<JavaSide> install(Mode mode = Mode::Automatic);

    void setMode(Mode mode);
    Mode mode() const;

    // Settings.
    void setLanguage(int language);
    int language() const;
    void setBannerHeight(int height);
    int bannerHeight() const;
    void setInstalledPackages(const std::string& commaSeparated);
    void setPicturePath(const std::string& path);
    void setRewardCompletes(bool completes);
    void setDelays(double banner, double splash, double interstitial, double reward);

    // Reports the method (any signature) as missing, or present again.
    void setMissing(const std::string& method, bool missing = true);

    // The picture path `getSDPictures` answers unless set.
    static std::string defaultPicturePath();

    // JavaCalls
    const std::vector<Call>& calls() const override;
    int callCount(const std::string& method) const override;
    bool exitRequested() const override;
    bool deliverNow(const std::string& javaClass, const std::string& method, const std::string& arg,
                    std::string& error) override;
    void clearCalls();

    // Queues a native callback for the main thread (manual mode, scripts, tests).
    void deliver(const std::string& javaClass, const std::string& method, const std::string& arg = "");
    // Callbacks that reached the bridge, in order.
    const std::vector<Delivery>& deliveries() const;
    // Automatic callbacks still waiting for their time.
    std::size_t pendingTimers() const;

    // engine::JavaBackend
    bool findStaticMethod(const std::string& cls, const std::string& method, const std::string& signature) override;
    engine::JavaResult callStaticMethod(const std::string& cls, const std::string& method,
                                        const std::string& signature, const std::string& arg) override;

private:
    struct State;
    std::shared_ptr<State> s_;
};

}  // namespace host
