/*
 * Sizes the dialog layer to the window and couples the banner to full-screen dialogs; the banner
 * is switched even when the node passed is null.
 */
#include "framework/UiLayer.h"

#include "engine/Director.h"
#include "framework/NodeSingleton.h"
#include "framework/Platform.h"

using namespace engine;

UiLayer* UiLayer::getInstance() { return NodeSingleton<UiLayer>::get(); }

bool UiLayer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return BaseView::init();
}

void UiLayer::addHideBannerUI(Node* node) {
    if (node) addChild(node, 0);
    Platform::get()->hideBanner();
}

void UiLayer::removeHideBannerUI(Node* node) {
    if (node) node->removeFromParent();
    Platform::get()->showBanner();
}
