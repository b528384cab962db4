/*
 * Checks two small host helpers that need no window: telling software GL renderers by their name,
 * and summing up drawing times per scene as report text.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/RunStats.h"
#include "host/Window.h"

TEST(Window, SoftwareGlRenderersAreKnownByName) {
    struct Case {
        const char* name;
        bool software;
    };
    // Case does not matter, and "LLVM" or "Mesa" alone proves nothing, since hardware drivers name
    // them too. An empty name counts as hardware.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"LLVMPIPE", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"virgl", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(host::isSoftwareGlRenderer(c.name), c.software) << c.name;
}

TEST(RunStats, WindowDrawingTimesAreReportedPerScene) {
    host::RunStats stats(host::RunStats::Clock::now());
    // Out of order on purpose: sorted they are 1, 2, 3, so the median is 2. The p99 is a measured
    // value, 3, where interpolation would give 2.98.
    for (double ms : {1.0, 3.0, 2.0}) stats.renderTime(2, ms);
    stats.renderTime(1, 9.0);
    std::string report = stats.report();
    EXPECT_NE(report.find("window_render scene 1 frames 1 median_ms 9.0000 p99_ms 9.0000\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("window_render scene 2 frames 3 median_ms 2.0000 p99_ms 3.0000\n"), std::string::npos)
        << report;
    EXPECT_LT(report.find("window_render scene 1"), report.find("window_render scene 2"));
    EXPECT_NE(report.find("peak_rss_kb "), std::string::npos);
}
