// The card collection: twelve cards, each won (open) or not. The open flags are stored under
// "collection" + id + "_open" (LocalManager).
#pragma once

#include <vector>


struct COLLECT_TYPE {
    int id = 0;
    int value = 0;  // 5 + 100 (id - 1)
    bool open = false;
};

class CollectionManager {
public:
    // The singleton; the first call creates it and runs initCollect.
    static CollectionManager* getInstance();

    // Appends cards 1 to 12 in order, not open.
    void initCollect();
    // Changes nothing (no operation of the game wins a card).
    void openCollect();
    // A copy of the first card with that id; for an unknown id the asked id, not open.
    COLLECT_TYPE getCollect(int id) const;

    std::vector<COLLECT_TYPE>& getCollectList() { return cards_; }
    // Its section of the stored state: every card's open flag read / stored.
    void readLocal();
    void writeLocal();

private:
    CollectionManager();
    std::vector<COLLECT_TYPE> cards_;
};
