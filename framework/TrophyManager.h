// The trophy check: nine trophies with a position and an opened flag, and the trophy opened
// since the last popup. Stored by LocalManager::writeLocal_Trophy ("trophy" + id + "_x", "_y",
// "_open"). Nothing in this game opens a trophy.
#pragma once

#include <functional>
#include <vector>

#include "engine/Node.h"


struct TROPHY_TYPE {
    int id = 0;
    int x = 0;
    int y = 0;
    bool open = false;
};

class TrophyManager {
public:
    // The singleton: trophies 1 to 9 at (0, 0), not open; no new trophy.
    static TrophyManager* getInstance();

    virtual int getNewOpenTrophy() const { return newOpenTrophy_; }
    virtual void setNewOpenTrophy(int id) { newOpenTrophy_ = id; }

    // Opens a closed trophy, records it as new and saves all trophies; an open one changes nothing.
    void openTrophy(int id);
    // A copy of the trophy with that id ({id, 0, 0, false} for an unknown id).
    TROPHY_TYPE getTrophy(int id) const;
    // Moves the trophy with that id and saves all trophies.
    void changeTrophyPosition(int id, int x, int y);
    // Whether a newly opened trophy waits to be shown; when one does, the new-trophy popup opens
    // on UiLayer (and the scene change that asked gives way to it).
    bool getIsNewOpenTrophy();
    // The maker of that popup (TrophyOpenView), registered at start-up.
    static void setPopup(std::function<engine::Node*()> maker);

    std::vector<TROPHY_TYPE>& getTrophyList() { return trophies_; }
    // Its section of the stored state: every trophy's position and opened flag read / stored.
    void readLocal();
    void writeLocal();

private:
    TrophyManager();
    std::vector<TROPHY_TYPE> trophies_;
    int newOpenTrophy_ = 0;
};
