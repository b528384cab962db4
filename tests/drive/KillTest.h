// The kill test: the program replays the long game's script and is killed (SIGKILL) at random
// moments; after each kill the settings file must hold one of the states the uninterrupted game
// committed (its journal), never a mix of two, and the next start of the program must read it:
// the shop's bar shows the stored gold and level.
//
// First the script is replayed once to its end, which must leave the journal's last state (the
// replay is the game the journal was taken from). Each kill then comes during that run's own
// replay: once its settings file holds a committed state drawn from the journal, after a delay
// drawn below the first replay's mean time between two commits. The log counts the kills that cut
// a commit short (its pages in the file's log or journal without its end) and those that came
// after the replay had ended by itself.
#pragma once

#include <ostream>
#include <string>

namespace drive {

class KillTest {
public:
    struct Options {
        std::string program;  // the slime-shop program
        std::string script;   // the long game's script
        std::string journal;  // its journal
        std::string work;     // a folder for the data folders of the runs
        int kills = 5;
        unsigned seed = 1;    // the moments of the kills
        unsigned gameSeed = 1;  // the seed the script was recorded with
    };
    explicit KillTest(Options o) : o_(std::move(o)) {}
    // True when every kill left a committed state that the next start read; the steps go to `log`.
    bool run(std::ostream& log);

private:
    Options o_;
};

}  // namespace drive
