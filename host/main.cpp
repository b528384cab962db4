// slime-shop: the desktop program that runs the game module.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/ScreenManager.h"
#include "host/Automation.h"
#include "host/InstanceLock.h"
#include "host/JavaCalls.h"
#include "host/Options.h"
#include "host/ProgramStart.h"
#include "host/RunStats.h"
#include "host/Window.h"

namespace {

#ifdef SLIME_SOURCE_DIR
const char* kDefaultAssets = SLIME_SOURCE_DIR "/assets";
#else
const char* kDefaultAssets = "assets";
#endif

// Prints the Java calls made since the last look, with their signatures (--log-java).
struct JavaLog {
    // Null unless --log-java was given, which turns flush into a no-op.
    host::JavaCalls* java = nullptr;
    std::size_t seen = 0;
    void flush() {
        if (!java) return;
        const auto& calls = java->calls();
        // `seen` is an index into the growing list of calls, so each call is printed once however
        // often flush runs.
        for (; seen < calls.size(); ++seen) {
            const auto& c = calls[seen];
            std::fprintf(stderr, "java %.3f %s %s%s%s\n", c.gameTime, c.method.c_str(), c.signature.c_str(),
                         c.arg.empty() ? "" : " ", engine::printable(c.arg).c_str());
        }
    }
};

// The one line a run without a window and without a script prints: why there is no window, how game
// time runs and how the run ends.
std::string windowlessNotice(const host::Options& opt) {
    // Finished texts look like "(--headless) for 5 s of game time, ..." with --seconds 5, or "(no
    // display found); game time runs in real time ..." without it.
    std::string line = "slime-shop: running without a window (";
    line += opt.headless ? "--headless" : "no display found";
    line += ")";
    if (opt.seconds) {
        char secs[32];
        std::snprintf(secs, sizeof secs, "%g", *opt.seconds);
        line += std::string(" for ") + secs + " s of game time, as fast as the machine allows; Ctrl-C stops it sooner";
    } else {
        line += "; game time runs in real time until the program is stopped: press Ctrl-C, or give --seconds S or "
                "--script FILE";
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    // Created before anything else, since the time to the logo is counted from this clock reading.
    host::RunStats stats(host::RunStats::Clock::now());
    host::Options opt;
    std::string error;
    switch (host::parseOptions(argc, argv, opt, error)) {
        case host::ParseResult::Help: std::cout << host::usage() << "\n" << host::Automation::help(); return 0;
        case host::ParseResult::Error: std::cerr << "slime-shop: " << error << "\n" << host::usage(); return 2;
        case host::ParseResult::Run: break;
    }
    std::ifstream scriptFile;
    // Opened before the engine starts, so a wrong path ends the program early with status 2. "-"
    // stands for standard input and opens nothing.
    if (!opt.script.empty() && opt.script != "-") {
        scriptFile.open(opt.script);
        if (!scriptFile) {
            std::cerr << "slime-shop: cannot read script " << opt.script << "\n";
            return 2;
        }
    }
    std::error_code ec;
    // An existing folder is not an error. The folder has to be there before the lock below is
    // taken on it.
    std::filesystem::create_directories(opt.dataDir, ec);
    if (ec) {
        std::cerr << "slime-shop: cannot create data folder " << opt.dataDir << ": " << ec.message() << "\n";
        return 2;
    }
    // Lives until main returns, so it outlasts endProgram, which still commits the settings store.
    host::InstanceLock instance;
    if (!instance.acquire(opt.dataDir, error)) {
        std::cerr << "slime-shop: " << error << "\n";
        return 2;
    }

    auto java = host::startProgramWithJava(opt, kDefaultAssets, error);
    if (!java) {
        std::cerr << "slime-shop: " << error << "\n";
        return 2;
    }
    engine::Director* director = engine::Director::getInstance();
    JavaLog javaLog;
    if (opt.logJava) javaLog.java = java.get();

    // programHooks leaves out the frame hooks and the screenshot. They are added before the
    // Automation is built, and the window and the windowless loop use the same frame hooks, so
    // statistics and the Java log work alike in every mode.
    host::AutomationHooks hooks = host::programHooks(java);
    hooks.beforeFrame = [&stats] { stats.frameBegin(); };
    hooks.afterFrame = [&javaLog, &stats] {
        // Read after the step, so a frame that switches scenes is counted for the new scene.
        stats.frameEnd(ScreenManager::getInstance()->currentScene);
        javaLog.flush();
    };
    hooks.screenshot = host::screenshot;
    host::Automation automation(hooks);

    int status = 0;
    if (!opt.script.empty()) {
        status = automation.runScript(opt.script == "-" ? std::cin : scriptFile, std::cerr);
        // With a script, --seconds adds game time after it, and only if it succeeded: --seconds 3
        // runs "wait 3.000000".
        if (status == 0 && opt.seconds) automation.runLine("wait " + std::to_string(*opt.seconds));
    } else if (!opt.headless && host::displayAvailable()) {
        host::WindowOptions window;
        window.dataDir = opt.dataDir;
        window.seconds = opt.seconds;
        window.beforeFrame = hooks.beforeFrame;
        window.afterFrame = hooks.afterFrame;
        window.afterDraw = [&stats](double ms) { stats.renderTime(ScreenManager::getInstance()->currentScene, ms); };
        status = host::runWindow(window);
    } else {
        // Without a script: run for --seconds of game time (as fast as possible), or until
        // killed, paced at 60 frames per second.
        std::cerr << windowlessNotice(opt) << std::endl;
        // The director's own interval sets both the length of a step and the number of frames.
        const double frame = director->getAnimationInterval();
        auto next = std::chrono::steady_clock::now();
        // Adding 0.5 rounds to the nearest whole frame: 2 s at an interval of 1/60 s gives 120.5,
        // cut to 120.
        for (long n = 0; !opt.seconds || n < static_cast<long>(*opt.seconds / frame + 0.5); ++n) {
            hooks.beforeFrame();
            director->step(static_cast<float>(frame));
            hooks.afterFrame();
            // Tested after afterFrame, so the frame in which the game asked to exit is still timed
            // and its Java calls are logged.
            if (java->exitRequested()) break;
            // Only the endless run is paced; with --seconds the loop goes as fast as it can.
            if (!opt.seconds) {
                next += std::chrono::microseconds(static_cast<long>(frame * 1e6));
                std::this_thread::sleep_until(next);
            }
        }
    }
    // Prints calls that no frame hook has printed yet, such as those made after the last frame.
    javaLog.flush();
    if (!opt.stats.empty()) {
        // "-" sends the report to standard error. A report that cannot be written gives a message
        // but leaves the exit status as it was.
        std::string report = stats.report();
        if (opt.stats == "-") {
            std::cerr << report;
        } else if (std::ofstream out(opt.stats); out) {
            out << report;
        } else {
            std::cerr << "slime-shop: cannot write " << opt.stats << "\n";
        }
    }
    // Comes after the last use of the director and of the recorded Java calls.
    host::endProgram();
    return status;
}
