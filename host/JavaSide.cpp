/*
 * Stands in for the Java half of the app: the game's calls arrive at `callStaticMethod`, which
 * logs them, answers the few that return text and, in automatic mode, schedules the native
 * callbacks that would follow. Those callbacks wait as timers in game time, and a ticker task
 * posted to the director fires the ones that are due and posts itself again while others remain.
 * Settings, log and timers sit in one shared `State`, which queued tasks and the reset hook hold
 * only weakly, so they do nothing once the object is gone.
 */
#include "host/JavaSide.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/Director.h"
#include "engine/Log.h"

namespace host {

using engine::Director;
using engine::JavaBridge;

namespace {

constexpr double kEpsilon = 1e-6;  // game time is a sum of float steps

struct Timer {
    // Absolute game time, not a remaining delay, so changing the delays later leaves waiting
    // timers as they are.
    double due;
    std::string javaClass;
    std::string method;
    std::string arg;
};

}  // namespace

// The one table of methods that exist; a call matches only when both name and signature agree with
// a row.
const std::vector<JavaSide::Method>& JavaSide::methods() {
    using namespace engine::jsig;
    static const std::vector<Method> list = {
        {"showBanner", kVoid},
        {"hideBanner", kVoid},
        {"getBannerHeight", kString},
        {"showInterstitial", kVoid},
        {"showRewardVideo", kVoid},
        {"showSplash", kVoid},
        {"onAllInit", kVoid},
        {"onCommon", kVoid},
        {"showCommon", kVoid},
        {"onYinSiZhengCe", kVoid},
        {"onYinSiZhengCeErTong", kVoid},
        {"showAuthority", kVoid},
        {"ShowZfcmJiSuan", kVoid},
        {"getLanguage", kString},
        {"ChangeLanguage_cn", kVoid},
        {"ChangeLanguage_en", kVoid},
        {"onApp", kVoidString},
        {"onDownApp", kVoidString},
        {"onExit", kVoid},
        {"showExit", kVoid},
        {"onMore", kVoid},
        {"getSDPictures", kString},
        {"savePrintScreen", kVoid},
        {"sendEmailPrintScreen", kVoid},
    };
    return list;
}

// Must be owned by a `shared_ptr`, because `post` and `ensureTicker` call `shared_from_this`.
struct JavaSide::State : std::enable_shared_from_this<JavaSide::State> {
    Mode mode = Mode::Automatic;
    int language = 2;
    int bannerHeight = 50;
    std::string installedPackages;
    std::string picturePath = defaultPicturePath();
    bool rewardCompletes = true;
    double bannerDelay = 0.5;
    double splashDelay = 1.0;
    double interstitialDelay = 1.0;
    double rewardDelay = 1.0;
    std::set<std::string> missing;
    std::vector<Call> calls;
    std::vector<Delivery> deliveries;
    std::vector<Timer> timers;
    // True from posting the ticker until it starts to run, which keeps at most one in the queue.
    bool tickerPosted = false;
    bool exitRequested = false;
    int resetHookId = 0;

    // Used for timers and posted deliveries. The record is added after the callback returns, with
    // `handled` false when the bridge reports that it ran nothing.
    void deliverNow(const std::string& cls, const std::string& method, const std::string& arg) {
        bool handled = JavaBridge::getInstance()->invokeNative(cls, method, arg);
        deliveries.push_back({cls, method, arg, handled});
    }

    // Goes through the director's task queue rather than the timers, so it works in both modes and
    // switching to manual does not cancel it. The strings are captured by value because the task
    // outlives this call.
    void post(const std::string& cls, const std::string& method, const std::string& arg) {
        std::weak_ptr<State> weak = shared_from_this();
        Director::getInstance()->post([weak, cls, method, arg] {
            if (auto s = weak.lock()) s->deliverNow(cls, method, arg);
        });
    }

    void after(double delay, const std::string& cls, const std::string& method, const std::string& arg = "") {
        timers.push_back({Director::getInstance()->getTotalTime() + delay, cls, method, arg});
        ensureTicker();
    }

