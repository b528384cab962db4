// slime-powercut: power cuts under the settings store over the long game's commits.
//
//   slime-powercut --journal FILE --work DIR [--cuts N] [--seed N]
//       FILE: the long game's journal (slime-drive long --journal FILE); prints the figures
//
// Exit status 0 when every cut left what the rules allow, 1 when one did not, 2 for a bad command line.
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

#include "drive/LongGame.h"
#include "engine/Log.h"
#include "powercut/PowerCutRun.h"

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
    powercut::Options o;
    o.folder = opt["--work"];
    try {
        if (opt.count("--cuts")) o.cuts = std::stoi(opt["--cuts"]);
        if (opt.count("--seed")) o.seed = static_cast<unsigned>(std::stoul(opt["--seed"]));
    } catch (const std::exception&) {
        o.cuts = -1;
    }
    std::vector<drive::Rows> states;
    if (argc % 2 == 0 || o.folder.empty() || o.cuts < 1 || opt["--journal"].empty()) {
        std::cerr << "usage: slime-powercut --journal FILE --work DIR [--cuts N] [--seed N]\n";
        return 2;
    }
    if (!drive::readJournal(opt["--journal"], states)) {
        std::cerr << "slime-powercut: cannot read the journal " << opt["--journal"] << "\n";
        return 2;
    }
    engine::setLogToStderr(false);
    powercut::Figures f = powercut::run(states, o);
    std::printf("%zu committed states; %d power cuts (%d in a checkpoint, %d armed for the close, %d of them after it ended, "
                "%d keeping every write), %ld commits, %ld syncs of the log\n",
                states.size(), f.cuts, f.cutsInCheckpoint, f.cutsAtClose, f.cleanCloses, f.cutsKeepingAll, f.commits,
                f.logSyncs);
    std::printf("unsynced pieces at the cuts: %ld, of them kept: %ld\n", f.piecesPending, f.piecesKept);
    std::printf("every file passed the integrity check and held a committed state: %s; %d different states found\n",
                f.failure.empty() ? "yes" : "no", f.statesFound);
    std::printf("commits lost: %ld in all, at most %ld at one cut, none at %d cuts; %d cuts brought back a commit lost "
                "at an earlier one\n",
                f.commitsLost, f.mostLost, f.cutsLosingNothing, f.cutsReviving);
    if (!f.failure.empty()) {
        std::printf("FAILED: %s\n", f.failure.c_str());
        return 1;
    }
    return 0;
}
