#include "framework/ParManager.h"

ParManager* ParManager::getInstance() {
    static ParManager* instance = new ParManager();
    return instance;
}
