#include "drive/LongGame.h"

#include <chrono>
#include <cstdint>
#include <fstream>

#include "drive/DriveSession.h"
#include "drive/Invariants.h"
#include "drive/Look.h"
#include "drive/Player.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "shop/GOOLABMainView.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"

namespace drive {

namespace {

constexpr int kTopLevel = 6;
// No slime made in this much game time: the player is stuck.
constexpr double kStuckSeconds = 15 * 60;

// A new order waits for the player's confirmation.
bool orderWaiting() {
    auto* shop = dynamic_cast<GOOLABMainView*>(screen());
    return shop && shop->inputOn && seen(shop->find("root/dingdan/queren"));
}

// The file's rows after committing what the store holds.
std::optional<Rows> committedRows(DriveSession& s, std::string& error) {
    engine::SettingsStore::getInstance()->flush();
    return readStoredRows(s.settingsFile(), error);
}

// The customer figure picked for the customer now waiting reaches storage with the next save of
// the game state (each pick writes it to the state only), so the file may hold the previous one.
const char* const kSavedLater[] = {"cc_ren"};

// Empty when saving the game's state again leaves every row of the file as it was (but the rows
// the game saves with its next save).
std::string saveChangesNothing(DriveSession& s, const char* when) {
    std::string error;
    auto before = committedRows(s, error);
    if (!before) return std::string(when) + ": " + error;
    LocalManager::getInstance()->saveLocal();
    auto after = committedRows(s, error);
    if (!after) return std::string(when) + ": " + error;
    for (const char* key : kSavedLater) {
        before->erase(key);
        after->erase(key);
    }
    if (*before != *after) return std::string(when) + ", the stored state differs from the game's own:\n" + rowsDiff(*before, *after);
    return "";
}

}  // namespace

LongGame::Result LongGame::play() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    Result res;
    journal_.assign(1, Rows{});
    {
        DriveSession s(dir_, seed_);
        Invariants inv(s.settingsFile());
        // Only a commit of the game's store changes the file; the first frame reads what the start left.
        std::uint64_t commitsRead = UINT64_MAX;
        std::string journalError;
        s.setFrameObserver([&] {
            inv.afterFrame();
            const std::uint64_t commits = engine::SettingsStore::commitsLanded();
            if (commits == commitsRead) return;
            commitsRead = commits;
            std::string error;
            auto rows = readStoredRows(s.settingsFile(), error);
            if (!rows) {
                if (journalError.empty()) journalError = error;
                return;
            }
            if (*rows != journal_.back()) journal_.push_back(std::move(*rows));
        });
        Player player(s.java(), seed_ + 1, Player::Policy{});
        DataManager* d = DataManager::getInstance();
        int made = 0, madeAtTop = -1;
        double lastProgress = 0;
        while (!inv.broken()) {
            if (d->getHasZhiZuoGOOLAB() != made) {
                made = d->getHasZhiZuoGOOLAB();
                lastProgress = s.gameSeconds();
            }
            if (d->getLevelGOOLAB() >= kTopLevel && madeAtTop < 0) {
                madeAtTop = made;
                res.levelSixAtSeconds = s.gameSeconds();
            }
            // Done once the last slime was paid for and the next customer's order waits.
            if (madeAtTop >= 0 && made >= madeAtTop + atTop_ && orderWaiting()) break;
            if (s.gameSeconds() - lastProgress > kStuckSeconds) {
                res.failure = "no slime made for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s of game time on scene " +
                              std::to_string(scene());
                break;
            }
            // The log's capture would grow all game.
            engine::clearLogLines();
            for (const std::string& line : player.move()) {
                host::CommandResult r = s.run(line);
                if (!r.ok && res.failure.empty()) res.failure = "line \"" + line + "\" failed: " + r.error;
            }
            if (!res.failure.empty()) break;
        }
        s.frames(60);
        s.setFrameObserver({});
        if (res.failure.empty() && inv.broken()) res.failure = inv.failure();
        inv.checkFile();
        if (res.failure.empty() && inv.broken()) res.failure = inv.failure();
        if (res.failure.empty() && !journalError.empty()) res.failure = "the settings file could not be read: " + journalError;
        if (res.failure.empty()) res.failure = saveChangesNothing(s, "at the end");
        res.slimesMade = d->getHasZhiZuoGOOLAB();
        res.level = d->getLevelGOOLAB();
        res.payments = inv.payments();
        res.gameSeconds = s.gameSeconds();
        res.frames = s.framesStepped();
        res.frameSeconds = s.totalFrameMs() / 1000;
        res.busiestFrameMs = s.busiestFrameMs();
        res.busiestFrameScene = s.busiestFrameScene();
        res.busiestPlayFrameMs = s.busiestPlayFrameMs();
        res.busiestPlayFrameScene = s.busiestPlayFrameScene();
        res.scenesSeen = inv.scenesSeen();
        const Player::Tally& t = player.tally();
        res.plays = t.plays;
        res.videos = t.videosTaken;
        res.tasksClaimed = t.tasksClaimed;
        res.achievementsClaimed = t.achievementsClaimed;
        script_ = s.script();
    }
    if (res.failure.empty()) {
        // A new start on the same folder reads the state back.
        DriveSession again(dir_, seed_);
        again.frames(30);
        res.failure = saveChangesNothing(again, "after a new start");
    }
    res.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    res.ok = res.failure.empty();
    return res;
}

bool writeJournal(const std::string& file, const std::vector<Rows>& journal) {
    std::ofstream out(file);
    for (const Rows& rows : journal) out << rowsText(rows) << "--\n";
    return static_cast<bool>(out);
}

bool readJournal(const std::string& file, std::vector<Rows>& journal) {
    std::ifstream in(file);
    if (!in) return false;
    journal.clear();
    Rows rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line == "--") {
            journal.push_back(std::move(rows));
            rows.clear();
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos) return false;
        rows[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return rows.empty();
}

}  // namespace drive
