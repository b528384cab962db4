#include "shop/GOOLABQueRenGouMaiView.h"

using namespace engine;

bool GOOLABQueRenGouMaiView::onTouchBegan(Touch*, Event*) { return true; }
void GOOLABQueRenGouMaiView::onRun() {}
void GOOLABQueRenGouMaiView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("");
    else if (message == "remove_it_and_buy") closePopup("buy");
}
void GOOLABQueRenGouMaiView::show(int category, int item) { itemCode = 4 * category + item; }
