#include "framework/ButtonLayer.h"

#include "engine/Director.h"

namespace {
ButtonLayer* g_layer = nullptr;
int g_hook = 0;
}  // namespace

ButtonLayer* ButtonLayer::getInstance() {
    if (!g_layer) {
        g_layer = engine::create<ButtonLayer>();
        g_layer->retain();
        if (!g_hook) g_hook = engine::Director::addResetHook(resetForTests);
    }
    return g_layer;
}

void ButtonLayer::resetForTests() {
    if (g_layer) g_layer->release();
    g_layer = nullptr;
}

void ButtonLayer::changeScene() { setVisible(false); }

void ButtonLayer::setNextVisible(bool, bool) {}
