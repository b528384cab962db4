/*
 * Checks the running game after each frame and its settings file on request, and keeps the first
 * rule found broken. afterFrame() goes from gold to the navigator's scene to payments; the scene
 * part sets slimeBack_, which the payment part needs and clears, so the two must stay in that
 * order. What was seen last frame is kept in members, so the call has to come every frame for
 * changes to be noticed.
 */
#include "drive/Invariants.h"

#include <algorithm>

#include "drive/Look.h"
#include "drive/StoredRows.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "shop/GOOLABMainView.h"
#include "state/DataManager.h"

namespace drive {

namespace {

// The screen class each known scene builds.
const char* screenOf(int scene) {
    switch (scene) {
        case 1: return "LogoView";
        case 2: return "HomeView";
        case 5:
        case 11: return "GOOLABZhiZuoView";
        case 6:
        case 7:
        case 8:
        case 9:
        case 10: return "GOOLABMainView";
        case 12: return "GOOLABTiaoSeView";
        case 13: return "GOOLABHunHeView";
        case 14: return "GOOLABZhuangShiView";
        case 15: return "GOOLABYouWanView";
        default: return nullptr;
    }
}

// A screen must be in place after this many foreground frames since its scene was asked for (the
// loading screen takes 2.3 s). Frames in the background do not count: the game stands still there.
constexpr long kScreenLateFrames = 6 * 60;

}  // namespace

void Invariants::fail(const std::string& what) {
    // Later failures are often consequences of the first, so they do not overwrite it.
    if (failure_.empty()) failure_ = what;
}

void Invariants::afterFrame() {
    DataManager* d = DataManager::getInstance();
    if (d->getCurrentGoldGOOLAB() < 0) fail("current gold is negative: " + std::to_string(d->getCurrentGoldGOOLAB()));
    if (d->getTotalGoldGOOLAB() < 0) fail("total gold is negative: " + std::to_string(d->getTotalGoldGOOLAB()));

    const int now = scene();
    if (now != lastScene_) {
        // The count of wrong frames starts afresh for each scene, giving every change its full
        // allowance.
        framesWrong_ = 0;
        if (now == 8) slimeBack_ = true;
        if (std::find(scenes_.begin(), scenes_.end(), now) == scenes_.end()) scenes_.push_back(now);
        lastScene_ = now;
    }
    // Scene 0 has no screen to compare with and is passed over.
    if (now != 0) {
        const char* kind = screenOf(now);
        if (!kind) fail("the navigator is on scene " + std::to_string(now) + ", which no screen of the game opens");
        engine::Node* s = screen();
        if (kind && (!s || std::string(s->kindName()) != kind)) {
            // The order of the two conditions matters: while the director is not animating, the
            // counter is not raised. At 60 frames a second the limit is 360, so the 361st wrong
            // frame in a row fails.
            if (engine::Director::getInstance()->isAnimating() && ++framesWrong_ > kScreenLateFrames)
                fail("scene " + std::to_string(now) + " is not shown: the main layer holds " +
                     (s ? s->kindName() : std::string("nothing")));
        } else {
            framesWrong_ = 0;
        }
    }

    // Payments: each money animation in the shop's holder is one.
    std::vector<const engine::Node*> shown;
    if (auto* shop = dynamic_cast<GOOLABMainView*>(screen()))
        if (engine::Node* holder = shop->find("jinbi_anim_node"))
            for (const engine::Node* c : holder->getChildren()) shown.push_back(c);
    for (const engine::Node* c : shown) {
        // An animation already there last frame is the same payment still on show; only a new node
        // uses up the slime brought back.
        if (std::find(moneyShown_.begin(), moneyShown_.end(), c) != moneyShown_.end()) continue;
        ++payments_;
        if (!slimeBack_) fail("payment " + std::to_string(payments_) + " without a slime brought back since the last one");
        slimeBack_ = false;
    }
    moneyShown_ = std::move(shown);
}

void Invariants::checkFile() {
    std::string error;
    auto rows = readStoredRows(file_, error);
    if (!rows) {
        fail("the settings file cannot be read: " + error);
        return;
    }
    for (const char* key : {"current_gold", "total_gold"}) {
        const std::string v = rowValue(*rows, key);
        // The value is text, so a leading minus sign tells; an absent key gives an empty string
        // and passes.
        if (!v.empty() && v[0] == '-') fail(std::string("stored ") + key + " is negative: " + v);
    }
}

}  // namespace drive
