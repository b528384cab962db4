#include "promo/AppManager.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "bridge/YinSiZhengCeManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

constexpr const char* kLog = "promo";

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

// The members of one app entry that are read, with the longest text each takes (an entry with a
// longer one is dropped; 0 for the numbers).
enum Field { kAppId, kAppName, kAppLink, kAppImage, kAcImage1, kAcImage2, kIsRecommend, kFieldCount, kOther };
struct FieldRow {
    const char* name;
    std::size_t limit;
};
constexpr FieldRow kFields[kFieldCount] = {
    {"app_id", 0},
    {"app_name", AppManager::kMaxNameBytes},
    {"app_link", AppManager::kMaxAddressBytes},
    {"app_image", AppManager::kMaxAddressBytes},
    {"ac_image1", AppManager::kMaxAddressBytes},
    {"ac_image2", AppManager::kMaxAddressBytes},
    {"is_recommend", 0},
};

bool keyIs(const char* key, std::size_t len, const char* name) {
    return std::strlen(name) == len && std::memcmp(name, key, len) == 0;
}

Field fieldOf(const char* key, std::size_t len) {
    for (int f = 0; f < kFieldCount; ++f)
        if (keyIs(key, len, kFields[f].name)) return static_cast<Field>(f);
    return kOther;
}

// Reads a list reply in one pass without recursion and without building a document: the first
// "data" member of the top object, the first "apps" member of that, and in each object element
// the first member of each field name. At most `kMaxListEntries` entries are taken; the rest of
// the text is still read, so that a body that is not JSON gives nothing.
struct ListReader : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ListReader> {
    // Levels of the path top object > data > apps > entry that the reader is on; containers
    // deeper than that (depth > level) are skipped.
    enum Level { kOutside, kTop, kData, kApps, kEntry };
    int depth = 0;
    int level = kOutside;
    bool dataSeen = false;
    bool appsSeen = false;
    bool keyIsData = false;
    bool keyIsApps = false;
    Field field = kOther;

    APP_TYPE entry;
    bool seen[kFieldCount] = {};
    bool entryTooLong = false;

    std::vector<APP_TYPE> apps;
    std::size_t ignored = 0;
    std::size_t tooLong = 0;

    bool onPath() const { return depth == level; }

    // A member value at the path's level `level` that is not the container the path goes on into.
    void other() {
        if (!onPath()) return;
        if (level == kTop && keyIsData) dataSeen = true;
        if (level == kData && keyIsApps) appsSeen = true;
        if (level == kEntry && field != kOther) seen[field] = true;
    }
    // Whether the value is the first of field `f` in the current entry (and marks it seen).
    bool takes(Field f) {
        if (!onPath() || level != kEntry || field != f || seen[f]) return false;
        seen[f] = true;
        return true;
    }
    // An integer member: `app_id` takes it when it fits 32 bits, `is_recommend` when non-zero.
    void integer(int64_t v, bool fitsInt) {
        if (takes(kAppId)) {
            if (fitsInt) entry.app_id = static_cast<int>(v);
        } else if (takes(kIsRecommend)) {
            entry.is_recommend = v != 0;
        } else {
            other();
        }
    }

