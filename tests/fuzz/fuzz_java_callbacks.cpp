// Feeds arbitrary bytes to the module's native callbacks as their Java string: all of them get
// it, "APPListManager.setAppList" as the list of installed packages. A list reply is then made of
// the list's pieces (as links, packages and names) and every app of it tapped: whatever reaches
// the Java side must be valid UTF-8, a link that may be opened or a package name.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Utf8.h"
#include "promo/AppLink.h"
#include "promo/AppManager.h"
#include "promo/PromoCommon.h"
#include "state/DataManager.h"
#include "tests/fuzz/FuzzSetup.h"

namespace {

constexpr std::size_t kMostApps = 40;

// Has every method; aborts on an argument the Java side must never get.
struct CheckingJava : engine::JavaBackend {
    bool findStaticMethod(const std::string&, const std::string&, const std::string&) override { return true; }
    engine::JavaResult callStaticMethod(const std::string&, const std::string& method, const std::string& signature,
                                        const std::string& arg) override {
        const bool takesText = signature[1] == 'L';
        if (takesText && !engine::utf8::isValid(arg)) std::abort();
        if (method == "onApp" && !AppLink::isOpenable(arg)) std::abort();
        if (method == "onDownApp" && !AppLink::isPackageName(arg)) std::abort();
        engine::JavaResult r;
        r.text = "2";
        return r;
    }
};

std::string listReply(const std::vector<std::string>& pieces) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartObject();
    w.Key("data");
    w.StartObject();
    w.Key("apps");
    w.StartArray();
    for (std::size_t i = 0; i < pieces.size() && i < kMostApps; ++i) {
        const std::string& p = pieces[i];
        // The piece as a link, in a link's path, as an installed and as another package.
        const std::string links[] = {p, "https://store.example/" + p + "?package=x" + p,
                                     "https://store.example/d?package=" + p, "market://details?id=x" + p};
        for (std::size_t k = 0; k < std::size(links); ++k) {
            const std::string name = p + "#" + std::to_string(i) + "." + std::to_string(k);
            w.StartObject();
            w.Key("app_name");
            w.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
            w.Key("app_link");
            w.String(links[k].data(), static_cast<rapidjson::SizeType>(links[k].size()));
            w.Key("is_recommend");
            w.Int(static_cast<int>((i + k) % 2));
            w.EndObject();
        }
    }
    w.EndArray();
    w.EndObject();
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        fuzz::quietWithoutAssets();
        AppManager::setPromoServer("");  // the lists are not asked for over the network
        engine::JavaBridge::getInstance()->setBackend(std::make_shared<CheckingJava>());
        return true;
    }();
    (void)once;
    engine::Director::reset();
    registerGame();
    const std::string arg(reinterpret_cast<const char*>(data), size);
    engine::JavaBridge* bridge = engine::JavaBridge::getInstance();
    for (const auto& [cls, method] : bridge->registeredNatives()) bridge->invokeNative(cls, method, arg);

    engine::HttpResponse reply;
    reply.succeeded = true;
    reply.statusCode = 200;
    reply.tag = "http_xin_app";
    const std::string body = listReply(DataManager::getInstance()->getAppList());
    reply.body.assign(body.begin(), body.end());
    AppManager::getInstance()->onResponseCallback(reply);
    const std::vector<APP_TYPE> apps = AppManager::getInstance()->XinApps;
    for (const APP_TYPE& app : apps) promo::openApp(app.app_name, apps);

    engine::ReleasePool::instance().drain();
    engine::clearLogLines();
    return 0;
}
