/*
 * Formats log lines, keeps them in one process-wide list and echoes them to standard error unless
 * that is turned off. Adding, clearing and searching take the same mutex. Escaping outside text is
 * a separate step that callers apply before logging.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/Utf8.h"

namespace engine {

namespace {
// Built on first use, so logging works even from static initialisers in other files.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogLine>& captured() {
    static std::vector<LogLine> lines;
    return lines;
}
bool g_toStderr = true;
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warn: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}
constexpr std::size_t kMaxCaptured = 10000;
}  // namespace

void logPrint(LogLevel level, const char* tag, const char* fmt, ...) {
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    // Longer text is cut to 2047 bytes plus the terminating NUL.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::lock_guard<std::mutex> lock(logMutex());
    auto& lines = captured();
    // Dropping half at once keeps the costly shift rare: at 10000 lines the oldest 5000 go, and
    // the list holds 5001 after the push.
    if (lines.size() >= kMaxCaptured) lines.erase(lines.begin(), lines.begin() + kMaxCaptured / 2);
    lines.push_back({level, tag ? tag : "", buf});
    if (g_toStderr) std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag ? tag : "", buf);
}

const std::vector<LogLine>& logLines() { return captured(); }

void clearLogLines() {
    std::lock_guard<std::mutex> lock(logMutex());
    captured().clear();
}

bool logContains(const std::string& needle) {
    std::lock_guard<std::mutex> lock(logMutex());
    for (auto& l : captured())
        if (l.text.find(needle) != std::string::npos || l.tag.find(needle) != std::string::npos) return true;
    return false;
}

void setLogToStderr(bool on) { g_toStderr = on; }

std::string printable(std::string_view text, std::size_t maxBytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t n = std::min(text.size(), maxBytes);
    out.reserve(n + 8);
    // Sequences are measured within the kept bytes, so a character split by the limit is not
    // completed from beyond it.
    const std::string_view kept = text.substr(0, n);
    for (std::size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t seq = c >= 0x80 ? utf8::sequenceLength(kept, i) : 1;
        if (seq > 1) {
            out.append(kept.substr(i, seq));
            i += seq - 1;
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            // High digit first: a newline, 0x0a, gives 0 and then a, so "\x0a".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (n < text.size()) out += "...";
    return out;
}

}  // namespace engine
