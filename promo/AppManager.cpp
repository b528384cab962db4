#include "promo/AppManager.h"

namespace {
AppManager* g_apps = nullptr;
}

AppManager* AppManager::getInstance() {
    if (!g_apps) g_apps = new AppManager();
    return g_apps;
}

void AppManager::resetForTests() {
    delete g_apps;
    g_apps = nullptr;
}
