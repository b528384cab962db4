/*
 * Shows the task list, pays out finished tasks and keeps the list and its slider in step. onRun
 * marks task 1 done, sorts and fills the entries and starts update. A touch picks its target in
 * onTouchBegan, loses it by moving too far and acts in onTouchEnded, where claim pays through the
 * parent button bar. setQiangzhi switches to a guided mode in which the close button answers only
 * once task 1 has been claimed. Tasks are numbered from 1, while the stored lists are indexed from
 * 0.
 */
#include "shop/GOOLABRenWuView.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/GameHelper.h"
#include "framework/HeadManager.h"
#include "framework/LanguageManager.h"
#include "framework/ParManager.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/ShopViewCommon.h"
#include "state/DataManager.h"
#include "state/GOOLABManager.h"
#include "state/LocalManager.h"

using namespace engine;
using shopview::child;

namespace {

constexpr float kClaimDiameter = 120;  // a claim button takes touches less than 60 points away
constexpr int kOpenListTask = 1;       // opening the list is task 1

// Task n sits n - 1 places after the first entry, so task 1 reads index RenWuTarget itself and
// task 3 reads RenWuTarget + 2.
int goal(int n) { return shopview::balance(GOOLABManager::RenWuTarget - 1 + n); }
int reward(int n) { return shopview::balance(GOOLABManager::RenWuReward - 1 + n); }

// Fills a short list up with zero values and leaves a longer one alone, so index n - 1 is valid
// for each task from 1 to kTasks.
template <typename T>
std::vector<T> padded(std::vector<T> list) {
    if (static_cast<int>(list.size()) < GOOLABRenWuView::kTasks)
        list.resize(static_cast<std::size_t>(GOOLABRenWuView::kTasks), T());
    return list;
}

bool done(int n) { return shopview::flagAt(DataManager::getInstance()->getIsOverRenwuDataGOOLAB(), n - 1); }
bool claimed(int n) { return shopview::flagAt(DataManager::getInstance()->getLingquRenWuDataGOOLAB(), n - 1); }

// Claimed first, then done, then open.
int group(int n) { return claimed(n) ? 0 : done(n) ? 1 : 2; }

Node* claimButton(Node* entry) { return child(child(entry, "hezi"), "lingqu"); }

}  // namespace

GOOLABRenWuView* GOOLABRenWuView::create() { return engine::create<GOOLABRenWuView>(); }

