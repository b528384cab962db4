/*
 * Runs the progress bar as a chain of timed steps. percentTo starts a repeating action on the
 * "loading" widget, and each repeat calls fillStep, which advances the bar, lights the markers it
 * has passed and stops the action at the target. filling_ spans that time and makes onTouchBegan
 * claim touches. The stage is reached as the parent node, both for the message at 100 and for
 * hosting the cancel dialog.
 */
#include "shop/GOOLABTotalLoadingView.h"

#include <algorithm>

#include "framework/MainLayer.h"
#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABQuXiaoDingDanView.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

constexpr int kStep = 4;
constexpr float kStepPause = 0.05f;
constexpr int kFull = 100;
// A marker that has lit up carries this tag, above every threshold.
constexpr int kMarkerDone = 1000;
// The cancel button shows once this many slimes were made; the sound buttons then sit to its right.
constexpr int kGuidedOrders = 2;
constexpr float kSoundButtonsShift = 110;

// The stage icon of each making stage.
struct StageIcon {
    int scene;
    const char* icon;
};
constexpr StageIcon kIcons[] = {
    {kSceneZhiZuoDingDan, "zhizuo"}, {kSceneTiaoSe, "tiaose"}, {kSceneHunHe, "hunhe"}, {kSceneZhuangShi, "zhuangshi"}};

// Strictly more than two: the button stays hidden at 0, 1 and 2 slimes made and appears from 3 on.
bool cancelShown() { return DataManager::getInstance()->getHasZhiZuoGOOLAB() > kGuidedOrders; }

}  // namespace

// With a null stage the bar is still returned, but it has neither name nor parent, so find cannot
// reach it.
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

Node* GOOLABTotalLoadingView::getJdt() const {
    Node* ui = getUINode();
    return ui ? ui->getChildByName("jdt") : nullptr;
}

Node* GOOLABTotalLoadingView::getJdtChild(const std::string& name) const {
    Node* jdt = getJdt();
    return jdt ? jdt->getChildByName(name) : nullptr;
}

LoadingBar* GOOLABTotalLoadingView::getLoadingBar() const { return dynamic_cast<LoadingBar*>(getJdtChild("loading")); }

void GOOLABTotalLoadingView::onRun() {
    int scene = ScreenManager::getInstance()->currentScene;
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/y_total_jindu.csb",
                                                scene == kSceneZhuangShi ? kAlignTopLeft : kAlignTop, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    // Moves the whole layout down by the banner's height so that the banner does not cover it.
    ui->setPositionY(ui->getPositionY() - static_cast<float>(SDKManager::getInstance()->getBannerHeight()));

    if (LoadingBar* bar = getLoadingBar()) bar->setPercent(0);
    if (Node* jdt = getJdt()) {
        jdt->setOpacity(0);
        // Starts 200 units above its place and transparent, then slides down and fades in
        // together. callback plays the same movement in reverse.
        jdt->setPositionY(jdt->getPositionY() + 200);
        jdt->runAction(Spawn::create({FadeTo::create(0.5f, 255), MoveBy::create(0.5f, Vec2(0, -200))}));
    }
    SoundManager::getInstance()->playAddTool();

    for (const StageIcon& s : kIcons)
        if (Node* icon = getJdtChild(s.icon)) icon->setVisible(s.scene == scene);
    if (!cancelShown())
        if (Node* next = getJdtChild("next")) next->setVisible(false);

    runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] { alignSoundButtons(); })}));
}

// Lines the button bar's two sound buttons up with the cancel button. With the cancel button
// hidden they take its x, otherwise they stand 110 units further right in its parent's space.
void GOOLABTotalLoadingView::alignSoundButtons() {
    GOOLABMainButtonView* bar = GOOLABMainButtonView::find(MainLayer::getInstance()->getUINode());
    Node* next = getJdtChild("next");
    if (!bar || !next || !next->getParent()) return;
    Vec2 p = next->getPosition();
    if (cancelShown()) p.x += kSoundButtonsShift;
    Vec2 world = next->getParent()->convertToWorldSpace(p);
    for (const char* name : {"music_on", "music_off"}) {
        Node* b = bar->getButton(name);
        if (!b || !b->getParent()) continue;
        // Only x is carried over, so it does not matter that "jdt" is still sliding vertically
        // when this runs 0.1 s after the start.
        b->setPositionX(b->getParent()->convertToNodeSpace(world).x);
    }
}

