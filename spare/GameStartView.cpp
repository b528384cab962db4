/*
 * Plays the start card as two chains of timed actions. `onRun` hangs the button one window height
 * above its place, drops it in and, at the end, starts its pulse and sets `canTouch`. From then on
 * a tap on the button starts the second chain, which claps, flies out, reports to the parent and
 * removes the card. That chain runs on the view itself, so stopping the button's actions does not
 * touch it.
 */
#include "spare/GameStartView.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/EffectManager.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
// One window height in layout units.
float designHeight() {
    // A window 1280 high at a fit scale of 2 gives 640 layout units.
    return Director::getInstance()->getWinSize().height / ScreenScale::fitScale();
}
}  // namespace

void GameStartView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/game_start.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    Node* start = ui->getChildByName("start");
    if (!start) return;
    const float h = designHeight();
    start->setPositionY(start->getPositionY() + h);
    // The button falls tilted by -30 degrees, and the turn of 30 after landing sets it straight.
    start->setRotation(-30);
    SoundManager::getInstance()->playAddTool();
    start->runAction(Sequence::create(
        {MoveBy::create(0.5f, Vec2(0, -h)), EaseBackOut(RotateBy::create(0.3f, 30)), CallFunc::create([this, start] {
             // 1.05 times 0.952381 is about 1, so each pulse returns to the starting size instead
             // of growing.
             start->runAction(
                 RepeatForever::create(Sequence::create({ScaleBy::create(0.5f, 1.05f), ScaleBy::create(0.5f, 0.952381f)})));
             canTouch = true;
         })}));
}

bool GameStartView::onTouchBegan(Touch* touch, Event*) {
    Node* start = getUINode() ? getUINode()->getChildByName("start") : nullptr;
    // `canTouch` is tested first: it stays false when the layout has no "start", so the null
    // button is not used.
    if (!canTouch || !getIsClickNode(start, touch->getLocation())) return false;
    start->stopAllActions();
    EffectManager::getInstance()->playToFlatToInit(start, 1, 1);
    const float h = designHeight();
    // The waits add up to 1.1 s: 0.3 for the squash, 0.3 for the clap and 0.5 for the flight. Each
    // must match the action it waits for.
    runAction(Sequence::create({DelayTime::create(0.3f), CallFunc::create([start] {
                                    if (Node* arm = start->getChildByName("daban"))
                                        arm->runAction(RotateTo::create(0.3f, 18.63f));
                                    SoundManager::getInstance()->playEffect("Velloridge/daban.mp3");
                                }),
                                DelayTime::create(0.3f), CallFunc::create([start, h] {
                                    SoundManager::getInstance()->playAddTool();
                                    start->runAction(MoveBy::create(0.5f, Vec2(0, h)));
                                }),
                                DelayTime::create(0.5f), CallFunc::create([this] {
                                    // Keeps the card alive through the callback and its own
                                    // removal.
                                    RefPtr<Node> keep(this);
                                    if (auto* parent = dynamic_cast<BaseView*>(getParent())) parent->callback("game_start");
                                    removeFromParent();
                                })}));
    return false;
}
