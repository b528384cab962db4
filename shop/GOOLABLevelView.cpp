#include "shop/GOOLABLevelView.h"

using namespace engine;

bool GOOLABLevelView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABLevelView::onRun() {}
void GOOLABLevelView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("close_dengji");
}
