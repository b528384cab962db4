/*
 * Creates the root scene's layers on first use and keeps them alive outside the scene by a
 * reference of their own. MainLayer records the current screen and answers the back key,
 * EffectLayer blocks new touches during a drag, and UiLayer ties dialogs to the banner.
 * EffectLayer looks into MainLayer's current screen for the drag ghost, so the two share the
 * file's global slots.
 */
#include "app/Layers.h"

#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "bridge/SDKManager.h"
#include "promo/AppView.h"
#include "promo/TuiChuView.h"

using namespace engine;

namespace {

// The layers are kept (retained) for the whole run; a director reset lets them go.
template <typename T>
T* keep(T*& slot, int& hook) {
    // The hook is added once per slot: after a reset or a drop the slot is null again, but the
    // stored hook number stops a second registration. Capturing the slot by reference is valid
    // because callers pass globals.
    if (!slot) {
        slot = engine::create<T>();
        slot->retain();
        if (!hook)
            hook = Director::addResetHook([&slot] {
                if (slot) slot->release();
                slot = nullptr;
            });
    }
    return slot;
}

// Gives back the reference that keep took; the next getInstance builds a new layer.
template <typename T>
void drop(T*& slot) {
    if (slot) slot->release();
    slot = nullptr;
}

MainLayer* g_main = nullptr;
EffectLayer* g_effect = nullptr;
UiLayer* g_ui = nullptr;
int g_mainHook = 0, g_effectHook = 0, g_uiHook = 0;

}  // namespace

// ---- MainLayer ----

MainLayer* MainLayer::getInstance() { return keep(g_main, g_mainHook); }
void MainLayer::resetForTests() { drop(g_main); }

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
    // Until consent is stored, the back key does nothing.
    if (!SettingsStore::getInstance()->getBoolForKey("yinsi_agree", false)) return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    // An open app view uses up the key press, so one press closes it and the exit dialog needs
    // another.
    if (Node* open = scene->getChildByName("app_view")) {
        if (auto* app = dynamic_cast<AppView*>(open)) app->closeView();
        return;
    }
    if (scene->getChildByName("tuichu_view")) return;
    // If init fails, the object is still owned here and is deleted; otherwise autorelease gives up
    // that ownership and the scene holds the dialog.
    auto* dialog = new TuiChuView();
    if (!dialog->init()) {
        delete dialog;
        return;
    }
    dialog->autorelease();
    dialog->setName("tuichu_view");
    scene->addChild(dialog, 0);
}

// ---- EffectLayer ----

EffectLayer* EffectLayer::getInstance() { return keep(g_effect, g_effectHook); }
void EffectLayer::resetForTests() { drop(g_effect); }

bool EffectLayer::hasDragGhost() {
    if (g_effect && g_effect->getChildByName("drop_view")) return true;
    // Reads g_main directly, so that asking about a ghost doesn't create the layer.
    if (!Director::getInstance()->getRunningScene() || !g_main) return false;
    if (g_main->getChildrenCount() == 0) return false;
    Node* ui = g_main->getUINode();
    return ui && ui->getChildByName("drop_view");
}

void EffectLayer::onEnter() {
    gate_ = EventListenerTouchOneByOne::create();
    gate_->setSwallowTouches(true);
    // Claiming the touch is what swallows it; with no ghost the answer is false and the touch
    // passes on.
    gate_->onTouchBegan = [](Touch*, Event*) { return hasDragGhost(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(gate_.get(), -3);
    Layer::onEnter();
}

void EffectLayer::onExit() {
    // The listener has a fixed priority and isn't bound to the node, so it is removed by hand.
    if (gate_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(gate_.get());
        gate_.reset();
    }
    Layer::onExit();
}

// ---- UiLayer ----

UiLayer* UiLayer::getInstance() { return keep(g_ui, g_uiHook); }
void UiLayer::resetForTests() { drop(g_ui); }

bool UiLayer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return BaseView::init();
}

void UiLayer::addHideBannerUI(Node* node) {
    // A null node adds nothing, yet the banner is still hidden.
    if (node) addChild(node, 0);
    SDKManager::getInstance()->hideBanner();
}

void UiLayer::removeHideBannerUI(Node* node) {
    if (node) node->removeFromParent();
    SDKManager::getInstance()->showBanner();
}
