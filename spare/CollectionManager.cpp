#include "spare/CollectionManager.h"

namespace {
CollectionManager* g_collectionManager = nullptr;
}

CollectionManager* CollectionManager::getInstance() {
    if (!g_collectionManager) g_collectionManager = new CollectionManager();
    return g_collectionManager;
}

void CollectionManager::resetForTests() {
    if (g_collectionManager) *g_collectionManager = CollectionManager();
}

CollectionManager::CollectionManager() { initCollect(); }

void CollectionManager::initCollect() {
    for (int id = 1; id <= 12; ++id) cards_.push_back({id, 5 + 100 * (id - 1), false});
}

void CollectionManager::openCollect() {}

COLLECT_TYPE CollectionManager::getCollect(int id) const {
    for (const auto& c : cards_) {
        if (c.id == id) return c;
    }
    return {id, 0, false};
}
