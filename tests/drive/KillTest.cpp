#include "drive/KillTest.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "drive/LongGame.h"
#include "drive/StoredRows.h"

extern char** environ;

namespace drive {

namespace {

using Clock = std::chrono::steady_clock;

// Starts the program headless on `data` with `script`, its output into `log`; -1 on failure.
pid_t startProgram(const std::string& program, const std::string& data, const std::string& script, unsigned seed,
                   const std::string& log) {
    std::vector<std::string> args = {program, "--headless", "--ads", "manual", "--seed", std::to_string(seed),
                                     "--data", data, "--script", script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The exit status of a finished program; -1 when it did not exit by itself.
int waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string freshFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path, ec);
    return path;
}

// The journal entry with the fewest rows unlike `rows`.
const Rows& nearest(const std::vector<Rows>& journal, const Rows& rows) {
    std::size_t best = 0, bestLines = SIZE_MAX;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        std::string diff = rowsDiff(journal[i], rows);
        std::size_t lines = static_cast<std::size_t>(std::count(diff.begin(), diff.end(), '\n'));
        if (lines < bestLines) {
            bestLines = lines;
            best = i;
        }
    }
    return journal[best];
}

// A script for the next start: into the shop, where the bar shows what was read.
std::string nextStartScript(const Rows& rows) {
    std::string s;
    if (rowValue(rows, "yinsi_agree") != "1") s += "tap di/agree\n";
    s += "wait 1.1\njava ADSplashActivity.onSplashClose\nwait 3.3\nexpect-scene 2\ntap kaishi\nwait 4\nexpect-scene 6\n";
    std::string gold = rowValue(rows, "current_gold");
    std::string level = rowValue(rows, "game_level");
    s += "expect button_view/root/jinbi/qian text " + (gold.empty() ? "0" : gold) + "\n";
    if (level == "6")
        s += "expect button_view/root/dengji/max visible\n";
    else
        s += "expect button_view/root/dengji/level text " + (level.empty() ? "1" : level) + "\n";
    return s + "quit\n";
}

}  // namespace

bool KillTest::run(std::ostream& log) {
    std::vector<Rows> journal;
    if (!readJournal(o_.journal, journal) || journal.empty()) {
        log << "cannot read the journal " << o_.journal << "\n";
        return false;
    }
    std::set<std::string> committed;
    for (const Rows& rows : journal) committed.insert(rowsText(rows));
    std::filesystem::create_directories(o_.work);
    const std::string programLog = o_.work + "/program.log";

    // The whole replay.
    const std::string full = freshFolder(o_.work + "/full");
    const auto began = Clock::now();
    pid_t pid = startProgram(o_.program, full, o_.script, o_.gameSeed, programLog);
    if (pid < 0 || waitFor(pid) != 0) {
        log << "the replay of " << o_.script << " failed (see " << programLog << ")\n";
        return false;
    }
    const double replaySeconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::string error;
    auto end = readStoredRows(full + "/settings.sqlite", error);
    if (!end || *end != journal.back()) {
        log << "the replay ended in another state than the game it was recorded from:\n"
            << (end ? rowsDiff(journal.back(), *end) : error) << "\n";
        return false;
    }
    log << "replay: " << replaySeconds << " s, " << journal.size() << " committed states\n";

    std::mt19937 rng(o_.seed);
    std::uniform_real_distribution<double> moment(0.0, replaySeconds);
    bool ok = true;
    for (int k = 1; k <= o_.kills && ok; ++k) {
        const std::string data = freshFolder(o_.work + "/kill-" + std::to_string(k));
        const double at = moment(rng);
        pid = startProgram(o_.program, data, o_.script, o_.gameSeed, programLog);
        if (pid < 0) {
            log << "cannot start " << o_.program << "\n";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        kill(pid, SIGKILL);
        waitFor(pid);
        auto rows = readStoredRows(data + "/settings.sqlite", error);
        if (!rows) {
            log << "kill " << k << " at " << at << " s: the settings file cannot be read: " << error << "\n";
            ok = false;
            break;
        }
        const bool known = committed.count(rowsText(*rows)) > 0;
        log << "kill " << k << " at " << at << " s: gold " << rowValue(*rows, "current_gold") << ", level "
            << rowValue(*rows, "game_level") << ", slimes " << rowValue(*rows, "has_zhizuo_count") << ": "
            << (known ? "a committed state" : "NOT a committed state") << "\n";
        if (!known) {
            log << rowsDiff(nearest(journal, *rows), *rows);
            ok = false;
            break;
        }
        const std::string check = data + "/next-start.script";
        std::ofstream(check) << nextStartScript(*rows);
        pid = startProgram(o_.program, data, check, o_.gameSeed, programLog);
        if (pid < 0 || waitFor(pid) != 0) {
            log << "kill " << k << ": the next start did not show the stored gold and level (see " << programLog << ")\n";
            ok = false;
        }
    }
    return ok;
}

}  // namespace drive
