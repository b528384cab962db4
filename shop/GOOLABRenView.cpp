#include "shop/GOOLABRenView.h"

namespace {
int g_counter = 0;
}

GOOLABRenView* GOOLABRenView::create() { return engine::create<GOOLABRenView>(); }
void GOOLABRenView::onRun() {}
void GOOLABRenView::setModelWithTag(int) {}
void GOOLABRenView::AddstandAnimWithTag(int) {}
void GOOLABRenView::addComeAnim(const std::function<void()>& done) {
    if (done) done();
}
void GOOLABRenView::addOutAnim(const std::function<void()>& done) {
    if (done) done();
}
bool GOOLABRenView::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
void GOOLABRenView::callback(const std::string&) {}
engine::Node* GOOLABRenView::getFigure(int) const { return nullptr; }
int GOOLABRenView::figureCounter() { return g_counter; }
void GOOLABRenView::resetFigureCounter() { g_counter = 0; }
float GOOLABRenView::playAnim(const std::string&) { return 0; }
void GOOLABRenView::showFigure(int) {}
