#include "engine/Utf8.h"

namespace engine::utf8 {

namespace {
// Length of the well-formed sequence at s[i], or 0 when it is ill-formed or NUL. On 0, *bad is
// the number of bytes that form the maximal ill-formed subpart (at least 1).
size_t sequenceAt(std::string_view s, size_t i, size_t* bad) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = at(i);
    *bad = 1;
    if (b == 0) return 0;
    if (b < 0x80) return 1;
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        if (b == 0xE0) lo = 0xA0;       // no overlong form
        else if (b == 0xED) hi = 0x9F;  // no surrogate
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0) lo = 0x90;
        else if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        if (i + k >= s.size()) return 0;
        unsigned char c = at(i + k);
        unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
        if (c < l || c > h) return 0;
        *bad = k + 1;
    }
    return len;
}
}  // namespace

std::size_t sequenceLength(std::string_view s, std::size_t i) {
    size_t bad = 0;
    return i < s.size() ? sequenceAt(s, i, &bad) : 0;
}

bool isValid(std::string_view s) {
    size_t bad = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceAt(s, i, &bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string repaired(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    size_t bad = 0;
    for (size_t i = 0; i < s.size();) {
        size_t n = sequenceAt(s, i, &bad);
        if (n > 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            if (s[i] != '\0') out.append("\xEF\xBF\xBD");
            i += s[i] == '\0' ? 1 : bad;
        }
    }
    return out;
}

}  // namespace engine::utf8
