// The long game: the player plays orders from a fresh start until the shop reaches level 6, with
// the level views, achievements and task rewards on the way, then keeps playing orders at level
// 6. Every state the settings file takes on the way is kept (the journal: what a kill may leave
// behind). At the end the stored state must equal the game's own: saving it again changes no row
// of the file (but the figure of the customer now waiting, which the game stores with its next
// save), and a new start on the same folder reads back a state whose save changes none either.
#pragma once

#include <string>
#include <vector>

#include "drive/StoredRows.h"

namespace drive {

class LongGame {
public:
    struct Result {
        bool ok = false;
        std::string failure;
        int slimesMade = 0;
        int level = 0;
        int payments = 0;
        double levelSixAtSeconds = 0;  // game time when level 6 was reached
        double gameSeconds = 0;
        double wallSeconds = 0;      // the whole run, start-up and checks included
        double frameSeconds = 0;     // the frame steps alone
        long frames = 0;
        double busiestFrameMs = 0;
        int busiestFrameScene = 0;
        double busiestPlayFrameMs = 0;  // of the frames that built no screen
        int busiestPlayFrameScene = 0;
        int plays = 0, videos = 0, tasksClaimed = 0, achievementsClaimed = 0;
        std::vector<int> scenesSeen;
    };

    // `ordersAtTop`: slimes made at level 6 before the game ends.
    LongGame(std::string dataDir, unsigned seed, int ordersAtTop) : dir_(std::move(dataDir)), seed_(seed), atTop_(ordersAtTop) {}

    Result play();

    // The script that replays the game in the program.
    const std::vector<std::string>& script() const { return script_; }
    // The states of the settings file, in order, the empty file first.
    const std::vector<Rows>& journal() const { return journal_; }

private:
    std::string dir_;
    unsigned seed_;
    int atTop_;
    std::vector<std::string> script_;
    std::vector<Rows> journal_;
};

// The journal in a file: the snapshots' rows, "key=TYPE:VALUE" lines, each snapshot ended by "--".
bool writeJournal(const std::string& file, const std::vector<Rows>& journal);
bool readJournal(const std::string& file, std::vector<Rows>& journal);

}  // namespace drive
