/*
 * Shows the trophy room and lets opened trophies be arranged by dragging. A node's tag is its
 * trophy id, and through it the view asks TrophyManager for the opened flag and the position. A
 * touch picks an open trophy, moves shift it by the finger's travel, and lifting the finger stores
 * the new place.
 */
#include "framework/TrophyView.h"

#include "engine/Director.h"
#include "framework/HeadManager.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"
#include "framework/TrophyManager.h"

using namespace engine;

namespace {
const char* kTrophy = "jiangbei";
const char* kGrey = "jiangbeihui";

bool isOpen(int id) { return TrophyManager::getInstance()->getTrophy(id).open; }

// The casts cut the fraction off, so 120.7 is stored as 120 and the trophy can come back up to one
// unit away from where it was left.
void storePosition(Node* n) {
    TrophyManager::getInstance()->changeTrophyPosition(n->getTag(), static_cast<int>(n->getPositionX()),
                                                       static_cast<int>(n->getPositionY()));
}
}  // namespace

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
        // A stored (0, 0) means never placed: the trophy keeps the position of the layout, which
        // is stored at once, so later visits normally take the other branch.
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
        // Lifts the trophy above its neighbours while it is dragged; onTouchEnded puts it at 1.
        c->setLocalZOrder(100);
        return true;
    }
    return false;
}

void TrophyView::onTouchMoved(Touch* touch, Event*) {
    Node* n = getClickNode();
    if (!n) return;
    Vec2 now = touch->getLocation();
    // Adding the difference keeps the grabbed spot under the finger, where setting the finger's
    // position would make the trophy jump. Both points are converted first, so in a layout shown
    // at half size 10 units of finger travel move the trophy by 20.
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
