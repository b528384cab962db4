#include "shop/GOOLABTotalLoadingView.h"

using namespace engine;

GOOLABTotalLoadingView* GOOLABTotalLoadingView::addTo(BaseView* stage, int z) {
    auto* bar = engine::create<GOOLABTotalLoadingView>();
    if (bar && stage) {
        bar->setName(kName);
        stage->addChild(bar, z);
    }
    return bar;
}

GOOLABTotalLoadingView* GOOLABTotalLoadingView::find(const Node* stage) {
    return stage ? dynamic_cast<GOOLABTotalLoadingView*>(stage->getChildByName(kName)) : nullptr;
}

void GOOLABTotalLoadingView::onRun() {}
void GOOLABTotalLoadingView::percentTo(int) {}
bool GOOLABTotalLoadingView::onTouchBegan(Touch*, Event*) { return false; }
void GOOLABTotalLoadingView::callback(const std::string&) {}
LoadingBar* GOOLABTotalLoadingView::getLoadingBar() const { return nullptr; }
Node* GOOLABTotalLoadingView::getJdtChild(const std::string&) const { return nullptr; }
void GOOLABTotalLoadingView::fillStep(int) {}
void GOOLABTotalLoadingView::alignSoundButtons() {}
