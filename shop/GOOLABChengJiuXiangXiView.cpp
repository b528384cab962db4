/*
 * Shows one achievement and pays out its reward. show() fills the layout from the stored vectors
 * and may run repeatedly; claim() changes those vectors and calls it again, so the view redraws
 * from state rather than from the click. Gold travels up the parent chain from detail to list to
 * button bar, while a decoration is unlocked directly in the game state. lingqu_now remembers a
 * claim until closing, when it decides which message the list receives.
 */
#include "shop/GOOLABChengJiuXiangXiView.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/GameHelper.h"
#include "framework/LanguageManager.h"
#include "shop/GOOLABChengJiuView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/ShopViewCommon.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"

using namespace engine;

namespace {

constexpr const char* kTag = "chengjiu";
constexpr const char* kFullMark = "full_mark";
// The claim button answers within this distance of its centre.
constexpr float kClaimDiameter = 150;
// The stored achievement lists' length (ids use the first 20 entries).
constexpr int kStoredCount = 30;

DataManager* dm() { return DataManager::getInstance(); }

using shopview::flagAt;

// A vector shorter than the index, as in a state with few stored entries, reads as no progress.
int counterAt(const std::vector<int>& v, int i) { return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[i] : 0; }

}  // namespace

void GOOLABChengJiuXiangXiView::onRun() {
    openPopup("y_slime_csb/y_chengjiu_xiangxi.csb", false);  // over the list's grey layer
    armAfterOpening();
}

void GOOLABChengJiuXiangXiView::show(int id) {
    if (id < 1 || id > GOOLABChengJiuView::kCount) {
        EERROR(kTag, "no achievement %d", id);
        return;
    }
    Node* ui = getUINode();
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    if (!root) return;
    auto part = [root](const char* name) { return root->getChildByName(name); };

    // Set after the checks above, so an invalid id or a missing layout leaves the earlier id in
    // place. claim() works on this field.
    chengjiu_id = id;
    int c = id - 1;
    bool claimed = flagAt(dm()->getLingquChengjiuDataGOOLAB(), c);
    if (claimed) shopview::setVisible(part("suo"), false);

    int p = counterAt(dm()->getChengjiuDataGOOLAB(), c);
    int goal = GOOLABChengJiuView::goal(id);
    Node* jdt = part("jdt");
    if (p >= goal) {
        // Capped at the goal so the bar ends at 100: 25 of 10 counts as 10. Below the goal, 4 of
        // 10 gives 40 percent. A goal of 0 is met at once and skips the division.
        p = goal;
        // One full-bar mark however often the detail is filled.
        if (jdt && !jdt->getChildByName(kFullMark)) {
            Sprite* mark = Sprite::create("y_dianmian/y_djshuzi_7.png");
            mark->setName(kFullMark);
            const Size& s = jdt->getContentSize();
            mark->setPosition(s.width / 2, s.height / 2);
            jdt->addChild(mark);
        }
    }
    if (auto* bar = dynamic_cast<LoadingBar*>(jdt ? jdt->getChildByName("loading") : nullptr))
        bar->setPercent(goal > 0 ? static_cast<float>(p) * 100.0f / static_cast<float>(goal) : 100.0f);

    Node* lingqu = part("lingqu");
    shopview::setVisible(lingqu, p >= goal);
    shopview::setPicture(part("icon"), "y_dianmian/y_ui/y_jiang_" + std::to_string(id) + ".png");
    shopview::setText(part("msg"), LanguageManager::getInstance()->getInfo("2_" + std::to_string(id)));

    int r = GOOLABChengJiuView::reward(id);
    Node* type1 = part("type1");
    Node* type2 = part("type2");
    Node* type3 = part("type3");
    // A reward word below 1 stands for a decoration, the same test claim() uses to choose what it
    // pays.
    bool decoration = r < 1;
    shopview::setVisible(type1, !decoration);
    shopview::setVisible(type2, decoration);
    shopview::setVisible(type3, false);
    if (decoration && type2) {
        // The layout holds a picture for each unlocking achievement; the tag leaves just the one
        // for this id visible.
        for (Node* picture : type2->getChildren()) picture->setVisible(picture->getTag() == id);
    } else {
        shopview::setText(shopview::child(type1, "qian"), GameHelper::getInstance()->IntToString(r));
    }
    // Runs last because it overrides the visibility set above: a claimed achievement has also met
    // its goal, so the button would otherwise stay on.
    if (claimed) {
        shopview::setVisible(type1, false);
        shopview::setVisible(type2, false);
        shopview::setVisible(type3, true);
        shopview::setVisible(lingqu, false);
    }
}