void GOOLABRenWuView::onRun() {
    Node* root = openPopup("y_slime_csb/y_renwu.csb", true);
    auto* list = dynamic_cast<UIScrollView*>(child(root, "scroll_view"));
    if (list) {
        list->setScrollBarEnabled(false);
        list->setSwallowTouches(false);
    }
    if (auto* slider = dynamic_cast<Slider*>(child(root, "slider"))) slider->setSwallowTouches(false);

    DataManager* data = DataManager::getInstance();
    auto counters = padded(data->getRenwuDataGOOLAB());
    counters[kOpenListTask - 1] = 1;
    data->setRenwuDataGOOLAB(counters);
    // Set before the sorting below, so task 1 already ranks as done the first time the list is
    // opened.
    data->setIsOverRenwuDataGOOLAB(shopview::withFlag(data->getIsOverRenwuDataGOOLAB(), kOpenListTask - 1, kTasks));

    // The layout's places go to the entries in the order claimed, done, open; ids ascending.
    const auto& entries = shopview::children(list);
    // All places are read before any entry moves; otherwise a moved entry would hand on its new
    // place instead of its original one.
    for (Node* entry : entries) entryPositions.push_back(entry->getPosition());
    // With task 2 claimed and tasks 1 and 3 done, task 2 gets the first place, 1 the second, 3 the
    // third, and the open ones follow. A number without an entry uses up no place, so no gap
    // appears.
    std::size_t place = 0;
    for (int g = 0; g <= 2; ++g)
        for (int n = 1; n <= kTasks; ++n) {
            Node* entry = shopview::childByTag(list, n);
            if (!entry || group(n) != g || place >= entryPositions.size()) continue;
            entry->setPosition(entryPositions[place++]);
        }

    GameHelper* helper = GameHelper::getInstance();
    for (Node* entry : entries) {
        int n = entry->getTag();
        if (n < 1 || n > kTasks) continue;
        Node* hezi = child(entry, "hezi");
        Node* jdt = child(hezi, "jdt");
        // A counter of 3 against a goal of 12 sets the bar to 25 percent.
        int counter = counters[static_cast<std::size_t>(n - 1)];
        if (auto* bar = dynamic_cast<LoadingBar*>(child(jdt, "loading")))
            bar->setPercent(static_cast<float>(counter) * 100.0f / static_cast<float>(goal(n)));
        // The full-bar picture depends on the counter, whereas the claim button below depends on
        // the stored done flag, so one does not imply the other.
        if (jdt && counter >= goal(n)) {
            Sprite* full = Sprite::create("y_dianmian/y_djshuzi_7.png");
            Size s = jdt->getContentSize();
            full->setPosition(s.width / 2, s.height / 2);
            jdt->addChild(full);
        }
        shopview::setText(child(hezi, "qian"), helper->IntToString(reward(n)));
        // Both start hidden, which is the final state for an open task; the branches below show
        // one of them at most.
        shopview::setVisible(child(hezi, "yilingqu"), false);
        shopview::setVisible(child(hezi, "lingqu"), false);
        shopview::setText(child(hezi, "ms"), LanguageManager::getInstance()->getInfo("3_" + helper->IntToString(n)));
        // Claimed has to be tested first: claiming leaves the done flag set, so the other order
        // would show the claim button again.
        if (claimed(n)) {
            for (const char* name : {"icon", "x", "qian", "lingqu"}) shopview::setVisible(child(hezi, name), false);
            shopview::setVisible(child(hezi, "yilingqu"), true);
        } else if (done(n)) {
            shopview::setVisible(child(hezi, "lingqu"), true);
        }
    }
    scheduleUpdate();
    // Input is on at once, without the delay of armAfterOpening. setQiangzhi clears this flag and
    // therefore has to be called after onRun.
    canTouch = true;
}

void GOOLABRenWuView::setQiangzhi() {
    // onTouchBegan tests this before canTouch, so the guided buttons answer at once, even before
    // addClickHead runs half a second later.
    qiangzhi = true;
    canTouch = false;
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] {
                                    Node* list = child(child(getUINode(), "root"), "scroll_view");
                                    HeadManager::getInstance()->addClickHead(
                                        claimButton(shopview::childByTag(list, kOpenListTask)), 8);
                                })}));
}

// ---- touches ----

bool GOOLABRenWuView::onTouchBegan(Touch* touch, Event*) {
    // Drops a target left by an earlier touch, so the end of this touch cannot act on it.
    setClickNode(nullptr);
    Vec2 p = touch->getLocation();
    Node* root = child(getUINode(), "root");
    Node* list = child(root, "scroll_view");
    Node* close = child(root, "close");
    if (qiangzhi) {
        Node* first = claimButton(shopview::childByTag(list, kOpenListTask));
        if (getIsClickNodeCircle(first, p, kClaimDiameter)) {
            setClickNode(first);
        } else if (first && !first->isVisible() && getIsClickNode(close, p)) {
            // A hidden claim button shows that the reward of task 1 has been taken. The flag is
            // set and saved on touch down, so it stands even if the finger then moves away and the
            // panel stays open.
            DataManager::getInstance()->setButtonUseGOOLAB(true);
            LocalManager::getInstance()->saveLocal();
            HeadManager::getInstance()->removeClickHead();
            setClickNode(close);
        }
    } else if (canTouch) {
        touchBeganPos = p;
        Node* left = child(root, "left");
        Node* right = child(root, "right");
        if (getIsClickNode(close, p)) {
            setClickNode(close);
        } else if (getIsClickNode(left, p)) {
            setClickNode(left);
        } else if (getIsClickNode(right, p)) {
            setClickNode(right);
        } else {
            Node* area = child(root, "slider_area");
            if (area) area->setOpacity(1);
            if (getIsClickNode(list, p)) {
                for (Node* entry : shopview::children(list)) {
                    Node* button = claimButton(entry);
                    if (getIsClickNodeCircle(button, p, kClaimDiameter)) {
                        setClickNode(button);
                        break;
                    }
                }
                // A touch on a claim button leaves the leader as it was; one elsewhere on the list
                // makes the slider follow the list in update.
                if (!getClickNode()) listLeads = true;
            } else if (getIsClickNode(area, p)) {
                // From now on the list follows the slider.
                listLeads = false;
            }
        }
    }
    touchBeganPos = p;
    return true;
}

