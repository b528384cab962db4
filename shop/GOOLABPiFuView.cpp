#include "shop/GOOLABPiFuView.h"

using namespace engine;

GOOLABPiFuView* GOOLABPiFuView::create() { return engine::create<GOOLABPiFuView>(); }

bool GOOLABPiFuView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABPiFuView::onTouchMoved(Touch*, Event*) {}
void GOOLABPiFuView::onTouchEnded(Touch*, Event*) {}
void GOOLABPiFuView::onRun() { setName("pifu_view"); }
void GOOLABPiFuView::callback(const std::string& message) {
    if (message == "buy") jiesuo();
    else if (message == "remove_it") closePopup("close_pifu");
}
void GOOLABPiFuView::jiesuo() {}
void GOOLABPiFuView::pageTo(bool) {}
void GOOLABPiFuView::huanPiFu(int, int) {}
