#include "shop/GOOLABJinBiBuZuView.h"

using namespace engine;

bool GOOLABJinBiBuZuView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABJinBiBuZuView::onRun() {}
void GOOLABJinBiBuZuView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("");
}
