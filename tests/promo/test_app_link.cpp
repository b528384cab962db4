#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "promo/AppLink.h"

namespace {
struct LinkCase {
    std::string link;
    bool openable;
};

void expectOpenable(const std::vector<LinkCase>& cases) {
    // A mismatch does not stop the loop, so one run shows all rows that disagree. The link is
    // printed through printable() because some rows hold raw bytes such as \xFF or \x7f.
    for (const auto& c : cases) EXPECT_EQ(AppLink::isOpenable(c.link), c.openable) << engine::printable(c.link);
}
}  // namespace

// A percent sign counts only with two hex digits behind it: %C3 passes, while "100%", "%4" and
// "%zz" fail.
TEST(AppLinkTest, WebLinksAreAbsoluteAddressesOfUrlCharacters) {
    expectOpenable({
        {"https://store.example/details?id=1&package=com.good.web", true},
        {"http://127.0.0.1:8080/d?package=a.b", true},
        {"https://store.example/d%C3%A9tails?package=com.ok&q=a%20b%2a", true},  // escapes stay as sent
        {"https://store.example/\xFF\xFE?package=com.ok", false},
        {"https://store.example/caf\xC3\xA9?package=com.ok", false},  // UTF-8, but not escaped
        {"https://store.example/d?q=100%", false},
        {"https://store.example/d?q=%4", false},
        {"https://store.example/d?q=%zz", false},
        {"https://store.example/a b", false},
        {"https://store.example/d?package=com.ok&x=$(reboot);`id`|sh", false},
        {"https://store.example/d?q=<script>", false},
        {"https://store.example/d?q={\"a\"}", false},
        {"https://store.example/a\\b", false},
        {"https://user@store.example:443/a/b;c=d?e=f&g=(h)*+,!$'~#frag", true},
        {"https://store.example/a\x7f", false},
        {"https:///store.example/a", false},
        {"//store.example/a", false},
        {"javascript:alert(1)", false},
        {"", false},
    });
}

// After the id, each further part must be a name and a value joined by one equals sign, neither of
// them empty. "x=a=b" therefore fails, while "referrer=utm_source%3Dpromo" passes because its
// second equals sign is escaped.
TEST(AppLinkTest, MarketLinksAreAPackageAndPlainPairs) {
    expectOpenable({
        {"market://details?id=com.ok", true},
        {"market://details?id=com.ok&referrer=utm_source%3Dpromo&hl=en-GB", true},
        {"market://details?id=com.ok&x=$(reboot);`id`|sh", false},
        {"market://details?id=com.ok&x=a;b", false},
        {"market://details?id=com.ok&x=a b", false},
        {"market://details?id=com.ok&x=a=b", false},
        {"market://details?id=com.ok\xC0\xAF\xED\xA0\x80", false},
        {"market://details?id=com.ok&\xC0\xAF\xED\xA0\x80", false},
        {"market://details?id=com.ok&x=\xC3\xA9", false},
        {"market://details?id=com.ok&", false},
        {"market://details?id=com.ok&&x=1", false},
        {"market://details?id=com.ok&=1", false},
        {"market://details?id=com.ok&x", false},
        {"market://details?id=com.ok&x=", false},
        {"market://details?id=", false},
        {"market://details?id=1com.ok", false},
        {"market://details?id=com..ok", false},
        {"market://details?id=" + std::string(256, 'a'), false},
        {"market://search?q=com.ok", false},
        {"MARKET://details?id=com.ok", false},
    });
}
