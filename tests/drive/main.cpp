// slime-drive: plays the whole game inside this process the way the program runs it.
//
//   slime-drive long --data DIR [--seed N] [--orders-at-top N] [--script FILE] [--journal FILE]
//       the long game to level 6 and beyond; writes its script (which the program replays) and
//       the journal of the settings file's states
//   slime-drive random --data DIR [--seed N] [--events N] [--player-share P] [--script FILE]
//       random play over every screen with the invariants checked; writes the script of the run;
//       P fixes the share of the purposeful player's moves (1: the player alone)
//   slime-drive record --work DIR --out DIR [--flow NAME]
//       plays the whole-game flows and writes them as scripts for the program (OUT/NAME.script for
//       the guided customers, OUT/after_guided/NAME.script for the flows that go on from there)
//   slime-drive kill --program FILE --script FILE --journal FILE --work DIR [--kills N] [--seed N]
//       kills the program at random moments of the replayed long game and checks what it left
//
// Exit status 0 when everything held, 1 when something broke, 2 for a bad command line.
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "drive/DriveSession.h"
#include "drive/FlowRecorder.h"
#include "drive/KillTest.h"
#include "drive/LongGame.h"
#include "drive/RandomPlay.h"
#include "engine/Log.h"

namespace {

int usage() {
    std::cerr << "usage: slime-drive long|random|record|kill [--data DIR] [--seed N] [--events N] [--orders-at-top N]\n"
                 "       [--player-share P] [--script FILE] [--journal FILE] [--program FILE] [--work DIR] [--kills N]\n"
                 "       [--out DIR] [--flow NAME]\n";
    return 2;
}

const char* sceneName(int scene) {
    switch (scene) {
        case 0: return "consent";
        case 1: return "logo";
        case 2: return "title";
        case 6: return "shop (from the title)";
        case 7: return "shop (order given up)";
        case 8: return "shop (back from packing)";
        case 9: return "shop (back from play)";
        case 10: return "shop (play given up)";
        case 11: return "making";
        case 12: return "colouring";
        case 13: return "mixing";
        case 14: return "packing";
        case 15: return "play";
        default: return "?";
    }
}

bool writeScript(const std::string& file, const drive::DriveSession& s) {
    if (file.empty() || s.writeScript(file)) return true;
    std::cerr << "slime-drive: cannot write " << file << "\n";
    return false;
}

int runLong(std::map<std::string, std::string>& opt) {
    if (opt["data"].empty()) return usage();
    drive::LongGame game(opt["data"], static_cast<unsigned>(std::stoul(opt["seed"])), std::stoi(opt["orders-at-top"]));
    drive::LongGame::Result r = game.play();
    std::printf("long game: %s\n", r.ok ? "passed" : "FAILED");
    if (!r.ok) std::printf("  %s\n", r.failure.c_str());
    std::printf("  slimes made %d, level %d (level 6 after %.0f s of game time), payments %d\n", r.slimesMade, r.level,
                r.levelSixAtSeconds, r.payments);
    std::printf("  plays %d, videos %d, tasks claimed %d, achievements claimed %d\n", r.plays, r.videos, r.tasksClaimed,
                r.achievementsClaimed);
    std::printf("  %ld frames, %.0f s of game time in %.2f s (frame steps %.2f s)\n", r.frames, r.gameSeconds,
                r.wallSeconds, r.frameSeconds);
    std::printf("  busiest frame %.3f ms (scene %d); busiest frame that built no screen %.3f ms (scene %d)\n",
                r.busiestFrameMs, r.busiestFrameScene, r.busiestPlayFrameMs, r.busiestPlayFrameScene);
    std::printf("  scenes:");
    for (int sc : r.scenesSeen) std::printf(" %d", sc);
    std::printf("\n  %zu states of the settings file\n", game.journal().size());
    bool written = true;
    if (!opt["script"].empty()) {
        std::ofstream out(opt["script"]);
        for (const std::string& line : game.script()) out << line << "\n";
        written = written && static_cast<bool>(out);
    }
    if (!opt["journal"].empty()) written = written && drive::writeJournal(opt["journal"], game.journal());
    if (!written) std::cerr << "slime-drive: cannot write the script or the journal\n";
    return r.ok && written ? 0 : 1;
}

int runRandom(std::map<std::string, std::string>& opt) {
    if (opt["data"].empty()) return usage();
    const unsigned seed = static_cast<unsigned>(std::stoul(opt["seed"]));
    const long events = std::stol(opt["events"]);
    bool ok = false;
    {
        drive::DriveSession s(opt["data"], seed);
        drive::RandomPlay play(s, seed);
        if (!opt["player-share"].empty()) play.setPlayerShare(std::stod(opt["player-share"]));
        ok = play.run(events);
        const drive::Invariants& inv = play.invariants();
        std::printf("random play, seed %u: %ld events, %.0f s of game time: %s\n", seed, play.eventsPlayed(),
                    s.gameSeconds(), ok ? "no invariant broken" : "BROKEN");
        if (!ok) std::printf("  %s\n  (the last %zu lines of the script replay it)\n", inv.failure().c_str(), s.script().size());
        std::printf("  payments %d; slimes made by the player: handed over %d, played %d\n", inv.payments(),
                    play.player().tally().slimesHandedOver, play.player().tally().plays);
        std::printf("  events per scene:");
        for (const auto& [scene, n] : play.eventsPerScene()) std::printf(" %d %s: %ld;", scene, sceneName(scene), n);
        std::printf("\n  events per kind:");
        for (const auto& [kind, n] : play.eventsPerKind()) std::printf(" %s %ld;", kind.c_str(), n);
        std::printf("\n");
        for (const auto& [what, seen] : play.logged())
            std::printf("  logged: %s x%ld, first: %s\n", what.c_str(), seen.first, seen.second.c_str());
        if (!writeScript(opt["script"], s)) ok = false;
    }
    return ok ? 0 : 1;
}

int runRecord(std::map<std::string, std::string>& opt) {
    const std::string work = opt["work"], out = opt["out"];
    if (work.empty() || out.empty()) return usage();
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(out + "/after_guided", ec);
    const std::string guided = work + "/guided";
    bool ok = true;
    for (const drive::FlowRecorder::Flow& flow : drive::FlowRecorder::flows()) {
        if (!opt["flow"].empty() && opt["flow"] != flow.name && flow.afterGuided) continue;
        const std::string data = flow.afterGuided ? work + "/" + flow.name : guided;
        fs::remove_all(data, ec);
        if (flow.afterGuided) fs::copy(guided, data, fs::copy_options::recursive, ec);
        drive::FlowRecorder recorder;
        bool recorded = false;
        {
            drive::DriveSession s(data, 1);
            recorded = recorder.record(s, 1, flow);
        }
        const std::string file = out + (flow.afterGuided ? "/after_guided/" : "/") + flow.name + ".script";
        if (recorded && !recorder.write(file)) recorded = false;
        std::printf("%s: %s\n", flow.name, recorded ? file.c_str() : recorder.failure().c_str());
        ok = ok && recorded;
        if (!recorded && !flow.afterGuided) break;
    }
    return ok ? 0 : 1;
}

int runKill(std::map<std::string, std::string>& opt) {
    drive::KillTest::Options o;
    o.program = opt["program"];
    o.script = opt["script"];
    o.journal = opt["journal"];
    o.work = opt["work"];
    o.kills = std::stoi(opt["kills"]);
    o.seed = static_cast<unsigned>(std::stoul(opt["seed"]));
    if (o.program.empty() || o.script.empty() || o.journal.empty() || o.work.empty()) return usage();
    bool ok = drive::KillTest(o).run(std::cout);
    std::cout << "kill test: " << (ok ? "passed" : "FAILED") << "\n";
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    // The game's log stays in memory (random play counts its warnings) unless a trace is asked for.
    if (!std::getenv("SLIME_DRIVE_TRACE")) engine::setLogToStderr(false);
    const std::string mode = argv[1];
    std::map<std::string, std::string> opt = {{"seed", "1"}, {"events", "2000"}, {"orders-at-top", "3"}, {"kills", "5"}};
    for (int i = 2; i < argc; i += 2) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return usage();
        opt[key.substr(2)] = argv[i + 1];
    }
    try {
        if (mode == "long") return runLong(opt);
        if (mode == "random") return runRandom(opt);
        if (mode == "kill") return runKill(opt);
        if (mode == "record") return runRecord(opt);
    } catch (const std::exception&) {
        // A number option that is no number.
    }
    return usage();
}
