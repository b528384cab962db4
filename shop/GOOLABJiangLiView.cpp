#include "shop/GOOLABJiangLiView.h"

using namespace engine;

GOOLABJiangLiView* GOOLABJiangLiView::addTo(Node* shop, int id) {
    auto* view = engine::create<GOOLABJiangLiView>();
    if (view && shop) {
        shop->addChild(view);
        view->chengjiu(id);
    }
    return view;
}

void GOOLABJiangLiView::onRun() {}
bool GOOLABJiangLiView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABJiangLiView::chengjiu(int) {}