    // Compares the callback name only, not its class or argument.
    bool pending(const std::string& method) const {
        return std::any_of(timers.begin(), timers.end(), [&](const Timer& t) { return t.method == method; });
    }

    void ensureTicker() {
        if (tickerPosted) return;
        tickerPosted = true;
        std::weak_ptr<State> weak = shared_from_this();
        Director::getInstance()->post([weak] {
            if (auto s = weak.lock()) s->tick();
        });
    }

    // Runs in the task phase of every frame while timers wait.
    void tick() {
        // Cleared before any callback runs: a callback may lead to `after`, which must be able to
        // post the next ticker. The check at the end then posts none if that has already happened.
        tickerPosted = false;
        double now = Director::getInstance()->getTotalTime();
        std::vector<Timer> due;
        // Waiting timers move to the front and due ones to the back, each group in its old order.
        // With a timer due at 1.0 and frames summing to 0.9999995, the limit is 1.0000005, so it
        // fires now instead of a frame late.
        auto split = std::stable_partition(timers.begin(), timers.end(),
                                           [now](const Timer& t) { return t.due > now + kEpsilon; });
        due.assign(split, timers.end());
        // Due timers are copied out and erased before delivery, since a callback can add to
        // `timers` and invalidate iterators into it.
        timers.erase(split, timers.end());
        // Stable, so timers with equal due times fire in the order they were scheduled.
        std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
        for (auto& t : due) deliverNow(t.javaClass, t.method, t.arg);
        if (!timers.empty()) ensureTicker();
    }

