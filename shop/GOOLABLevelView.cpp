/*
 * Turns the stored level and the running total of slimes made into progress within the current
 * level. onRun works everything out once while the dialog opens, so later changes to the game
 * state do not show in an open dialog. The only way out is the close node, which reports back to
 * the host.
 */
#include "shop/GOOLABLevelView.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "framework/GameHelper.h"
#include "framework/LanguageManager.h"
#include "shop/ShopViewCommon.h"
#include "state/DataManager.h"
#include "state/GOOLABManager.h"

using namespace engine;
using shopview::child;

namespace {
constexpr int kLastPanelLevel = 4;  // levels below 5 show what the next one unlocks

// The balance table holds one goal per level, in a row from LevelZhiZuoNeed on.
int perLevel(int level) { return shopview::balance(GOOLABManager::LevelZhiZuoNeed + level); }
}  // namespace

void GOOLABLevelView::onRun() {
    Node* root = openPopup("y_slime_csb/y_dengji.csb", true);
    DataManager* data = DataManager::getInstance();
    int level = data->getLevelGOOLAB();
    // Holding the level within 1 to 6 keeps the panel tag and the goal lookups below in range.
    if (level < 1) level = 1;
    if (level > kTopLevel) level = kTopLevel;

    Node* panels = child(root, "jiangli");
    for (Node* panel : shopview::children(panels)) panel->setVisible(false);
    // Panels are tagged with the level they announce: at level 3 the panel tagged 4 shows, at
    // levels 5 and 6 none does.
    if (level <= kLastPanelLevel) shopview::setVisible(shopview::childByTag(panels, level + 1), true);

    // The top level has no next goal: it shows the last level's goal as reached.
    int goalLevel = level < kTopLevel ? level : kTopLevel - 1;
    int made = data->getHasZhiZuoGOOLAB();
    // The stored count runs over all levels, so the goals of the earlier ones come off first. At
    // level 3 the entries 0, 1 and 2 are subtracted and the rest is measured against entry 3.
    for (int l = 0; l < goalLevel; ++l) made -= perLevel(l);
    int goal = perLevel(goalLevel);
    // At level 6 the goal is that of level 5 and both numbers are equal, which fills the bar to
    // 100 percent.
    if (level == kTopLevel) made = goal;
    GameHelper* helper = GameHelper::getInstance();
    shopview::setText(child(root, "total"), helper->IntToString(goal));
    shopview::setText(child(root, "current"), helper->IntToString(made));
    if (auto* bar = dynamic_cast<LoadingBar*>(child(child(root, "jdt"), "loading")))
        bar->setPercent(static_cast<float>(made) * 100.0f / static_cast<float>(goal));

    LanguageManager* language = LanguageManager::getInstance();
    shopview::setText(child(root, "text_wancheng"), language->getInfo("4_3"));
    shopview::setText(child(root, "text_dingdanshengji"), language->getInfo("4_4"));
    shopview::setText(child(root, "text_jiesuo"), language->getInfo("4_5"));
    if (shopview::translatedArt())
        for (const char* name : {"text_dingdanshengji", "text_wancheng"})
            if (auto* text = dynamic_cast<Label*>(child(root, name))) text->setFontSize(22);

    Node* badge = child(root, "dengji");
    bool top = level == kTopLevel;
    shopview::setVisible(child(badge, "level"), !top);
    shopview::setVisible(child(badge, "lv"), !top);
    shopview::setVisible(child(badge, "max"), top);
    if (!top) shopview::setText(child(badge, "level"), helper->IntToString(level));
    armAfterOpening();
}

bool GOOLABLevelView::onTouchBegan(Touch* touch, Event*) {
    if (canTouch && getIsClickNode(child(child(getUINode(), "root"), "close"), touch->getLocation()))
        callback("remove_it");
    return true;
}

void GOOLABLevelView::callback(const std::string& message) {
    // GOOLABMainButtonView::callback answers this follow-up by relaying it to the screen and
    // ending the level guide.
    if (message == "remove_it") closePopup("close_dengji");
}
