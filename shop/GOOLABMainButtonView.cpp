#include "shop/GOOLABMainButtonView.h"

using namespace engine;

GOOLABMainButtonView* GOOLABMainButtonView::create() { return engine::create<GOOLABMainButtonView>(); }

GOOLABMainButtonView* GOOLABMainButtonView::addTo(Node* screen, int z) {
    GOOLABMainButtonView* bar = create();
    if (bar && screen) {
        bar->setName(kName);
        screen->addChild(bar, z);
    }
    return bar;
}

GOOLABMainButtonView* GOOLABMainButtonView::find(const Node* screen) {
    return screen ? dynamic_cast<GOOLABMainButtonView*>(screen->getChildByName(kName)) : nullptr;
}

void GOOLABMainButtonView::onRun() {}
bool GOOLABMainButtonView::onTouchBegan(Touch*, Event*) { return false; }
void GOOLABMainButtonView::onTouchMoved(Touch*, Event*) {}
void GOOLABMainButtonView::onTouchEnded(Touch*, Event*) {}
void GOOLABMainButtonView::callback(const std::string&) {}
void GOOLABMainButtonView::init_level_gold() {}
void GOOLABMainButtonView::show_renwu_new(bool) {}
void GOOLABMainButtonView::show_chengjiu_new(bool) {}
void GOOLABMainButtonView::refresh_red_dots() {}
void GOOLABMainButtonView::onMusicOn(Node*) {}
void GOOLABMainButtonView::onMusicOff(Node*) {}
void GOOLABMainButtonView::addMoney(int) {}
void GOOLABMainButtonView::level_up() {}
Node* GOOLABMainButtonView::getButton(const std::string&) const { return nullptr; }
void GOOLABMainButtonView::sendToScreen(const std::string&) {}
