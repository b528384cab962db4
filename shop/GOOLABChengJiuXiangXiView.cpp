#include "shop/GOOLABChengJiuXiangXiView.h"

using namespace engine;

void GOOLABChengJiuXiangXiView::onRun() {}
bool GOOLABChengJiuXiangXiView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABChengJiuXiangXiView::callback(const std::string&) {}
void GOOLABChengJiuXiangXiView::show(int) {}
void GOOLABChengJiuXiangXiView::claim() {}
