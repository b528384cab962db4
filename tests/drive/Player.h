// A player that plays the game on purpose: on every screen it looks at what the game shows and
// answers with the script lines a child would play next (agree, start, close the guide's boxes,
// confirm the order, make, colour, mix, pack and play the slime, hand it over, take the coins
// into the till, claim task and achievement rewards, close the dialogs it opened).
//
// It decides from what it sees, so it picks up wherever the game stands, also after random
// events have moved it. Its own choices (play the slime or not, take a video offer, let a video
// run to its end, make a slime right or wrong) come from the policy and its own random numbers,
// never from the C library's `rand`, which is the game's.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace engine {
class Node;
}
class GOOLABMainView;
class HuaDong;

namespace host {
class JavaSide;
}

namespace drive {

class Player {
public:
    struct Policy {
        double playChance = 1;           // play with a perfect slime
        double videoChance = 1;          // take a video offer
        double videoCompleteChance = 1;  // a taken video runs to its end
        double wrongChance = 0;          // pour a colour the order's first line does not ask for
        bool claimRewards = true;        // open the task and achievement lists when a red dot shows
        double giveUpChance = 0;         // give the order up from an open pause or cancel-order dialog
    };

    Player(host::JavaSide& java, unsigned seed, Policy policy);

    // The next move: one or more script lines (a short wait when there is nothing to do).
    std::vector<std::string> move();

    // What the player did so far.
    struct Tally {
        int ordersConfirmed = 0;
        int slimesHandedOver = 0;
        int plays = 0;
        int videosTaken = 0;
        int tasksClaimed = 0;
        int achievementsClaimed = 0;
    };
    const Tally& tally() const { return tally_; }
    Policy& policy() { return policy_; }
    // A touch is held (a press waiting for its release).
    bool holding() const { return holding_; }
    // Forget a held touch (after an event that ends it outside the player).
    void dropHold() { holding_ = false; }

private:
    using Lines = std::vector<std::string>;
    bool chance(double p);
    Lines decide();

    Lines javaSide();
    Lines modal();
    Lines guide(engine::Node* host);
    Lines shop(GOOLABMainView* shop);
    Lines shopDialogs(GOOLABMainView* shop);
    Lines making();
    Lines colouring();
    Lines mixing();
    Lines packing();
    Lines play();
    Lines nextButton();
    Lines giveUpDialog(engine::Node* stage);
    static HuaDong* gestureGuide(engine::Node* stage);
    static Lines trace(HuaDong* guide);

    host::JavaSide& java_;
    std::mt19937 rng_;
    Policy policy_;
    Tally tally_;
    bool holding_ = false;
    int splashesClosed_ = 0;
    int videosClosed_ = 0;
    bool wrongThisOrder_ = false;
    // A view that slides in is first waited for: it was not seen on the move before. (By the
    // move, never by its address alone, so that the moves stay the same from run to run.)
    struct Sighting {
        const engine::Node* node = nullptr;
        long move = -2;
    };
    bool firstSight(Sighting& last, const engine::Node* node);
    long moves_ = 0;
    Sighting panelSeen_;       // the you-may-like panel
    Sighting forcedListSeen_;  // the guided task list
    Sighting exitSeen_;        // the exit dialog
};

}  // namespace drive
