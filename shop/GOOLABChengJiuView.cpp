#include "shop/GOOLABChengJiuView.h"

using namespace engine;

int GOOLABChengJiuView::goal(int) { return 0; }
int GOOLABChengJiuView::reward(int) { return 0; }
int GOOLABChengJiuView::unlockedDecoration(int) { return 0; }
void GOOLABChengJiuView::snapshotCounters() {}
void GOOLABChengJiuView::onRun() {}
bool GOOLABChengJiuView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABChengJiuView::onTouchMoved(Touch*, Event*) {}
void GOOLABChengJiuView::onTouchEnded(Touch*, Event*) {}
void GOOLABChengJiuView::callback(const std::string&) {}
Node* GOOLABChengJiuView::getEntry(int) const { return nullptr; }
void GOOLABChengJiuView::openDetail(int) {}
