#include "framework/ScreenManager.h"

#include <algorithm>

#include "engine/Director.h"

namespace {
ScreenManager* g_screen = nullptr;
}

ScreenManager* ScreenManager::getInstance() {
    if (!g_screen) g_screen = new ScreenManager();
    return g_screen;
}

void ScreenManager::resetForTests() {
    delete g_screen;
    g_screen = nullptr;
}

namespace {
engine::Size win() { return engine::Director::getInstance()->getWinSize(); }
}  // namespace

float ScreenManager::getScreenBigScale(float w, float h) const {
    return std::max(win().width / w, win().height / h);
}

float ScreenManager::getScreenSmallScale(float w, float h) const {
    return std::min(win().width / w, win().height / h);
}

float ScreenManager::getScreenFullScaleX(float w) const { return win().width / w; }

float ScreenManager::getScreenFullScaleY(float h) const { return win().height / h; }

float ScreenManager::getScreenNodeScaleX(const engine::Node* node) const {
    float s = 1;
    for (const engine::Node* n = node; n; n = n->getParent()) s *= n->getScaleX();
    return s;
}

float ScreenManager::getScreenNodeScaleY(const engine::Node* node) const {
    float s = 1;
    for (const engine::Node* n = node; n; n = n->getParent()) s *= n->getScaleY();
    return s;
}

bool ScreenManager::getScreenNodeVisible(const engine::Node* node) const {
    if (!node) return false;
    for (const engine::Node* n = node->getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
