/*
 * Shows the privacy policy in a scrolling window with a close bar. The text comes from
 * YinSiZhengCeManager: while it is empty, addNeiRong requests it and tries again every half second
 * under a spinner, then builds the scroll view once it is there. Touches reach that scroll view
 * only through this view's own handlers. Entering hides the banner and leaving asks for it again,
 * except in the logo scene or before any scene.
 */
#include "bridge/YinSiZhengCeKuangView.h"

#include "bridge/SDKManager.h"
#include "bridge/YinSiZhengCeManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"

using namespace engine;

namespace {
const char* kSpinner = "video_loading";
const char* kScroll = "scroll_view";
}  // namespace

void YinSiZhengCeKuangView::onRun() {
    setUIBgNode(ReaderManager::getNodeFromStudio("yinsizhengcekuang/yinsizhengcekuang_heng_bj.csb", kAlignCentre, kScaleCover, kRefPanel));
    setUINode(ReaderManager::getNodeFromStudio("yinsizhengcekuang/yinsizhengcekuang_heng.csb", kAlignTop, kScaleFit, kRefPanel));
    closeNode_ = ReaderManager::getNodeFromStudio("yinsizhengcekuang/yinsizhengcekuang_heng_close.csb", kAlignTop, kScaleFullX, kRefPanel);
    addChild(getUIBgNode());
    addChild(closeNode_);
    addBuJu();
    // The spinner is needed only when the text is not there yet; addNeiRong finds it by name and
    // removes it when the text arrives.
    if (YinSiZhengCeManager::getInstance()->getYinSiNeiRong().empty()) {
        Sprite* spinner = Sprite::create("yinsizhengcekuang/video_loading.png");
        spinner->setName(kSpinner);
        spinner->setScale(ScreenScale::fitScale());
        Size win = Director::getInstance()->getWinSize();
        spinner->setPosition(convertToNodeSpace({win.width / 2, win.height / 2}));
        addChild(spinner);
        spinner->runAction(RepeatForever::create(RotateBy::create(8, 360)));
    }
    addNeiRong();
}

void YinSiZhengCeKuangView::addBuJu() {
    Director* d = Director::getInstance();
    Size win = d->getWinSize();
    // Whole units only: a safe-area inset of 44.7 becomes 44. The close bar moves right by that
    // amount and the strip covers the same width at the left edge.
    float inset = static_cast<float>(static_cast<int>(d->getSafeAreaRect().origin.x));
    closeNode_->setPositionX(closeNode_->getPositionX() + inset);
    Sprite* strip = Sprite::create("hei.png");
    Size s = strip->getContentSize();
    strip->setAnchorPoint({0, 0.5f});
    strip->setPosition(0, win.height * 0.5f);
    // Stretches the image to the inset's width and the window's height; the size test prevents a
    // division by zero.
    if (s.width > 0 && s.height > 0) strip->setScale(inset / s.width, win.height / s.height);
    addChild(strip);
}

void YinSiZhengCeKuangView::addNeiRong() {
    YinSiZhengCeManager* manager = YinSiZhengCeManager::getInstance();
    std::string text = manager->getYinSiNeiRong();
    if (text.empty()) {
        // Runs again on each retry, so the manager is asked about every 0.5 s until the text is no
        // longer empty.
        manager->addYinSiHttp();
        runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { addNeiRong(); })}));
        return;
    }
    removeChildByName(kSpinner, true);
    Node* box = ReaderManager::getNodeFromStudio("yinsizhengcekuang/yinsizhengcekuang_heng.csb", kAlignTop, kScaleFit, kRefPanel);
    setUINode(box);
    float h = 0;
    if (auto* info = dynamic_cast<Label*>(box->getChildByName("info"))) {
        // Height 0 lets the label grow with its wrapped text so that it can be measured; the size
        // is then fixed with 50 units to spare.
        info->setDimensions(1000, 0);
        info->setString(text);
        h = info->getContentSize().height;
        info->setDimensions(1000, h + 50);
    }
    Node* bar = closeNode_->getChildByName("tiao");
    float l = bar ? bar->getContentSize().height : 0;
    float k = closeNode_->getScaleY();
    Size win = Director::getInstance()->getWinSize();

    // The scroll view leaves out the close bar's scaled height: a bar of 120 at scale 0.75 takes
    // 90, so a 720 high window leaves 630.
    ScrollView* scroll = ScrollView::create(Size(win.width, win.height - static_cast<float>(static_cast<int>(l * k))));
    scroll->setDirection(ScrollView::Direction::Vertical);
    scroll->setName(kScroll);
    scroll->setAnchorPoint({0, 0});
    scroll->setPosition(convertToNodeSpace({0, 0}));
    scroll->setSwallowTouches(false);
    scroll->setBounceable(false);
    // The box hands its touches to the scroll view itself.
    scroll->setTouchEnabled(false);
    addChild(scroll);
    Node* container = scroll->getContainer();
    container->addChild(box);
    // The text height is scaled like the box, plus a quarter window of free space at the end. With
    // h = 2000, scale 0.5 and a window of 720 this is 1025 + 180 = 1205.
    float e = (h + 50) * box->getScaleX() + win.height * 0.25f;
    container->setContentSize({win.width, e});
    // The box was placed for a space one window high, so it moves up by the difference to keep its
    // distance from the top. With the numbers above, y = 700 becomes 1185, still 20 below the top
    // edge.
    box->setPosition(box->getPositionX(), e - win.height + box->getPositionY());
    scroll->setContentOffset(scroll->minContainerOffset(), false);
}

// Null until the text has arrived, so every caller has to test the result.
ScrollView* YinSiZhengCeKuangView::getScrollView() const { return dynamic_cast<ScrollView*>(getChildByName(kScroll)); }

void YinSiZhengCeKuangView::onEnter() {
    int scene = ScreenManager::getInstance()->currentScene;
    if (scene != kSceneNone && scene != kSceneLogo) SDKManager::getInstance()->hideBanner();
    SUIView::onEnter();
}

void YinSiZhengCeKuangView::onExit() {
    // Mirrors onEnter; showBanner still applies its own tests, so no banner returns after the
    // player closed it.
    int scene = ScreenManager::getInstance()->currentScene;
    if (scene != kSceneNone && scene != kSceneLogo) SDKManager::getInstance()->showBanner();
    SUIView::onExit();
}

bool YinSiZhengCeKuangView::onTouchBegan(Touch* touch, Event* event) {
    setClickNode(nullptr);
    Node* close = closeNode_->getChildByName("close");
    if (getIsClickNode(close, touch->getLocation())) {
        setClickNode(close);
    } else if (ScrollView* scroll = getScrollView()) {
        scroll->onTouchBegan(touch, event);
    }
    return true;
}

void YinSiZhengCeKuangView::onTouchMoved(Touch* touch, Event* event) {
    // A touch that began on the close button was never given to the scroll view, so its moves are
    // held back too.
    if (getClickNode()) return;
    if (ScrollView* scroll = getScrollView()) scroll->onTouchMoved(touch, event);
}

void YinSiZhengCeKuangView::onTouchEnded(Touch* touch, Event* event) {
    if (getClickNode()) {
        // The release position is not tested: a press that began on the button closes the window
        // wherever it ends. The click node is cleared before the removal, and the method returns
        // at once because the view may be gone after it.
        setClickNode(nullptr);
        removeFromParent();
        return;
    }
    if (ScrollView* scroll = getScrollView()) scroll->onTouchEnded(touch, event);
}
