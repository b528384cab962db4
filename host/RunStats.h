// The program's own measurements of a run: the time from process start to the first frame of
// the logo screen, frame times per scene, and the peak resident memory.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace host {

class RunStats {
public:
    using Clock = std::chrono::steady_clock;
    explicit RunStats(Clock::time_point processStart) : start_(processStart) {}
    // Call around each frame step with the scene current after it.
    void frameBegin() { frameStart_ = Clock::now(); }
    void frameEnd(int scene);
    // "startup_to_logo_ms", then per scene: frames, median and p99 frame time in ms; peak RSS.
    std::string report() const;
    static double percentile(std::vector<double> v, double p);
    static long peakRssKb();

private:
    Clock::time_point start_;
    Clock::time_point frameStart_;
    double startupMs_ = -1;
    std::map<int, std::vector<double>> frameMs_;
};

}  // namespace host
