/*
 * Tests that a game killed at an arbitrary moment leaves a settings file holding one of the states
 * it had committed. run() first replays the script in full and requires the journal's last state
 * at the end, then repeats the replay in fresh folders, kills each at a drawn moment and looks the
 * file's rows up in the journal. Each surviving file is then given to a new start of the program,
 * which must show the stored gold and level. Children are started by startProgram() and have to be
 * reaped by waitStatus() or waitFor().
 */
#include "drive/KillTest.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <random>
#include <set>
#include <sstream>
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
    // The pointers lead into the strings of `args`, which must stay alive and unchanged until the
    // spawn; the list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Has to come after descriptor 1 is opened on the log, so that errors land in the same file.
    // Opening with O_APPEND keeps the output of the earlier runs.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    // posix_spawn returns an error number and not -1, hence the comparison with 0.
    if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The wait status of a finished program.
int waitStatus(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid ? status : -1;
}

// The exit status of a finished program; -1 when it did not exit by itself.
int waitFor(pid_t pid) {
    const int status = waitStatus(pid);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the program has ended (it stays to be waited for).
bool ended(pid_t pid) {
    siginfo_t info{};
    // WNOWAIT leaves the child to be reaped later, and without it the waitStatus() that follows
    // would find nothing. While the child runs, si_pid stays 0. An error counts as ended, so the
    // waiting loop cannot go on for ever.
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
}

// How often a running program's file is looked at.
constexpr std::chrono::milliseconds kLook(1);

// Waits until the running program's file holds committed state `target` of the journal or a later
// one (true), or until the program ended (false). `states`: the journal's states as text.
bool waitForState(pid_t pid, const std::string& file, const std::vector<std::string>& states, std::size_t target) {
    StoredRowsWatch watch(file);
    std::size_t reached = 0;
    while (reached < target) {
        if (ended(pid)) return false;
        std::string error;
        std::optional<Rows> rows = watch.changed() ? watch.rows(error) : std::nullopt;
        if (rows) {
            // The search starts at the state already reached, so progress never goes back when a
            // state occurs twice: with states A, B, A and B reached, a file showing A counts as
            // index 2. Rows that match no later state leave `reached` alone.
            auto at = std::find(states.begin() + static_cast<std::ptrdiff_t>(reached), states.end(), rowsText(*rows));
            if (at != states.end()) reached = static_cast<std::size_t>(at - states.begin());
        }
        if (reached < target) std::this_thread::sleep_for(kLook);
    }
    return true;
}

// Empties the folder first, so that settings left by an earlier run are not taken for those of the
// new one.
std::string freshFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path, ec);
    return path;
}

