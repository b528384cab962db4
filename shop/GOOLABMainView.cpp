/*
 * Builds the shop screen from its background and foreground layouts, then picks up the customer
 * loop at the point given by the scene number. Waits are actions queued on the screen, and guide
 * dialogues report back through callback, which reads guideStep to decide what to unlock. So
 * guideStep has to be set before a dialogue opens, and flags such as levelUpPending,
 * taskGuidePending and decorationGuidePending remember what must continue once another view
 * closes. The stored game state carries the order, the price and the counters between visits,
 * because the screen is built anew for each entry mode.
 */
#include "shop/GOOLABMainView.h"

#include <climits>

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Widgets.h"
#include "framework/EffectManager.h"
#include "framework/HeadManager.h"
#include "framework/LanguageManager.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABRateUsView.h"
#include "shop/GOOLABRenView.h"
#include "shop/GOOLABTiShiView.h"
#include "state/LocalManager.h"
#include "shop/MainViewCommon.h"

using namespace engine;
using namespace mainview;

namespace {

constexpr int kTopZ = INT_MAX;

}  // namespace

// ---------------------------------------------------------------- creation and static rules

GOOLABMainView* GOOLABMainView::create() { return engine::create<GOOLABMainView>(); }

Node* GOOLABMainView::find(std::string_view path) const {
    Node* ui = getUINode();
    return ui ? findNodeByPath(ui, path) : nullptr;
}

// The delay runs as an action of this screen, so callbacks may capture `this`: they end with the
// screen's actions instead of firing on a destroyed view.
void GOOLABMainView::after(float seconds, std::function<void()> fn) {
    runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))}));
}


// The cast drops the fraction instead of rounding: a kept price of 7 gives 8.4 and pays 8, and 4
// gives 4.8 and pays 4.
int GOOLABMainView::playPrice(int keptPrice) { return static_cast<int>(static_cast<float>(keptPrice) * 1.2f); }

// Subtracts the needs of the levels already passed from the total made and compares the rest with
// the next need. If the table began 0, 2, 3, level 1 would rise at 2 made and level 2 at 5, since
// 5 - 0 - 2 = 3. The test is for equality, so it has to run after each single increment; a total
// beyond the sum gives false. Levels below 1 and from 6 up do not rise.
bool GOOLABMainView::levelRises(int made, int level) {
    if (level < 1 || level >= 6) return false;
    int experience = made;
    for (int i = 0; i < level; ++i) experience -= word(GOOLABManager::LevelZhiZuoNeed + i);
    return word(GOOLABManager::LevelZhiZuoNeed + level) == experience;
}

bool GOOLABMainView::coinGuide() { return made() < 3; }

// ---------------------------------------------------------------- building