    // Only schedules; the callbacks run from a later ticker task, after the game's own call has
    // returned.
    void automatic(const std::string& method) {
        if (mode != Mode::Automatic) return;
        if (method == "showBanner") {
            // A second request while the first answer waits adds no timer, and the first due time
            // stands. The other branches have no such check, so each call there schedules its own
            // callbacks.
            if (!pending("onBannerSuccess")) after(bannerDelay, "ADBannerManager", "onBannerSuccess");
        } else if (method == "showSplash") {
            after(splashDelay, "ADSplashActivity", "onSplashClose");
        } else if (method == "showInterstitial") {
            after(0, "ADInterstialManager", "onInterstitialSuccess");
            after(interstitialDelay, "ADInterstialManager", "onInterstitialCloseComplete");
        } else if (method == "showRewardVideo") {
            // Both callbacks share a due time: a call at 10.0 with a delay of 1.0 makes both due
            // at 11.0, and the close is delivered before the success because it is scheduled
            // first.
            after(rewardDelay, "ADRewardVideoManager",
                  rewardCompletes ? "onRewardVideoCloseComplete" : "onRewardVideoClose");
            after(rewardDelay, "ADRewardVideoManager", "onRewardVideoSuccess");
        } else if (method == "onAllInit") {
            // The package list is copied now, so a later `setInstalledPackages` does not change
            // this answer.
            after(0, "APPListManager", "setAppList", installedPackages);
            after(bannerDelay, "ADRewardVideoManager", "onRewardVideoSuccess");
        }
    }
};

JavaSide::JavaSide(Mode mode) : s_(std::make_shared<State>()) {
    s_->mode = mode;
    std::weak_ptr<State> weak = s_;
    // The director's reset drops the queued ticker with the other tasks.
    s_->resetHookId = Director::addResetHook([weak] {
        if (auto s = weak.lock()) {
            s->timers.clear();
            // Without this, `ensureTicker` would take the dropped task for a queued one and no
            // timer would fire again. Recorded calls and deliveries survive the reset.
            s->tickerPosted = false;
        }
    });
}

JavaSide::~JavaSide() { Director::removeResetHook(s_->resetHookId); }

std::shared_ptr<JavaSide> JavaSide::install(Mode mode) {
    auto side = std::make_shared<JavaSide>(mode);
    JavaBridge::getInstance()->setBackend(side);
    return side;
}

void JavaSide::setMode(Mode mode) {
    s_->mode = mode;
    // A ticker already queued still runs, finds nothing due and does not post itself again.
    if (mode == Mode::Manual) s_->timers.clear();
}
JavaSide::Mode JavaSide::mode() const { return s_->mode; }

void JavaSide::setLanguage(int language) { s_->language = language; }
int JavaSide::language() const { return s_->language; }
void JavaSide::setBannerHeight(int height) { s_->bannerHeight = height; }
int JavaSide::bannerHeight() const { return s_->bannerHeight; }
void JavaSide::setInstalledPackages(const std::string& commaSeparated) { s_->installedPackages = commaSeparated; }
void JavaSide::setPicturePath(const std::string& path) { s_->picturePath = path; }
void JavaSide::setRewardCompletes(bool completes) { s_->rewardCompletes = completes; }

void JavaSide::setDelays(double banner, double splash, double interstitial, double reward) {
    s_->bannerDelay = banner;
    s_->splashDelay = splash;
    s_->interstitialDelay = interstitial;
    s_->rewardDelay = reward;
}

void JavaSide::setMissing(const std::string& method, bool missing) {
    if (missing)
        s_->missing.insert(method);
    else
        s_->missing.erase(method);
}

std::string JavaSide::defaultPicturePath() {
    return (std::filesystem::temp_directory_path() / "slime-shop-picture.png").string();
}

// Refers to the live log: a later game call may reallocate it, so don't keep iterators or element
// references across frames.
const std::vector<JavaSide::Call>& JavaSide::calls() const { return s_->calls; }

int JavaSide::callCount(const std::string& method) const {
    return static_cast<int>(
        std::count_if(s_->calls.begin(), s_->calls.end(), [&](const Call& c) { return c.method == method; }));
}

void JavaSide::clearCalls() { s_->calls.clear(); }

// Runs at once and bypasses `State::deliverNow`, so it leaves no entry in `deliveries`.
bool JavaSide::deliverNow(const std::string& javaClass, const std::string& method, const std::string& arg,
                          std::string& error) {
    if (JavaBridge::getInstance()->invokeNative(javaClass, method, arg)) return true;
    error = "no native callback " + javaClass + "." + method;
    return false;
}
bool JavaSide::exitRequested() const { return s_->exitRequested; }

void JavaSide::deliver(const std::string& javaClass, const std::string& method, const std::string& arg) {
    s_->post(javaClass, method, arg);
}

const std::vector<JavaSide::Delivery>& JavaSide::deliveries() const { return s_->deliveries; }
std::size_t JavaSide::pendingTimers() const { return s_->timers.size(); }

bool JavaSide::findStaticMethod(const std::string& cls, const std::string& method, const std::string& signature) {
    if (cls != engine::kAppJavaHelperClass || s_->missing.count(method)) return false;
    const auto& list = methods();
    return std::any_of(list.begin(), list.end(),
                       [&](const Method& m) { return method == m.name && signature == m.signature; });
}

engine::JavaResult JavaSide::callStaticMethod(const std::string& cls, const std::string& method,
                                              const std::string& signature, const std::string& arg) {
    engine::JavaResult r;
    // An unknown or missing method returns with `found` unset and is not logged.
    if (!findStaticMethod(cls, method, signature)) return r;
    r.found = true;
    // A prefix test that ignores the return type; for a signature without a string parameter the
    // log keeps an empty argument.
    bool takesArg = signature.rfind("(Ljava/lang/String;)", 0) == 0;
    s_->calls.push_back({method, signature, takesArg ? arg : "", Director::getInstance()->getTotalTime()});
    if (method == "getLanguage")
        r.text = std::to_string(s_->language);
    else if (method == "getBannerHeight")
        r.text = std::to_string(s_->bannerHeight);
    else if (method == "getSDPictures")
        r.text = s_->picturePath;
    else if (method == "onExit")
        s_->exitRequested = true;
    s_->automatic(method);
    return r;
}

}  // namespace host
