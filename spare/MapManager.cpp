#include "spare/MapManager.h"

#include "state/LocalManager.h"

namespace {
MapManager* g_mapManager = nullptr;
}

MapManager* MapManager::getInstance() {
    if (!g_mapManager) g_mapManager = new MapManager();
    return g_mapManager;
}

void MapManager::resetForTests() {
    if (g_mapManager) *g_mapManager = MapManager();
}

MapManager::MapManager() {
    for (int id = 1; id <= 10; ++id) mapList_.push_back({id, false, false});
}

void MapManager::openMap(int id) {
    for (auto& m : mapList_) {
        if (m.id != id) continue;
        if (m.open) return;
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
