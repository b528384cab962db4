#include "promo/AppManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdlib>

#include "bridge/YinSiZhengCeManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

constexpr const char* kLog = "promo";
constexpr const char* kTuiChuTag = "http_tuichu_app";
constexpr const char* kXinTag = "http_xin_app";
constexpr const char* kHuoBaoTag = "http_huobao_app";
constexpr const char* kTuiChuPrefix = "tuichu_";
constexpr const char* kXinPrefix = "xin_";
constexpr const char* kHuoBaoPrefix = "huobao_";

AppManager* g_apps = nullptr;
unsigned g_generation = 0;

std::string& serverRef() {
    static std::string url;
    return url;
}

// The live instance when it is still the one of `generation`.
AppManager* live(unsigned generation) {
    return g_apps && generation == g_generation ? g_apps : nullptr;
}

int intMember(const rapidjson::Value& obj, const char* name) {
    auto it = obj.FindMember(name);
    return it != obj.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

std::string stringMember(const rapidjson::Value& obj, const char* name) {
    auto it = obj.FindMember(name);
    if (it == obj.MemberEnd() || !it->value.IsString()) return {};
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

bool flagMember(const rapidjson::Value& obj, const char* name) {
    auto it = obj.FindMember(name);
    if (it == obj.MemberEnd()) return false;
    const auto& v = it->value;
    if (v.IsInt64()) return v.GetInt64() != 0;
    if (v.IsUint64()) return v.GetUint64() != 0;
    return false;
}

}  // namespace

void AppManager::setPromoServer(const std::string& url) {
    std::string& s = serverRef();
    s = url;
    while (!s.empty() && s.back() == '/') s.pop_back();
    YinSiZhengCeManager::setServer(s);
}

const std::string& AppManager::promoServer() { return serverRef(); }

AppManager::AppManager() : NewBadgeRow(std::rand() % 6) {}

AppManager* AppManager::getInstance() {
    if (!g_apps) {
        g_apps = new AppManager();
        g_apps->generation_ = ++g_generation;
        // A director reset lets the instance go; the next use makes a fresh one, and replies to
        // requests of the old one reach nobody.
        static const int hook = Director::addResetHook([] {
            delete g_apps;
            g_apps = nullptr;
            ++g_generation;
        });
        (void)hook;
    }
    return g_apps;
}

HttpCallback AppManager::bind(void (AppManager::*handler)(const HttpResponse&)) {
    unsigned gen = generation_;
    return [gen, handler](const HttpResponse& r) {
        if (AppManager* m = live(gen)) (m->*handler)(r);
    };
}

// ---- list requests ----

void AppManager::addTuiChuAppHttp() { getInstance()->sendList(kTuiChuTag, 1); }
void AppManager::addXinAppHttp() { getInstance()->sendList(kXinTag, 2); }
void AppManager::addHuoBaoAppHttp() { getInstance()->sendList(kHuoBaoTag, 5); }

void AppManager::sendList(const char* tag, int type) {
    if (ishadValueFromVector(AppHttpTags, tag)) return;
    // Without a server the URL has no scheme and the client fails it, as when offline.
    std::string url = promoServer() + "/port/api/appList?type=" + std::to_string(type);
    HttpClient::getInstance()->get(url, tag, bind(&AppManager::onResponseCallback));
    AppHttpTags.push_back(tag);
}

void AppManager::retryList(const std::string& tag) {
    // The next frame at the earliest, so an unreachable server is asked once per frame, not in a
    // tight loop.
    unsigned gen = generation_;
    Director::getInstance()->post([gen, tag] {
        AppManager* m = live(gen);
        if (!m) return;
        if (tag == kTuiChuTag) m->addTuiChuAppHttp();
        else if (tag == kXinTag) m->addXinAppHttp();
        else if (tag == kHuoBaoTag) m->addHuoBaoAppHttp();
    });
}

void AppManager::onResponseCallback(const HttpResponse& response) {
    const std::string& tag = response.tag;
    bool known = tag == kTuiChuTag || tag == kXinTag || tag == kHuoBaoTag;
    if (!response.succeeded) {
        if (known) {
            AppHttpTags.erase(std::remove(AppHttpTags.begin(), AppHttpTags.end(), tag), AppHttpTags.end());
            retryList(tag);
        }
        ELOG(kLog, "http fail: %s", response.error.c_str());
        return;
    }
    if ((tag == kTuiChuTag && IsTuiChu) || (tag == kXinTag && IsXin) || (tag == kHuoBaoTag && IsHuoBao)) return;
    const std::vector<std::string> installed = DataManager::getInstance()->getAppList();
    if (known) {
        bool* flag = tag == kTuiChuTag ? &IsTuiChu : tag == kXinTag ? &IsXin : &IsHuoBao;
        std::vector<APP_TYPE>& list = tag == kTuiChuTag ? TuiChuApps : tag == kXinTag ? XinApps : HuoBaoApps;
        const char* detail = tag == kTuiChuTag ? "tuichu_app" : tag == kXinTag ? "xin_app" : "huobao_app";

        auto zero = std::find(response.body.begin(), response.body.end(), uint8_t(0));
        std::string text(response.body.begin(), zero);
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        const rapidjson::Value* apps = nullptr;
        if (!doc.HasParseError() && doc.IsObject()) {
            auto data = doc.FindMember("data");
            if (data != doc.MemberEnd() && data->value.IsObject()) {
                auto a = data->value.FindMember("apps");
                if (a != data->value.MemberEnd() && a->value.IsArray()) apps = &a->value;
            }
        }
        if (apps) {
            for (const auto& e : apps->GetArray()) {
                if (!e.IsObject()) continue;  // no members: nothing to read, nothing to show
                APP_TYPE app;
                app.app_id = intMember(e, "app_id");
                app.app_name = stringMember(e, "app_name");
                app.app_link = stringMember(e, "app_link");
                app.app_image = stringMember(e, "app_image");
                app.ac_image1 = stringMember(e, "ac_image1");
                app.ac_image2 = stringMember(e, "ac_image2");
                app.is_recommend = flagMember(e, "is_recommend");
                app.package = packageFromLink(app.app_link);
                if (!app.package.empty() && ishadValueFromVector(installed, app.package)) {
                    ELOG(kLog, "AppList : package_name = %s is installed", app.package.c_str());
                    *flag = true;
                    if (app.package == kOwnPackage) {
                        self_type = app.is_recommend;
                        ELOG(kLog, "AppList : self_type = %d", self_type ? 1 : 0);
                    }
                    continue;
                }
                ELOG(kLog, "AppList : package_name = %s is not installed", app.package.c_str());
                if (ishadValueFromVector(list, app)) continue;
                ELOG(kLog, "AppList : %s", tag.c_str());
                *flag = true;
                list.push_back(app);
                ELOG(kLog, "http %s name:%s\niamge:%s\nimage1:%s\nimage2:%s", detail, app.app_name.c_str(),
                     app.app_image.c_str(), app.ac_image1.c_str(), app.ac_image2.c_str());
            }
        }
        if (IsXin && IsHuoBao && IsTuiChu) DataManager::getInstance()->setISAPPQUEST(true);
        if (tag == kHuoBaoTag) drawHotIndices();
    }
    if (IsXin && IsHuoBao && IsTuiChu) startIconTimer();
}

void AppManager::drawHotIndices() {
    int n = static_cast<int>(HuoBaoApps.size());
    Bottom_New[0] = std::rand() % 6;
    if (n > 0)
        for (int i = 1; i < 6; ++i) Bottom_New[i] = std::rand() % n;
    if (n < 15) return;
    for (;;) {
        int k = getNotGoodIndex();
        if (k == 666) break;
        Bottom_New[k] = std::rand() % n;
        ELOG(kLog, "AppList : while (true)");
    }
}

int AppManager::getNotGoodIndex() {
    std::sort(Bottom_New, Bottom_New + 6);
    for (int i = 0; i < 6; ++i) ELOG(kLog, "AppList : Bottom_New[%d] = %d", i, Bottom_New[i]);
    for (int k = 0; k < 5; ++k) {
        if (std::abs(Bottom_New[k] - Bottom_New[k + 1]) < 2) return Bottom_New[k] < Bottom_New[k + 1] ? k + 1 : k;
    }
    return 666;
}

void AppManager::startIconTimer() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByName("http_request_node")) return;
    Node* timer = Node::create();
    scene->addChild(timer);
    timer->setName("http_request_node");
    unsigned gen = generation_;
    timer->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.02f), CallFunc::create([gen] {
                                                                 if (AppManager* m = live(gen)) m->tickIconTimer();
                                                             })})));
}

