/*
 * Picks the picture by language and sets the name by which RewardVideoManager later removes the
 * badge.
 */
#include "bridge/RewardVideoLockView.h"

#include "engine/Sprite.h"
#include "framework/LanguageManager.h"

using namespace engine;

void RewardVideoLockView::addLockPng() {
    Sprite* lock = Sprite::create(LanguageManager::getInstance()->getCurrentLanguage() == 1 ? "lock_adZ.png" : "lock_ad.png");
    lock->setPosition(0, 0);
    addChild(lock);
    setName(kName);
}
