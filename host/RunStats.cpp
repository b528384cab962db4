#include "host/RunStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host {

void RunStats::frameEnd(int scene) {
    auto now = Clock::now();
    if (scene == 1 && startupMs_ < 0) startupMs_ = std::chrono::duration<double, std::milli>(now - start_).count();
    frameMs_[scene].push_back(std::chrono::duration<double, std::milli>(now - frameStart_).count());
}

double RunStats::percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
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
    std::snprintf(line, sizeof line, "startup_to_logo_ms %.2f\n", startupMs_);
    out += line;
    for (const auto& [scene, v] : frameMs_) {
        std::snprintf(line, sizeof line, "scene %d frames %zu median_ms %.4f p99_ms %.4f\n", scene, v.size(),
                      percentile(v, 50), percentile(v, 99));
        out += line;
    }
    std::snprintf(line, sizeof line, "peak_rss_kb %ld\n", peakRssKb());
    out += line;
    return out;
}

}  // namespace host
