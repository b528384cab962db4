// The cross-promotion service: the maker's three app lists (exit, new, hot) fetched over HTTP once
// the Java side has delivered the installed packages, their icons, and the self flag.
//
// Lists only grow by appending, so an index into a list stays valid for the run. Installed apps
// are left out; the game's own entry sets `self_type`. Once all three lists have arrived, a
// node "http_request_node" on the running scene asks for one missing icon every 0.02 s.
// Everything runs on the main thread; replies come through the engine's HTTP client.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/Image.h"

// One promoted app; a value record that callers copy freely. Copies share the icon image.
struct APP_TYPE {
    int app_id = 0;
    std::string app_name;
    std::string app_link;
    std::string app_image;
    std::string ac_image2;
    std::string ac_image1;
    // The decoded icon; null until its download succeeded, then never changed.
    std::shared_ptr<const engine::Image> app_png;
    bool is_recommend = false;
    std::string package;
};

class AppManager {
public:
    static AppManager* getInstance();

    // The maker's server ("http://host:port", trailing slashes dropped) for the app lists, the
    // statistics and the policy text (handed to YinSiZhengCeManager); empty: none, and those are
    // not asked for (logged when it is set so).
    static void setPromoServer(const std::string& url);
    static const std::string& promoServer();

    virtual bool getisFirst() const { return isFirst; }
    virtual void setisFirst(bool v) { isFirst = v; }
    virtual ~AppManager() = default;

    // Each sends its list request unless one with the same tag is on its way or was answered.
    void addTuiChuAppHttp();  // type 1, "http_tuichu_app"
    void addXinAppHttp();     // type 2, "http_xin_app"
    void addHuoBaoAppHttp();  // type 5, "http_huobao_app"
    void onResponseCallback(const engine::HttpResponse& response);

    // Icon downloads of entry `index` of the new (xin_), exit (tuichu_) and hot (huobao_) lists;
    // nothing for an index outside the list, an entry with its icon or one already asked for.
    void addPngHttp(int index);
    void addPngHttp2(int index);
    void addPngHttp3(int index);
    void onResponseCallbackApp(const engine::HttpResponse& response);
    // One step of the icon request timer: the first missing icon, exit list first, each list
    // walked from its last entry.
    void tickIconTimer();

    // "a&&b" with '&' gives a, "", b; a trailing separator adds nothing; "" gives nothing.
    static std::vector<std::string> split(const std::string& text, char separator);
    // The value of the first "package" pair of the link's query ("" when none).
    static std::string packageFromLink(const std::string& link);
    static bool ishadValueFromVector(const std::vector<std::string>& list, const std::string& value);
    static bool ishadValueFromVector(const std::vector<APP_TYPE>& list, const APP_TYPE& value);
    // Sorts Bottom_New; the index of the first entry to draw again, or 666 when all are apart.
    int getNotGoodIndex();

    // Kept for the bridge: the self flag.
    bool getSelfFlag() const { return self_type; }

    static constexpr const char* kOwnPackage = "com.quillon.Pomvale.orvane";
    // Bounds on a list reply: entries taken from one reply (the rest are ignored, logged), and the
    // longest name and address (link, icon, pictures) an entry may have (longer: dropped, logged).
    static constexpr std::size_t kMaxListEntries = 200;
    static constexpr std::size_t kMaxNameBytes = 256;
    static constexpr std::size_t kMaxAddressBytes = 2048;
    // The largest icon side decoded; a larger picture stays an empty icon.
    static constexpr int kMaxIconSide = 1024;

    bool IsTuiChu = false;
    bool IsXin = false;
    bool IsHuoBao = false;
    int NewBadgeRow = 0;
    int Bottom_New[6] = {1, 6, 10, 20, 30, 40};
    std::vector<APP_TYPE> TuiChuApps;
    std::vector<APP_TYPE> XinApps;
    std::vector<APP_TYPE> HuoBaoApps;
    bool self_type = true;
    std::vector<std::string> PngHttpTags;
    std::vector<std::string> AppHttpTags;

private:
    // One of the three lists: request tag and type, the word of its detail log line, the prefix
    // of its icon tags, its flag and its records.
    struct ListKind {
        const char* tag;
        int type;
        const char* detail;
        const char* prefix;
        bool AppManager::*flag;
        std::vector<APP_TYPE> AppManager::*list;
    };
    static const ListKind kLists[3];
    static const ListKind* listOf(const std::string& tag);

    AppManager();
    void sendList(const ListKind& kind);
    void readList(const ListKind& kind, const std::vector<uint8_t>& body);
    void sendPng(const ListKind& kind, int index);
    void drawHotIndices();
    void startIconTimer();
    // Binds a reply handler to this instance; replies after a reset reach nobody.
    engine::HttpCallback bind(void (AppManager::*handler)(const engine::HttpResponse&));

    bool isFirst = true;
    unsigned generation_ = 0;
    // The links of each list, in `kLists` order, for the duplicate check.
    std::unordered_set<std::string> links_[3];
};

// The download statistic: a GET of the server's "/port/api/appDown?app_id=<id>", reply ignored.
void addTongJi(int app_id);
