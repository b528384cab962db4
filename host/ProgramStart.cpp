/*
 * Brings the program up and takes it down around a chosen Java side. Both start functions follow
 * the same order: paths, seed and window size, then the Java backend and its settings, and the
 * app's launch last, so that the game finds all of it in place when it first asks. `programHooks`
 * links automation to the running program, and `endProgram` undoes the shared state.
 */
#include "host/ProgramStart.h"

#include "app/AppDelegate.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/JavaBridge.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "framework/ButtonLayer.h"
#include "framework/ScreenManager.h"
#include "host/JavaSide.h"
#include "host/JvmSide.h"
#include "host/Options.h"
#include "promo/AppManager.h"

namespace host {

namespace {

void prepare(const Options& opt, const std::string& defaultAssets) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(opt.assetsDir.empty() ? defaultAssets : opt.assetsDir);
    files->setWritablePath(opt.dataDir + "/files");
    engine::SettingsStore::setDefaultPath(opt.dataDir + "/settings.sqlite");
    // Without the option the seed is left as it is, and so is whatever randomness goes with it.
    if (opt.seed) engine::fixedRandomSeed() = *opt.seed;
    AppManager::setPromoServer(opt.promoServer);

    engine::Director::getInstance()->setWinSize(
        {static_cast<float>(opt.windowWidth), static_cast<float>(opt.windowHeight)});
}

void launch() { appEntryHook()->applicationDidFinishLaunching(); }

}  // namespace

std::shared_ptr<JavaSide> startProgram(const Options& opt, const std::string& defaultAssets) {
    prepare(opt, defaultAssets);
    auto java = JavaSide::install(opt.adsAuto ? JavaSide::Mode::Automatic : JavaSide::Mode::Manual);
    java->setLanguage(opt.deviceLanguage);
    launch();
    return java;
}

// Null means that the VM did not come up: `error` says why and the app was not launched, though
// the settings from `prepare` are already in force.
std::shared_ptr<JavaCalls> startProgramWithJava(const Options& opt, const std::string& defaultAssets,
                                                std::string& error) {
    if (!opt.javaVm) return startProgram(opt, defaultAssets);
    prepare(opt, defaultAssets);
    auto java = JvmSide::install(opt.javaClassPath.empty() ? JvmSide::defaultClassPath() : opt.javaClassPath, error);
    if (!java) return nullptr;
    java->configure(opt.adsAuto ? "mode auto" : "mode manual");
    java->configure("language " + std::to_string(opt.deviceLanguage));
    java->configure("picture " + JavaSide::defaultPicturePath());
    launch();
    return java;
}

// The hooks hold `java` by value and so keep it alive as long as they exist. The others look up
// their singleton at each call instead of storing a pointer that could go stale.
AutomationHooks programHooks(const std::shared_ptr<JavaCalls>& java) {
    AutomationHooks hooks;
    hooks.background = [] { engine::Application::enterBackground(); };
    hooks.foreground = [] { engine::Application::enterForeground(); };
    hooks.currentScene = [] { return ScreenManager::getInstance()->currentScene; };
    hooks.saveButton = [] { ButtonLayer::getInstance()->onSave(); };
    hooks.deliverJava = [java](const std::string& cls, const std::string& method, const std::string& arg,
                               std::string& err) { return java->deliverNow(cls, method, arg, err); };
    hooks.javaCallCount = [java](const std::string& method) { return java->callCount(method); };
    hooks.settingAsText = [](const std::string& key) { return engine::SettingsStore::getInstance()->valueAsText(key); };
    return hooks;
}

void endProgram() {
    engine::SettingsStore::destroyInstance();
    engine::HttpClient::destroyInstance();
    // Comes before the backend is let go: the reset clears a JvmSide's frame hook id, so if the
    // bridge was its last owner, its destructor does not call for a director again.
    engine::Director::reset();
    engine::JavaBridge::getInstance()->setBackend(nullptr);
}

}  // namespace host