// The journal entry with the fewest rows unlike `rows`.
const Rows& nearest(const std::vector<Rows>& journal, const Rows& rows) {
    // Closeness is the number of lines in the diff, and the earliest entry wins a tie. The journal
    // must not be empty, which run() has checked by then.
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
    // The agreement is tapped only if it was not stored as given, because the screen that asks for
    // it is expected just in that case.
    if (rowValue(rows, "yinsi_agree") != "1") s += "tap di/agree\n";
    s += "wait 1.1\njava ADSplashActivity.onSplashClose\nwait 3.3\nexpect-scene 2\ntap kaishi\nwait 4\nexpect-scene 6\n";
    std::string gold = rowValue(rows, "current_gold");
    std::string level = rowValue(rows, "game_level");
    // A value that was never stored is expected as the game's starting one: gold 0 and, below,
    // level 1. Level 6 has no number on the bar but the max sign.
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
    // An empty journal is refused as well, since the last entry, the range of the draw and the
    // mean gap all need at least one state.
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
    // The order of the tests keeps waitFor() from being called with -1, which waitpid would take
    // as "any child".
    if (pid < 0 || waitFor(pid) != 0) {
        log << "the replay of " << o_.script << " failed (see " << programLog << ")\n";
        return false;
    }
    const double replaySeconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::string error;
    auto end = readStoredRows(full + "/settings.sqlite", error);
    // If the undisturbed replay already ends elsewhere, the journal does not describe these runs
    // and the comparisons after a kill would mean nothing.
    if (!end || *end != journal.back()) {
        log << "the replay ended in another state than the game it was recorded from:\n"
            << (end ? rowsDiff(journal.back(), *end) : error) << "\n";
        return false;
    }
    log << "replay: " << replaySeconds << " s, " << journal.size() << " committed states\n";

    // Each kill comes once the run's file holds a committed state drawn from the journal, a moment
    // drawn below the replay's mean time between two commits later.
    std::vector<std::string> states;
    for (const Rows& rows : journal) states.push_back(rowsText(rows));
    // A replay of 60 s with 120 states gives 0.5 s, so each kill falls less than 0.5 s after its
    // state was seen.
    const double meanGap = replaySeconds / static_cast<double>(journal.size());
    // The draws have their own seed, apart from the game's, so the kill moments can be varied
    // while the game played stays the same.
    std::mt19937 rng(o_.seed);
    std::uniform_int_distribution<std::size_t> drawState(0, journal.size() - 1);
    std::uniform_real_distribution<double> drawDelay(0.0, meanGap);
    int cutShort = 0, afterEnd = 0, kills = 0;
    bool ok = true;
    for (int k = 1; k <= o_.kills && ok; ++k) {
        const std::string data = freshFolder(o_.work + "/kill-" + std::to_string(k));
        const std::string file = data + "/settings.sqlite";
        const std::size_t target = drawState(rng);
        const double delay = drawDelay(rng);
        pid = startProgram(o_.program, data, o_.script, o_.gameSeed, programLog);
        if (pid < 0) {
            log << "cannot start " << o_.program << "\n";
            return false;
        }
        if (waitForState(pid, file, states, target)) {
            std::this_thread::sleep_for(std::chrono::duration<double>(delay));
            kill(pid, SIGKILL);
        }
        // Reaps the child whether it was killed or had ended before its target came; the status
        // then tells the two apart.
        const int status = waitStatus(pid);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        // Two endings are accepted: death by the kill, or a normal exit with 0 because the replay
        // was done first. Anything else is the program's own failure.
        if (!killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            log << "kill " << k << ": the replay failed before the kill (see " << programLog << ")\n";
            ok = false;
            break;
        }
        // Asked before the rows are read, because opening a SQLite database can roll back what an
        // interrupted commit left behind.
        const bool cut = killed && commitCutShort(file);
        ++kills;
        if (!killed) ++afterEnd;
        if (cut) ++cutShort;
        std::ostringstream moment;
        moment << "kill " << k << " after state " << target << " and " << std::fixed << std::setprecision(1)
               << delay * 1000 << " ms";
        const std::string at = moment.str();
        auto rows = readStoredRows(data + "/settings.sqlite", error);
        if (!rows) {
            log << at << ": the settings file cannot be read: " << error << "\n";
            ok = false;
            break;
        }
        // Any committed state will do, not just the target, since further commits may have gone
        // through during the delay.
        const bool known = committed.count(rowsText(*rows)) > 0;
        log << at << (killed ? "" : " (the replay had ended)") << (cut ? " (a commit cut short)" : "") << ": gold "
            << rowValue(*rows, "current_gold") << ", level " << rowValue(*rows, "game_level") << ", slimes "
            << rowValue(*rows, "has_zhizuo_count") << ": " << (known ? "a committed state" : "NOT a committed state")
            << "\n";
        if (!known) {
            // The difference to the closest state shows which rows were mixed or lost.
            log << rowsDiff(nearest(journal, *rows), *rows);
            ok = false;
            break;
        }
        const std::string check = data + "/next-start.script";
        // The temporary stream is destroyed at the end of this statement, so the script is
        // complete on disk before the program opens it.
        std::ofstream(check) << nextStartScript(*rows);
        // Started on the same folder as the killed run, so it has to cope with exactly what that
        // run left.
        pid = startProgram(o_.program, data, check, o_.gameSeed, programLog);
        if (pid < 0 || waitFor(pid) != 0) {
            log << at << ": the next start did not show the stored gold and level (see " << programLog << ")\n";
            ok = false;
        }
    }
    log << kills << " kills: " << cutShort << " cut a commit short, " << afterEnd << " came after the replay had ended\n";
    return ok;
}

}  // namespace drive
