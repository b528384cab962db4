/*
 * Draws one event at a time, turns it into script lines and runs them through the session until
 * the count is reached or an invariant breaks. run() drives the loop: randomEvent() either passes
 * the turn to the player or picks a weighted kind and builds its lines, while a frame observer
 * checks the invariants. The event counter also times the stretches and the periodic file check.
 * The draws made here come from one generator, so adding, removing or reordering a draw changes
 * the later events of a seed.
 */
#include "drive/RandomPlay.h"

#include "drive/DriveSession.h"
#include "drive/Look.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/HuaDong.h"
#include "host/Automation.h"

namespace drive {

using engine::Node;
using engine::Vec2;

namespace {

// The Java side's callbacks a device delivers at any moment.
const char* const kCallbacks[] = {
    "ADRewardVideoManager.onRewardVideoClose",     "ADRewardVideoManager.onRewardVideoCloseComplete",
    "ADRewardVideoManager.onRewardVideoSuccess",   "ADRewardVideoManager.removeReward",
    "ADBannerManager.onBannerSuccess",             "ADBannerManager.onBannerClose",
    "ADInterstialManager.onInterstitialSuccess",   "ADInterstialManager.onInterstitialCloseComplete",
    "ADATInterstialManager.onInterstitialSuccess", "ADATInterstialManager.onInterstitialCloseComplete",
    "ADSplashActivity.onSplashClose",              "ADSplashActivity.CloseAdIcon",
    "APPListManager.setAppList",
};

// How often each kind of event is drawn (out of the sum).
struct Kind {
    const char* name;
    int weight;
};
// The weights add up to 100, so each reads as a percentage of the events the player does not take.
const Kind kKinds[] = {
    {"tap-node", 40}, {"tap-point", 13}, {"drag", 17}, {"hold", 5}, {"trace", 4},
    {"back", 5},      {"background", 3}, {"java", 8},  {"wait", 5},
};
// Events in a stretch, and the player's shares of the events of a stretch.
constexpr long kStretch = 200;
// randomEvent() draws the index from 0 to 2, so another entry here needs that range widened too.
const double kPlayerShares[] = {0.3, 0.7, 0.95};
// How often a tap drawn on a home button goes there (the others are drawn again): a child taps
// it now and then, not one tap in ten.
constexpr double kHomeChance = 0.15;

constexpr long kFileCheckEvery = 25;

}  // namespace

// The player gets its own generator, seeded one higher, so its choices use up none of the numbers
// drawn here.
RandomPlay::RandomPlay(DriveSession& session, unsigned seed)
    : session_(session), rng_(seed), player_(session.java(), seed + 1, Player::Policy{0.5, 0.5, 0.5, 0.3, true, 0.3}),
      invariants_(session.settingsFile()) {}

double RandomPlay::uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

Vec2 RandomPlay::randomPoint() {
    const auto size = engine::Director::getInstance()->getWinSize();
    return Vec2(static_cast<float>(uniform(0, size.width)), static_cast<float>(uniform(0, size.height)));
}

// Gathers the nodes in draw order and picks one by index. Null when no scene runs or no node
// qualifies; callers then use a random point.
Node* RandomPlay::randomShownNode() {
    Node* root = engine::Director::getInstance()->getRunningScene();
    if (!root) return nullptr;
    const auto win = engine::Director::getInstance()->getWinSize();
    const engine::Rect window(0, 0, win.width, win.height);
    std::vector<Node*> shown;
    root->visitInDrawOrder([&](Node* n) {
        if (n == root || !seen(n)) return;
        const auto& size = n->getContentSize();
        if (size.width <= 0 || size.height <= 0) return;
        // Taps and drags aim at a node's centre, so a node whose centre lies outside the window is
        // left out.
        if (window.containsPoint(centre(n))) shown.push_back(n);
    });
    if (shown.empty()) return nullptr;
    Node* pick = nullptr;
    // A home button that is refused four times is still returned, so a screen that shows nothing
    // else gets its tap.
    for (int tries = 0; tries < 4; ++tries) {
        pick = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(rng_)];
        if (pick->getName() != "home" || uniform(0, 1) < kHomeChance) break;
    }
    return pick;
}

