// Writes the whole-game flows as automation scripts for the program (tests/scripts): the player
// plays each flow in this process and every line it plays goes into the script, together with
// the checks of what the flow must show, taken as the game shows them: the guide steps stored
// as shown, one by one; the scene after each change; the stored gold, level, slimes made and
// orders given up after each save that changes them; the bar's gold after each payment.
//
// While it records, the recorder holds the game to the rules the script is about, independently
// of the game's code: the guide steps come in the flow's documented order, each payment is the
// order's price by the scoring rules (per matching bowl, with the box and the packing extras),
// 1.2 times that after playing and twice that after a completed video; a flow's own conditions
// (no play offer for a wrong slime, the scenes of a given-up order) hold. A flow that breaks one
// writes no script.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "drive/Player.h"

namespace drive {

class DriveSession;

class FlowRecorder {
public:
    // What happened so far, for a flow's own actions and checks.
    struct Facts {
        struct Payment {
            int amount = 0;    // the gold the checkout added
            int price = 0;     // the order's price by the scoring rules
            bool played = false;
            bool videoCompleted = false;
        };
        std::vector<Payment> payments;
        std::vector<int> guideSteps;  // in the order they were stored as shown
        std::vector<int> scenes;      // each scene the navigator changed to, in order
        bool playOfferSeen = false;   // since the last payment
        int videosTaken = 0;
        int ordersGivenUp = 0;        // the stored counter of orders given up
        std::vector<int> interrupted; // scenes a flow's own action was taken on
    };

    struct Flow {
        const char* name;       // the script's file name, without ".script"
        const char* heading;    // the script's first comment lines
        bool afterGuided;       // starts from the folder the guided customers left
        Player::Policy policy;
        // The flow's own lines before the player's next move (none: the player moves).
        std::function<std::vector<std::string>(Facts&, Player&)> act;
        std::function<bool(const Facts&)> done;
        // What must hold at the end; "" when it does.
        std::function<std::string(const Facts&)> verify;
    };
    static const std::vector<Flow>& flows();

    // Plays `flow` on the session's folder; false with `failure()` when a rule broke.
    bool record(DriveSession& session, unsigned seed, const Flow& flow);
    const std::string& failure() const { return failure_; }
    // The script: the heading, the lines with their checks (consecutive waits merged).
    bool write(const std::string& file) const;

private:
    void emit(const std::string& line);
    void emitWait(long frames);
    void afterMove(DriveSession& session, const std::string& flowName);

    std::vector<std::string> out_;
    long pendingFrames_ = 0;
    std::string failure_;
    Facts facts_;
};

}  // namespace drive
