// The level-map manager: ten level records (open, bought), the level opened last and the
// current map. Records are stored by LocalManager::writeLocal_Map after every change.
#pragma once

#include <vector>


struct MAP_TYPE {
    int id = 0;
    bool open = false;
    bool buyOpen = false;  // only an open level can become bought
};

class MapManager {
public:
    // The singleton; the first call creates levels 1 to 10, closed and not bought, current map 1.
    static MapManager* getInstance();

    virtual int getNewOpenMap() const { return newOpenMap_; }
    virtual void setNewOpenMap(int id) { newOpenMap_ = id; }
    virtual int getCurrentMap() const { return currentMap_; }
    virtual void setCurrentMap(int id) { currentMap_ = id; }

    // Opens a closed level (records it as opened last and saves the records); an open level or
    // an unknown id changes nothing.
    void openMap(int id);
    // Marks an open, not yet bought level bought and saves; otherwise nothing.
    void openBuyMap(int id);
    // A copy of the record with that id; {id, false, false} for an unknown id.
    MAP_TYPE getMap(int id) const;

    // The records in id order (persistence reads and sets their flags).
    std::vector<MAP_TYPE>& getMapList() { return mapList_; }
    // Its section of the stored state: at start-up every level starts open and bought (the stored
    // records are not consulted) / every record stored.
    void readLocal();
    void writeLocal();

private:
    MapManager();
    std::vector<MAP_TYPE> mapList_;
    int newOpenMap_ = 0;
    int currentMap_ = 1;
};
