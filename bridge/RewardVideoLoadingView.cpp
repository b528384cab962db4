/*
 * Greys the screen and turns a centred picture until the popup is removed.
 */
#include "bridge/RewardVideoLoadingView.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/ScreenScale.h"

using namespace engine;

void RewardVideoLoadingView::onRun() {
    addGrayLayer();
    Sprite* spin = Sprite::create("rewardvideo/video_loading.png");
    Size win = Director::getInstance()->getWinSize();
    spin->setPosition(win.width / 2, win.height / 2);
    spin->setScale(ScreenScale::getScreenBigScale(kRefPortrait));
    addChild(spin);
    // One turn takes two seconds; setting the angle back to 0 lets the next round start from 0
    // instead of 360.
    spin->runAction(RepeatForever::create(Sequence::create(
        {RotateTo::create(1, 180), RotateTo::create(1, 360), CallFunc::create([spin] { spin->setRotation(0); })})));
}
