#include "shop/GOOLABJieSuoTiShiView.h"

using namespace engine;

bool GOOLABJieSuoTiShiView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABJieSuoTiShiView::onRun() {}
void GOOLABJieSuoTiShiView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("");
}
void GOOLABJieSuoTiShiView::init_tag(int) {}
