/*
 * Starts the whole game in this process and steps it by feeding script lines to host::Automation.
 * The constructor hangs two hooks around the frame step, which measure its time and tell frames
 * that built a screen from ordinary ones. The run() calls pass lines on and keep the successful
 * ones for writeScript(). Sessions must not overlap, since the destructor resets state shared by
 * the process.
 */
#include "drive/DriveSession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "host/JavaSide.h"
#include "host/Options.h"
#include "host/ProgramStart.h"

namespace drive {

namespace {

// A steady clock, so a change of the system time cannot distort a measurement.
double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DriveSession::DriveSession(const std::string& dataDir, unsigned seed)
    : dataDir_(dataDir), trace_(std::getenv("SLIME_DRIVE_TRACE") != nullptr) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    host::Options opt;
    opt.dataDir = dataDir;
    opt.headless = true;
    opt.adsAuto = false;
    opt.seed = seed;
    java_ = host::startProgram(opt, std::string(SLIME_SOURCE_DIR) + "/assets");
    host::AutomationHooks hooks = host::programHooks(java_);
    hooks.beforeFrame = [this] {
        // Only the address is kept, for comparison after the frame: a different one means the
        // screen was replaced.
        screenBefore_ = MainLayer::getInstance()->getUINode();
        frameStartMs_ = nowMs();
    };
    hooks.afterFrame = [this] {
        // Taken before anything else, so the observer and the trace output are not counted in this
        // frame's time.
        const double ms = nowMs() - frameStartMs_;
        const int scene = ScreenManager::getInstance()->currentScene;
        totalMs_ += ms;
        if (ms > busiestMs_) {
            busiestMs_ = ms;
            busiestScene_ = scene;
        }
        ++frameNo_;
        const bool built = MainLayer::getInstance()->getUINode() != screenBefore_;
        if (trace_ && ms > 2)
            std::fprintf(stderr, "[frame %ld scene %d] took %.3f ms%s\n", frameNo_, scene, ms, built ? " (a screen built)" : "");
        // A frame of 40 ms that built a screen can raise busiestMs_ but leaves this figure alone.
        if (!built && ms > busiestPlayMs_) {
            busiestPlayMs_ = ms;
            busiestPlayScene_ = scene;
        }
        if (observer_) observer_();
    };
    automation_ = std::make_unique<host::Automation>(std::move(hooks));
}

DriveSession::~DriveSession() {
    // Goes first because its hooks use this session and the Java side; the program and the shared
    // bridge are taken down only after that.
    automation_.reset();
    host::endProgram();
    engine::JavaBridge::getInstance()->resetForTests();
    engine::FileUtils::getInstance()->resetToDefaults();
}

host::CommandResult DriveSession::run(const std::string& line) {
    if (trace_) std::fprintf(stderr, "[%ld scene %d] %s\n", framesStepped(), ScreenManager::getInstance()->currentScene, line.c_str());
    host::CommandResult r = automation_->runLine(line);
    if (r.ok) script_.push_back(line);
    return r;
}

host::CommandResult DriveSession::run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        host::CommandResult r = run(line);
        // A line that quits also ends the list, and its result is returned so the caller can tell.
        if (!r.ok || r.quit) return r;
    }
    return {};
}

void DriveSession::frames(long n) {
    // The wait is given in seconds, so 90 frames become 1.5. Zero or a negative count runs and
    // records nothing.
    if (n > 0) run("wait " + std::to_string(static_cast<double>(n) / 60.0));
}

bool DriveSession::writeScript(const std::string& file) const {
    std::ofstream out(file);
    for (const std::string& line : script_) out << line << "\n";
    return static_cast<bool>(out);
}

long DriveSession::framesStepped() const { return automation_->framesStepped(); }

}  // namespace drive
