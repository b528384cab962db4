// The daily check-in: seven day records unlocked one per calendar day, and the day stamp of
// the last check-in (the local day of the month, 0 = never). Stored by
// LocalManager::writeLocal_Daily ("dailyTime", "daily" + id + "_open").
#pragma once

#include <vector>


struct DAILY_TYPE {
    int id = 0;
    bool open = false;  // the day is unlocked
};

class DailyManager {
public:
    // The singleton; the first call creates it with stamp 0 and days 1 to 7 locked.
    static DailyManager* getInstance();

    virtual int getDailyTime() const { return dailyTime_; }
    virtual void setDailyTime(int day) { dailyTime_ = day; }

    // Empties the list and refills it with days 1 to 7, locked. Writes nothing.
    void initDaily();
    // Unlocks every locked record with that id, saving after each change.
    void openDaily(int id);
    // The daily check against today's local day of the month (engine::Clock): true when the
    // calendar moved on now (the next day in order unlocked and saved; after day 7 it starts
    // again at day 1), false when today's check-in already happened.
    bool openDailyView();

    std::vector<DAILY_TYPE>& getDailyList() { return dailyList_; }
    // Its section of the stored state: the day stamp and every day's unlocked flag read / stored.
    void readLocal();
    void writeLocal();

private:
    DailyManager();
    int dailyTime_ = 0;
    std::vector<DAILY_TYPE> dailyList_;
};