void GOOLABMainView::onRun() {
    // The background must be registered before init_scene, which fetches it through getUIBgNode to
    // set the wall art.
    Node* bg = ReaderManager::getNodeFromStudio("y_slime_csb/y_dianmian_bj.csb", kAlignBottom, kScaleCover, kRefScreen);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = ReaderManager::getNodeFromStudio(kForeground, kAlignBottom, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);

    const bool chinese = LanguageManager::getInstance()->getCurrentLanguage() == 1;
    if (!chinese) setTexture(find("root/shipin"), "pic/y_youxxi_6.png");

    after(0.1f, [this] { placeHome(); });

    // The poster sits in the foreground but its place is marked in the background. The two layers
    // are scaled by different rules (fit and cover), so the mark's position goes through world
    // space into the space of the poster's parent.
    if (Node* poster = find("root/haibao"))
        if (Node* mark = bg->getChildByName("hb_node"))
            poster->setPosition(poster->getParent()->convertToNodeSpace(mark->getWorldPosition()));

    // The bar has to exist before applyEntryMode runs, because the entry modes reach it through
    // bar() to block its buttons or announce a level.
    GOOLABMainButtonView::addTo(this);

    if (Node* dhk = ui->getChildByName("dhk_root")) {
        dhk->setLocalZOrder(kTopZ);
        for (Node* c : dhk->getChildren()) c->setVisible(false);
    }
    if (dm()->getCurrentGoldGOOLAB() == 0)
        if (Node* old = find("root/chouti/old_jinbi")) old->setVisible(false);

    init_scene();

    for (const char* path : {"hezi", "root/y_youxxi", "root/dingdan"})
        if (Node* n = find(path)) n->setVisible(false);
    // The foreground already carries the fit scale, so dividing by it leaves the full-width factor
    // on screen. With a full factor of 1.5 and a fit scale of 1.2 the local scale is 1.25, and
    // 1.25 * 1.2 = 1.5.
    if (Node* top = find("root/zhuozi"))
        top->setScale(ScreenManager::getInstance()->getScreenFullScaleX(kRefScreen.width) / ScreenScale::fitScale());
    if (!chinese) setTexture(find("root/dingdan/queren"), "pic/queren_eg.png");
    // The coins are made transparent, not invisible: chuqian brings the counter coins back with a
    // fade, which would not show a node whose visible flag is off.
    for (const char* path : {"root/jinbi", "root/chouti/jinbi"})
        if (Node* n = find(path)) n->setOpacity(0);
    for (const char* path : {"root/shipin", "root/tiaoguo"})
        if (Node* n = find(path)) n->setVisible(false);
    // Fades of the card, the offers and the box carry their children along.
    for (const char* path : {"root/dingdan", "root/shipin", "root/y_youxxi", "hezi/hezi", "hezi/hudiejie"})
        if (Node* n = find(path)) n->setCascadeOpacityEnabled(true);

    // A decoration's tag is the shop level that unlocks it, so at level 3 the children tagged 1 to
    // 3 show. showDecorationOfLevel later reveals the next one by the same tag.
    if (Node* levels = find("root/zhuangshi")) {
        const int level = dm()->getLevelGOOLAB();
        for (Node* c : levels->getChildren()) c->setVisible(c->getTag() <= level);
    }

    // Comes last because modes 7 and 8 show the card or the box again, which the steps above have
    // just hidden.
    applyEntryMode(ScreenManager::getInstance()->currentScene);
}

// Puts the home button at the left edge of the safe area and above the banner, if one is loaded
// and visible; otherwise its base height is 0. The corner is computed in world coordinates and
// converted to the parent's space, then shifted by 0.65 of the button's size: a 100 by 100 button
// moves 65 right and 65 up.
void GOOLABMainView::placeHome() {
    Node* home = find("home");
    if (!home || !home->getParent()) return;
    SDKManager* sdk = SDKManager::getInstance();
    float y = sdk->getBannerVisible() && sdk->getBannerSuccess() ? static_cast<float>(sdk->getBannerHeight()) : 0;
    Vec2 p(Director::getInstance()->getSafeAreaRect().origin.x, y);
    home->setPosition(home->getParent()->convertToNodeSpace(p));
    const Size& cs = home->getContentSize();
    home->setPosition(home->getPositionX() + 0.65f * cs.width, home->getPositionY() + 0.65f * cs.height);
}

void GOOLABMainView::init_scene() {
    DataManager* d = dm();
    setTexture(find("root/shouyinji"), "y_dianmian/zhuangshi/y_shouyinji" + num(d->getShouYinJiGOOLAB()) + "_1.png");
    setTexture(find("root/chouti"), "y_dianmian/zhuangshi/y_shouyinji" + num(d->getChouTiJiGOOLAB()) + "_2.png");
    setTexture(find("root/zhanshijia"), "y_dianmian/zhuangshi/y_zhantai_" + num(d->getZhanShiJiaGOOLAB()) + ".png");
    setTexture(find("root/haibao"), "y_dianmian/zhuangshi/y_haibao_" + num(d->getHaiBaoGOOLAB()) + ".png");
    setTexture(find("root/zhuozi"), "y_dianmian/zhuangshi/y_zhuozi_" + num(d->getZhuoMianGOOLAB()) + ".png");
    if (Node* bg = getUIBgNode()) setTexture(bg->getChildByName("bj"), "y_beijng/" + num(d->getQiangMianGOOLAB()) + ".png");
}

GOOLABMainButtonView* GOOLABMainView::bar() const { return GOOLABMainButtonView::find(this); }

GOOLABRenView* GOOLABMainView::customer() const {
    Node* holder = find("root/ren");
    return holder ? dynamic_cast<GOOLABRenView*>(holder->getChildByName("ren_view")) : nullptr;
}

