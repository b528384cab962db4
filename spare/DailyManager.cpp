/*
 * Decides whether today still needs a check-in and records the result. openDailyView compares the
 * stamp with the local date, picks the next locked day, then sets stamp and flag together before
 * saving. The day and the full date describe the same check-in, so stamp writes both and readLocal
 * drops a date that disagrees with the day.
 */
#include "spare/DailyManager.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "state/LocalManager.h"

namespace {
// Year 2000, month 3, day 9 gives 20000309, so the remainder by 100 is the day again.
int dateKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }

bool isDateKey(int v) {
    // Splits the key back: 20001309 gives month 13 and is refused. The day is only held to 1 to
    // 31, whatever the month.
    int month = v / 100 % 100, day = v % 100;
    return v / 10000 >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}
}  // namespace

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
    // The day has to be set first, because the date is checked against it below.
    setDailyTime(local->getInt(StoredKey::DailyTime));
    // Saves from before the date was kept have none: 0, the day compare.
    int date = local->getInt(StoredKey::DailyDate);
    if (date != 0 && (!isDateKey(date) || date % 100 != getDailyTime())) {
        EWARN("local", "stored dailyDate %d does not match dailyTime %d, comparing the day alone", date, getDailyTime());
        date = 0;
    }
    dailyDate_ = date;
    for (auto& d : dailyList_) d.open = local->getBool(StoredKey::DailyOpen, d.id);
}

void DailyManager::writeLocal() {
    LocalManager* local = LocalManager::getInstance();
    local->setInt(StoredKey::DailyTime, getDailyTime());
    local->setInt(StoredKey::DailyDate, dailyDate_);
    for (const auto& d : dailyList_) local->setBool(StoredKey::DailyOpen, d.id, d.open);
}

void DailyManager::openDaily(int id) {
    for (auto& d : dailyList_) {
        // Records already open are passed over, so a repeated call saves nothing. The stamp is not
        // touched, so this does not count as today's check-in.
        if (d.id == id && !d.open) {
            d.open = true;
            LocalManager::getInstance()->writeLocal_Daily();
        }
    }
}

bool DailyManager::isToday(int year, int month, int day) const {
    // The full date tells the 9th of one month from the 9th of the next, which the day alone
    // cannot.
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
        // Takes the first locked day in list order: with days 1 to 3 open and an older stamp, day
        // 4 is next.
        for (auto& d : dailyList_) {
            if (!d.open) {
                next = &d;
                break;
            }
        }
        if (!next) {
            // All seven are open, so a new round starts. The pointer is taken after the refill,
            // since clearing the list ends the old records.
            initDaily();
            next = &dailyList_.front();
        }
    }
    stamp(today.year, today.month, today.day);
    next->open = true;
    LocalManager::getInstance()->writeLocal_Daily();
    return true;
}
