/*
 * Builds the end card and runs it from entrance to removal. `onRun` loads the layout, hides the
 * art of the other outcome and drops the panel in from one window height above. `onTouchBegan`
 * then waits for the close button and plays the exit. `canTouch` links the two: it turns true
 * after the drop and false again at the accepted tap, so the exit runs once. Subclasses supply the
 * differences through `ending()`.
 */
#include "spare/GameEndView.h"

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
    // With a window 1280 high and a fit scale of 2 this gives 640, which the scaled layout shows
    // as 1280 again.
    return Director::getInstance()->getWinSize().height / ScreenScale::fitScale();
}

Node* findChild(Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }
}  // namespace

void GameEndView::onRun() {
    addGrayLayer();
    SoundManager::getInstance()->playEffect(ending().sound);
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/mao2_yinyueju_end.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    Node* root = ui->getChildByName("root");
    Node* close = findChild(root, "close");
    if (Node* other = findChild(root, ending().hiddenArt)) other->setVisible(false);
    if (close) close->setVisible(false);
    if (!root) return;
    const float h = designHeight();
    root->setPositionY(root->getPositionY() + h);
    SoundManager::getInstance()->playAddTool();
    root->runAction(EaseBackOut(MoveBy::create(0.5f, Vec2(0, -h))));
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this, close] {
                                    canTouch = true;
                                    if (!close) return;
                                    close->setVisible(true);
                                    close->setScale(0);
                                    close->runAction(RepeatForever::create(Sequence::create(
                                        {ScaleTo::create(0.75f, 1.1f), ScaleTo::create(0.75f, 1)})));
                                })}));
}

bool GameEndView::onTouchBegan(Touch* touch, Event*) {
    Node* root = findChild(getUINode(), "root");
    Node* close = findChild(root, "close");
    if (!canTouch || !touch || !getIsClickNodeCircle(close, touch->getLocation(), 100)) return true;
    // Cleared before anything else, so a second tap during the exit cannot send the message twice.
    canTouch = false;
    close->stopAllActions();
    // The pulse can be cut at any size, so the height is put back before the squash starts.
    close->setScaleY(1);
    EffectManager::getInstance()->playToFlatToInit(close, 1, 1);
    SoundManager::getInstance()->playClickTool();
    root->runAction(Sequence::create({RotateBy::create(0.35f, ending().tilt), MoveBy::create(0.5f, Vec2(0, designHeight()))}));
    Node* parent = getParent();
    auto* host = dynamic_cast<BaseView*>(parent);
    // The delayed lambda keeps this pointer, so `ending()` must return an object that outlives the
    // exit, such as a static one.
    const Ending* e = &ending();
    if (host && e->messageAtTap) host->callback(e->message);
    if (!parent) return true;
    // The removal runs on the parent, so the lambda needs its own reference to keep the card alive
    // until then.
    RefPtr<GameEndView> self(this);
    // 0.85 s is the tilt of 0.35 s plus the rise of 0.5 s, so the card goes when the panel has
    // left.
    parent->runAction(Sequence::create({DelayTime::create(0.85f), CallFunc::create([self, host, e] {
                                            if (host && !e->messageAtTap) host->callback(e->message);
                                            self->removeFromParentAndCleanup(true);
                                        })}));
    return true;
}
