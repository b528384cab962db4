#include "framework/MainLayer.h"

#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "framework/NodeSingleton.h"
#include "promo/AppView.h"
#include "promo/TuiChuView.h"

using namespace engine;

MainLayer* MainLayer::getInstance() { return NodeSingleton<MainLayer>::get(); }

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
    if (!SettingsStore::getInstance()->getBoolForKey("yinsi_agree", false)) return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (Node* open = scene->getChildByName("app_view")) {
        if (auto* app = dynamic_cast<AppView*>(open)) app->closeView();
        return;
    }
    if (scene->getChildByName("tuichu_view")) return;
    auto* dialog = new TuiChuView();
    if (!dialog->init()) {
        delete dialog;
        return;
    }
    dialog->autorelease();
    dialog->setName("tuichu_view");
    scene->addChild(dialog, 0);
}
