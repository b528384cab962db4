#include "shop/GOOLABDianZhuYinDaoView.h"

GOOLABDianZhuYinDaoView* GOOLABDianZhuYinDaoView::create() { return engine::create<GOOLABDianZhuYinDaoView>(); }
void GOOLABDianZhuYinDaoView::onRun() {}
void GOOLABDianZhuYinDaoView::talk(YINDAO_STEP) {}
void GOOLABDianZhuYinDaoView::showDialog(YINDAO_STEP) {}
bool GOOLABDianZhuYinDaoView::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
void GOOLABDianZhuYinDaoView::callback(const std::string&) {}
bool GOOLABDianZhuYinDaoView::isStepShown(YINDAO_STEP) { return false; }
std::string GOOLABDianZhuYinDaoView::textKey(YINDAO_STEP n) const { return "1_" + std::to_string(n); }
