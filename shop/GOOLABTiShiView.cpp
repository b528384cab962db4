#include "shop/GOOLABTiShiView.h"

using namespace engine;

bool GOOLABTiShiView::onTouchBegan(Touch*, Event*) { return handlesTaps; }
void GOOLABTiShiView::onRun() {}
void GOOLABTiShiView::addTishiNode(Node*, bool, bool, int) {}
void GOOLABTiShiView::removeIt() { removeFromParent(); }