void GOOLABTotalLoadingView::percentTo(int n) {
    LoadingBar* bar = getLoadingBar();
    n = std::min(n, kFull);  // the bar stops at 100: a higher target would never end
    // A target at or below the bar leaves everything as it is, a running fill included.
    if (!bar || static_cast<float>(n) <= bar->getPercent()) return;
    filling_ = true;
    // The step comes before the pause, so the first 4 % are added without waiting. From 0 to 33
    // the bar takes nine steps, with eight pauses or about 0.4 s between the first and the last.
    bar->runAction(RepeatForever::create(Sequence::create(
        {CallFunc::create([this, n] { fillStep(n); }), DelayTime::create(kStepPause)})));
}

void GOOLABTotalLoadingView::fillStep(int target) {
    LoadingBar* bar = getLoadingBar();
    Node* jdt = getJdt();
    // The bar is looked up inside "jdt", so a bar that was found also proves that jdt is not null
    // for the loop below.
    if (!bar) return;
    bar->setPercent(bar->getPercent() + kStep);
    float percent = bar->getPercent();
    for (Node* group : jdt->getChildren()) {
        if (group->getTag() < 1 || group->getTag() > 4) continue;
        for (Node* marker : group->getChildren()) {
            // Compared with the stepped value, before it is set back to the target: on the way to
            // 33 the last step reads 36, so a marker tagged 35 would light up as well.
            if (percent < static_cast<float>(marker->getTag())) continue;
            // The new tag lies above 100, so later steps skip this marker and its cover fades just
            // once.
            marker->setTag(kMarkerDone);
            if (Node* grey = marker->getChildByName("hui")) grey->runAction(FadeTo::create(0.5f, 0));
        }
    }
    if (percent < static_cast<float>(target)) return;
    filling_ = false;
    // The bar settles before the stage hears of it, so the stage may do anything with the bar.
    bar->setPercent(static_cast<float>(target));
    // Ends the repeating fill, which would otherwise keep stepping past the target. The entrance
    // slide runs on "jdt" and is not affected.
    bar->stopAllActions();
    if (target == kFull) {
        // The stage may remove this bar while handling the message; the reference keeps the object
        // alive until the function returns.
        RefPtr<GOOLABTotalLoadingView> hold(this);
        ParManager::getInstance()->addTongGuanPar(true);
        if (auto* stage = dynamic_cast<BaseView*>(getParent())) stage->callback("loading_max");
    }
}

bool GOOLABTotalLoadingView::onTouchBegan(Touch* touch, Event*) {
    // Tested before the fill state, so the cancel button also answers while the bar is filling.
    // Any other touch is claimed only during a fill.
    if (getIsClickNode(getJdtChild("next"), touch->getLocation())) {
        SoundManager::getInstance()->playClickTool();
        auto* stage = dynamic_cast<BaseView*>(getParent());
        if (!stage) return true;
        BaseView::game_pause(stage);
        stage->addSUINode(engine::create<GOOLABQuXiaoDingDanView>(), 1);
        return true;
    }
    return filling_;
}

void GOOLABTotalLoadingView::callback(const std::string& message) {
    if (message != "remove_it") return;
    Node* jdt = getJdt();
    SoundManager::getInstance()->playAddTool();
    // Without "jdt" there is nothing to animate, so the view is removed at once instead of after
    // the 0.5 s slide.
    if (!jdt) {
        removeFromParent();
        return;
    }
    jdt->runAction(Sequence::create({Spawn::create({MoveBy::create(0.5f, Vec2(0, 200)), FadeTo::create(0.5f, 0)}),
                                     CallFunc::create([this] { removeFromParent(); })}));
}
