#include "bridge/RewardVideoManager.h"

namespace {
RewardVideoManager* g_manager = nullptr;
}

RewardVideoManager* RewardVideoManager::getInstance() {
    if (!g_manager) g_manager = new RewardVideoManager();
    return g_manager;
}

void RewardVideoManager::resetForTests() {
    if (!g_manager) return;
    g_manager->openLock_ = nullptr;
    g_manager->ready_ = false;
}
