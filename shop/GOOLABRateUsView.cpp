#include "shop/GOOLABRateUsView.h"

#include "app/Layers.h"

using namespace engine;

GOOLABRateUsView* GOOLABRateUsView::open() {
    auto* view = engine::create<GOOLABRateUsView>();
    if (view) UiLayer::getInstance()->addSUINode(view, 3);
    return view;
}

void GOOLABRateUsView::onRun() {}
bool GOOLABRateUsView::onTouchBegan(Touch*, Event*) { return false; }
void GOOLABRateUsView::close() {}