void GOOLABRenWuView::onTouchMoved(Touch* touch, Event*) {
    // A drag that starts on a button scrolls without pressing it, since onTouchEnded does nothing
    // without a target.
    if (shopview::movedTooFar(touchBeganPos, touch->getLocation())) setClickNode(nullptr);
}

void GOOLABRenWuView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (!click) return;
    setClickNode(nullptr);
    const std::string& name = click->getName();
    if (name == "lingqu") {
        claim(click);
    } else if (name == "close") {
        clearEvent(true);
        callback("remove_it");
    }
}

void GOOLABRenWuView::claim(Node* button) {
    Node* hezi = button->getParent();
    Node* entry = hezi ? hezi->getParent() : nullptr;
    // The entry's tag is the task number. If a parent is missing this is 0, which fails the range
    // test below, and nothing is paid.
    int n = entry ? entry->getTag() : 0;
    // The flags are checked again here, so a second call for the same task pays nothing.
    if (n >= 1 && n <= kTasks && done(n) && !claimed(n)) {
        DataManager* data = DataManager::getInstance();
        data->setLingquRenWuDataGOOLAB(shopview::withFlag(data->getLingquRenWuDataGOOLAB(), n - 1, kTasks));
        for (const char* name : {"icon", "x", "qian"}) shopview::setVisible(child(hezi, name), false);
        button->setVisible(false);
        if (Node* badge = child(hezi, "yilingqu")) {
            badge->setVisible(true);
            badge->setOpacity(0);
            badge->runAction(FadeTo::create(0.35f, 255));
            ParManager::getInstance()->addChuXianParticle(badge);
        }
        if (auto* bar = dynamic_cast<GOOLABMainButtonView*>(getParent())) bar->addMoney(reward(n));
    }
    // Guided mode points at the close button next, which onTouchBegan accepts once the claim
    // button is hidden.
    if (qiangzhi) HeadManager::getInstance()->addClickHead(child(child(getUINode(), "root"), "close"), 8);
    refresh_renwu();
}

void GOOLABRenWuView::refresh_renwu() {
    // Worked out over all tasks, because one claim may leave others waiting: with tasks 1 and 3
    // done and only 1 claimed, it is still true.
    bool waiting = false;
    for (int n = 1; n <= kTasks; ++n) waiting = waiting || (done(n) && !claimed(n));
    if (auto* bar = dynamic_cast<GOOLABMainButtonView*>(getParent())) bar->show_renwu_new(waiting);
}

void GOOLABRenWuView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("close_renwu");
}

// Copies in one direction per frame, as listLeads says, so that list and slider do not pull
// against each other.
void GOOLABRenWuView::update(float) {
    Node* root = child(getUINode(), "root");
    auto* list = dynamic_cast<UIScrollView*>(child(root, "scroll_view"));
    auto* slider = dynamic_cast<Slider*>(child(root, "slider"));
    if (!list || !slider) return;
    if (listLeads) {
        // The slider takes whole percents, so a list scrolled to 37.8 puts it at 37.
        slider->setPercent(static_cast<int>(list->getScrolledPercentVertical()));
    } else {
        // A list still gliding from an earlier swipe would keep moving away from the slider's
        // position, so its own scrolling is stopped before the jump.
        list->stopAutoScroll();
        list->jumpToPercentVertical(static_cast<float>(slider->getPercent()));
    }
}
