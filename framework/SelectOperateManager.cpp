#include "framework/SelectOperateManager.h"

SelectOperateManager* SelectOperateManager::getInstance() {
    static SelectOperateManager* instance = new SelectOperateManager();
    return instance;
}
