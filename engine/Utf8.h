// UTF-8 checks for text that crosses into or out of the program (the Java side, labels, JSON).
//
// `isValid` accepts well-formed UTF-8 only: no stray continuation byte, no truncated sequence,
// no overlong form (C0 AF), no UTF-16 surrogate (ED A0 80), nothing above U+10FFFF, and no NUL
// byte (a C string would end there). `repaired` keeps every well-formed code point but NUL and
// puts U+FFFD in place of each ill-formed sequence (one per maximal bad subpart).
#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

bool isValid(std::string_view s);
std::string repaired(std::string_view s);
// Length of the well-formed code point starting at s[i] (1 to 4), 0 when ill-formed or NUL.
std::size_t sequenceLength(std::string_view s, std::size_t i);

}  // namespace engine::utf8
