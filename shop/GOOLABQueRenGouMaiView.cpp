/*
 * Offers one decoration for gold and, on a tap on the buy button, checks and books the sale before
 * closing. show writes into the layout, so it must run after onRun, and buy relies on the code and
 * price that show stored. Taps and messages both close through callback.
 */
#include "shop/GOOLABQueRenGouMaiView.h"

#include "framework/GameHelper.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/ShopViewCommon.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"

using namespace engine;
using shopview::child;

void GOOLABQueRenGouMaiView::onRun() {
    Node* root = openPopup("y_slime_csb/y_queren_goumai.csb", false);
    if (shopview::translatedArt()) {
        shopview::setPictures(root, {{"msg", "pic/y_goumai_4.png"},
                                     {"hui_goumai", "pic/y_goumai_1.png"},
                                     {"goumai", "pic/y_goumai_2.png"},
                                     {"bumai", "pic/y_quxiao.png"}});
        if (Node* qian = child(root, "qian")) qian->setScale(0.65f);
    }
    armAfterOpening();
}

void GOOLABQueRenGouMaiView::show(int category, int item) {
    // Four more than the item's global number: category 2, item 3 gives 11, and 11 - 4 = 7 is the
    // number priced here and marked owned in buy.
    itemCode = 4 * category + item;
    price = shopview::decorationPrice(itemCode - 4);
    shopview::setText(child(child(getUINode(), "root"), "qian"), GameHelper::getInstance()->IntToString(price));
}

bool GOOLABQueRenGouMaiView::onTouchBegan(Touch* touch, Event*) {
    if (!canTouch) return true;
    Vec2 p = touch->getLocation();
    Node* root = child(getUINode(), "root");
    if (getIsClickNode(child(root, "close"), p) || getIsClickNode(child(root, "bumai"), p)) {
        callback("remove_it");
    } else if (getIsClickNode(child(root, "goumai"), p)) {
        buy();
    }
    return true;
}

void GOOLABQueRenGouMaiView::buy() {
    int g = itemCode - 4;
    // Until show has run, itemCode is 0 and g is -4, so nothing is sold.
    if (g < 1 || g > shopview::kDecorationFlags) return;
    if (DataManager::getInstance()->getCurrentGoldGOOLAB() < price) return;
    // The gold goes through the shop's button bar, the book's host; without it nothing is sold.
    Node* book = getParent();
    auto* bar = dynamic_cast<GOOLABMainButtonView*>(book ? book->getParent() : nullptr);
    if (!bar) return;
    shopview::setDecorationOwned(g);
    bar->addMoney(-price);
    // Comes after both the ownership flag and the gold have changed, so this save holds the two
    // together.
    LocalManager::getInstance()->saveLocal();
    callback("remove_it_and_buy");
}

void GOOLABQueRenGouMaiView::callback(const std::string& message) {
    if (message == "remove_it") {
        closePopup("");
    } else if (message == "remove_it_and_buy") {
        closePopup("buy");
    }
}
