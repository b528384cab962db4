#include "shop/GOOLABQueRenShiPinView.h"

using namespace engine;

bool GOOLABQueRenShiPinView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABQueRenShiPinView::onRun() {}
void GOOLABQueRenShiPinView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("");
}
