// The cross-promotion's app lists.
// Not built yet: the self flag and the three list requests the Java-side bridge asks for.
#pragma once

class AppManager {
public:
    static AppManager* getInstance();
    static void resetForTests();
    // True at creation; a received list carrying the game's own package sets it to that entry's mark.
    bool getSelfFlag() const { return self_; }
    void addXinAppHttp() {}
    void addHuoBaoAppHttp() {}
    void addTuiChuAppHttp() {}

private:
    AppManager() = default;
    bool self_ = true;
};
