/*
 * Tests two UTF-8 helpers: one judges whether a text is well formed, the other turns any text into
 * one the first accepts. Both tests are tables of raw bytes, and the second also feeds each
 * repaired text back to the check.
 */
#include "engine/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::utf8::isValid;
using engine::utf8::repaired;

// The replacement character U+FFFD in its three UTF-8 bytes.
const std::string kFFFD = "\xEF\xBF\xBD";

TEST(Utf8, AcceptsWellFormedTextAndRefusesEveryIllFormedKind) {
    // NUL counts as invalid here although UTF-8 itself permits it. Overlong forms are refused even
    // when they decode to a harmless character: C0 AF would give 0x2F, a slash. F4 8F BF BF is the
    // highest code point, and F4 90 80 80 would be 0x110000, one past it.
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ascii", true},
        {"\xC3\xA9t\xC3\xA9", true},              // two-byte
        {"\xE5\x8F\xB2\xE8\x8E\xB1\xE5\xA7\x86", true},  // three-byte
        {"\xF0\x9F\x98\x80", true},               // four-byte
        {"\xF4\x8F\xBF\xBF", true},               // U+10FFFF
        {std::string("a\0b", 3), false},          // NUL
        {"\xFF\xFE", false},                      // never in UTF-8
        {"\x80", false},                          // stray continuation
        {"\xC3", false},                          // truncated at the end
        {"\xE5\x8F", false},                      // truncated three-byte
        {"\xC0\xAF", false},                      // overlong '/'
        {"\xE0\x80\xAF", false},                  // overlong three-byte
        {"\xF0\x80\x80\xAF", false},              // overlong four-byte
        {"\xED\xA0\x80", false},                  // surrogate U+D800
        {"\xF4\x90\x80\x80", false},              // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xC3(", false},                         // continuation missing
    };
    for (const Case& c : cases) EXPECT_EQ(isValid(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(Utf8, RepairKeepsGoodCodePointsAndReplacesEachBadSubpart) {
    // A cut-off but possible start such as E2 82 gets one mark, while ED A0 80 gets three because
    // A0 can't follow ED. NUL is dropped without a mark. The literals are split before "b" and "A"
    // because a hex escape would take those letters as further digits.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"ok \xC3\xA9", "ok \xC3\xA9"},
        {"a\xFF\xFE" "b", "a" + kFFFD + kFFFD + "b"},
        {"\xE2\x82" "A", kFFFD + "A"},            // one truncated sequence, one mark
        {"\xC0\xAF", kFFFD + kFFFD},
        {"\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
        {std::string("x\0y", 3), "xy"},
        {"end\xF0\x9F\x98", "end" + kFFFD},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(repaired(c.in), c.out) << testing::PrintToString(c.in);
        EXPECT_TRUE(isValid(repaired(c.in)));
    }
}

}  // namespace