std::vector<std::string> RandomPlay::randomEvent(std::string& kind) {
    // Stretches of play in which the player leads more or less, so that orders also get through
    // all the stages now and then.
    if (events_ % kStretch == 0) {
        // Drawn even when the share is fixed, so that this step uses up the same random numbers
        // either way.
        const double drawn = kPlayerShares[std::uniform_int_distribution<int>(0, 2)(rng_)];
        playerShare_ = fixedShare_ >= 0 ? fixedShare_ : drawn;
    }
    if (uniform(0, 1) < playerShare_) {
        kind = "player";
        return player_.move();
    }
    int total = 0;
    for (const Kind& k : kKinds) total += k.weight;
    int draw = std::uniform_int_distribution<int>(0, total - 1)(rng_);
    kind = kKinds[0].name;
    // Walks the table, taking off each weight that is passed. A draw of 55 leaves 15 after
    // tap-node (40) and 2 after tap-point (13), which is below 17, so it is a drag.
    for (const Kind& k : kKinds) {
        if (draw < k.weight) {
            kind = k.name;
            break;
        }
        draw -= k.weight;
    }

    // Every other event starts with the finger up.
    std::vector<std::string> lines;
    // The player's own moves returned above, so a press it holds lasts over its consecutive moves
    // and is let go only here. dropHold() keeps its state in step with the release.
    if (player_.holding()) {
        lines.push_back("release");
        player_.dropHold();
    }
    auto pointOrNode = [this]() {
        Node* n = uniform(0, 1) < 0.7 ? randomShownNode() : nullptr;
        return n ? centre(n) : randomPoint();
    };
    if (kind == "tap-node") {
        Node* n = randomShownNode();
        lines.push_back(tapLine(n ? centre(n) : randomPoint()));
    } else if (kind == "tap-point") {
        lines.push_back(tapLine(randomPoint()));
    } else if (kind == "drag") {
        std::vector<Vec2> path;
        const int points = std::uniform_int_distribution<int>(2, 5)(rng_);
        for (int i = 0; i < points; ++i) path.push_back(pointOrNode());
        lines.push_back(dragLine(path, uniform(0.05, 2.0)));
    } else if (kind == "hold") {
        const Vec2 p = pointOrNode();
        // The same point three times makes a drag that stays in place, which is a held press.
        lines.push_back(dragLine({p, p, p}, uniform(0.1, 2.5)));
    } else if (kind == "trace") {
        HuaDong* guide = nullptr;
        if (Node* root = engine::Director::getInstance()->getRunningScene())
            root->visitInDrawOrder([&](Node* n) {
                // Later nodes overwrite earlier ones, so of several shown guides the one drawn
                // last is traced.
                if (auto* h = dynamic_cast<HuaDong*>(n); h && h->isShown()) guide = h;
            });
        std::vector<Vec2> dots = guide ? host::gestureDots(*guide) : std::vector<Vec2>{};
        if (dots.empty()) {
            dots = {randomPoint(), randomPoint()};
        } else if (uniform(0, 1) < 0.3) {
            // Keeps only the first dots, at least one, so that some traces stop before the guide's
            // end.
            dots.resize(std::uniform_int_distribution<std::size_t>(1, dots.size())(rng_));
        }
        // Doubling the first dot gives even a trace cut down to one dot a path of two points.
        dots.insert(dots.begin(), dots.front());
        lines.push_back(dragLine(dots, uniform(0.3, 1.5)));
    } else if (kind == "back") {
        lines.push_back("back");
    } else if (kind == "background") {
        // Both halves belong to one event, so the next event does not begin with the game left in
        // the background.
        lines.push_back("background");
        lines.push_back(waitLine(uniform(0, 2)));
        lines.push_back("foreground");
    } else if (kind == "java") {
        const std::size_t n = sizeof kCallbacks / sizeof kCallbacks[0];
        const std::string cb = kCallbacks[std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_)];
        lines.push_back(javaLine(cb, cb == "APPListManager.setAppList" ? "com.example.one,com.example.two" : ""));
    } else {
        lines.push_back(waitLine(uniform(0.02, 3)));
    }
    // The game has a moment to answer.
    lines.push_back(waitLine(uniform(0, 0.4)));
    return lines;
}

void RandomPlay::takeLog() {
    for (const engine::LogLine& line : engine::logLines())
        if (line.level == engine::LogLevel::Warn || line.level == engine::LogLevel::Error) {
            // The first sight of a tag and level creates an entry with count 0 and no text; later
            // lines only raise the count.
            std::string& example = logged_[line.tag + (line.level == engine::LogLevel::Error ? " error" : " warning")].second;
            ++logged_[line.tag + (line.level == engine::LogLevel::Error ? " error" : " warning")].first;
            if (example.empty()) example = line.text;
        }
    engine::clearLogLines();
}

bool RandomPlay::run(long events) {
    session_.setFrameObserver([this] { invariants_.afterFrame(); });
    for (long i = 0; i < events && !invariants_.broken(); ++i) {
        std::string kind;
        // Read before the event runs, since the event may itself change the scene.
        const int at = scene();
        std::vector<std::string> lines = randomEvent(kind);
        // A line that fails (a node gone meanwhile) did nothing; the event goes on.
        for (const std::string& line : lines) session_.run(line);
        ++events_;
        ++perScene_[at];
        ++perKind_[kind];
        if (events_ % kFileCheckEvery == 0) {
            invariants_.checkFile();
            takeLog();
        }
    }
    // Covers the events since the last periodic check, and must come before the result is read
    // because it can break an invariant too.
    invariants_.checkFile();
    takeLog();
    // The observer holds a pointer to this object, so it is taken off before the session can
    // outlive it.
    session_.setFrameObserver({});
    return !invariants_.broken();
}

}  // namespace drive
