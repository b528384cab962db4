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
}  // namespace

bool YinSiZhengCeManager::policyText(const std::string& body, std::string& out) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsObject()) return false;
    auto content = data->value.FindMember("p_content");
    if (content == data->value.MemberEnd() || !content->value.IsString()) return false;
    out.assign(content->value.GetString(), content->value.GetStringLength());
    return true;
}

YinSiZhengCeManager* YinSiZhengCeManager::getInstance() {
    // A director reset puts it back to its creation values.
    static YinSiZhengCeManager* instance = Director::resetting(new YinSiZhengCeManager(), [] { return YinSiZhengCeManager(); });
    return instance;
}

void YinSiZhengCeManager::setServer(const std::string& url) { serverRef() = url; }

const std::string& YinSiZhengCeManager::server() { return serverRef(); }

void YinSiZhengCeManager::addYinSiHttp() {
    // Without a server nothing is asked: the text stays missing, as if the server had none.
    if (requesting_ || server().empty()) return;
    requesting_ = true;
    std::string url = server() + kPath;
    HttpClient::getInstance()->get(url, kTag, [](const HttpResponse& r) { getInstance()->onResponseCallback(r); });
}

void YinSiZhengCeManager::onResponseCallback(const HttpResponse& response) {
    requesting_ = false;
    if (!response.succeeded) {
        if (!response.repeatedFailure) EWARN(kLog, "http fail: %s", printable(response.error).c_str());
        return;
    }
    if (response.tag != kTag) return;
    std::string html;
    if (!policyText(response.bodyText(), html)) {
        EWARN(kLog, "http fail: the reply holds no policy text");
        return;
    }
    ELOG(kLog, "http yinsizhengce neirong:%s", printable(html).c_str());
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

namespace {
// One pass over the text: every `open` with a `close` after it, and all between, becomes
// `replacement`; from an `open` without a later `close` on the text stays as it is. This is what
// erasing the first such run again and again gives, in linear time.
std::string replaceRuns(const std::string& text, char open, char close, const char* replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t start = text.find(open, pos);
        std::size_t end = start == std::string::npos ? std::string::npos : text.find(close, start);
        if (end == std::string::npos) break;
        out.append(text, pos, start - pos).append(replacement);
        pos = end + 1;
    }
    return out.append(text, pos, std::string::npos);
}
}  // namespace

std::string YinSiZhengCeManager::decodeNeiRongQu(const std::string& line) {
    return replaceRuns(replaceRuns(line, '<', '>', ""), '&', ';', " ");
}
