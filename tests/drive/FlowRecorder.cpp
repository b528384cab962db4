/*
 * Plays each flow from a table in process and builds an automation script from the lines it ran
 * and the checks they led to. record() loops over moves: the flow's act may supply the lines,
 * otherwise the player does, and each goes through the session and then into out_ by way of emit()
 * or emitWait(). While those lines step frames, an observer fills facts_ with scenes and payments;
 * guide steps and the stored counter are added after the move. The flow's done, act and verify
 * read those same facts. write() belongs after record(), since it only puts out what out_ holds.
 */
#include "drive/FlowRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "drive/DriveSession.h"
#include "drive/Look.h"
#include "drive/StoredRows.h"
#include "engine/Node.h"
#include "shop/GOOLABGiveUpView.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "stages/GOOLABStageView.h"
#include "stages/GOOLABYouWanView.h"
#include "state/DataManager.h"
#include "state/GOOLABManager.h"

namespace drive {

using engine::Node;
using Lines = std::vector<std::string>;

namespace {

DataManager* dm() { return DataManager::getInstance(); }
int word(int i) { return GOOLABManager::getInstance()->getInt(i); }
template <typename T>
T entry(const std::vector<T>& v, int i) {
    // An index outside the list gives T(), which is 0 for numbers, so the pricing loops can run
    // over seven places even when a list is shorter.
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : T();
}
// Ids run from 1 to 7; 0 or any other id pays nothing instead of reading a word that belongs to
// something else.
int idWord(int base, int id) { return id >= 1 && id <= 7 ? word(base + id) : 0; }

// The order's price by the scoring rules: for every order line, every made bowl of its colour
// with the ordered glitter and decoration (and the ordered mixing) pays the colour, the glitter
// and the decoration; the ribbon and the decoration piece pay their words; the right box pays
// its word.
int priceByTheRules() {
    DataManager* d = dm();
    const auto colours = d->getTargetYanSeGOOLAB(), decos = d->getTargetZhuangShiGOOLAB();
    const auto shan = d->getTargetShanGOOLAB();
    const auto madeColours = d->getCurrentYanSeGOOLAB(), madeDecos = d->getCurrentZhuangShiGOOLAB();
    const auto madeShan = d->getCurrentShanGOOLAB();
    int price = 0;
    // The first line whose colour is 0 ends the order. Made bowls are not used up by a match: two
    // identical order lines and two bowls that fit them pay four times, as each line is compared
    // with every bowl.
    for (int i = 0; i < 7 && entry(colours, i) != 0; ++i)
        for (int j = 0; j < 7; ++j) {
            // Mixing is one setting for the whole order, so when it differs from the ordered one
            // no bowl pays at all, though the extras below are still added.
            if (entry(madeColours, j) != entry(colours, i) || entry(madeShan, j) != entry(shan, i) ||
                entry(madeDecos, j) != entry(decos, i) || d->getNeedHunGOOLAB() != d->getTargetHunGOOLAB())
                continue;
            price += word(GOOLABManager::YanSePrice + entry(colours, i));
            if (entry(shan, i)) price += word(GOOLABManager::ShanPrice);
            price += idWord(GOOLABManager::ZhuangShiPrice, entry(decos, i));
        }
    // These two extras pay for whatever id is set, without a comparison with the order, and an
    // unset id of 0 adds nothing through idWord().
    price += idWord(GOOLABManager::CaiDaiPrice, d->getCaiDaiGOOLAB()) +
             idWord(GOOLABManager::ZhuangShiPrice, d->getZhuangshiXiaoJianGOOLAB());
    if (d->getHeziCurrentTypeGOOLAB() == d->getHeziTypeGOOLAB()) price += idWord(GOOLABManager::HeziPrice, d->getHeziTypeGOOLAB());
    return price;
}

// The next order waits for the player's confirmation.
bool orderWaiting() {
    auto* shop = dynamic_cast<GOOLABMainView*>(screen());
    // The cast gives null on any screen other than the shop, so the answer is false there, and
    // also while the shop takes no input. Flows use this as their end condition so that a
    // recording stops at a settled point.
    return shop && shop->inputOn && seen(shop->find("root/dingdan/queren"));
}

// The stored keys whose changes the scripts check after each save.
const char* const kCheckedKeys[] = {"current_gold", "total_gold", "game_level", "has_zhizuo_count", "renwu7"};

std::string stepsText(const std::vector<int>& steps) {
    std::string s;
    for (int n : steps) s += (s.empty() ? "" : " ") + std::to_string(n);
    return s;
}

// Each payment as the rules have it: the price, 1.2 times it (truncated) after playing, twice it
// after a completed video.
std::string paymentsByTheRules(const FlowRecorder::Facts& f) {
    for (std::size_t i = 0; i < f.payments.size(); ++i) {
        const auto& p = f.payments[i];
        // The product is cut to a whole number before any doubling, and the order matters: a price
        // of 58 gives 69.6, so 69, and 138 after a completed video, where doubling first would
        // give 139.
        int want = p.played ? static_cast<int>(static_cast<float>(p.price) * 1.2f) : p.price;
        if (p.videoCompleted) want *= 2;
        if (p.amount != want)
            return "payment " + std::to_string(i + 1) + " was " + std::to_string(p.amount) + ", the rules give " +
                   std::to_string(want) + " (price " + std::to_string(p.price) + (p.played ? ", played" : "") +
                   (p.videoCompleted ? ", video completed" : "") + ")";
    }
    return "";
}

std::string expectSteps(const FlowRecorder::Facts& f, const std::vector<int>& want) {
    // The whole lists are compared, so a missing step, an extra one and two steps in swapped order
    // all fail alike.
    if (f.guideSteps != want) return "guide steps " + stepsText(f.guideSteps) + ", expected " + stepsText(want);
    return "";
}

int completedVideos(const FlowRecorder::Facts& f) {
    int n = 0;
    for (const auto& p : f.payments) n += p.videoCompleted ? 1 : 0;
    return n;
}

bool sawScene(const FlowRecorder::Facts& f, int scene) {
    // The list holds changes only, so the scene a recording started on is not found here unless
    // the game came back to it.
    for (int s : f.scenes)
        if (s == scene) return true;
    return false;
}

// The stage's node to tap for a flow's own action, once the stage has started.
GOOLABStageView* startedStage(int scene) {
    auto* s = dynamic_cast<GOOLABStageView*>(screen());
    // Null means "not yet": another screen or scene, a stage that takes no touches, a loading
    // screen, or a child named dianzhu_yindao_view on the stage. Callers then return no lines and
    // the player moves instead.
    return s && drive::scene() == scene && s->canTouch && !loading() && !s->getChildByName("dianzhu_yindao_view") ? s : nullptr;
}

// The wait follows the tap in the same move, so the game has had `after` seconds to react before
// the flow is asked again.
Lines tapNode(Node* n, double after) { return {tapLine(centre(n)), waitLine(after)}; }

// The give-up dialog open on `stage`: its give-up button once it takes taps (until then a wait);
// nothing without a dialog.
Lines giveUpIn(Node* stage, const char* button) {
    for (Node* c : stage->getChildren())
        if (auto* dialog = dynamic_cast<GOOLABGiveUpView*>(c)) {
            Node* giveUp = under(dialog->getUINode(), button);
            if (dialog->getCanTouch() && seen(giveUp)) return tapNode(giveUp, 0.5);
            // The short wait is returned instead of an empty list because an empty list means "no
            // dialog" to the callers, which would then tap the button that opens it again or hand
            // the move to the player.
            return {waitLine(0.3)};
        }
    return {};
}

}  // namespace

const std::vector<FlowRecorder::Flow>& FlowRecorder::flows() {
    // Built once, on the first call, and shared afterwards. The lambdas capture nothing, so
    // whatever a flow has to remember between moves lives in the Facts passed to them.
    static const std::vector<Flow> table = {
        {"guided_customers",
         "The three guided first customers of a new game, end to end: every guide step in its order,\n"
         "the payments and the gold, and the stored keys after each save. The first perfect slime\n"
         "cannot skip the play offer; the second and third offers are skipped. It ends when the fourth\n"
         "customer's order waits; the scripts in after_guided/ go on from the folder it leaves.",
         false, Player::Policy{0, 0, 1, 0, true}, {},
         [](const Facts& f) { return dm()->getHasZhiZuoGOOLAB() == 3 && f.payments.size() == 3 && orderWaiting(); },
         [](const Facts& f) {
             // Payments are checked before the guide steps, so a wrong amount is what gets
             // reported when both are off.
             if (std::string e = paymentsByTheRules(f); !e.empty()) return e;
             // Step 28 (the decoration book) comes with the checkout that leaves 200 gold or more.
             std::vector<int> steps = {1, 2, 9, 27, 10, 15, 18, 19, 20, 3, 8, 22, 23, 24, 4, 5, 29, 26, 13, 11, 12, 16, 17};
             // The gold here is the amount at the end of the recording: with 199 the list must end
             // at step 17, with 200 it must have 28 after it.
             if (dm()->getCurrentGoldGOOLAB() >= 200) steps.push_back(28);
             return expectSteps(f, steps);
         }},
        {"free_order_played",
         "A fourth, free order made perfectly (guided customers done): the slime is played with in the\n"
         "play stage and paid 1.2 times its price.",
         true, Player::Policy{1, 0, 1, 0, false}, {},
         [](const Facts& f) { return f.payments.size() == 1 && orderWaiting(); },
         [](const Facts& f) {
             // The empty test comes first because payments[0] is read right after it.
             if (f.payments.empty() || !f.payments[0].played) return std::string("the slime was not played with");
             return paymentsByTheRules(f);
         }},
        {"wrong_order",
         "An order made wrongly (guided customers done): the first bowl gets a colour the order does\n"
         "not ask for. The customer pays per matching bowl (and the box and the packing extras), and\n"
         "there is no play offer.",
         true, Player::Policy{1, 0, 1, 1, false}, {},
         [](const Facts& f) { return f.payments.size() == 1 && orderWaiting(); },
         [](const Facts& f) {
             if (f.playOfferSeen) return std::string("a wrongly made slime got the play offer");
             if (f.payments.empty() || f.payments[0].played) return std::string("no payment without play");
             return paymentsByTheRules(f);
         }},
        {"orders_given_up",
         "Orders given up (guided customers done): the first from the cancel-order dialog of the\n"
         "colouring stage's progress bar (the shop as scene 7 counts the cancelled-orders task), the\n"
         "second from the pause dialog of the play stage (the shop as scene 10 takes the plain price).",
         true, Player::Policy{1, 0, 1, 0, true},
         [](Facts& f, Player&) -> Lines {
             // The two give-ups are told apart by the scenes seen so far: until scene 7 has come
             // up, only the first is attempted, and on other stages the empty result lets the
             // player carry on.
             if (!sawScene(f, 7)) {
                 if (GOOLABStageView* s = startedStage(12)) {
                     GOOLABTotalLoadingView* bar = s->progressBar();
                     Node* cancel = bar ? under(bar->getUINode(), "jdt/next") : nullptr;
                     // The dialog is looked for before the button that opens it. In the other
                     // order the button could be tapped again while the dialog is already open.
                     if (Lines l = giveUpIn(s, "root/quxiao"); !l.empty()) return l;
                     if (seen(cancel)) return tapNode(cancel, 0.8);
                 }
                 return {};
             }
             if (!sawScene(f, 10) && drive::scene() == 15 && !loading()) {
                 auto* s = dynamic_cast<GOOLABYouWanView*>(screen());
                 if (!s || !s->canTouch || s->getChildByName("dianzhu_yindao_view")) return {};
                 if (Lines l = giveUpIn(s, "root/fangqi"); !l.empty()) return l;
                 // The pause is tapped only after at least one mode has been done and none is
                 // current (currentMode 0), so the play is given up after it has really begun.
                 if (s->modesDone >= 1 && s->currentMode == 0)
                     if (Node* pause = s->uiOptional("pause"); seen(pause)) return tapNode(pause, 0.8);
             }
             return {};
         },
         [](const Facts& f) { return sawScene(f, 10) && f.payments.size() == 1 && orderWaiting(); },
         [](const Facts& f) {
             if (!sawScene(f, 7) || !sawScene(f, 10)) return std::string("the shop was not entered as scenes 7 and 10");
             // Two orders are given up but the stored counter must read 1: only the cancelled one,
             // where the shop opens as scene 7, counts.
             if (f.ordersGivenUp != 1) return "orders given up stored as " + std::to_string(f.ordersGivenUp) + ", expected 1";
             if (f.payments[0].played) return std::string("a play given up was paid as played");
             return paymentsByTheRules(f);
         }},
        {"video_offer",
         "The shop's video offer (guided customers done): the play offers are skipped; the first video\n"
         "offer is taken and the video closed early (the plain price), the second taken and watched to\n"
         "its end (twice the price).",
         true, Player::Policy{0, 1, 0, 0, false},
         [](Facts& f, Player& p) -> Lines {
             // Runs before each move, and returning no lines leaves the move to the player. The
             // chance of watching to the end is 0 until one video has been counted and 1 from then
             // on.
             p.policy().videoCompleteChance = f.videosTaken == 0 ? 0 : 1;
             return {};
         },
         [](const Facts& f) { return f.videosTaken >= 2 && completedVideos(f) >= 1 && orderWaiting(); },
         [](const Facts& f) {
             // The end condition asks for at least one such payment; this asks for exactly one, so
             // the video closed early must not have doubled its payment.
             if (completedVideos(f) != 1) return std::string("not one payment after a completed video");
             return paymentsByTheRules(f);
         }},
        {"stages_background_back",
         "Going to the background and back, and the back key, on every stage (guided customers done):\n"
         "on each of the five stages, once it has started, the game goes to the background and comes\n"
         "back, the back key opens the exit dialog and its close goes back to the stage; the order\n"
         "goes on to its payment.",
         true, Player::Policy{1, 0, 1, 0, false},
         [](Facts& f, Player&) -> Lines {
             const int sc = drive::scene();
             // Each of scenes 11 to 15 is interrupted once; a scene already in the list is left to
             // the player.
             if (sc < 11 || sc > 15 || std::find(f.interrupted.begin(), f.interrupted.end(), sc) != f.interrupted.end()) return {};
             auto* s = dynamic_cast<GOOLABStageView*>(screen());
             if (!s || !s->canTouch || loading() || s->getChildByName("dianzhu_yindao_view")) return {};
             // Noted before the lines run, so the next call returns nothing for this scene and the
             // player deals with the exit dialog these lines leave open.
             f.interrupted.push_back(sc);
             return {"background", waitLine(1), "foreground", waitLine(0.5), "expect-scene " + std::to_string(sc), "back",
                     waitLine(0.6), "expect tuichu_view visible"};
         },
         [](const Facts& f) { return f.payments.size() == 1 && orderWaiting(); },
         [](const Facts& f) {
             // Without this a stage that was skipped, or never became ready for the action, would
             // go unnoticed as long as the payment was right.
             for (int sc : {11, 12, 13, 14, 15})
                 if (std::find(f.interrupted.begin(), f.interrupted.end(), sc) == f.interrupted.end())
                     return "scene " + std::to_string(sc) + " was not interrupted";
             return paymentsByTheRules(f);
         }},
    };
    return table;
}

// Waits are only added up here; emit() writes the sum ahead of the next line, so several waits in
// a row become one.
void FlowRecorder::emitWait(long frames) { pendingFrames_ += frames; }

void FlowRecorder::emit(const std::string& line) {
    if (pendingFrames_ > 0) {
        char text[48];
        std::snprintf(text, sizeof text, "wait %.4g", static_cast<double>(pendingFrames_) / 60.0);
        // The program steps the nearest whole number of frames: check the text gives them back.
        double back = 0;
        std::sscanf(text + 5, "%lf", &back);
        // Four digits are enough below 100 seconds, but 6001 frames are 100.0167 s and print as
        // "100", which reads back as 6000. Six decimals give 100.016667 and so 6001 again.
        if (std::lround(back * 60.0) != pendingFrames_) std::snprintf(text, sizeof text, "wait %.6f", pendingFrames_ / 60.0);
        out_.push_back(text);
        pendingFrames_ = 0;
    }
    out_.push_back(line);
}

bool FlowRecorder::record(DriveSession& s, unsigned seed, const Flow& flow) {
    facts_ = Facts{};
    Player player(s.java(), seed + 1, flow.policy);
    DataManager* d = dm();
    // Steps already marked as shown when the recording starts are not news and must not enter
    // guideSteps. The list is brought to 30 entries because the loop after each move indexes it
    // that far.
    std::vector<bool> shown = d->getYindaoGOOLAB();
    shown.resize(30, false);
    int scene = drive::scene();
    StoredRowsWatch watch(s.settingsFile());
    Rows lastChecked;
    std::string error;
    // The baseline for the stored values. If the file cannot be read yet, lastChecked stays empty
    // and the first values found count as changes.
    if (auto rows = readStoredRows(s.settingsFile(), error)) lastChecked = *rows;
    std::vector<const Node*> moneyShown;
    bool videoCompleted = false;
    // Holds the gold as of the end of the previous frame; the observer renews it each time, so a
    // payment's amount is the change within one frame.
    int goldBefore = d->getCurrentGoldGOOLAB();

    // Watches every frame: scene changes, payments, guide steps.
    s.setFrameObserver([&] {
        if (drive::scene() != scene) {
            scene = drive::scene();
            facts_.scenes.push_back(scene);
        }
        auto* shop = dynamic_cast<GOOLABMainView*>(screen());
        if (shop && seen(shop->find("root/y_youxxi"))) facts_.playOfferSeen = true;
        std::vector<const Node*> now;
        if (Node* holder = shop ? shop->find("jinbi_anim_node") : nullptr)
            for (const Node* c : holder->getChildren()) now.push_back(c);
        // A payment is recognised by a child of the money holder that was not there in the
        // previous frame, compared by address. An animation that stays for many frames is thus
        // counted once.
        for (const Node* c : now)
            if (std::find(moneyShown.begin(), moneyShown.end(), c) == moneyShown.end()) {
                Facts::Payment p;
                // With 120 gold at the end of the last frame and 178 now, the payment is 58. This
                // has to be read before goldBefore is renewed below.
                p.amount = d->getCurrentGoldGOOLAB() - goldBefore;
                p.price = priceByTheRules();
                p.played = scene == 9;
                p.videoCompleted = videoCompleted;
                facts_.payments.push_back(p);
                // The completed video belongs to one payment only; left set, it would make the
                // next plain payment look as if it should be doubled.
                videoCompleted = false;
                facts_.playOfferSeen = false;
            }
        moneyShown = std::move(now);
        goldBefore = d->getCurrentGoldGOOLAB();
    });

    // An hour of game time, not of real time, so a flow that gets stuck ends at the same point
    // however fast the machine is.
    const double limit = s.gameSeconds() + 3600;
    out_.clear();
    pendingFrames_ = 0;
    std::string heading = flow.heading;
    // Turns the heading into one comment line per text line. The step past each line break, or
    // past the end, is what ends the loop: for "ab\ncd" start goes 0, 3, 6, and 6 is beyond the
    // size of 5.
    for (std::size_t start = 0; start <= heading.size();) {
        std::size_t end = heading.find('\n', start);
        if (end == std::string::npos) end = heading.size();
        out_.push_back("# " + heading.substr(start, end - start));
        start = end + 1;
    }
    out_.push_back("# Written by `slime-drive record` from the player's moves, with the checks the flow must pass.");
    std::size_t paymentsChecked = 0;
    while (failure_.empty()) {
        if (flow.done(facts_)) break;
        if (s.gameSeconds() > limit) {
            failure_ = std::string(flow.name) + ": not done after an hour of game time (scene " + std::to_string(drive::scene()) + ")";
            break;
        }
        Lines lines = flow.act ? flow.act(facts_, player) : Lines{};
        // The player is asked only when the flow has nothing of its own to do, so a flow's action
        // takes the place of a move.
        if (lines.empty()) lines = player.move();
        for (const std::string& line : lines) {
            const long before = s.framesStepped();
            // Checks are run here as well as written, so a flow whose own expectation does not
            // hold fails now and not first when its script is played.
            if (line.rfind("expect", 0) == 0) {
                host::CommandResult r = s.run(line);
                if (!r.ok) failure_ = std::string(flow.name) + ": " + line + ": " + r.error;
                emit(line);
                continue;
            }
            // The longer name has to be tested first, because it contains the shorter one and a
            // completed video would otherwise count as closed early. The flag is set before the
            // line runs, since the payment may come during its frames.
            if (line.find("onRewardVideoCloseComplete") != std::string::npos) {
                videoCompleted = true;
                ++facts_.videosTaken;
            } else if (line.find("onRewardVideoClose") != std::string::npos) {
                ++facts_.videosTaken;
            }
            host::CommandResult r = s.run(line);
            if (!r.ok) {
                failure_ = std::string(flow.name) + ": line \"" + line + "\" failed: " + r.error;
                break;
            }
            if (line.rfind("wait ", 0) == 0)
                emitWait(s.framesStepped() - before);
            else
                emit(line);
        }
        // The checks of this move.
        const auto flags = d->getYindaoGOOLAB();
        // Step n is kept at index n - 1. Steps that turn up within one move are listed by rising
        // number, since their order inside the move is not seen here.
        for (int n = 1; n <= 30; ++n)
            if (entry(flags, n - 1) && !shown[static_cast<std::size_t>(n - 1)]) {
                shown[static_cast<std::size_t>(n - 1)] = true;
                facts_.guideSteps.push_back(n);
                emit("expect-setting yindao" + std::to_string(n) + " true");
            }
        // The file is read again only after a change. If that read fails, lastChecked stays as it
        // was and the comparison waits for the next change.
        if (watch.changed())
            if (auto rows = readStoredRows(s.settingsFile(), error)) {
                for (const char* key : kCheckedKeys) {
                    const std::string v = rowValue(*rows, key);
                    // Only keys whose value differs from the last one read get a check, which
                    // keeps the script to what this save altered.
                    if (!v.empty() && v != rowValue(lastChecked, key)) emit("expect-setting " + std::string(key) + " " + v);
                }
                const std::string given = rowValue(*rows, "renwu7");
                facts_.ordersGivenUp = given.empty() ? 0 : std::stoi(given);
                lastChecked = *rows;
            }
        if (paymentsChecked < facts_.payments.size()) {
            // One check is enough even if a move brought more than one payment, because the bar is
            // compared with the gold as it stands after the move.
            emit("expect button_view/root/jinbi/qian text " + std::to_string(d->getCurrentGoldGOOLAB()));
            paymentsChecked = facts_.payments.size();
        }
    }
    // The observer refers to local variables of this function, so it must be taken off the session
    // before they go out of scope.
    s.setFrameObserver({});
    if (failure_.empty() && flow.verify) {
        std::string broken = flow.verify(facts_);
        if (!broken.empty()) failure_ = std::string(flow.name) + ": " + broken;
    }
    // Also flushes any wait still pending, which would otherwise be missing from the end of the
    // script.
    emit("quit");
    return failure_.empty();
}

// Replaces an existing file and does not look at failure_, so the caller has to go by the result
// of record() before writing.
bool FlowRecorder::write(const std::string& file) const {
    std::ofstream out(file);
    for (const std::string& line : out_) out << line << "\n";
    return static_cast<bool>(out);
}

}  // namespace drive