// ---- helpers ----

std::vector<std::string> AppManager::split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::string piece;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == separator) {
            out.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(text[i]);
            if (i + 1 == text.size()) out.push_back(piece);
        }
    }
    return out;
}

std::string AppManager::packageFromLink(const std::string& link) {
    std::size_t q = link.find('?');
    std::string query = q == std::string::npos ? link : link.substr(q + 1);
    for (const std::string& pair : split(query, '&')) {
        std::vector<std::string> kv = split(pair, '=');
        if (kv.empty() || kv[0] != "package") continue;
        return kv.size() > 1 ? kv[1] : std::string();
    }
    return {};
}

bool AppManager::ishadValueFromVector(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool AppManager::ishadValueFromVector(const std::vector<APP_TYPE>& list, const APP_TYPE& value) {
    for (const APP_TYPE& a : list)
        if (a.app_link == value.app_link) return true;
    return false;
}

// ---- icons ----

void AppManager::addPngHttp(int index) { sendPng(XinApps, kXinPrefix, index); }
void AppManager::addPngHttp2(int index) { sendPng(TuiChuApps, kTuiChuPrefix, index); }
void AppManager::addPngHttp3(int index) { sendPng(HuoBaoApps, kHuoBaoPrefix, index); }

void AppManager::sendPng(std::vector<APP_TYPE>& list, const char* prefix, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    const APP_TYPE& app = list[static_cast<std::size_t>(index)];
    if (app.app_png) return;
    std::string tag = prefix + app.app_name;
    if (ishadValueFromVector(PngHttpTags, tag)) return;
    HttpClient::getInstance()->get(app.app_image, tag, bind(&AppManager::onResponseCallbackApp));
    PngHttpTags.push_back(tag);
}

void AppManager::onResponseCallbackApp(const HttpResponse& response) {
    const std::string& tag = response.tag;
    if (!response.succeeded) {
        PngHttpTags.erase(std::remove(PngHttpTags.begin(), PngHttpTags.end(), tag), PngHttpTags.end());
        ELOG(kLog, "http fail: %s", response.error.c_str());
        return;
    }
    auto image = std::make_shared<Image>();
    // An undecodable body leaves the image empty; the record still counts as having its icon.
    image->initWithImageData(response.body.data(), response.body.size(), tag);
    std::shared_ptr<const Image> shared = image;
    auto store = [&](std::vector<APP_TYPE>& list, const char* prefix, bool logIt) {
        for (APP_TYPE& app : list) {
            if (app.app_png || prefix + app.app_name != tag) continue;
            app.app_png = shared;
            if (logIt) ELOG(kLog, "http png success");
        }
    };
    store(TuiChuApps, kTuiChuPrefix, true);
    store(XinApps, kXinPrefix, false);
    store(HuoBaoApps, kHuoBaoPrefix, false);
}

void AppManager::tickIconTimer() {
    auto firstMissing = [](const std::vector<APP_TYPE>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
            if (!list[static_cast<std::size_t>(i)].app_png) return i;
        return -1;
    };
    int i = firstMissing(TuiChuApps);
    if (i >= 0) return addPngHttp2(i);
    i = firstMissing(XinApps);
    if (i >= 0) return addPngHttp(i);
    i = firstMissing(HuoBaoApps);
    if (i >= 0) addPngHttp3(i);
}

void addTongJi(int app_id) {
    std::string url = AppManager::promoServer() + "/port/api/appDown?app_id=" + std::to_string(app_id);
    HttpClient::getInstance()->get(url, "", nullptr);
}
