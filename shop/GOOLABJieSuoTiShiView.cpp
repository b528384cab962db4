/*
 * Fills a hint popup with two texts and, through init_tag, a badge; init_tag has to come after
 * onRun, which builds the layout holding the icon.
 */
#include "shop/GOOLABJieSuoTiShiView.h"

#include "framework/GameHelper.h"
#include "framework/LanguageManager.h"
#include "shop/ShopViewCommon.h"

using namespace engine;
using shopview::child;

void GOOLABJieSuoTiShiView::onRun() {
    Node* root = openPopup("y_slime_csb/y_jiesuo_tishi.csb", true);
    LanguageManager* language = LanguageManager::getInstance();
    shopview::setText(child(root, "huode"), language->getInfo("4_1"));
    shopview::setText(child(root, "jiesuo"), language->getInfo("4_2"));
}

void GOOLABJieSuoTiShiView::init_tag(int category) {
    // Category 1 gives badge picture 6 and category 5 gives picture 10.
    if (category < 1 || category > 5) return;
    shopview::setPicture(child(child(getUINode(), "root"), "icon"),
                         "y_dianmian/y_ui/y_cj_" + GameHelper::getInstance()->IntToString(category + 5) + ".png");
}

bool GOOLABJieSuoTiShiView::onTouchBegan(Touch* touch, Event*) {
    if (getIsClickNode(child(child(getUINode(), "root"), "close"), touch->getLocation())) {
        // The listener goes before the close, so a second tap cannot start another one.
        clearEvent(true);
        callback("remove_it");
    }
    return true;
}

void GOOLABJieSuoTiShiView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("");
}
