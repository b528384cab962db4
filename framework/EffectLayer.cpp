/*
 * Keeps a swallowing touch listener registered while the layer is on stage and lets hasDragGhost
 * decide, at each touch's beginning, whether it takes the touch.
 */
#include "framework/EffectLayer.h"

#include "engine/Director.h"
#include "framework/MainLayer.h"
#include "framework/NodeSingleton.h"

using namespace engine;

EffectLayer* EffectLayer::getInstance() { return NodeSingleton<EffectLayer>::get(); }

bool EffectLayer::hasDragGhost() {
    // Peeking leaves a layer that does not exist yet unbuilt.
    EffectLayer* effect = NodeSingleton<EffectLayer>::peek();
    if (effect && effect->getChildByName("drop_view")) return true;
    MainLayer* main = NodeSingleton<MainLayer>::peek();
    if (!Director::getInstance()->getRunningScene() || !main) return false;
    if (main->getChildrenCount() == 0) return false;
    Node* ui = main->getUINode();
    return ui && ui->getChildByName("drop_view");
}

void EffectLayer::onEnter() {
    gate_ = EventListenerTouchOneByOne::create();
    gate_->setSwallowTouches(true);
    gate_->onTouchBegan = [](Touch*, Event*) { return hasDragGhost(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(gate_.get(), -3);
    Layer::onEnter();
}

void EffectLayer::onExit() {
    // A fixed-priority listener is not tied to a node, so it must be removed by hand, or each
    // onEnter would add another.
    if (gate_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(gate_.get());
        gate_.reset();
    }
    Layer::onExit();
}
