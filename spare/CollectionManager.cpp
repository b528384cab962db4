/*
 * Keeps the card records in one list that is filled on construction; loading and saving touch only
 * the open flags, matched by card id.
 */
#include "spare/CollectionManager.h"

#include "engine/Director.h"
#include "state/LocalManager.h"

CollectionManager* CollectionManager::getInstance() {
    // A director reset puts it back to its creation values.
    static CollectionManager* instance = engine::Director::resetting(new CollectionManager(), [] { return CollectionManager(); });
    return instance;
}

CollectionManager::CollectionManager() { initCollect(); }

void CollectionManager::initCollect() {
    // Values rise by 100 per card: id 1 gives 5, id 3 gives 205, id 12 gives 1105. It appends
    // without clearing, so a second call would duplicate the ids.
    for (int id = 1; id <= 12; ++id) cards_.push_back({id, 5 + 100 * (id - 1), false});
}

void CollectionManager::openCollect() {}

void CollectionManager::readLocal() {
    for (auto& c : cards_) c.open = LocalManager::getInstance()->getBool(StoredKey::CollectionOpen, c.id);
}

void CollectionManager::writeLocal() {
    for (const auto& c : cards_) LocalManager::getInstance()->setBool(StoredKey::CollectionOpen, c.id, c.open);
}

COLLECT_TYPE CollectionManager::getCollect(int id) const {
    for (const auto& c : cards_) {
        if (c.id == id) return c;
    }
    return {id, 0, false};
}
