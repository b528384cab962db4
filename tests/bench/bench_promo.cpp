#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "promo/AppManager.h"
#include "state/DataManager.h"
#include "support/ZeroPng.h"

namespace {

// Rounds of one hot-list reply, each to a fresh manager with these installed packages.
void replyRounds(benchmark::State& state, const std::string& body, const std::vector<std::string>& installed) {
    engine::setLogToStderr(false);
    engine::HttpResponse reply;
    reply.succeeded = true;
    reply.statusCode = 200;
    reply.body.assign(body.begin(), body.end());
    reply.tag = "http_huobao_app";
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::reset();  // a fresh manager
        DataManager::getInstance()->setAppList(installed);
        state.ResumeTiming();
        AppManager::getInstance()->onResponseCallback(reply);
        benchmark::DoNotOptimize(AppManager::getInstance()->HuoBaoApps.size());
        engine::clearLogLines();
    }
    engine::Director::reset();
}

}  // namespace

// Decoding a hot-list reply of 60 apps against 200 installed packages (every entry is checked
// and appended).
static void BM_AppListReply60(benchmark::State& state) {
    std::vector<std::string> installed;
    for (int i = 0; i < 200; ++i) installed.push_back("com.installed.app" + std::to_string(i));
    std::string body = R"({"code":200,"data":{"apps":[)";
    for (int i = 0; i < 60; ++i) {
        if (i) body += ",";
        body += R"({"app_id":)" + std::to_string(i) + R"(,"app_name":"App )" + std::to_string(i) +
                R"(","app_link":"https://store.example/details?id=1&package=com.example.app)" + std::to_string(i) +
                R"(","app_image":"https://cdn.example/icon)" + std::to_string(i) +
                R"(.png","ac_image1":"","ac_image2":"","is_recommend":1})";
    }
    replyRounds(state, body + "]}}", installed);
}
BENCHMARK(BM_AppListReply60);

// A hostile hot-list reply of 100,000 minimal entries (1.9 MB): read to its end, 200 taken.
static void BM_AppListReply100k(benchmark::State& state) {
    std::string body = R"({"data":{"apps":[)";
    for (int i = 0; i < 100000; ++i) {
        if (i) body += ",";
        body += R"({"app_link":"l)" + std::to_string(i) + R"("})";
    }
    replyRounds(state, body + "]}}", {});
}
BENCHMARK(BM_AppListReply100k)->Unit(benchmark::kMillisecond);

// An icon of 256 x 256 decoded and made a texture, as a reply and a view do.
static void BM_IconDecodeToTexture256(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::string png = testsupport::zeroPng(256, 256);
    for (auto _ : state) {
        engine::Image image;
        image.initWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size(), "icon", 1024);
        engine::Texture2D texture;
        texture.initWithImage(image, "icon");
        benchmark::DoNotOptimize(texture.getPixelsWide());
    }
}
BENCHMARK(BM_IconDecodeToTexture256)->Unit(benchmark::kMicrosecond);
