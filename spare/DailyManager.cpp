#include "spare/DailyManager.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "state/LocalManager.h"

DailyManager* DailyManager::getInstance() {
    // A director reset puts it back to its creation values.
    static DailyManager* instance = engine::Director::resetting(new DailyManager(), [] { return DailyManager(); });
    return instance;
}

DailyManager::DailyManager() { initDaily(); }

void DailyManager::initDaily() {
    dailyList_.clear();
    for (int id = 1; id <= 7; ++id) dailyList_.push_back({id, false});
}

void DailyManager::readLocal() {
    LocalManager* local = LocalManager::getInstance();
    setDailyTime(local->getInt(StoredKey::DailyTime));
    for (auto& d : dailyList_) d.open = local->getBool(StoredKey::DailyOpen, d.id);
}

void DailyManager::writeLocal() {
    LocalManager* local = LocalManager::getInstance();
    local->setInt(StoredKey::DailyTime, getDailyTime());
    for (const auto& d : dailyList_) local->setBool(StoredKey::DailyOpen, d.id, d.open);
}

void DailyManager::openDaily(int id) {
    for (auto& d : dailyList_) {
        if (d.id == id && !d.open) {
            d.open = true;
            LocalManager::getInstance()->writeLocal_Daily();
        }
    }
}

bool DailyManager::openDailyView() {
    const int today = engine::Clock::localDate().day;
    if (getDailyTime() == 0) {
        setDailyTime(today);
        for (auto& d : dailyList_) {
            if (d.id == 1 && !d.open) {
                d.open = true;
                LocalManager::getInstance()->writeLocal_Daily();
            }
            if (d.id == 1) break;
        }
        return true;
    }
    if (getDailyTime() == today) return false;
    for (auto& d : dailyList_) {
        if (!d.open) {
            setDailyTime(today);
            d.open = true;
            LocalManager::getInstance()->writeLocal_Daily();
            return true;
        }
    }
    initDaily();
    setDailyTime(today);
    dailyList_.front().open = true;
    LocalManager::getInstance()->writeLocal_Daily();
    return true;
}
