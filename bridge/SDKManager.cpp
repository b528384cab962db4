/*
 * Carries the game's requests to static methods of one Java helper class and brings the Java
 * side's callbacks back into banner state, music, rewarded videos and scene changes. A banner
 * needs two events in either order: showBanner marks it wanted and onBannerSuccess marks it
 * loaded, and whichever comes second runs changeBanner to lay it out. A rewarded video starts in
 * RewardVideoManager, passes through the player set in registerNativeCallbacks to showRewardVideo,
 * and returns through one of two close callbacks. The promotion hooks are optional and are tested
 * before each call.
 */
#include "bridge/SDKManager.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "bridge/RewardVideoManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "framework/LanguageManager.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

// Kept apart from the SDKManager instance, so the fresh SDKManager built for a director reset
// neither holds nor clears the registered hooks. The static is built on first use, so setPromotion
// needs no earlier set-up.
SDKManager::Promotion& promotion() {
    static SDKManager::Promotion p;
    return p;
}

// The promotion's self flag (true while none is registered).
bool selfFlag() { return !promotion().selfFlag || promotion().selfFlag(); }

// The result matters to showRewardVideo, which must undo its preparations when the call fails; the
// other callers here ignore it.
bool callJava(const char* method) { return JavaBridge::getInstance()->callStaticVoid(kAppJavaHelperClass, method); }

bool callJava(const char* method, const std::string& arg) {
    return JavaBridge::getInstance()->callStaticVoid(kAppJavaHelperClass, method, arg);
}

// The number the text's leading decimal digits give (no sign, no blanks first), 0 when it starts
// with none; capped at INT_MAX.
int leadingInt(const std::string& text) {
    // The wide type holds v * 10 + 9 even when v is already INT_MAX, so the cap is applied before
    // anything can overflow. "120px" gives 120, "-5" gives 0, and a longer run of digits stays at
    // INT_MAX.
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = std::min<long long>(v * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(v);
}

// Looks only at the running scene, by name; a scene without one or both sprites is left as it is.
void setBannerSprites(bool visible) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    for (const char* name : {"banner_bg", "__ads"})
        if (Node* n = scene->getChildByName(name)) n->setVisible(visible);
}

}  // namespace

SDKManager* SDKManager::getInstance() {
    // A director reset puts it back to its creation values.
    static SDKManager* instance = Director::resetting(new SDKManager(), [] { return SDKManager(); });
    return instance;
}

void SDKManager::setPromotion(Promotion p) { promotion() = std::move(p); }


void SDKManager::showBanner() {
    // onBannerClose sets this flag, so after a close every request stops here until the flag is
    // cleared through setBannerClose.
    if (getBannerClose()) return;
    // The comparison includes the shop itself, so the first scene that gets a banner is the one
    // numbered after it.
    if (ScreenManager::getInstance()->currentScene <= kSceneShop) return;
    // A banner that is already loaded is laid out now. Otherwise the visible flag set next tells
    // onBannerSuccess to do it when the load finishes.
    if (getBannerSuccess()) changeBanner();
    setBannerVisible(true);
    callJava("showBanner");
}

void SDKManager::changeBanner() {
    setBannerSprites(true);
    // Sets an absolute position, so repeated calls do not add up: a Java height of "50" puts the
    // layer at 65 each time.
    MainLayer::getInstance()->setPositionY(static_cast<float>(getBannerHeight()));
}

void SDKManager::hideBanner() {
    setBannerSprites(false);
    MainLayer::getInstance()->setPositionY(0);
    // The loaded flag is left alone on purpose of the next showBanner, which can then lay the
    // banner out at once without another success callback.
    setBannerVisible(false);
    callJava("hideBanner");
}

int SDKManager::getBannerHeight() {
    std::string text;
    if (!JavaBridge::getInstance()->callStaticString(kAppJavaHelperClass, "getBannerHeight", &text)) return 15;
    int h = leadingInt(text);
    // The test comes before the addition because leadingInt can return INT_MAX, and adding 15 to
    // that would overflow. Text without leading digits counts as 0 and gives 15.
    return h > INT_MAX - 15 ? INT_MAX : h + 15;
}

void SDKManager::onBannerSuccess() {
    // Repeated success callbacks do nothing until onBannerClose lowers the flag again.
    if (getBannerSuccess()) return;
    setBannerSuccess(true);
    if (getBannerVisible()) changeBanner();
}

