/*
 * Turns the command line into an `Options` and supplies the usage text and the default data
 * folder. `parseOptions` walks the arguments once from left to right, checks number ranges before
 * narrowing them, and describes the first bad argument in `error`. The number helpers accept a
 * text only if it is used up to its end.
 */
#include "host/Options.h"

#include <cmath>
#include <cstdlib>

#include "engine/HttpClient.h"

namespace host {

namespace {

bool toInt(const std::string& s, long& v) {
    // On an empty text `strtol` stops at the terminator at once, which the test below would take
    // for a valid 0.
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtol(s.c_str(), &end, 10);
    // Rejects trailing text: "12a" stops at 'a'. A number too large for `long` comes back clamped
    // to its limit and still passes, so ranges are left to the caller. `v` is written even when
    // the answer is false.
    return *end == '\0';
}

bool toDouble(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    // `strtod` also reads "inf" and "nan", and turns "1e999" into infinity; the finite test keeps
    // these out.
    return *end == '\0' && std::isfinite(v);
}

}  // namespace

// A variable that is set but empty counts as unset. With neither variable the folder is relative
// to the working directory.
std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/slime-shop";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/slime-shop";
    return ".slime-shop";
}

std::string usage() {
    return "usage: slime-shop [options]\n"
           "  --data DIR            settings store and writable files (default: per-user data folder)\n"
           "  --assets DIR          asset folder (default: the project's assets/)\n"
           "  --window WxH          window size (default 1210x680)\n"
           "  --headless            no window\n"
           "  --ads auto|manual     how the Java side answers (default auto)\n"
           "  --java stand-in|jvm   the Java side: the built-in stand-in (default), or the app's Java\n"
           "                        classes on an embedded Java VM (with -Xcheck:jni)\n"
           "  --promo-server URL    the maker's server (http or https) for app lists and policy text\n"
           "                        (default: none, and nothing is fetched)\n"
           "  --seed N              fixed random seed\n"
           "  --device-language N   the language number the device reports (default 2)\n"
           "  --seconds S           stop after S seconds of game time, which pass in real time in a window\n"
           "                        and as fast as the machine allows without one (or after a script)\n"
           "  --script FILE         run an automation script ('-' for standard input)\n"
           "  --log-java            print every call to the Java side\n"
           "  --stats FILE          write the time from the process's start to the first logo frame, frame\n"
           "                        times, the window's drawing times and peak memory at exit ('-': stderr)\n"
           "  --help                this text\n";
}

// A repeated option overwrites the earlier value, so the last one wins. Fields set before an error
// or `--help` stay changed, and the default data folder is not filled in then, so `o` is complete
// only on `Run`.
ParseResult parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, which lets "-" through for `--script`
        // and `--stats`. It advances `i`, so the loop does not read the value as an option.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        // Ends the parse at once: a bad argument after `--help` goes unnoticed, while one before
        // it is still an error.
        if (a == "--help" || a == "-h") return ParseResult::Help;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log-java") {
            o.logJava = true;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return ParseResult::Error;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return ParseResult::Error;
        } else if (a == "--promo-server") {
            if (!value(o.promoServer)) return ParseResult::Error;
            // Checked only when the option is given, so the empty default, meaning no server,
            // never gets here.
            if (!engine::isHttpUrl(o.promoServer)) {
                error = "--promo-server wants an http or https address, e.g. http://127.0.0.1:8080, not \"" +
                        o.promoServer + "\"";
                return ParseResult::Error;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return ParseResult::Error;
        } else if (a == "--stats") {
            if (!value(o.stats)) return ParseResult::Error;
        } else if (a == "--window") {
            if (!value(v)) return ParseResult::Error;
            auto x = v.find('x');
            long w = 0, h = 0;
            // "1210x680" splits at index 4 into "1210" and "680". "1210x" fails on its empty
            // height and "1x2x3" on the leftover "x3". The missing 'x' is tested first because the
            // `substr` calls need a real position. The upper bound also stops clamped numbers and
            // makes the casts to `int` exact.
            if (x == std::string::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h) || w < 1 || h < 1 ||
                w > 16384 || h > 16384) {
                error = "--window wants WIDTHxHEIGHT, e.g. 1210x680, not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--ads") {
            if (!value(v)) return ParseResult::Error;
            if (v != "auto" && v != "manual") {
                error = "--ads wants auto or manual, not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.adsAuto = v == "auto";
        } else if (a == "--java") {
            if (!value(v)) return ParseResult::Error;
            if (v != "stand-in" && v != "jvm") {
                error = "--java wants stand-in or jvm, not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.javaVm = v == "jvm";
        } else if (a == "--seed") {
            long n = 0;
            if (!value(v)) return ParseResult::Error;
            // The upper limit is 4294967295, the largest 32-bit unsigned value, so the cast below
            // loses nothing.
            if (!toInt(v, n) || n < 0 || n > 0xffffffffL) {
                error = "--seed wants a whole number from 0, not \"" + v + "\"";
                return ParseResult::Error;
            }
            // A seed of 0 is still a fixed seed: the optional then holds a value, unlike when the
            // option is absent.
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--device-language") {
            long n = 0;
            if (!value(v)) return ParseResult::Error;
            if (!toInt(v, n)) {
                error = "--device-language wants a number, not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.deviceLanguage = static_cast<int>(n);
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return ParseResult::Error;
            // 0 is accepted and differs from leaving the option out, which keeps `seconds` empty.
            if (!toDouble(v, s) || s < 0) {
                error = "--seconds wants a number of seconds, not \"" + v + "\"";
                return ParseResult::Error;
            }
            o.seconds = s;
        } else {
            error = "unknown option \"" + a + "\"";
            return ParseResult::Error;
        }
    }
    // Done after the loop so that `--data ""` gets the default folder as well.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    return ParseResult::Run;
}

}  // namespace host
