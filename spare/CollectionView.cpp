/*
 * Shows the album and drives it from the remembered click node together with the presence of the
 * "selectView" child. Touch begin picks a won card or "close"; touch end then raises the card,
 * lays it back or closes the album. The click node stays set while a card is raised, so the next
 * touch, wherever it lands, reaches the same card again. It is cleared only when the lay-back has
 * finished.
 */
#include "spare/CollectionView.h"

#include <cstdlib>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "spare/CollectionManager.h"

using namespace engine;

namespace {
const char* kRaised = "selectView";
const char* kDim = "huic";

std::string cardFace(int id) { return "collect/card_" + std::to_string(id) + ".png"; }
bool isCard(const Node* n) { return n && n->getName() == "card"; }
// The sprite's tag is the card id. A tag without a record counts as not won, because getCollect
// answers an unknown id with a closed card.
bool isWon(const Node* card) { return CollectionManager::getInstance()->getCollect(card->getTag()).open; }
}  // namespace

void CollectionView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("collect/collection.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);

    std::vector<Node*> won;
    for (Node* c : ui->getChildren()) {
        auto* card = dynamic_cast<Sprite*>(c);
        if (!card || !isCard(card)) continue;
        if (isWon(card)) {
            card->setTexture(cardFace(card->getTag()));
            won.push_back(card);
        } else {
            // Face 0 is the picture shared by all cards not won yet; the ids of real cards start
            // at 1.
            card->setTexture(cardFace(0));
        }
    }
    std::vector<Node*> sparkled = won;
    if (won.size() > 2) {
        int n = static_cast<int>(won.size());
        // With five won cards each draw gives an index from 0 to 4. The draws are independent, so
        // both may hit the same card; with one or two won cards no draw is made and each of them
        // sparkles.
        sparkled = {won[static_cast<size_t>(std::rand() % n)], won[static_cast<size_t>(std::rand() % n)]};
    }
    for (Node* card : sparkled) ParManager::getInstance()->addNodeParticle("collect/kapian.plist", card, 0.5f, 0.5f);
}

bool CollectionView::onTouchBegan(Touch* touch, Event*) {
    Node* ui = getUINode();
    // Keeps the click node without any hit test, so the release that follows goes to layBack
    // rather than to "close" or another card.
    if (isCard(getClickNode()) && ui->getChildByName(kRaised)) return true;
    setClickNode(nullptr);
    Vec2 p = touch->getLocation();
    if (Node* close = ui->getChildByName("close"); getIsClickNode(close, p)) {
        setClickNode(close);
        return true;
    }
    for (Node* c : ui->getChildren()) {
        if (isCard(c) && getIsClickNode(c, p) && isWon(c)) {
            setClickNode(c);
            SoundManager::getInstance()->playClickTool();
            break;
        }
    }
    return true;
}

void CollectionView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (!click) return;
    if (isCard(click)) {
        if (getUINode()->getChildByName(kRaised))
            layBack(click);
        else
            raise(click);
    } else if (click->getName() == "close") {
        UiLayer::getInstance()->removeSUINode(this, 1, nullptr);
    }
}

void CollectionView::raise(Node* card) {
    Node* ui = getUINode();
    Size win = Director::getInstance()->getWinSize();
    Sprite* dim = Sprite::create("hui.png");
    dim->setName(kDim);
    dim->setPosition(340, 512);
    Size d = dim->getContentSize();
    // Guards the divisions against a picture without a size. For a window 680 wide, a picture 68
    // wide and a UI scale of 1, the horizontal scale is 2 * 10 * 1 = 20.
    if (d.width > 0 && d.height > 0)
        dim->setScale(2 * (win.width / d.width) * ui->getScaleX(), 2 * (win.height / d.height) * ui->getScaleY());
    ui->addChild(dim);
    // The original is only hidden, not moved: its position and scale remain the place to which
    // layBack returns the enlarged copy.
    card->setVisible(false);
    auto* face = dynamic_cast<Sprite*>(card);
    Sprite* big = face ? Sprite::createWithTexture(face->getTexture()) : Sprite::create();
    big->setName(kRaised);
    big->setScale(card->getScaleX(), card->getScaleY());
    big->setPosition(card->getPosition());
    ui->addChild(big);
    big->runAction(Spawn::create({MoveTo::create(0.5f, {340, 440}), ScaleTo::create(0.5f, 2.0f)}));
}

void CollectionView::layBack(Node* card) {
    Node* big = getUINode()->getChildByName(kRaised);
    // Opacity doubles as the "already going back" mark: 255 means at rest or rising, 254 means
    // returning. Further taps during the 0.5 s stop here and cannot schedule the clean-up twice.
    if (big->getOpacity() != 255) return;
    big->setOpacity(254);
    big->stopAllActions();
    big->runAction(Spawn::create({MoveTo::create(0.5f, card->getPosition()),
                                  ScaleTo::create(0.5f, card->getScaleX(), card->getScaleY())}));
    // The delay equals the length of the return move, so the original reappears just as the copy
    // arrives. The sequence runs on the view because the copy is removed inside it.
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this, card] {
                                    card->setVisible(true);
                                    setClickNode(nullptr);
                                    getUINode()->removeChildByName(kRaised);
                                    getUINode()->removeChildByName(kDim, true);
                                })}));
}
