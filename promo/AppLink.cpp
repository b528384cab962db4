#include "promo/AppLink.h"

#include <cstddef>
#include <string>

#include "bridge/SDKManager.h"
#include "engine/HttpClient.h"

namespace {

constexpr const char* kMarketPrefix = "market://details?id=";

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isQueryChar(char c) { return isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == '-' || c == '%'; }

// The characters an address may hold unescaped (RFC 3986: unreserved, reserved and '%'): printable
// ASCII but for space, '"', '<', '>', '\\', '^', '`', '{', '|' and '}'.
bool isUrlChar(char c) {
    static const std::string kOther = "-._~:/?#[]@!$&'()*+,;=%";
    return isLetter(c) || isDigit(c) || kOther.find(c) != std::string::npos;
}

// A non-empty run of query characters.
bool isQueryWord(const std::string& text, std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
        if (!isQueryChar(text[i])) return false;
    return true;
}

}  // namespace

bool AppLink::isPackageName(const std::string& name) {
    if (name.empty() || name.size() > SDKManager::kMaxPackageBytes) return false;
    bool partStart = true;
    for (char c : name) {
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
        } else if (isLetter(c) || c == '_' || (!partStart && isDigit(c))) {
            partStart = false;
        } else {
            return false;
        }
    }
    return !partStart;
}

bool AppLink::isWebLink(const std::string& link) {
    for (std::size_t i = 0; i < link.size(); ++i) {
        char c = link[i];
        if (!isUrlChar(c)) return false;
        if (c == '%' && (i + 2 >= link.size() || !isHexDigit(link[i + 1]) || !isHexDigit(link[i + 2]))) return false;
    }
    return engine::isHttpUrl(link);
}

bool AppLink::isMarketLink(const std::string& link) {
    const std::string prefix = kMarketPrefix;
    if (link.compare(0, prefix.size(), prefix) != 0) return false;
    std::size_t amp = link.find('&', prefix.size());
    std::size_t end = amp == std::string::npos ? link.size() : amp;
    if (!isPackageName(link.substr(prefix.size(), end - prefix.size()))) return false;
    // Each further pair: '&', a key, '=', a value.
    while (end < link.size()) {
        std::size_t start = end + 1;
        std::size_t next = link.find('&', start);
        end = next == std::string::npos ? link.size() : next;
        std::size_t eq = link.find('=', start);
        if (eq == std::string::npos || eq > end) return false;
        if (!isQueryWord(link, start, eq) || !isQueryWord(link, eq + 1, end)) return false;
    }
    return true;
}

bool AppLink::isOpenable(const std::string& link) { return isWebLink(link) || isMarketLink(link); }