// Puts the stored customer straight at the counter without a walk-in, for entries in the middle of
// an order. The name "ren_view" is what customer() searches for, so a view added under another
// name could not be sent away.
void GOOLABMainView::rebuildCustomer() {
    Node* holder = find("root/ren");
    GOOLABRenView* ren = GOOLABRenView::create();
    if (!holder || !ren) return;
    ren->setName("ren_view");
    holder->addChild(ren);
    ren->AddstandAnimWithTag(dm()->getCurrentRenGOOLAB());
}

// Passes an empty callback, so nothing reports the end of the walk-out; callers that need the next
// customer schedule addComeRen with their own delay.
void GOOLABMainView::customerOut() {
    if (GOOLABRenView* ren = customer()) ren->addOutAnim({});
}

void GOOLABMainView::applyEntryMode(int scene) {
    DataManager* d = dm();
    switch (scene) {
        case 6:
            if (made() >= 1) d->setButtonUseGOOLAB(true);
            // With step 1 already shown the customer comes at once. Otherwise the end of the
            // dialogue sends "dianzhu_yindao_talk_end", and callback brings the customer for
            // guideStep 1.
            after(1.2f, [this] {
                guideStep = 1;
                if (stepShown(1))
                    addComeRen();
                else
                    openGuide(1);
            });
            break;
        case 7: {
            // The raised counter must be stored before refresh_chengjiu, which reads the tasks
            // again from the game state.
            auto tasks = sized(d->getRenwuDataGOOLAB(), 11);
            tasks[6] += 1;
            d->setRenwuDataGOOLAB(tasks);
            refresh_chengjiu();
            LocalManager::getInstance()->saveLocal();
            rebuildCustomer();
            init_dingdan();
            Node* card = find("root/dingdan");
            if (card) card->setVisible(true);
            inputOn = false;
            // Timeline from entry: the card starts to fade at 1.0 s and is gone at 1.5 s, when the
            // customer leaves; the next one walks in at 4.5 s. addDingDan restores the card's
            // opacity for the new order.
            after(1.0f, [this] {
                if (Node* c = find("root/dingdan")) c->runAction(FadeTo::create(0.5f, 0));
            });
            after(1.5f, [this] { customerOut(); });
            after(4.5f, [this] { addComeRen(); });
            break;
        }
        case 8: {
            // Clears the price kept from an earlier slime; tuodong_wancheng stores a new one if
            // this slime turns out perfect.
            d->setDangaoPriceGOOLAB(0);
            inputOn = false;
            init_slime();
            if (Node* box = find("hezi")) box->setVisible(true);
            auto counts = sized(d->getChengjiuDataGOOLAB(), 30);
            if (at(d->getTargetYanSeGOOLAB(), 1) != 0) counts[1] += 1;
            if (d->getNeedHunGOOLAB()) counts[2] += 1;
            if (d->getZhuangshiXiaoJianGOOLAB() >= 2) {
                counts[17] += 1;
                counts[18] += 1;
            }
            d->setChengjiuDataGOOLAB(counts);
            rebuildCustomer();
            init_dingdan();
            if (Node* card = find("root/dingdan")) card->setVisible(true);
            // The bar's buttons stay blocked during the settlement; the end of guide step 3 turns
            // them on again.
            if (GOOLABMainButtonView* b = bar()) b->button_on = false;
            after(1.0f, [this] { slimeMade(); });
            break;
        }
        case 9: {
            // The kept price was stored by tuodong_wancheng before the player left to play, since
            // a member of the earlier screen would not survive the change of scene.
            price = playPrice(d->getDangaoPriceGOOLAB());
            auto counts = sized(d->getChengjiuDataGOOLAB(), 30);
            auto reached = sized(d->getIsOverChengjiuDataGOOLAB(), 30);
            // Both play counters are held at their cap once they reach it, so further plays leave
            // them unchanged. Marking them reached here also makes jiesuan_chengjiu pass over
            // them.
            for (int i : {13, 14}) {
                counts[static_cast<std::size_t>(i)] += 1;
                const int cap = word(50 + i);
                if (counts[static_cast<std::size_t>(i)] >= cap) {
                    counts[static_cast<std::size_t>(i)] = cap;
                    reached[static_cast<std::size_t>(i)] = true;
                }
            }
            d->setChengjiuDataGOOLAB(counts);
            d->setIsOverChengjiuDataGOOLAB(reached);
            LocalManager::getInstance()->saveLocal();
            refresh_chengjiu();
            rebuildCustomer();
            tanshipin();
            break;
        }
        case 10:
            price = d->getDangaoPriceGOOLAB();
            rebuildCustomer();
            tanshipin();
            break;
        default: break;
    }
}