    bool Null() { return other(), true; }
    bool Bool(bool) { return other(), true; }
    bool Int(int v) { return integer(v, true), true; }
    bool Uint(unsigned v) { return integer(v, v <= static_cast<unsigned>(INT32_MAX)), true; }
    bool Int64(int64_t v) { return integer(v, false), true; }
    bool Uint64(uint64_t) { return integer(1, false), true; }  // above 2^32: non-zero
    bool Double(double) { return other(), true; }
    bool String(const char* str, rapidjson::SizeType len, bool) {
        if (onPath() && level == kEntry && field != kOther && field != kAppId && field != kIsRecommend && !seen[field]) {
            seen[field] = true;
            if (len > kFields[field].limit) {
                entryTooLong = true;
                return true;
            }
            std::string text(str, len);
            switch (field) {
                case kAppName: entry.app_name = std::move(text); break;
                case kAppLink: entry.app_link = std::move(text); break;
                case kAppImage: entry.app_image = std::move(text); break;
                case kAcImage1: entry.ac_image1 = std::move(text); break;
                case kAcImage2: entry.ac_image2 = std::move(text); break;
                default: break;
            }
            return true;
        }
        return other(), true;
    }
    bool Key(const char* str, rapidjson::SizeType len, bool) {
        if (!onPath()) return true;
        if (level == kTop) keyIsData = keyIs(str, len, "data");
        if (level == kData) keyIsApps = keyIs(str, len, "apps");
        if (level == kEntry) field = fieldOf(str, len);
        return true;
    }
    bool StartObject() {
        if (onPath()) {
            if (level == kOutside) {
                level = kTop;
            } else if (level == kTop && keyIsData && !dataSeen) {
                dataSeen = true;
                level = kData;
            } else if (level == kApps) {
                if (apps.size() < AppManager::kMaxListEntries) {
                    level = kEntry;
                    entry = APP_TYPE();
                    std::fill(std::begin(seen), std::end(seen), false);
                    entryTooLong = false;
                    field = kOther;
                } else {
                    ++ignored;
                }
            } else {
                other();
            }
        }
        ++depth;
        return true;
    }
    bool StartArray() {
        if (onPath()) {
            if (level == kData && keyIsApps && !appsSeen) {
                appsSeen = true;
                level = kApps;
            } else {
                other();
            }
        }
        ++depth;
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }
    bool close() {
        --depth;
        if (depth + 1 == level) {
            if (level == kEntry) {
                if (entryTooLong)
                    ++tooLong;
                else
                    apps.push_back(std::move(entry));
            }
            --level;
        }
        return true;
    }
};

}  // namespace

// The three lists, in the order the icon timer and the icon replies walk them: exit, new, hot.
const AppManager::ListKind AppManager::kLists[3] = {
    {"http_tuichu_app", 1, "tuichu_app", "tuichu_", &AppManager::IsTuiChu, &AppManager::TuiChuApps},
    {"http_xin_app", 2, "xin_app", "xin_", &AppManager::IsXin, &AppManager::XinApps},
    {"http_huobao_app", 5, "huobao_app", "huobao_", &AppManager::IsHuoBao, &AppManager::HuoBaoApps},
};

const AppManager::ListKind* AppManager::listOf(const std::string& tag) {
    for (const ListKind& k : kLists)
        if (tag == k.tag) return &k;
    return nullptr;
}