void SDKManager::onBannerClose() {
    setBannerSprites(false);
    setBannerVisible(false);
    setBannerSuccess(false);
    setBannerClose(true);
}

void SDKManager::showChaYeAds() {
    int scene = ScreenManager::getInstance()->currentScene;
    if (scene == kSceneZhiZuoDingDan || scene == kSceneHunHe) {
        showInterstial();
    } else if (scene == kSceneTiaoSe) {
        auto colours = DataManager::getInstance()->getTargetYanSeGOOLAB();
        // The size is tested first because the list may hold fewer than two entries. A list of {3,
        // 0} asks for no interstitial, {3, 5} does.
        if (colours.size() > 1 && colours[1] != 0) showInterstial();
    }
}

void SDKManager::showInterstial() {
    // Lowered before the call, so a success callback that arrives during or after it is not
    // overwritten.
    DataManager::getInstance()->setInterstitialSuccess(false);
    callJava("showInterstitial");
}

bool SDKManager::isRewardVideoLoader() { return RewardVideoManager::getInstance()->getRewardVideoSuccess(); }

// The ready flag is lowered before playing and rises again only through onRewardVideoSuccess, so
// one ready signal serves one attempt, even when the Java call fails. The music is stopped first
// as well; on success it stays off until a close callback restarts it.
bool SDKManager::showRewardVideo() {
    SoundManager::getInstance()->stopBgSoundAD();
    RewardVideoManager::getInstance()->setRewardVideoSuccess(false);
    if (callJava("showRewardVideo")) return true;
    // No video will play, so no close callback will bring the music back.
    SoundManager::getInstance()->playBgSoundAD();
    return false;
}

void SDKManager::onRewardVideoClose(bool complete) {
    SoundManager::getInstance()->playBgSoundAD();
    // Unfinished videos are passed on too, because the manager has to clear its pending request
    // and the shop's offer is paid on any close.
    RewardVideoManager::getInstance()->onRewardVideoClose(complete);
}

void SDKManager::onRewardVideoSuccess() { RewardVideoManager::getInstance()->setRewardVideoSuccess(true); }

void SDKManager::onInterstitialClose() {
    SoundManager::getInstance()->playBgSoundAD();
    RewardVideoManager::getInstance()->onInterstitialClose();
}

void SDKManager::clearPendingVideo() { RewardVideoManager::getInstance()->clearPending(); }

void SDKManager::getLanguage() {
    std::string text;
    if (!JavaBridge::getInstance()->callStaticString(kAppJavaHelperClass, "getLanguage", &text)) return;
    int language = leadingInt(text);
    // leadingInt returns 0 for empty or non-numeric answers, so the lower bound catches those as
    // well: "7" selects language 7, while "abc", "0" and "14" all end up as English.
    if (language < 1 || language > LanguageManager::kLanguageCount) {
        EWARN("sdk", "device language \"%s\" is none of ours, using English", printable(text, 64).c_str());
        language = LanguageManager::kEnglish;
    }
    LanguageManager::getInstance()->setCurrentLanguage(language);
}

void SDKManager::ChangeLanguage() {
    // Only language 1 has its own Java method; every other language number shares the "_en" one.
    callJava(LanguageManager::getInstance()->getCurrentLanguage() == 1 ? "ChangeLanguage_cn" : "ChangeLanguage_en");
}

// With no promotion registered the self flag counts as true, so the recommended flag alone
// decides.
bool SDKManager::downloadsApp(bool recommended) const { return recommended && selfFlag(); }

void SDKManager::onApp(const std::string& link, const std::string& packageName, bool recommended) {
    ELOG("sdk", "onApp recommended=%d self=%d", recommended ? 1 : 0, selfFlag() ? 1 : 0);
    if (downloadsApp(recommended))
        callJava("onDownApp", packageName);
    else
        callJava("onApp", link);
}

void SDKManager::setAppList(const std::string& list) {
    DataManager* data = DataManager::getInstance();
    std::vector<std::string> packages, pieces = data->getStringVector(list, ",");
    // Pieces that are too long are skipped without using up a place, so later names can still fill
    // the list. Moving a string out leaves its element in `pieces`, which keeps the count below
    // valid: three names, one of them 300 bytes long, log as 2 of 3.
    for (std::string& p : pieces)
        if (p.size() <= kMaxPackageBytes && packages.size() < kMaxInstalledPackages) packages.push_back(std::move(p));
    if (packages.size() < pieces.size())
        EWARN("sdk", "installed packages: %zu of %zu kept (at most %zu names of at most %zu bytes)", packages.size(),
              pieces.size(), kMaxInstalledPackages, kMaxPackageBytes);
    // Stored before the promotion is asked for its lists, so those requests can already read the
    // installed packages.
    data->setAppList(std::move(packages));
    if (promotion().requestAppLists) promotion().requestAppLists();
}

