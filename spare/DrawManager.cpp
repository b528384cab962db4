#include "spare/DrawManager.h"

#include "engine/Director.h"

namespace {
DrawManager* g_draw = nullptr;
}

DrawManager* DrawManager::getInstance() {
    if (!g_draw) {
        g_draw = new DrawManager();
        // A director reset empties both caches and clears the settings: the next use starts afresh.
        static const int hook = engine::Director::addResetHook([] {
            delete g_draw;
            g_draw = nullptr;
        });
        (void)hook;
    }
    return g_draw;
}