void AppManager::setPromoServer(const std::string& url) {
    std::string& s = serverRef();
    s = url;
    while (!s.empty() && s.back() == '/') s.pop_back();
    YinSiZhengCeManager::setServer(s);
    if (s.empty()) EWARN(kLog, "no promotion server is set: app lists and the policy text are not fetched");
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

void AppManager::addTuiChuAppHttp() { getInstance()->sendList(kLists[0]); }
void AppManager::addXinAppHttp() { getInstance()->sendList(kLists[1]); }
void AppManager::addHuoBaoAppHttp() { getInstance()->sendList(kLists[2]); }

void AppManager::sendList(const ListKind& kind) {
    if (ishadValueFromVector(AppHttpTags, kind.tag)) return;
    AppHttpTags.push_back(kind.tag);
    // Without a server nothing is asked: the list stays empty, as if the server had none.
    if (promoServer().empty()) return;
    std::string url = promoServer() + "/port/api/appList?type=" + std::to_string(kind.type);
    HttpClient::getInstance()->get(url, kind.tag, bind(&AppManager::onResponseCallback));
}

void AppManager::onResponseCallback(const HttpResponse& response) {
    const std::string& tag = response.tag;
    const ListKind* kind = listOf(tag);
    if (!response.succeeded) {
        if (kind) {
            // Asked again at once; the HTTP client spaces the repeats of a failing address.
            AppHttpTags.erase(std::remove(AppHttpTags.begin(), AppHttpTags.end(), tag), AppHttpTags.end());
            sendList(*kind);
        }
        if (!response.repeatedFailure) ELOG(kLog, "http fail: %s", printable(response.error).c_str());
        return;
    }
    if (kind && this->*kind->flag) return;
    if (kind) readList(*kind, response.body);
    if (IsXin && IsHuoBao && IsTuiChu) startIconTimer();
}

void AppManager::readList(const ListKind& kind, const std::vector<uint8_t>& body) {
    bool& flag = this->*kind.flag;
    std::vector<APP_TYPE>& list = this->*kind.list;
    // The body up to its first zero byte.
    const char* text = reinterpret_cast<const char*>(body.data());
    std::size_t len = body.size();
    if (const void* zero = len ? std::memchr(text, 0, len) : nullptr)
        len = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
    ListReader reader;
    rapidjson::MemoryStream in(text, len);
    rapidjson::Reader parser;
    if (parser.Parse<rapidjson::kParseIterativeFlag>(in, reader).IsError()) {
        reader.apps.clear();
    } else {
        if (reader.ignored)
            EWARN(kLog, "AppList : %s holds more than %zu apps; %zu more are ignored", kind.tag, kMaxListEntries,
                  reader.ignored);
        if (reader.tooLong)
            EWARN(kLog, "AppList : %s: %zu apps dropped for a text longer than its limit", kind.tag, reader.tooLong);
    }
    const std::vector<std::string> installedList = DataManager::getInstance()->getAppList();
    const std::unordered_set<std::string> installed(installedList.begin(), installedList.end());
    std::unordered_set<std::string>& links = links_[&kind - kLists];
    for (APP_TYPE& app : reader.apps) {
        app.package = packageFromLink(app.app_link);
        const std::string package = printable(app.package);
        if (!app.package.empty() && installed.count(app.package)) {
            ELOG(kLog, "AppList : package_name = %s is installed", package.c_str());
            flag = true;
            if (app.package == kOwnPackage) {
                self_type = app.is_recommend;
                ELOG(kLog, "AppList : self_type = %d", self_type ? 1 : 0);
            }
            continue;
        }
        ELOG(kLog, "AppList : package_name = %s is not installed", package.c_str());
        if (!links.insert(app.app_link).second) continue;
        ELOG(kLog, "AppList : %s", kind.tag);
        flag = true;
        ELOG(kLog, "http %s name:%s\niamge:%s\nimage1:%s\nimage2:%s", kind.detail, printable(app.app_name).c_str(),
             printable(app.app_image).c_str(), printable(app.ac_image1).c_str(), printable(app.ac_image2).c_str());
        list.push_back(std::move(app));
    }
    if (IsXin && IsHuoBao && IsTuiChu) DataManager::getInstance()->setISAPPQUEST(true);
    if (&kind == &kLists[2]) drawHotIndices();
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

void AppManager::addPngHttp(int index) { sendPng(kLists[1], index); }
void AppManager::addPngHttp2(int index) { sendPng(kLists[0], index); }
void AppManager::addPngHttp3(int index) { sendPng(kLists[2], index); }

void AppManager::sendPng(const ListKind& kind, int index) {
    const std::vector<APP_TYPE>& list = this->*kind.list;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    const APP_TYPE& app = list[static_cast<std::size_t>(index)];
    if (app.app_png) return;
    std::string tag = kind.prefix + app.app_name;
    if (ishadValueFromVector(PngHttpTags, tag)) return;
    HttpClient::getInstance()->get(app.app_image, tag, bind(&AppManager::onResponseCallbackApp));
    PngHttpTags.push_back(tag);
}

void AppManager::onResponseCallbackApp(const HttpResponse& response) {
    const std::string& tag = response.tag;
    if (!response.succeeded) {
        PngHttpTags.erase(std::remove(PngHttpTags.begin(), PngHttpTags.end(), tag), PngHttpTags.end());
        if (!response.repeatedFailure) ELOG(kLog, "http fail: %s", printable(response.error).c_str());
        return;
    }
    auto image = std::make_shared<Image>();
    // An undecodable or oversized picture leaves the image empty; the record still counts as
    // having its icon.
    image->initWithImageData(response.body.data(), response.body.size(), printable(tag, 64), kMaxIconSide);
    std::shared_ptr<const Image> shared = image;
    for (const ListKind& kind : kLists) {
        for (APP_TYPE& app : this->*kind.list) {
            if (app.app_png || kind.prefix + app.app_name != tag) continue;
            app.app_png = shared;
            if (&kind == &kLists[0]) ELOG(kLog, "http png success");  // exit-list icons only
        }
    }
}

void AppManager::tickIconTimer() {
    for (const ListKind& kind : kLists) {
        const std::vector<APP_TYPE>& list = this->*kind.list;
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            if (!list[static_cast<std::size_t>(i)].app_png) return sendPng(kind, i);
        }
    }
}

void addTongJi(int app_id) {
    if (AppManager::promoServer().empty()) return;
    std::string url = AppManager::promoServer() + "/port/api/appDown?app_id=" + std::to_string(app_id);
    HttpClient::getInstance()->get(url, "", nullptr);
}