// Counts the slime first, because levelRises expects the total that includes it. Without a level
// rise the settlement starts at once; with one, levelUpPending holds it back until "close_dengji"
// arrives, so that the reward popups do not run under the level view.
void GOOLABMainView::slimeMade() {
    DataManager* d = dm();
    levelUpPending = false;
    d->setHasZhiZuoGOOLAB(d->getHasZhiZuoGOOLAB() + 1);
    if (!levelRises(d->getHasZhiZuoGOOLAB(), d->getLevelGOOLAB())) {
        zhizuo_wancheng();
        return;
    }
    levelUpPending = true;
    const int level = d->getLevelGOOLAB() + 1;
    d->setLevelGOOLAB(level);
    if (GOOLABMainButtonView* b = bar()) b->level_up();
    // Both hints are derived from the new level: on reaching level 2 they become 4 and 3.
    d->setNewTiShi(level + 2);
    d->setNewZhuangShiTiShi(level + 1);
    LocalManager::getInstance()->saveLocal();
    showDecorationOfLevel(level);
}

// Lifts the hidden decoration by 50 and lets it fall by the same 50 while it fades in, so it ends
// exactly at its layout position. A level without a tagged child is ignored.
void GOOLABMainView::showDecorationOfLevel(int level) {
    Node* levels = find("root/zhuangshi");
    Node* deco = levels ? levels->getChildByTag(level) : nullptr;
    if (!deco) return;
    deco->setVisible(true);
    deco->setOpacity(0);
    deco->setPositionY(deco->getPositionY() + 50);
    deco->runAction(Sequence::create({FadeTo::create(0.5f, 255), EaseIn(MoveBy::create(1.0f, {0, -50}), 5),
                                      CallFunc::create([deco] { EffectManager::getInstance()->playToFlatToInit(deco, 1, 1); })}));
}

// ---------------------------------------------------------------- guides and hints

void GOOLABMainView::openGuide(int step, std::function<void()> then) {
    GOOLABDianZhuYinDaoView* view = GOOLABDianZhuYinDaoView::create();
    if (!view) return;
    view->setName("dianzhu_yindao_view");
    addSUINode(view, 1);
    view->setLocalZOrder(kTopZ);
    // The reference keeps the view alive until the action runs, so its parent can be checked. If
    // the player's click has removed the dialogue within the 0.5 s, talk is skipped; `then` still
    // runs, 1.0 s after opening.
    RefPtr<GOOLABDianZhuYinDaoView> keep(view);
    std::vector<FiniteTimeAction*> steps = {DelayTime::create(0.5f), CallFunc::create([this, keep, step] {
                                                if (keep->getParent() == this) keep->talk(step);
                                            })};
    if (then) {
        steps.push_back(DelayTime::create(0.5f));
        steps.push_back(CallFunc::create(std::move(then)));
    }
    runAction(Sequence::create(steps));
}

// When the step was shown before, `then` is dropped and the end message is handled on the spot, so
// the step's unlocking in callback still happens but no hint is placed.
void GOOLABMainView::guideMoment(int step, std::function<void()> then) {
    guideStep = step;
    if (stepShown(step))
        callback("dianzhu_yindao_talk_end");
    else
        openGuide(step, std::move(then));
}

void GOOLABMainView::addHint(Node* node) {
    if (!node) return;
    auto* hint = engine::create<GOOLABTiShiView>();
    if (!hint) return;
    addChild(hint, kTopZ);
    hint->addTishiNode(node, true, true, 0);
    // callback finds the overlay by this name, to grey out the surroundings after the talk or to
    // remove it when the button is clicked.
    hint->setName("tishi_node");
}

// ---------------------------------------------------------------- the customer loop

void GOOLABMainView::addComeRen() {
    Node* holder = find("root/ren");
    GOOLABRenView* ren = GOOLABRenView::create();
    if (!holder || !ren) return;
    ren->setName("ren_view");
    ren->setModelWithTag(0);
    holder->addChild(ren);
    // The rating view is offered on odd totals (1, 3, 5 slimes made) until the stored flag says it
    // has been dealt with.
    if (made() % 2 == 1 && !dm()->gethasRateUs()) GOOLABRateUsView::open();
    ren->addComeAnim([this] { addDingDan(false); });
}

