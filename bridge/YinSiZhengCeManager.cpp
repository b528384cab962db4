#include "bridge/YinSiZhengCeManager.h"

#include <rapidjson/document.h>

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"

using namespace engine;

namespace {
const char* kLog = "yinsizhengce";

std::string& serverRef() {
    static std::string url;
    return url;
}

// The "data"."p_content" string of the reply; false when the reply has no such string.
bool policyText(const std::string& body, std::string& out) {
    rapidjson::Document doc;
    doc.Parse(body.c_str(), body.size());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsObject()) return false;
    auto content = data->value.FindMember("p_content");
    if (content == data->value.MemberEnd() || !content->value.IsString()) return false;
    out.assign(content->value.GetString(), content->value.GetStringLength());
    return true;
}
}  // namespace

YinSiZhengCeManager* YinSiZhengCeManager::getInstance() {
    // A director reset puts it back to its creation values.
    static YinSiZhengCeManager* instance = Director::resetting(new YinSiZhengCeManager(), [] { return YinSiZhengCeManager(); });
    return instance;
}

void YinSiZhengCeManager::setServer(const std::string& url) { serverRef() = url; }

const std::string& YinSiZhengCeManager::server() { return serverRef(); }

void YinSiZhengCeManager::addYinSiHttp() {
    if (requesting_) return;
    requesting_ = true;
    // Without a server the URL has no scheme and the client fails it, as when offline.
    std::string url = server() + kPath;
    HttpClient::getInstance()->get(url, kTag, [](const HttpResponse& r) { getInstance()->onResponseCallback(r); });
}

void YinSiZhengCeManager::onResponseCallback(const HttpResponse& response) {
    requesting_ = false;
    if (!response.succeeded) {
        EWARN(kLog, "http fail: %s", response.error.c_str());
        return;
    }
    if (response.tag != kTag) return;
    std::string html;
    if (!policyText(response.bodyText(), html)) {
        EWARN(kLog, "http fail: the reply holds no policy text");
        return;
    }
    ELOG(kLog, "http yinsizhengce neirong:%s", html.c_str());
    decodeNeiRong(html);
}

void YinSiZhengCeManager::decodeNeiRong(const std::string& html) {
    std::string text;
    for (const std::string& paragraph : decodeNeiRongQie(html, "</p>"))
        for (const std::string& line : decodeNeiRongQie(paragraph, "<br/>")) text += decodeNeiRongQu(line) + "\n";
    setYinSiNeiRong(text);
}

std::vector<std::string> YinSiZhengCeManager::decodeNeiRongQie(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    if (!separator.empty()) {
        for (std::size_t at = text.find(separator, pos); at != std::string::npos; at = text.find(separator, pos)) {
            pieces.push_back(text.substr(pos, at - pos));
            pos = at + separator.size();
        }
    }
    if (pos < text.size()) pieces.push_back(text.substr(pos));
    if (pieces.empty()) pieces.push_back(text);
    return pieces;
}

std::string YinSiZhengCeManager::decodeNeiRongQu(const std::string& line) {
    std::string s = line;
    for (;;) {
        std::size_t open = s.find('<');
        if (open == std::string::npos) break;
        std::size_t close = s.find('>', open);
        if (close == std::string::npos) break;
        s.erase(open, close - open + 1);
    }
    for (;;) {
        std::size_t amp = s.find('&');
        if (amp == std::string::npos) break;
        std::size_t semi = s.find(';', amp);
        if (semi == std::string::npos) break;
        s.replace(amp, semi - amp + 1, " ");
    }
    return s;
}
