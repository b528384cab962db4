/*
 * Collects timings in memory while the program runs and turns them into text once at the end. Each
 * frame is bracketed by frameBegin and frameEnd, which file its duration under a scene number,
 * while drawing times arrive separately through renderTime. The process's start comes from /proc,
 * so the launch time also covers what happened before main.
 */
#include "host/RunStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace host {

namespace {
// Counts from boot, suspended time included, the same origin as the start time in /proc/self/stat;
// the steady clock cannot be subtracted from that.
double bootClockSeconds() {
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

long long RunStats::startTicks(const std::string& statLine) {
    // "pid (comm) state ppid ...": the name may hold spaces and parentheses; fields count on from
    // the last ')', the state being field 3.
    auto close = statLine.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(statLine.substr(close + 1));
    std::string field;
    for (int n = 3; rest >> field; ++n)
        if (n == 22) return field.find_first_not_of("0123456789") == std::string::npos ? std::stoll(field) : -1;
    return -1;
}

// With 100 ticks a second, 12345 ticks give 123.45 s. An unreadable file leaves the line empty,
// which ends as -1 too.
double RunStats::processStartSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    long long ticks = startTicks(line);
    long hz = sysconf(_SC_CLK_TCK);
    return ticks < 0 || hz <= 0 ? -1 : static_cast<double>(ticks) / static_cast<double>(hz);
}

void RunStats::frameEnd(int scene) {
    auto now = Clock::now();
    // Only the first frame that ends in scene 1 passes, since the field is negative until then.
    if (scene == 1 && mainToLogoMs_ < 0) {
        mainToLogoMs_ = std::chrono::duration<double, std::milli>(now - main_).count();
        double start = processStartSeconds();
        if (start >= 0) execToLogoMs_ = (bootClockSeconds() - start) * 1000;
    }
    frameMs_[scene].push_back(std::chrono::duration<double, std::milli>(now - frameStart_).count());
}

double RunStats::percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Nearest rank: for 4 values the median has rank 2, the lower middle one, and p99 has rank
    // ceil(3.96) = 4, the largest.
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, rank == 0 ? 0 : rank - 1)];
}

long RunStats::peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

std::string RunStats::report() const {
    char line[160];
    std::string out;
    // Either time prints as -1.00 when it was never measured.
    std::snprintf(line, sizeof line, "exec_to_logo_ms %.2f\nmain_to_logo_ms %.2f\n", execToLogoMs_, mainToLogoMs_);
    out += line;
    auto perScene = [&](const char* prefix, const std::map<int, std::vector<double>>& times) {
        for (const auto& [scene, v] : times) {
            std::snprintf(line, sizeof line, "%sscene %d frames %zu median_ms %.4f p99_ms %.4f\n", prefix, scene,
                          v.size(), percentile(v, 50), percentile(v, 99));
            out += line;
        }
    };
    perScene("", frameMs_);
    perScene("window_render ", renderMs_);
    std::snprintf(line, sizeof line, "peak_rss_kb %ld\n", peakRssKb());
    out += line;
    return out;
}

}  // namespace host
