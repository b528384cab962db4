#include "framework/EffectManager.h"

EffectManager* EffectManager::getInstance() {
    static EffectManager* instance = new EffectManager();
    return instance;
}
