// slime-java-flow: plays one automation script through the program twice, once on the stand-in of
// the Java side and once on the app's Java classes in an embedded Java VM (`--java jvm`, which
// runs with -Xcheck:jni), and compares the two calls logs (`--log-java`) call by call, with their
// signatures and arguments. Fails when a run fails, when the logs differ, or when the Java VM
// printed a JNI warning or error.
//
//   slime-java-flow --program P --script S --work DIR [--from DATA_DIR] [--hostile-apps]
//
// --from starts both runs on copies of a data folder; --hostile-apps serves the program a hostile
// exit app list (hostile links, texts beyond ASCII) from a server on 127.0.0.1.
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/LocalHttpServer.h"
#include "support/ZeroPng.h"

namespace fs = std::filesystem;

namespace {

struct Args {
    std::string program, script, work, from;
    bool hostileApps = false;
};

// The exit list (type 1): a link the game must refuse, a download by package name, a link whose
// text beyond ASCII (three- and four-byte UTF-8) is percent-encoded, as a server must send it, and
// that reaches the Java side as it is, and an app that is installed. The dialog's three places show the three others, in an order that depends on
// when their icons arrive; the script taps them by name.
std::string hostileExitList(const testsupport::LocalHttpServer& server) {
    struct App {
        const char* name;
        const char* link;  // JSON text
        int recommend;
    };
    const App apps[] = {
        {"wide", "https://store.example/d?q=%E4%BD%A0%E5%A5%BD%F0%9F%98%80&id=1", 0},
        {"dl", "https://store.example/details?package=com.good.dl", 1},
        {"script", "javascript:alert(1)", 0},
        {"installed", "https://store.example/details?package=com.example.installed", 0},
    };
    std::string body = R"({"code":200,"data":{"apps":[)";
    for (const App& a : apps) {
        if (&a != apps) body += ",";
        body += R"({"app_id":1,"app_name":")" + std::string(a.name) + R"(","app_link":")" + a.link +
                R"(","app_image":")" + server.url(std::string("/apps/") + a.name) +
                R"(","ac_image1":"","ac_image2":"","is_recommend":)" + std::to_string(a.recommend) + "}";
    }
    return body + "]}}";
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the program with standard output and error into `out`; its exit status.
int run(const std::vector<std::string>& argv, const fs::path& out) {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(127);
        dup2(fd, 1);
        dup2(fd, 2);
        int devnull = open("/dev/null", O_RDONLY);
        if (devnull >= 0) dup2(devnull, 0);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The program's log lines of Java calls ("java TIME METHOD SIGNATURE[ ARG]"), without their game
// times when `withTimes` is false.
std::vector<std::string> javaCalls(const std::string& output, bool withTimes) {
    std::vector<std::string> calls;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("java ", 0) != 0) continue;
        if (!withTimes) line = "java " + line.substr(std::min(line.size(), line.find(' ', 5) + 1));
        calls.push_back(line);
    }
    return calls;
}

}  // namespace

int main(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 < argc) v = argv[++i];
        };
        if (k == "--program") value(a.program);
        else if (k == "--script") value(a.script);
        else if (k == "--work") value(a.work);
        else if (k == "--from") value(a.from);
        else if (k == "--hostile-apps") a.hostileApps = true;
        else {
            std::cerr << "slime-java-flow: unknown argument " << k << "\n";
            return 2;
        }
    }
    if (a.program.empty() || a.script.empty() || a.work.empty()) {
        std::cerr << "usage: slime-java-flow --program P --script S --work DIR [--from DATA_DIR] [--hostile-apps]\n";
        return 2;
    }
    std::unique_ptr<testsupport::LocalHttpServer> server;
    if (a.hostileApps) {
        server = std::make_unique<testsupport::LocalHttpServer>();
        server->setAppListReply(1, hostileExitList(*server));
        server->setAppIcon(testsupport::zeroPng(64, 64));
    }
    fs::remove_all(a.work);
    fs::create_directories(a.work);
    std::vector<std::string> logs[2];
    const char* sides[2] = {"stand-in", "jvm"};
    for (int s = 0; s < 2; ++s) {
        fs::path data = fs::path(a.work) / sides[s];
        if (!a.from.empty()) fs::copy(a.from, data, fs::copy_options::recursive);
        std::vector<std::string> cmd = {a.program, "--headless", "--ads", "manual", "--seed", "1", "--data",
                                        data.string(), "--script", a.script, "--log-java", "--java", sides[s]};
        if (server) {
            cmd.push_back("--promo-server");
            cmd.push_back(server->url(""));
        }
        fs::path out = fs::path(a.work) / (std::string(sides[s]) + ".out");
        int status = run(cmd, out);
        std::string output = readFile(out);
        if (status != 0) {
            std::cerr << output << "slime-java-flow: the run on the " << sides[s] << " exited with " << status << "\n";
            return 1;
        }
        for (const char* bad : {"WARNING in native method", "FATAL ERROR in native method", "WARNING: JNI", "Exception in thread"})
            if (output.find(bad) != std::string::npos) {
                std::cerr << output << "slime-java-flow: the run on the " << sides[s] << " printed \"" << bad << "\"\n";
                return 1;
            }
        // With the server the number of frames a reply takes depends on the machine: the calls are
        // compared without their times.
        logs[s] = javaCalls(output, !server);
    }
    std::size_t n = std::max(logs[0].size(), logs[1].size());
    for (std::size_t i = 0; i < n; ++i) {
        std::string x = i < logs[0].size() ? logs[0][i] : "(none)";
        std::string y = i < logs[1].size() ? logs[1][i] : "(none)";
        if (x != y) {
            std::cerr << "slime-java-flow: call " << i + 1 << " differs:\n  stand-in: " << x << "\n  jvm:      " << y
                      << "\n";
            return 1;
        }
    }
    if (n == 0) {
        std::cerr << "slime-java-flow: the script made no Java call\n";
        return 1;
    }
    std::cout << "slime-java-flow: " << n << " Java calls alike on the stand-in and on the Java VM\n";
    return 0;
}
