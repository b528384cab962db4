// The program's own measurements of a run: the time from the process's start, and from main(),
// to the end of the first frame of the logo screen, frame times per scene, the window's drawing
// times, and the peak resident memory.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace host {

class RunStats {
public:
    using Clock = std::chrono::steady_clock;
    // `mainStart`: when main() began.
    explicit RunStats(Clock::time_point mainStart) : main_(mainStart) {}
    // Call around each frame step with the scene current after it.
    void frameBegin() { frameStart_ = Clock::now(); }
    void frameEnd(int scene);
    // The time the window took to draw and show a frame of the scene.
    void renderTime(int scene, double ms) { renderMs_[scene].push_back(ms); }
    // "exec_to_logo_ms" and "main_to_logo_ms", then per scene: frames, median and p99 frame time in
    // ms; the window's drawing times per scene the same way when it drew; peak RSS.
    std::string report() const;
    static double percentile(std::vector<double> v, double p);
    static long peakRssKb();
    // Seconds since boot at which this process started: the start time of /proc/self/stat, in
    // clock ticks (1/100 s here, so that a time measured from it reads up to one tick long).
    // Negative when it cannot be read.
    static double processStartSeconds();
    // The start time (field 22) of a line of /proc/PID/stat, in clock ticks; -1 when absent.
    static long long startTicks(const std::string& statLine);

private:
    Clock::time_point main_;
    Clock::time_point frameStart_;
    double execToLogoMs_ = -1, mainToLogoMs_ = -1;
    std::map<int, std::vector<double>> frameMs_;
    std::map<int, std::vector<double>> renderMs_;
};

}  // namespace host