bool GOOLABChengJiuXiangXiView::onTouchBegan(Touch* touch, Event*) {
    if (!canTouch) return true;
    Node* ui = getUINode();
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    if (!root) return true;
    // Closing may drop the last reference to this view while the handler is still running; the
    // extra one keeps it alive until the return.
    RefPtr<GOOLABChengJiuXiangXiView> hold(this);
    Vec2 at = touch->getLocation();
    // Both buttons act on press, not on release, and both are tested for the same touch.
    if (getIsClickNodeCircle(root->getChildByName("lingqu"), at, kClaimDiameter)) claim();
    if (getIsClickNode(root->getChildByName("close"), at)) callback("remove_it");
    return true;
}

void GOOLABChengJiuXiangXiView::claim() {
    int id = chengjiu_id;
    if (id < 1 || id > GOOLABChengJiuView::kCount) return;
    int c = id - 1;
    int r = GOOLABChengJiuView::reward(id);
    auto* list = dynamic_cast<BaseView*>(getParent());
    // The bar is the list's parent. It may be null for a decoration, which needs no bar to be
    // paid.
    GOOLABMainButtonView* bar = list ? dynamic_cast<GOOLABMainButtonView*>(list->getParent()) : nullptr;
    if (r >= 1 && !bar) {
        // The gold is paid through the bar: without it the claim would pay nothing.
        EERROR(kTag, "achievement %d: no button bar to pay the reward, nothing claimed", id);
        return;
    }
    DataManager* d = dm();
    // From here the claim goes through. Every check that can refuse it stands above, so no flag is
    // stored for a reward that is not paid.
    lingqu_now = true;
    d->setLingquChengjiuDataGOOLAB(shopview::withFlag(d->getLingquChengjiuDataGOOLAB(), c, kStoredCount));
    // A claim counts as reached, so the shop's next settlement does not announce it again.
    if (!flagAt(d->getIsOverChengjiuDataGOOLAB(), c)) {
        d->setIsOverChengjiuDataGOOLAB(shopview::withFlag(d->getIsOverChengjiuDataGOOLAB(), c, kStoredCount));
        std::vector<int> progress = d->getChengjiuDataGOOLAB();
        if (progress.size() < static_cast<std::size_t>(kStoredCount)) progress.resize(kStoredCount, 0);
        // Progress is lifted to the goal along with the flag: 7 of 10 becomes 10, and the show()
        // below draws a full bar.
        progress[c] = GOOLABChengJiuView::goal(id);
        d->setChengjiuDataGOOLAB(std::move(progress));
    }
    // Must follow the setters, since it reads the claimed flag back to hide the button and show
    // the claimed mark.
    show(id);

    if (r < 1) {
        // Id 7 yields decoration 8, stored at index 7. With 0 there is nothing to unlock and the
        // flags stay untouched.
        if (int g = GOOLABChengJiuView::unlockedDecoration(id))
            d->setJieSuoPiFu(shopview::withFlag(d->getJieSuoPiFu(), g - 1, shopview::kDecorationFlags));
    } else {
        // Neither pointer needs a check here: a gold reward got past the test above with a bar,
        // and the bar was reached through the list.
        list->callback("lingqu");
        bar->addMoney(r);
    }
    if (bar) bar->refresh_red_dots();
    // Saved last, once the flags, the progress and any unlocked decoration have been set.
    LocalManager::getInstance()->saveLocal();
}

void GOOLABChengJiuXiangXiView::callback(const std::string& message) {
    // The empty follow-up is one no receiver acts on.
    if (message == "remove_it") closePopup(lingqu_now ? "close_xiangxi_jiesuo" : "");
}
