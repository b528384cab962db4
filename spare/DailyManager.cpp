#include "spare/DailyManager.h"

#include "engine/Clock.h"
#include "state/LocalManager.h"

namespace {
DailyManager* g_dailyManager = nullptr;
}

DailyManager* DailyManager::getInstance() {
    if (!g_dailyManager) g_dailyManager = new DailyManager();
    return g_dailyManager;
}

void DailyManager::resetForTests() {
    if (g_dailyManager) *g_dailyManager = DailyManager();
}

DailyManager::DailyManager() { initDaily(); }

void DailyManager::initDaily() {
    dailyList_.clear();
    for (int id = 1; id <= 7; ++id) dailyList_.push_back({id, false});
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
