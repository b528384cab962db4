// Power cuts under the settings store: a sequence of committed states (the long game's journal,
// the empty file first) is committed through the store one state a commit, over and over (the
// last state followed by the second), on the power-cut file system. At random moments the power
// goes, during a commit, during a checkpoint of the log (the store's own thread) or while the store
// closes, and a random share of the unsynced writes reaches the disk. Then the file is opened again as the next start
// opens it: it must pass SQLite's integrity check, hold one of the committed states, and have
// lost no commit made before the last completed sync of the log (the store commits to the log with
// normal sync, so commits since then may be lost); where every write reached the disk, as when the
// process is killed, or the store closed before the cut, it must have lost none. The game then goes on from the state found.
// Its commits from there are the same bytes as before the cut, so the log may read on past them
// into frames of commits that the cut lost and that are not made again yet: such a later state
// counts as found too.
#pragma once

#include <string>
#include <vector>

#include "drive/StoredRows.h"

namespace powercut {

struct Options {
    std::string folder;  // where the settings file is made (emptied first)
    int cuts = 100;
    unsigned seed = 1;
    // A cut during the commits comes at one of this many writes, syncs and truncations after the
    // last start; one in five cuts comes instead during a checkpoint, one in five at the close.
    long maxOpsToCut = 4000;
};

struct Figures {
    int cuts = 0;
    int cutsInCheckpoint = 0;  // of them, at a write or sync of the main file (a checkpoint's)
    int cutsAtClose = 0;       // armed for the store's close,
    int cleanCloses = 0;       // of which the close ended first
    int cutsKeepingAll = 0;    // every unsynced write reached the disk (as for a killed process)
    long commits = 0;          // commits the store made, those done again after a cut included
    long logSyncs = 0;         // completed syncs of the log (checkpoints)
    long piecesPending = 0, piecesKept = 0;
    int statesFound = 0;  // different committed states that cuts left behind
    long commitsLost = 0, mostLost = 0;
    int cutsLosingNothing = 0;
    int cutsReviving = 0;  // the file held a later commit lost at an earlier cut
    std::string failure;  // empty when every cut left what the rules allow
};

Figures run(const std::vector<drive::Rows>& states, const Options& options);

}  // namespace powercut
