// The platform log: tagged printf-style lines to standard error, and a capture for tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

void logPrint(LogLevel level, const char* tag, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// Captured lines (every line is captured; tests clear and inspect them).
const std::vector<LogLine>& logLines();
void clearLogLines();
// Whether any captured line contains `needle`.
bool logContains(const std::string& needle);
// Lines go to standard error unless this is turned off (tests keep their output quiet).
void setLogToStderr(bool on);

// Text from outside made fit for a log line: control bytes (newlines, NUL, escape, DEL) and the
// bytes of ill-formed UTF-8 become "\xNN" and a backslash "\\"; at most `maxBytes` bytes of the
// text are kept, the cut marked with "...".
std::string printable(std::string_view text, std::size_t maxBytes = 512);

}  // namespace engine

#define ELOG(tag, ...) ::engine::logPrint(::engine::LogLevel::Debug, tag, __VA_ARGS__)
#define EWARN(tag, ...) ::engine::logPrint(::engine::LogLevel::Warn, tag, __VA_ARGS__)
#define EERROR(tag, ...) ::engine::logPrint(::engine::LogLevel::Error, tag, __VA_ARGS__)
