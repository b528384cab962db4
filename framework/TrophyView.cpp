#include "framework/TrophyView.h"

#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Particle.h"
#include "framework/HeadManager.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "framework/TrophyManager.h"

using namespace engine;

namespace {
const char* kTrophy = "jiangbei";
const char* kGrey = "jiangbeihui";

bool isOpen(int id) { return TrophyManager::getInstance()->getTrophy(id).open; }

Vec2 inParent(const Node* node, const Vec2& world) {
    return node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
}

void storePosition(Node* n) {
    TrophyManager::getInstance()->changeTrophyPosition(n->getTag(), static_cast<int>(n->getPositionX()),
                                                       static_cast<int>(n->getPositionY()));
}
}  // namespace

// ---- the trophy room ----

void TrophyView::onRun() {
    Node* bg = ReaderManager::getNodeFromStudio("6_bj.csb", kAlignCentre, kScaleCover, kRefScreen);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = ReaderManager::getNodeFromStudio("6.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    showOpenTrophy();
    Size win = Director::getInstance()->getWinSize();
    for (Node* c : ui->getChildren()) {
        if (c->getName() != kTrophy || !isOpen(c->getTag())) continue;
        TROPHY_TYPE t = TrophyManager::getInstance()->getTrophy(c->getTag());
        if (t.x == 0 && t.y == 0) {
            if (c->getTag() == 1) HeadManager::getInstance()->addMoveHead(c, Vec2(win.width / 2, win.height / 2));
            storePosition(c);
        } else {
            c->setPosition(static_cast<float>(t.x), static_cast<float>(t.y));
        }
    }
}

void TrophyView::showOpenTrophy() {
    int fresh = TrophyManager::getInstance()->getNewOpenTrophy();
    for (Node* c : getUINode()->getChildren()) {
        if (c->getName() == kTrophy) {
            c->setVisible(isOpen(c->getTag()));
            if (c->getTag() == fresh) ParManager::getInstance()->addChuXianParticle(c);
        } else if (c->getName() == kGrey) {
            c->setVisible(!isOpen(c->getTag()));
        }
    }
}

bool TrophyView::onTouchBegan(Touch* touch, Event*) {
    last_ = touch->getLocation();
    setClickNode(nullptr);
    for (Node* c : getUINode()->getChildren()) {
        if (c->getName() != kTrophy || !isOpen(c->getTag()) || !getIsClickNode(c, last_)) continue;
        HeadManager::getInstance()->removeMoveHead();
        setClickNode(c);
        c->setLocalZOrder(100);
        return true;
    }
    return false;
}

void TrophyView::onTouchMoved(Touch* touch, Event*) {
    Node* n = getClickNode();
    if (!n) return;
    Vec2 now = touch->getLocation();
    n->setPosition(n->getPosition() + (inParent(n, now) - inParent(n, last_)));
    last_ = now;
}

void TrophyView::onTouchEnded(Touch*, Event*) {
    Node* n = getClickNode();
    if (!n) return;
    setClickNode(nullptr);
    n->setLocalZOrder(1);
    storePosition(n);
}

// ---- the new-trophy popup ----

void TrophyOpenView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("6_open.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    onJiangBei();
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    if (Node* glow = ui->getChildByName("guang")) {
        glow->setVisible(false);
        glow->runAction(RepeatForever::create(Sequence::create(
            {RotateTo::create(1, 180), RotateTo::create(1, 360), CallFunc::create([glow] { glow->setRotation(0); })})));
    }
    runAction(Sequence::create({DelayTime::create(4), CallFunc::create([this] {
                                    RefPtr<Node> keep(this);
                                    ScreenManager::getInstance()->changeScene(kSceneTrophy, false);
                                    removeFromParent();
                                })}));
    SoundManager::getInstance()->playEffect("hecai.mp3");
}

void TrophyOpenView::onJiangBei() {
    Node* ui = getUINode();
    int fresh = TrophyManager::getInstance()->getNewOpenTrophy();
    for (Node* c : ui->getChildren()) {
        if (c->getName() != kTrophy) continue;
        if (c->getTag() != fresh) {
            c->setVisible(false);
            continue;
        }
        c->setVisible(true);
        SoundManager::getInstance()->playEffect("lingling.mp3");
        ParticleSystem* p = ParticleSystem::create("particle/wancheng/particle_xingxing.plist");
        p->setPosition(c->getPosition());
        ui->addChild(p);
        c->setScale(0);
        c->runAction(Sequence::create({EaseBackOut(ScaleTo::create(0.5f, 1)), CallFunc::create([ui, c] {
                                           if (Node* glow = ui->getChildByName("guang")) glow->setVisible(true);
                                           c->runAction(RepeatForever::create(Sequence::create(
                                               {EaseBackOut(ScaleTo::create(0.5f, 1.2f)),
                                                EaseBackOut(ScaleTo::create(0.5f, 0.8f))})));
                                       })}));
    }
}
