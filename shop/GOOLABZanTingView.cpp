/*
 * Claims every touch it is offered and closes on request, passing "resume" along only for
 * "remove_it_and_resume".
 */
#include "shop/GOOLABZanTingView.h"

using namespace engine;

bool GOOLABZanTingView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABZanTingView::onRun() {}
void GOOLABZanTingView::callback(const std::string& message) {
    if (message == "remove_it_and_resume") closePopup("resume");
    else if (message == "remove_it") closePopup("");
}
