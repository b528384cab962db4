/*
 * Claims every touch without acting on it, builds nothing in onRun, and turns the two close
 * messages into closePopup.
 */
#include "shop/GOOLABQuXiaoDingDanView.h"

using namespace engine;

bool GOOLABQuXiaoDingDanView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABQuXiaoDingDanView::onRun() {}
void GOOLABQuXiaoDingDanView::callback(const std::string& message) {
    if (message == "remove_it_and_resume") closePopup("resume");
    else if (message == "remove_it") closePopup("");
}
