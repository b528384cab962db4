#include "spare/DrawManager.h"

namespace {
DrawManager* g_draw = nullptr;
}

DrawManager* DrawManager::getInstance() {
    if (!g_draw) g_draw = new DrawManager();
    return g_draw;
}

void DrawManager::resetForTests() {
    delete g_draw;
    g_draw = nullptr;
}
