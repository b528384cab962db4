/*
 * Holds the current screen and passes the released back key to a registered handler, provided that
 * the stored consent is given. The key listener is added in onEnter.
 */
#include "framework/MainLayer.h"

#include <utility>

#include "engine/Director.h"
#include "framework/NodeSingleton.h"
#include "state/LocalManager.h"

using namespace engine;

namespace {
// A static inside a function is made on first use, so the handler can be registered before the
// layer exists, at any point of start-up.
std::function<void()>& backKeyHandler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

MainLayer* MainLayer::getInstance() { return NodeSingleton<MainLayer>::get(); }

void MainLayer::setBackKeyHandler(std::function<void()> handler) { backKeyHandler() = std::move(handler); }

bool MainLayer::init() { return Layer::init(); }

void MainLayer::onEnter() {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode k, Event*) { onKeyReleased(k); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    Layer::onEnter();
}

void MainLayer::addUINode(Node* node) {
    if (!node) return;
    addChild(node, 0);
    setUINode(node);
}

void MainLayer::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return;
    if (!LocalManager::getInstance()->getBool(StoredKey::YinSiAgree)) return;
    // Without a registered handler the key does nothing; calling an empty std::function would
    // throw.
    if (backKeyHandler()) backKeyHandler()();
}
