/*
 * Measures how long a batch of HTTP requests takes to travel from the client to its callbacks,
 * with one server and one client for all rounds. A round queues its requests, then steps frames
 * until none is pending and returns the number that succeeded.
 */
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "support/LocalHttpServer.h"

// 100 tagged GET requests to a local server, each reply delivered in a frame step.
static void BM_HttpClient100Requests(benchmark::State& state) {
    engine::setLogToStderr(false);
    engine::Director::reset();
    testsupport::LocalHttpServer server;
    auto* client = engine::HttpClient::getInstance();
    const std::string url = server.url("/icon.png");
    auto round = [&] {
        int ok = 0;
        for (int i = 0; i < 100; ++i)
            client->get(url, "icon_" + std::to_string(i), [&ok](const engine::HttpResponse& r) { ok += r.succeeded; });
        // The callbacks hold a reference to the local ok, so the round must not return while a
        // request is pending.
        while (client->pendingCount() > 0) {
            engine::Director::getInstance()->step(1 / 60.f);
            std::this_thread::yield();
        }
        return ok;
    };
    round();  // opens the connections, which the timed rounds reuse
    for (auto _ : state) {
        if (round() != 100) state.SkipWithError("a request failed");
    }
    state.SetItemsProcessed(state.iterations() * 100);
    engine::Director::reset();
}
BENCHMARK(BM_HttpClient100Requests)->Unit(benchmark::kMillisecond)->UseRealTime();
