#include "shop/GOOLABRenWuView.h"

using namespace engine;

GOOLABRenWuView* GOOLABRenWuView::create() { return engine::create<GOOLABRenWuView>(); }

bool GOOLABRenWuView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABRenWuView::onTouchMoved(Touch*, Event*) {}
void GOOLABRenWuView::onTouchEnded(Touch*, Event*) {}
void GOOLABRenWuView::onRun() {}
void GOOLABRenWuView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("close_renwu");
}
void GOOLABRenWuView::update(float) {}
void GOOLABRenWuView::setQiangzhi() { qiangzhi = true; }
void GOOLABRenWuView::refresh_renwu() {}
