// Feeds arbitrary bytes to the policy reply reader, then its text to the HTML-to-lines decoding;
// the bytes themselves also go straight to the splitting and stripping.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bridge/YinSiZhengCeManager.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::setLogToStderr(false);
        return true;
    }();
    (void)once;
    std::string body(reinterpret_cast<const char*>(data), size);
    YinSiZhengCeManager* policy = YinSiZhengCeManager::getInstance();
    std::string html;
    if (YinSiZhengCeManager::policyText(body, html)) policy->decodeNeiRong(html);
    policy->decodeNeiRong(body);
    (void)YinSiZhengCeManager::decodeNeiRongQu(body);
    (void)YinSiZhengCeManager::decodeNeiRongQie(body, "<br/>");
    engine::clearLogLines();
    return 0;
}
