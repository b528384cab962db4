/*
 * Fills an icon with child nodes and gives the icon a content size to match, since centring and
 * the selection mark are worked out from that size. One of the add methods therefore comes before
 * onClickEffect. Children are found again by name, which is how a later call recognises an earlier
 * background, picture or mark.
 */
#include "spare/ListIconView.h"

#include "bridge/RewardVideoManager.h"
#include "engine/Action.h"
#include "engine/Sprite.h"

using namespace engine;

void ListIconView::onEnter() {
    // No listener of its own: the list that shows the icon handles the touches.
    Node::onEnter();
}

void ListIconView::centre(Node* child) const {
    const Size& s = getContentSize();
    child->setPosition(s.width * 0.5f, s.height * 0.5f);
}

void ListIconView::addBgFile(const std::string& file) {
    setAnchorPoint({0.5f, 0.5f});
    Sprite* bg = Sprite::create(file);
    const Size& s = bg->getContentSize();
    // A 100 x 100 background gives a 100 x 110 icon, and centring leaves 5 free above and below
    // it.
    setContentSize({s.width, s.height + 10});
    addChild(bg, -1, std::string("icon_bg"));
    centre(bg);
}

void ListIconView::addFile(const std::string& file, float scale) {
    setIconFile(file);
    Sprite* picture = Sprite::create(file);
    // The first picture or background fixes the size; a picture added after that stays unnamed and
    // leaves the size alone.
    if (!getChildByName("icon") && !getChildByName("icon_bg")) {
        setAnchorPoint({0.5f, 0.5f});
        picture->setName("icon");
        const Size& s = picture->getContentSize();
        // A 100 x 50 picture at scale 0.5 is drawn 50 x 25 in a 64 x 32 icon.
        setContentSize({s.width * 1.28f * scale, s.height * 1.28f * scale});
    }
    addChild(picture);
    picture->setScale(scale);
    centre(picture);
    RewardVideoManager::getInstance()->addIconLock(this);
}

void ListIconView::addMoreNode(Node* first, Node* second, float width, float height) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({width, height});
    if (first) {
        addChild(first, 0, std::string("icon1"));
        first->setPosition(width * 0.25f, height * 0.5f);
    }
    if (second) {
        addChild(second, 0, std::string("icon2"));
        second->setPosition(width * 0.75f, height * 0.5f);
    }
}

void ListIconView::onClickEffect(bool selected) {
    // Removing the old mark first keeps repeated selections from stacking marks, and is all that
    // deselecting needs.
    removeChildByName("list_yes", true);
    if (!selected) return;
    const Size& s = getContentSize();
    if (getIconSelectType() == 1) {
        Sprite* mark = Sprite::create("list_yes_1.png");
        addChild(mark, -1, std::string("list_yes"));
        centre(mark);
        mark->runAction(RepeatForever::create(Sequence::create(
            {RotateTo::create(2, 180), RotateTo::create(2, 360), CallFunc::create([mark] { mark->setRotation(0); })})));
    } else if (getIconSelectType() == 2) {
        Sprite* mark = Sprite::create("list_yes_2.png");
        mark->setAnchorPoint({0.5f, 0});
        addChild(mark, -1, std::string("list_yes"));
        mark->setPosition(s.width * 0.5f, 0);
    }
}
