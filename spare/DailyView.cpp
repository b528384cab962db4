/*
 * Presents the check-in records as they stand when the dialog opens and changes none of them.
 * onRun loads the layout and calls initFlag, which first resets all cards and then marks the open
 * days and the newest one. Touch begin remembers "close" if it was hit, and touch end acts on that
 * memory.
 */
#include "spare/DailyView.h"

#include "engine/Action.h"
#include "framework/ReaderManager.h"
#include "spare/DailyManager.h"

using namespace engine;

namespace {
// The first child of `parent` with that name and tag.
Node* childNamed(Node* parent, const std::string& name, int tag) {
    // Cards share one name and marks another, so the tag, which is the day id, is needed to tell
    // them apart.
    if (!parent) return nullptr;
    for (Node* c : parent->getChildren())
        if (c->getName() == name && c->getTag() == tag) return c;
    return nullptr;
}

void showChild(Node* parent, const char* name, bool on) {
    if (Node* n = parent ? parent->getChildByName(name) : nullptr) n->setVisible(on);
}
}  // namespace

void DailyView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("daily/daily.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    initFlag();
}

void DailyView::initFlag() {
    Node* panel = getUINode()->getChildByName("daily");
    if (!panel) return;
    for (Node* card : panel->getChildren()) {
        // The panel and the cards inside it are both named "daily"; other children, such as the
        // marks, are skipped.
        if (card->getName() != "daily") continue;
        showChild(card, "day", true);
        showChild(card, "today", false);
    }
    int newest = 0;
    for (const auto& d : DailyManager::getInstance()->getDailyList()) {
        if (Node* flag = childNamed(panel, "flag", d.id)) flag->setVisible(d.open);
        // The records run from 1 to 7, so the last open one seen has the highest id. With days 1
        // to 4 open this ends at 4.
        if (d.open) newest = d.id;
    }
    // With no day unlocked, the cards keep the plain face set above.
    if (newest == 0) return;
    Node* card = childNamed(panel, "daily", newest);
    showChild(card, "today", true);
    showChild(card, "day", false);
    if (Node* flag = childNamed(panel, "flag", newest)) {
        // Starts invisible so the mark can pop in: it waits 0.5 s, then grows and fades in for 0.3
        // s, and is complete after 0.8 s.
        flag->setScale(0);
        flag->setOpacity(0);
        flag->runAction(Sequence::create(
            {DelayTime::create(0.5f), Spawn::create({ScaleTo::create(0.3f, 1), FadeTo::create(0.3f, 255)})}));
    }
}

bool DailyView::onTouchBegan(Touch* touch, Event*) {
    // Forgets the previous touch, so a release acts only on what this touch began on.
    setClickNode(nullptr);
    Node* panel = getUINode()->getChildByName("daily");
    Node* close = panel ? panel->getChildByName("close") : nullptr;
    if (getIsClickNode(close, touch->getLocation())) setClickNode(close);
    return true;
}

void DailyView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (click && click->getName() == "close") removeFromParent();
}
