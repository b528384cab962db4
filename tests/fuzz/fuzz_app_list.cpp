// Feeds arbitrary bytes to the app-list reply handler as the new list's reply body.
#include <cstddef>
#include <cstdint>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "promo/AppManager.h"
#include "state/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::setLogToStderr(false);
        return true;
    }();
    (void)once;
    engine::Director::reset();  // a fresh manager
    // One ordinary package and the game's own are listed as installed, so input that names either
    // can reach the handling for it.
    DataManager::getInstance()->setAppList({"com.example.installed", AppManager::kOwnPackage});
    engine::HttpResponse reply;
    reply.succeeded = true;
    reply.statusCode = 200;
    reply.tag = "http_xin_app";
    reply.body.assign(data, data + size);
    AppManager::getInstance()->onResponseCallback(reply);
    // The parsed links go through the package parser as well. The result is dropped, since only a
    // crash or a sanitizer report counts here.
    for (const APP_TYPE& app : AppManager::getInstance()->XinApps) (void)AppManager::packageFromLink(app.app_link);
    engine::clearLogLines();
    return 0;
}
