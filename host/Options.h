// Command-line options of the desktop program.
#pragma once

#include <optional>
#include <string>

namespace host {

struct Options {
    std::string dataDir;    // settings store and writable files
    std::string assetsDir;  // the asset root
    int windowWidth = 1210;
    int windowHeight = 680;
    bool headless = false;
    bool adsAuto = true;
    std::string promoServer;  // empty: promotion requests fail as if offline
    std::optional<unsigned> seed;
    int deviceLanguage = 2;
    std::optional<double> seconds;
    std::string script;  // "-" for standard input
    bool logJava = false;
    bool javaVm = false;  // the app's Java classes on an embedded Java VM, not the stand-in
    std::string javaClassPath;  // their classes (empty: the build's)
    std::string stats;  // write run measurements here at exit ("-" for standard error)
};

enum class ParseResult { Run, Help, Error };

ParseResult parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
std::string usage();
// The per-user data folder ($XDG_DATA_HOME or ~/.local/share, then "slime-shop").
std::string defaultDataDir();

}  // namespace host
