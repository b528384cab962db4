/*
 * Keeps the level records in one list that is searched by id. openMap and openBuyMap move a level
 * forward only, from closed to open to bought, and save through LocalManager when a flag really
 * changes.
 */
#include "spare/MapManager.h"

#include "engine/Director.h"
#include "state/LocalManager.h"

MapManager* MapManager::getInstance() {
    // A director reset puts it back to its creation values.
    static MapManager* instance = engine::Director::resetting(new MapManager(), [] { return MapManager(); });
    return instance;
}

MapManager::MapManager() {
    for (int id = 1; id <= 10; ++id) mapList_.push_back({id, false, false});
}

void MapManager::readLocal() {
    for (auto& m : mapList_) {
        m.open = true;
        m.buyOpen = true;
    }
}

// Hands both flags of each level to LocalManager, with the level id telling the entries of one key
// apart.
void MapManager::writeLocal() {
    LocalManager* local = LocalManager::getInstance();
    for (const auto& m : mapList_) {
        local->setBool(StoredKey::MapOpen, m.id, m.open);
        local->setBool(StoredKey::MapBuyOpen, m.id, m.buyOpen);
    }
}

void MapManager::openMap(int id) {
    for (auto& m : mapList_) {
        if (m.id != id) continue;
        if (m.open) return;
        // Set before the save, and only for a level that was closed: opening level 3 twice records
        // it once.
        setNewOpenMap(id);
        m.open = true;
        LocalManager::getInstance()->writeLocal_Map();
    }
}

void MapManager::openBuyMap(int id) {
    for (auto& m : mapList_) {
        if (m.id != id) continue;
        if (!m.open || m.buyOpen) return;
        m.buyOpen = true;
        LocalManager::getInstance()->writeLocal_Map();
    }
}

MAP_TYPE MapManager::getMap(int id) const {
    for (const auto& m : mapList_) {
        if (m.id == id) return m;
    }
    return {id, false, false};
}
