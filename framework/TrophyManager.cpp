/*
 * Holds the trophies in memory, copies them to and from the local store, and hands a newly opened
 * one to a popup. openTrophy marks the trophy and remembers its id; the next getIsNewOpenTrophy
 * builds the popup with the registered maker, and the id must go back to 0 or the popup would open
 * at every check.
 */
#include "framework/TrophyManager.h"

#include "engine/Director.h"
#include "framework/TrophyView.h"
#include "framework/UiLayer.h"
#include "state/LocalManager.h"

namespace {
// Kept outside the singleton, so a director reset, which puts the manager back to its creation
// values, does not lose the registered maker.
std::function<engine::Node*()>& popupMaker() {
    static std::function<engine::Node*()> maker;
    return maker;
}
}  // namespace

TrophyManager* TrophyManager::getInstance() {
    // A director reset puts it back to its creation values.
    static TrophyManager* instance = engine::Director::resetting(new TrophyManager(), [] { return TrophyManager(); });
    return instance;
}

TrophyManager::TrophyManager() {
    for (int id = 1; id <= 9; ++id) trophies_.push_back({id, 0, 0, false});
}

void TrophyManager::readLocal() {
    LocalManager* local = LocalManager::getInstance();
    for (auto& t : trophies_) {
        t.x = local->getInt(StoredKey::TrophyX, t.id);
        t.y = local->getInt(StoredKey::TrophyY, t.id);
        t.open = local->getBool(StoredKey::TrophyOpen, t.id);
    }
}

void TrophyManager::writeLocal() {
    LocalManager* local = LocalManager::getInstance();
    for (const auto& t : trophies_) {
        local->setInt(StoredKey::TrophyX, t.id, t.x);
        local->setInt(StoredKey::TrophyY, t.id, t.y);
        local->setBool(StoredKey::TrophyOpen, t.id, t.open);
    }
}

void TrophyManager::setPopup(std::function<engine::Node*()> maker) { popupMaker() = std::move(maker); }

void TrophyManager::openTrophy(int id) {
    for (auto& t : trophies_) {
        if (t.id != id) continue;
        if (t.open) return;
        t.open = true;
        // writeLocal does not store this id, only positions and opened flags.
        setNewOpenTrophy(id);
        LocalManager::getInstance()->writeLocal_Trophy();
        return;
    }
}

TROPHY_TYPE TrophyManager::getTrophy(int id) const {
    for (const auto& t : trophies_) {
        if (t.id == id) return t;
    }
    return {id, 0, 0, false};
}

void TrophyManager::changeTrophyPosition(int id, int x, int y) {
    for (auto& t : trophies_) {
        if (t.id == id) {
            t.x = x;
            t.y = y;
        }
    }
    LocalManager::getInstance()->writeLocal_Trophy();
}

bool TrophyManager::getIsNewOpenTrophy() {
    if (getNewOpenTrophy() < 1) return false;
    // The popup clears the new trophy when it is built.
    if (engine::Node* popup = popupMaker() ? popupMaker()() : nullptr) UiLayer::getInstance()->addChild(popup);
    // The answer is true even when no maker is registered or it returns null: it rests on the id
    // tested above, not on the popup.
    return true;
}
