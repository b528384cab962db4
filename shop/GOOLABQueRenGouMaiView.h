// The decoration book's gold-purchase dialog: shows the price of the offered item and buys it
// through the shop's button bar. Closes with an empty follow-up, or "buy" after a purchase.
#pragma once

#include "shop/GOOLABPopupView.h"

class GOOLABQueRenGouMaiView : public GOOLABPopupView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "remove_it": close; "remove_it_and_buy": close, then "buy" to the book.
    void callback(const std::string& message) override;
    // Offers item `item` of category `category` at its price (the book calls it after adding it).
    void show(int category, int item);

    int getPrice() const { return price; }
    int getItemCode() const { return itemCode; }

    const char* kindName() const override { return "GOOLABQueRenGouMaiView"; }

private:
    // Buys the offered item when the gold covers its price.
    void buy();

    int price = 0;
    int itemCode = 0;  // 4 x category + item
};
