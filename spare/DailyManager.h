// The daily check-in: seven day records unlocked one per calendar day, and the stamp of the last
// check-in. The stamp is kept twice: the local day of the month (`dailyTime`, 0 = never), which
// older saves hold alone, and the full local date as yyyymmdd (`dailyDate`, 0 = not stored).
// Stored by LocalManager::writeLocal_Daily ("dailyTime", "dailyDate", "daily" + id + "_open").
#pragma once

#include <vector>

struct DAILY_TYPE {
    int id = 0;
    bool open = false;  // the day is unlocked
};

class DailyManager {
public:
    // The singleton; the first call creates it with no stamp and days 1 to 7 locked.
    static DailyManager* getInstance();

    virtual int getDailyTime() const { return dailyTime_; }
    virtual void setDailyTime(int day) { dailyTime_ = day; }
    int getDailyDate() const { return dailyDate_; }
    void setDailyDate(int yyyymmdd) { dailyDate_ = yyyymmdd; }

    // Empties the list and refills it with days 1 to 7, locked. Writes nothing.
    void initDaily();
    // Unlocks every locked record with that id, saving after each change.
    void openDaily(int id);
    // The daily check against today's local date (engine::Clock): true when the calendar moved
    // on now (the next day in order unlocked, after day 7 day 1 again, and the keys saved with
    // today's stamp), false when today's check-in already happened. Today is compared with the
    // stored date; a save without one compares the day of the month.
    bool openDailyView();

    std::vector<DAILY_TYPE>& getDailyList() { return dailyList_; }
    // Its section of the stored state: the day stamp, the date beside it (dropped, with a warning,
    // when it is no date or not of the stamp's day) and every day's unlocked flag read / stored.
    void readLocal();
    void writeLocal();

private:
    DailyManager();
    bool isToday(int year, int month, int day) const;
    void stamp(int year, int month, int day);

    int dailyTime_ = 0;
    std::vector<DAILY_TYPE> dailyList_;
    int dailyDate_ = 0;
};
