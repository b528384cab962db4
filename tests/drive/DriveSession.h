// The game run inside this process the way the program runs it (the program's own start-up, the
// stand-in Java side in manual mode, a fixed seed), played through the program's automation
// script one line at a time.
//
// Every line run is recorded, so the program replays a session exactly with
// `slime-shop --headless --ads manual --seed SEED --data DIR --script FILE` on a fresh folder.
// Each frame step is timed (wall time), and an observer runs after every frame. One session at a
// time: the game's singletons are the process's. SLIME_DRIVE_TRACE set in the environment prints
// every line run, with the frame and the scene, and every frame step over 2 ms to standard error.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Automation.h"

namespace host {
class JavaSide;
}

namespace drive {

class DriveSession {
public:
    // A fresh or kept data folder (created when missing) and the random seed.
    DriveSession(const std::string& dataDir, unsigned seed);
    ~DriveSession();
    DriveSession(const DriveSession&) = delete;
    DriveSession& operator=(const DriveSession&) = delete;

    // Runs one script line and records it; a line that fails did nothing and is left out.
    host::CommandResult run(const std::string& line);
    // Runs the lines in order; stops at the first failure.
    host::CommandResult run(const std::vector<std::string>& lines);
    // Steps n frames (recorded as a wait).
    void frames(long n);

    const std::vector<std::string>& script() const { return script_; }
    // Writes the recorded lines, one a line; false when the file cannot be written.
    bool writeScript(const std::string& file) const;

    // Runs after every frame the session steps.
    void setFrameObserver(std::function<void()> observer) { observer_ = std::move(observer); }

    long framesStepped() const;
    double gameSeconds() const { return static_cast<double>(framesStepped()) / 60.0; }
    // The longest frame step so far (wall time, ms), the scene it ended in, and the sum of all.
    double busiestFrameMs() const { return busiestMs_; }
    int busiestFrameScene() const { return busiestScene_; }
    double totalFrameMs() const { return totalMs_; }
    // The longest frame step that built no screen (the navigator's build loads layouts and
    // pictures), and its scene.
    double busiestPlayFrameMs() const { return busiestPlayMs_; }
    int busiestPlayFrameScene() const { return busiestPlayScene_; }

    host::JavaSide& java() { return *java_; }
    const std::string& dataDir() const { return dataDir_; }
    std::string settingsFile() const { return dataDir_ + "/settings.sqlite"; }

private:
    std::string dataDir_;
    bool trace_;
    std::shared_ptr<host::JavaSide> java_;
    std::unique_ptr<host::Automation> automation_;
    std::vector<std::string> script_;
    std::function<void()> observer_;
    double frameStartMs_ = 0;
    long frameNo_ = 0;
    const void* screenBefore_ = nullptr;
    double busiestMs_ = 0;
    int busiestScene_ = 0;
    double busiestPlayMs_ = 0;
    int busiestPlayScene_ = 0;
    double totalMs_ = 0;
};

}  // namespace drive
