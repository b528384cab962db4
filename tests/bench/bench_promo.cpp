#include <benchmark/benchmark.h>

#include <string>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "promo/AppManager.h"
#include "state/DataManager.h"

// Decoding a hot-list reply of 60 apps against 200 installed packages (a fresh manager each
// round, so every entry is checked and appended).
static void BM_AppListReply60(benchmark::State& state) {
    engine::setLogToStderr(false);
    engine::Director::reset();
    std::vector<std::string> installed;
    for (int i = 0; i < 200; ++i) installed.push_back("com.installed.app" + std::to_string(i));
    DataManager::getInstance()->setAppList(installed);
    std::string body = R"({"code":200,"data":{"apps":[)";
    for (int i = 0; i < 60; ++i) {
        if (i) body += ",";
        body += R"({"app_id":)" + std::to_string(i) + R"(,"app_name":"App )" + std::to_string(i) +
                R"(","app_link":"https://store.example/details?id=1&package=com.example.app)" + std::to_string(i) +
                R"(","app_image":"https://cdn.example/icon)" + std::to_string(i) +
                R"(.png","ac_image1":"","ac_image2":"","is_recommend":1})";
    }
    body += "]}}";
    engine::HttpResponse reply;
    reply.succeeded = true;
    reply.statusCode = 200;
    reply.body.assign(body.begin(), body.end());
    reply.tag = "http_huobao_app";
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::reset();  // a fresh manager
        state.ResumeTiming();
        AppManager::getInstance()->onResponseCallback(reply);
        benchmark::DoNotOptimize(AppManager::getInstance()->HuoBaoApps.size());
        engine::clearLogLines();
    }
    engine::Director::reset();
}
BENCHMARK(BM_AppListReply60);