void SDKManager::showSplash() { callJava("showSplash"); }
void SDKManager::onAllInit() { callJava("onAllInit"); }
void SDKManager::onCommon() { callJava("onCommon"); }
void SDKManager::showCommon() { callJava("showCommon"); }
void SDKManager::onYinSiZhengCe() { callJava("onYinSiZhengCe"); }
void SDKManager::onYinSiZhengCeErTong() { callJava("onYinSiZhengCeErTong"); }
void SDKManager::showAuthority() { callJava("showAuthority"); }
void SDKManager::ShowZfcmJiSuan() { callJava("ShowZfcmJiSuan"); }
void SDKManager::onExit() { callJava("onExit"); }
void SDKManager::showExit() { callJava("showExit"); }
void SDKManager::onMore() { callJava("onMore"); }
std::string SDKManager::getSDPictures() {
    std::string path;
    JavaBridge::getInstance()->callStaticString(kAppJavaHelperClass, "getSDPictures", &path);
    return path;
}
void SDKManager::savePrintScreen() { callJava("savePrintScreen"); }
void SDKManager::sendEmailPrintScreen() { callJava("sendEmailPrintScreen"); }

void registerNativeCallbacks() {
    RewardVideoManager::setVideoPlayer([] { return SDKManager::getInstance()->showRewardVideo(); });
    JavaBridge* b = JavaBridge::getInstance();
    // Fetches the instance at each callback instead of keeping a pointer in every handler.
    auto sdk = [] { return SDKManager::getInstance(); };
    // The Java side reports a close through two method names and no argument; these two handlers
    // turn the name into the `complete` flag. Swapping them would grant rewards for videos that
    // were broken off.
    b->registerNative("ADRewardVideoManager", "onRewardVideoClose", [sdk](const std::string&) { sdk()->onRewardVideoClose(false); });
    b->registerNative("ADRewardVideoManager", "onRewardVideoCloseComplete",
                      [sdk](const std::string&) { sdk()->onRewardVideoClose(true); });
    b->registerNative("ADRewardVideoManager", "onRewardVideoSuccess", [sdk](const std::string&) { sdk()->onRewardVideoSuccess(); });
    // An empty handler keeps the name registered while the call changes nothing; two further
    // callbacks below are treated the same way.
    b->registerNative("ADRewardVideoManager", "removeReward", [](const std::string&) {});
    b->registerNative("ADBannerManager", "onBannerSuccess", [sdk](const std::string&) { sdk()->onBannerSuccess(); });
    b->registerNative("ADBannerManager", "onBannerClose", [sdk](const std::string&) { sdk()->onBannerClose(); });
    b->registerNative("ADInterstialManager", "onInterstitialSuccess",
                      [](const std::string&) { DataManager::getInstance()->setInterstitialSuccess(true); });
    // An interstitial is no rewarded video: its close restores the music and grants nothing.
    b->registerNative("ADInterstialManager", "onInterstitialCloseComplete", [sdk](const std::string&) { sdk()->onInterstitialClose(); });
    b->registerNative("ADATInterstialManager", "onInterstitialSuccess",
                      [](const std::string&) { DataManager::getInstance()->setIsATInterstitialSuccess(true); });
    b->registerNative("ADATInterstialManager", "onInterstitialCloseComplete", [](const std::string&) {});
    b->registerNative("ADSplashActivity", "onSplashClose", [](const std::string&) {
        // A splash that closes after the logo scene has been left must not pull the player back to
        // the home screen.
        if (ScreenManager::getInstance()->currentScene != kSceneLogo) return;
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) return;
        scene->runAction(Sequence::create(
            {DelayTime::create(0.3f), CallFunc::create([] { ScreenManager::getInstance()->changeScene(kSceneHome, true); })}));
    });
    b->registerNative("ADSplashActivity", "CloseAdIcon", [](const std::string&) {});
    b->registerNative("APPListManager", "setAppList", [sdk](const std::string& list) { sdk()->setAppList(list); });
}
