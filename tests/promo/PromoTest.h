// Shared pieces of the promotion tests: app-list bodies, records with icons, waiting for replies.
#pragma once

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "promo/AppManager.h"
#include "support/GameTest.h"

namespace promotest {

struct App {
    std::string name;
    std::string package;
    std::string image;
    int recommend = 0;
};

// A reply body of the app-list protocol.
inline std::string appsJson(const std::vector<App>& apps) {
    std::string s = R"({"code":200,"data":{"apps":[)";
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const App& a = apps[i];
        if (i) s += ",";
        s += R"({"app_id":)" + std::to_string(i + 1) + R"(,"app_name":")" + a.name +
             R"(","app_link":"https://store.example/details?id=1&package=)" + a.package + R"(","app_image":")" +
             a.image + R"(","ac_image1":"","ac_image2":"","is_recommend":)" + std::to_string(a.recommend) + "}";
    }
    return s + "]}}";
}

// A record as the views see it, with a decoded 8 x 8 icon unless `icon` is false.
inline APP_TYPE record(const std::string& name, bool icon = true) {
    APP_TYPE a;
    a.app_name = name;
    a.app_link = "https://store.example/details?package=com.example." + name;
    a.package = "com.example." + name;
    if (icon) {
        auto image = std::make_shared<engine::Image>();
        image->initWithRawData(nullptr, 8, 8);
        a.app_png = image;
    }
    return a;
}

inline std::vector<APP_TYPE> records(const std::string& prefix, int n, bool icon = true) {
    std::vector<APP_TYPE> out;
    for (int i = 0; i < n; ++i) out.push_back(record(prefix + std::to_string(i), icon));
    return out;
}

// Steps frames until `done` holds or 10 s of wall time pass.
template <typename F>
bool stepUntil(F done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        testsupport::stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Moves the clock on, waits until every request in flight is answered and steps one frame that
// delivers the replies. A reply missing after 10 s of wall time ends the test.
inline void stepReplies(double seconds) {
    engine::Clock::advance(seconds);
    if (!engine::HttpClient::getInstance()->waitForReplies(10)) throw std::runtime_error("HTTP replies missing after 10 s");
    testsupport::stepFrames(1);
}

// Steps until no HTTP request is waiting for its reply.
inline bool settle() {
    return stepUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
}

}  // namespace promotest
