#include "spare/DailyManager.h"

#include "engine/Clock.h"
#include "state/LocalManager.h"

namespace {
DailyManager* g_dailyManager = nullptr;
int dateKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }
}  // namespace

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

bool DailyManager::isToday(int year, int month, int day) const {
    if (dailyDate_ != 0) return dailyDate_ == dateKey(year, month, day);
    return getDailyTime() == day;
}

void DailyManager::stamp(int year, int month, int day) {
    setDailyTime(day);
    dailyDate_ = dateKey(year, month, day);
}

bool DailyManager::openDailyView() {
    const engine::LocalDate today = engine::Clock::localDate();
    if (getDailyTime() != 0 && isToday(today.year, today.month, today.day)) return false;
    DAILY_TYPE* next = nullptr;
    if (getDailyTime() == 0) {
        // The first check-in: day 1 (already unlocked when stored flags came without a stamp).
        next = &dailyList_.front();
    } else {
        for (auto& d : dailyList_) {
            if (!d.open) {
                next = &d;
                break;
            }
        }
        if (!next) {
            initDaily();
            next = &dailyList_.front();
        }
    }
    stamp(today.year, today.month, today.day);
    next->open = true;
    LocalManager::getInstance()->writeLocal_Daily();
    return true;
}
