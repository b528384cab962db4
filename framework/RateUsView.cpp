/*
 * Shows the rate-us button at the bottom right and turns a tap on it into a request for the rating
 * page. The layout's "common" child is picture, pulse target and touch area at once, so each step
 * looks it up by that name.
 */
#include "framework/RateUsView.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "framework/LanguageManager.h"
#include "framework/Platform.h"
#include "framework/ReaderManager.h"

using namespace engine;

void RateUsView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("rateus/rateus_heng.csb", kAlignBottomRight, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);
    if (auto* button = dynamic_cast<Sprite*>(ui->getChildByName("common"))) {
        // Languages other than 1 and 2 keep the picture that the layout came with.
        int language = LanguageManager::getInstance()->getCurrentLanguage();
        if (language == 1) button->setTexture("rateus/pingjia_zhongwen.png");
        else if (language == 2) button->setTexture("rateus/pingjia_yingwen.png");
    }
    addAction();
}

void RateUsView::addAction() {
    Node* button = getUINode()->getChildByName("common");
    if (!button) return;
    // The two factors multiply to 1 (1.1 x 0.9090909), so the button returns to its starting size
    // after each one-second cycle instead of drifting.
    button->runAction(RepeatForever::create(Sequence::create({ScaleBy::create(0.5f, 1.1f), ScaleBy::create(0.5f, 0.9090909f)})));
}

bool RateUsView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* button = getUINode()->getChildByName("common");
    if (!getIsClickNode(button, touch->getLocation())) return false;
    setClickNode(button);
    return true;
}

void RateUsView::onTouchEnded(Touch*, Event*) {
    // The pressed node is read before it is cleared, so one press gives at most one request.
    Node* click = getClickNode();
    setClickNode(nullptr);
    if (click && click->getName() == "common") Platform::get()->onCommon();
}
