// Random play over every screen: each event is drawn at random among taps on the nodes the
// screen shows, taps at random points, drags between nodes and points, held presses, gesture
// traces through a shown guide's dots, the back key, going to the background and back, the Java
// side's callbacks (videos closed early and late, interstitials, banners, the splash, the
// installed packages) and waits, mixed with the purposeful player's moves so that the game gets
// past the guides and through the stages. The invariants are checked after every frame and the
// settings file every few events.
//
// A run is deterministic for its seed; its script replays it in the program.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "drive/Invariants.h"
#include "drive/Player.h"
#include "engine/Geometry.h"

namespace drive {

class DriveSession;

class RandomPlay {
public:
    RandomPlay(DriveSession& session, unsigned seed);

    // The player's share of the events, fixed for the whole run (by default it changes from one
    // stretch of events to the next).
    void setPlayerShare(double share) { fixedShare_ = share; }
    // Plays `events` events or until an invariant breaks; true when none broke.
    bool run(long events);

    const Invariants& invariants() const { return invariants_; }
    long eventsPlayed() const { return events_; }
    // Events played per scene (the scene when the event began).
    const std::map<int, long>& eventsPerScene() const { return perScene_; }
    // Events per kind.
    const std::map<std::string, long>& eventsPerKind() const { return perKind_; }
    const Player& player() const { return player_; }
    // The warnings and errors the game logged, by tag and level: how many, and the first text.
    const std::map<std::string, std::pair<long, std::string>>& logged() const { return logged_; }

private:
    std::vector<std::string> randomEvent(std::string& kind);
    engine::Vec2 randomPoint();
    // A node the running scene shows, or null.
    engine::Node* randomShownNode();
    double uniform(double lo, double hi);
    // Counts the captured warnings and errors and empties the capture (it would grow all run).
    void takeLog();

    DriveSession& session_;
    std::mt19937 rng_;
    Player player_;
    Invariants invariants_;
    long events_ = 0;
    double playerShare_ = 0.5;
    double fixedShare_ = -1;
    std::map<int, long> perScene_;
    std::map<std::string, long> perKind_;
    std::map<std::string, std::pair<long, std::string>> logged_;
};

}  // namespace drive