void GOOLABMainView::addDingDan(bool) {
    Node* card = find("root/dingdan");
    Node* style = card ? card->getChildByName("style") : nullptr;
    Node* queren = card ? card->getChildByName("queren") : nullptr;
    if (!card || !style) return;
    // cardExit leaves the card at opacity 0 and scale 0, so both are set back before the card is
    // reused.
    card->setOpacity(255);
    if (queren) queren->setVisible(true);
    card->setVisible(true);
    card->setScale(1.3f);
    const auto& kids = card->getChildren();
    // Removing a child changes the very list being walked, so the loop goes from the back and
    // checks the index again after each removal.
    for (std::size_t i = kids.size(); i-- > 0;)
        if (i < kids.size() && (kids[i]->getName() == "duihao" || kids[i]->getName() == "cuohao"))
            kids[i]->removeFromParent();

    // The tags are collected in child order because the drawing depends on that order as well as
    // on the sequence of random numbers.
    std::vector<int> tags;
    for (Node* line : style->getChildren()) tags.push_back(line->getTag());
    DataManager* d = dm();
    DingDan o = drawDingDan(made(), d->getLevelGOOLAB(), [] { return std::rand(); }, tags);
    // Line tags count from 1 and colour slots from 0, so the line tagged 3 shows when slot 2 holds
    // a colour.
    for (Node* line : style->getChildren()) line->setVisible(at(o.yanse, line->getTag() - 1) != 0);
    d->setHeziTypeGOOLAB(o.hezi);
    d->setTargetHunGOOLAB(o.hun);
    d->setTargetYanSeGOOLAB(o.yanse);
    d->setTargetZhuangShiGOOLAB(o.zhuangshi);
    d->setTargetShanGOOLAB(o.shan);
    init_dingdan();

    const float w = windowWidthInLayout();
    // Moves the card one window width to the right and slides it back by the same amount. Both
    // steps are relative, so the card must be at rest when this runs or its resting place would
    // shift.
    card->setPositionX(card->getPositionX() + w);
    card->setVisible(true);
    card->runAction(Sequence::create({EaseOut(MoveBy::create(0.75f, {-w, 0}), 5), CallFunc::create([this] {
                                          if (Node* q = find("root/dingdan/queren")) {
                                              q->setVisible(true);
                                              EffectManager::getInstance()->playBySmallToBig(q, 1, 1);
                                          }
                                          SoundManager::getInstance()->playClickToolDouDou();
                                      }),
                                      DelayTime::create(0.5f), CallFunc::create([this] {
                                          guideMoment(2, [this] { addHint(find("root/dingdan/queren")); });
                                      })}));
    SoundManager::getInstance()->playAddTool();
    inputOn = false;
    if (queren) queren->setVisible(false);
}

