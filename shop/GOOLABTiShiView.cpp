/*
 * Builds a spotlight by copying screen nodes into the "root" of its own layout, so the originals
 * stay untouched beneath. Adding a node also decides, from the current scene and the node's name,
 * whether the overlay answers taps itself. In that case the touch handler finds the copy again by
 * name under "root" and passes the tap on to the parent view. The layout is loaded in onRun, which
 * must come before any node is added, as the copies need "root".
 */
#include "shop/GOOLABTiShiView.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/GameHelper.h"
#include "framework/HeadManager.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "shop/ShopViewCommon.h"

using namespace engine;
using shopview::child;

namespace {
constexpr float kFadeSeconds = 0.15f;
constexpr float kHandAngle = 135;

// The shop's scenes on which a spotlight on its confirm or tasks button handles the tap itself
// (entered after a given-up order, scene 7, the real buttons take it).
bool handlingScene(int scene) { return scene == 6 || scene == 8 || scene == 9 || scene == 10; }
}  // namespace

void GOOLABTiShiView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/tishi_view.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui, 100);
    // The copies fade with their root.
    if (Node* root = child(ui, "root")) root->setCascadeOpacityEnabled(true);
}

void GOOLABTiShiView::addTishiNode(Node* node, bool withChildren, bool hand, int ring) {
    if (!node) return;
    const std::string& name = node->getName();
    if (handlingScene(ScreenManager::getInstance()->currentScene) && (name == "queren" || name == "renwu"))
        handlesTaps = true;
    Node* root = child(getUINode(), "root");
    Node* copy = GameHelper::getInstance()->copyNode(node, withChildren);
    if (!root || !copy) return;
    root->addChild(copy);
    ScreenManager* screens = ScreenManager::getInstance();
    float fit = ScreenScale::fitScale();
    // The copy inherits the layout's fit scale, so that scale is divided out first: an on-screen
    // scale of 0.9 with a fit of 0.75 gives 1.2, and 1.2 x 0.75 shows as 0.9 again.
    copy->setScale(screens->getScreenNodeScaleX(node) / fit, screens->getScreenNodeScaleY(node) / fit);
    // A position is relative to the parent, so it goes through world space into root's space; a
    // node without a parent is taken to hold world coordinates already.
    Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    copy->setPosition(root->convertToNodeSpace(world));
    if (hand) HeadManager::getInstance()->addGuideHeadWithRotate(copy, kHandAngle);
    if (ring == 1) {
        Sprite* circle = Sprite::create("y_dianmian/new_tupian/quan.png");
        Size s = copy->getContentSize();
        circle->setPosition(s.width / 2, s.height / 2);
        copy->addChild(circle);
    }
}

void GOOLABTiShiView::removeIt() {
    Node* ui = getUINode();
    for (Node* part : {child(ui, "root"), seekNodeByName(ui, "tishi"), getChildByName("grayLayer")})
        if (part) part->runAction(FadeTo::create(kFadeSeconds, 0));
    // The wait equals the fade time, so the overlay goes just as its parts reach zero opacity.
    runAction(Sequence::create({DelayTime::create(kFadeSeconds), RemoveSelf::create(true)}));
}

bool GOOLABTiShiView::onTouchBegan(Touch* touch, Event*) {
    if (!handlesTaps) return false;
    // Touches stay claimed during the fade-out, so none reaches the nodes beneath.
    if (leaving) return true;
    Vec2 p = touch->getLocation();
    Node* root = child(getUINode(), "root");
    auto* shop = dynamic_cast<BaseView*>(getParent());
    if (Node* queren = child(root, "queren")) {
        if (!getIsClickNode(queren, p)) return true;
        // One tap leaves: a second one before the navigator clears the screen would build two.
        leaving = true;
        SoundManager::getInstance()->playClickTool();
        if (shop) shop->callback("click_queren");
        ScreenManager::getInstance()->changeScene(11, true);
    } else if (Node* renwu = child(root, "renwu")) {
        if (!getIsClickNode(renwu, p)) return true;
        leaving = true;
        SoundManager::getInstance()->playClickTool();
        // The delayed call runs on the shop because removeIt drops this overlay after 0.15 s, and
        // an action of its own would end before the 0.5 s are over.
        if (shop)
            shop->runAction(Sequence::create(
                {DelayTime::create(0.5f), CallFunc::create([shop] { shop->callback("click_renwu"); })}));
        removeIt();
    }
    return true;
}