void GOOLABMainView::callback(const std::string& message) {
    HeadManager* heads = HeadManager::getInstance();
    if (message == "click_pifu" || message == "click_dengji") {
        if (auto* hint = dynamic_cast<GOOLABTiShiView*>(getChildByName("tishi_node"))) hint->removeIt();
        heads->removeGuideHead();
    }
    if (message == "close_dengji") {
        // Closing the level view continues whatever was waiting for it: the settlement after a
        // level rise, or the task guide that follows step 29. The flags are cleared before the
        // continuation, so a second close message does not run it twice.
        if (levelUpPending) {
            levelUpPending = false;
            zhizuo_wancheng();
        }
        if (taskGuidePending) {
            taskGuidePending = false;
            step26Sequence();
        }
        if (dm()->getCurrentGoldGOOLAB() >= kBookGuideGold) step28Sequence(false);
    }
    // Does nothing unless step 26 has armed it; an ordinary click on the tasks button is not
    // handled here.
    if (message == "click_renwu" && taskGuideArmed) {
        if (Node* guide = getChildByName("dianzhu_yindao_view")) removeSUINode(guide, 1, {});
        taskGuideArmed = false;
        inputOn = true;
        taskViewFromGuide = true;
        if (GOOLABMainButtonView* b = bar()) b->callback("show_renwu");
    }
    if (message == "close_pifu") {
        inputOn = true;
        // After a checkout that ended in the book, closing the book brings the next customer; at
        // other times it just gives the input back.
        if (decorationGuidePending) addComeRen();
        decorationGuidePending = false;
    }
    if (message == "close_renwu" && taskViewFromGuide) {
        // Must run before the delay is computed, because it raises newAchievementCount. Two new
        // popups hold the next customer back for 8 s.
        jiesuan_chengjiu();
        taskViewFromGuide = false;
        taskGuideArmed = false;
        after(4.0f * static_cast<float>(newAchievementCount), [this] { afterTasks(); });
    }
    if (message == "click_queren") {
        if (Node* guide = getChildByName("dianzhu_yindao_view")) removeSUINode(guide, 1, {});
    }
    if (message == "dianzhu_yindao_talk_end") {
        switch (guideStep) {
            case 2: case 3: case 4: case 5: case 8: case 26: case 28:
                if (auto* hint = dynamic_cast<BaseView*>(getChildByName("tishi_node"))) hint->addGrayLayer();
                break;
            default: break;
        }
        switch (guideStep) {
            case 1: addComeRen(); break;
            case 2:
                inputOn = true;
                if (made() == 0) heads->addClickHead(find("root/dingdan/queren"), 8);
                break;
            case 3: {
                // A slime that matched nothing is not handed over, so the box stays undraggable
                // and no hand is shown; nothingMatchedExit takes it away.
                if (!nothingMatched) {
                    GOOLABRenView* ren = customer();
                    Node* figure = ren ? ren->getFigure(dm()->getCurrentRenGOOLAB()) : nullptr;
                    heads->addMoveHead(find("hezi"), figure);
                    boxDragEnabled = true;
                }
                if (GOOLABMainButtonView* b = bar()) b->button_on = true;
                break;
            }
            case 4:
                drawerMayOpen = true;
                if (made() <= 2) heads->addGuideHead(find("jinbi_node"), 4);
                break;
            case 5:
                if (coinGuide()) heads->addGuideHead(find("root/jinbi"), 4);
                break;
            case 8: heads->addClickHead(find("root/y_youxxi/icon"), 8); break;
            case 26:
                taskGuideArmed = true;
                if (GOOLABMainButtonView* b = bar()) b->renwu_yindao = true;
                break;
            case 28:
                if (GOOLABMainButtonView* b = bar()) b->pifu_yindao = true;
                inputOn = false;
                break;
            default: break;
        }
    }
}

// Applies the effects of guideStep first, so the caller must have set it. `button` is kept as a
// bare pointer until the delayed action runs, so pass a string literal. `then` may receive null
// when the bar is missing.
void GOOLABMainView::barGuide(int step, const char* button, std::function<void(GOOLABMainButtonView*)> then) {
    callback("dianzhu_yindao_talk_end");
    openGuide(step, [this, button, then] {
        GOOLABMainButtonView* b = bar();
        if (b) addHint(b->getButton(button));
        if (then) then(b);
    });
}

// If the step was shown, the next customer comes directly. Otherwise the chain goes on through the
// tasks button, the closing of the task list and afterTasks, which calls the customer.
void GOOLABMainView::step26Sequence() {
    guideStep = 26;
    if (stepShown(26)) {
        addComeRen();
        return;
    }
    barGuide(26, "renwu");
}

// Returns false without touching the bar when the step was shown, which lets jiesuan go on to step
// 29. When it opens, the bar's clearEvent(true) is undone only in the callback 1 s later. A
// checkout also sets decorationGuidePending, so that "close_pifu" knows it has to bring the next
// customer.
bool GOOLABMainView::step28Sequence(bool checkout) {
    guideStep = 28;
    if (stepShown(28)) return false;
    if (GOOLABMainButtonView* b = bar()) b->clearEvent(true);
    barGuide(28, "pifu", [this, checkout](GOOLABMainButtonView* b) {
        if (checkout) {
            decorationGuidePending = true;
            if (b) b->pifu_yindao = true;
            inputOn = false;
        }
        if (b) b->clearEvent(false);
    });
    return true;
}

void GOOLABMainView::afterTasks() {
    // With 0 a late end-of-talk message matches no case in callback, until another step is set.
    guideStep = 0;
    addComeRen();
    if (dm()->getCurrentGoldGOOLAB() >= kBookGuideGold) step28Sequence(false);
}
