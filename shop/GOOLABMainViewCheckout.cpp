/*
 * Settles a finished slime and takes the payment for it. Settlement scores the order, updates
 * tasks and then achievements, and delays the card's exit until the marks and reward popups have
 * had their time. Payment runs from the handover through an optional play or video offer to coins,
 * drawer and gold, each stage scheduling the next or unlocking the touch that leads to it. inputOn
 * is switched off while things move, and newAchievementCount is shared as the length of the popup
 * queue. The checkout ends by opening a guide step or calling the next customer.
 */
#include "shop/GOOLABMainView.h"

#include <cstdlib>

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Timeline.h"
#include "engine/Widgets.h"
#include "framework/HeadManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABChengJiuView.h"
#include "shop/GOOLABJiangLiView.h"
#include "shop/GOOLABMainButtonView.h"
#include "state/LocalManager.h"
#include "shop/MainViewCommon.h"

using namespace engine;
using namespace mainview;

namespace {

// Nodes that are missing or are not labels are ignored, so a changed layout loses the text but
// does not crash.
void setText(Node* node, const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(node)) l->setString(text);
}

// Endless pulse by `by` and back, `half` seconds each way.
void pulse(Node* node, float by, float back, float half) {
    // ScaleBy multiplies the current scale, so `by` and `back` must be reciprocals (1.1 *
    // 0.9090909 is about 1); otherwise the node would grow or shrink a little with each cycle.
    node->runAction(RepeatForever::create(Sequence::create({ScaleBy::create(half, by), ScaleBy::create(half, back)})));
}

}  // namespace

// ---------------------------------------------------------------- progress counting

void GOOLABMainView::zhizuo_wancheng() {
    const float s = DingDanPanDuan();
    DataManager* d = dm();
    const int gold = idWord(GOOLABManager::XiaoJianCost, d->getZhuangshiXiaoJianGOOLAB()) +
                     idWord(GOOLABManager::CaiDaiCost, d->getCaiDaiGOOLAB());
    auto tasks = sized(d->getRenwuDataGOOLAB(), 11);
    // The money spent on decoration counts towards three tasks at once, and has to be stored
    // before refresh_chengjiu reads the tasks.
    for (int i : {3, 4, 5}) tasks[static_cast<std::size_t>(i)] += gold;
    d->setRenwuDataGOOLAB(tasks);
    // Tasks come before achievements: a task completed here raises achievement counters 3 and 4,
    // which the next call then checks.
    refresh_chengjiu();
    jiesuan_chengjiu();
    if (nothingMatched) inputOn = true;
    // Half a second per mark step, half a second of rest and 4 s per queued popup. An order of 3
    // lines returns 5, so the card leaves after 3 s, or after 7 s with one popup.
    const float wait = s * 0.5f + 0.5f + 4.0f * static_cast<float>(newAchievementCount);
    runAction(Sequence::create({DelayTime::create(wait), CallFunc::create([this] { cardExit(); }),
                                DelayTime::create(1.0f), CallFunc::create([this] { nothingMatchedExit(); })}));
}

void GOOLABMainView::cardExit() {
    // Step 3 starts 0.75 s into the card's 1 s exit; its end is what makes the box draggable.
    after(0.75f, [this] {
        inputOn = true;
        guideMoment(3);
    });
    if (Node* card = find("root/dingdan"))
        card->runAction(Spawn::create({FadeTo::create(1.0f, 0), ScaleTo::create(1.0f, 0)}));
}

// Runs 1 s after cardExit begins and concerns only a slime without any match: box and customer
// leave, the next customer comes 3 s later, and input is turned on 2 s after that.
void GOOLABMainView::nothingMatchedExit() {
    if (!nothingMatched) return;
    if (Node* box = find("hezi")) box->runAction(MoveBy::create(0.75f, {windowWidthInLayout(), 0}));
    SoundManager::getInstance()->playAddTool();
    customerOut();
    runAction(Sequence::create({DelayTime::create(3.0f), CallFunc::create([this] { addComeRen(); }),
                                DelayTime::create(2.0f), CallFunc::create([this] { inputOn = true; })}));
}

void GOOLABMainView::refresh_chengjiu() {
    DataManager* d = dm();
    auto reached = sized(d->getIsOverRenwuDataGOOLAB(), 30);
    auto tasks = sized(d->getRenwuDataGOOLAB(), 11);
    for (int i = 0; i <= 10; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A completed task is skipped from then on, so it feeds the achievement counters just
        // once.
        if (reached[k]) continue;
        // Tasks 1 and 2 are not counted up by events; they mirror the number of slimes made.
        if (i == 1 || i == 2) tasks[k] = made();
        const int goal = word(GOOLABManager::RenWuTarget + i);
        if (tasks[k] < goal) continue;
        reached[k] = true;
        tasks[k] = goal;
        if (GOOLABMainButtonView* b = bar()) b->show_renwu_new(true);
        // Read and stored again for each completed task, so two tasks finished in one pass add 2
        // to counter 4.
        auto counts = sized(d->getChengjiuDataGOOLAB(), 30);
        if (made() > 2) counts[3] += 1;
        counts[4] += 1;
        d->setChengjiuDataGOOLAB(counts);
    }
    d->setRenwuDataGOOLAB(tasks);
    d->setIsOverRenwuDataGOOLAB(reached);
    LocalManager::getInstance()->saveLocal();
}

void GOOLABMainView::jiesuan_chengjiu() {
    DataManager* d = dm();
    GOOLABChengJiuView::snapshotCounters();  // slimes made, shop level, total gold, owned decorations
    auto reached = sized(d->getIsOverChengjiuDataGOOLAB(), 30);
    auto counts = sized(d->getChengjiuDataGOOLAB(), 30);
    for (int i = 0; i < GOOLABChengJiuView::kCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int id = i + 1;
        const int goal = GOOLABChengJiuView::goal(id);
        if (reached[k] || counts[k] < goal) continue;
        ++newAchievementCount;
        reached[k] = true;
        counts[k] = goal;
        // The queue length sets the start: with an empty queue two new achievements pop up at 0 s
        // and 4 s, and their entries are released at 4 s and 8 s. Popups still pending from an
        // earlier call push new ones further back.
        runAction(Sequence::create({DelayTime::create(static_cast<float>(newAchievementCount - 1) * 4.0f),
                                    CallFunc::create([this, id] { GOOLABJiangLiView::addTo(this, id); }),
                                    DelayTime::create(4.0f), CallFunc::create([this] { --newAchievementCount; })}));
    }
    d->setChengjiuDataGOOLAB(counts);
    d->setIsOverChengjiuDataGOOLAB(reached);
    LocalManager::getInstance()->saveLocal();
}

// ---------------------------------------------------------------- checkout

void GOOLABMainView::tuodong_wancheng() {
    // A slime worth nothing skips offers and payment; the next customer comes 3 s after this one
    // is sent off.
    if (price < 1) {
        customerOut();
        after(3.0f, [this] { addComeRen(); });
        return;
    }
    coinGuideHand = made() < 3;
    if (perfect) {
        SoundManager::getInstance()->playEffect("Velloridge/nvhaixiao.mp3");
        // Kept in the game state because playing leaves this screen; entry modes 9 and 10 read it
        // back as the price to pay.
        dm()->setDangaoPriceGOOLAB(price);
        after(1.0f, [this] {
            add_youwan();
            guideStep = 8;
            // Does not use guideMoment: for a step already shown that would run callback's case 8
            // and put the pointing hand on the offer again.
            if (!stepShown(8)) openGuide(8);
        });
        return;
    }
    SoundManager::getInstance()->playEffect("Velloridge/tanqi.mp3");
    inputOn = false;
    tanshipin();
}

void GOOLABMainView::add_youwan() {
    Node* offer = find("root/y_youxxi");
    if (!offer) return;
    offer->setVisible(true);
    offer->setScale(0);
    inputOn = false;
    SoundManager::getInstance()->playClickToolDouDou();
    offer->runAction(Sequence::create({EaseBackOut(ScaleTo::create(0.5f, 1)), CallFunc::create([this, offer] {
                                           inputOn = true;
                                           // Starts after the pop-in, since multiplying a scale of
                                           // 0 would leave the offer invisible.
                                           pulse(offer, 1.1f, 0.9090909f, 0.75f);
                                       })}));
}

void GOOLABMainView::tanshipin() {
    // The remainder runs from 0 to 99 and 0 to 49 pass, so half of the draws allow the offer. If
    // the draw, a node or a loaded video is missing, the coins are paid at once.
    const bool draw = std::rand() % 100 <= 49;
    Node* offer = find("root/shipin");
    Node* skip = find("root/tiaoguo");
    if (!draw || !offer || !skip || !SDKManager::getInstance()->isRewardVideoLoader()) {
        chuqian(false);
        return;
    }
    for (Node* n : {offer, skip}) {
        n->setVisible(true);
        n->setScale(0);
    }
    // Shows the doubled amount that jiesuan will pay after a completed video: a price of 60 reads
    // 120.
    setText(offer->getChildByName("qian"), num(2 * price));
    offer->runAction(Sequence::create({CallFunc::create([] { SoundManager::getInstance()->playClickToolDouDou(); }),
                                       EaseBackOut(ScaleTo::create(0.35f, 1)),
                                       CallFunc::create([offer] { pulse(offer, 1.05f, 0.952381f, 0.5f); })}));
    skip->runAction(Sequence::create({DelayTime::create(0.35f), CallFunc::create([this] {
                                          inputOn = true;
                                          SoundManager::getInstance()->playClickToolDouDou();
                                      }),
                                      EaseBackOut(ScaleTo::create(0.35f, 1))}));
    coinState = 0;
    drawerMayOpen = false;
}

void GOOLABMainView::chuqian(bool video) {
    // One payment per order: a late or repeated close of the offer's video pays nothing more.
    if (paid_) return;
    paid_ = true;
    videoBonus = video;
    inputOn = false;
    if (Node* coins = find("root/jinbi")) {
        // Lifted by 100 and dropped by the same 100, so the coins land at their layout position;
        // the very short fade undoes the opacity of 0 set in onRun.
        coins->setPositionY(coins->getPositionY() + 100);
        coins->runAction(MoveBy::create(0.75f, {0, -100}));
        coins->runAction(FadeTo::create(0.0125f, 255));
    }
    SoundManager::getInstance()->playEffect("Velloridge/jinbi.mp3");
    after(0.75f, [this] {
        inputOn = true;
        customerOut();
        guideStep = 4;
        // The drawer is unlocked here if step 4 was shown before; otherwise callback unlocks it
        // when the talk ends.
        if (stepShown(4)) {
            drawerMayOpen = true;
            if (made() <= 2) HeadManager::getInstance()->addGuideHead(find("jinbi_node"), 4);
        } else {
            openGuide(4);
        }
    });
}

void GOOLABMainView::shouyin_state(bool open) {
    HeadManager* heads = HeadManager::getInstance();
    SoundManager* sound = SoundManager::getInstance();
    Node* ui = getUINode();
    auto playDrawer = [ui](const char* name) {
        Timeline* t = layout::createTimeline(kForeground);
        if (!ui || !t) return;
        ui->runAction(t);
        t->play(name, false);
    };
    if (open) {
        heads->removeGuideHead();
        inputOn = false;
        sound->playEffect("Velloridge/shouyin.mp3");
        heads->removeClickHead();
        playDrawer("kai_chouti");
        drawerMayOpen = false;
        // The coins become draggable only after the drawer has had 1 s to open. On the first time,
        // input waits until the step 5 dialogue has started talking as well.
        after(1.0f, [this] {
            guideStep = 5;
            coinState = 1;
            if (stepShown(5)) {
                inputOn = true;
                if (made() <= 3) HeadManager::getInstance()->addGuideHead(find("root/jinbi"), 4);
            } else {
                openGuide(5, [this] { inputOn = true; });
            }
        });
        return;
    }
    sound->playEffect("Velloridge/shouyin.mp3");
    inputOn = false;
    playDrawer("guan_chouti");
    after(1.0f, [this] {
        HeadManager::getInstance()->removeGuideHead();
        inputOn = true;
        // videoBonus was fixed by chuqian, so the doubling is decided when the coins appear and
        // applied when the drawer has closed.
        jiesuan(videoBonus);
    });
}

void GOOLABMainView::jiesuan(bool payDouble) {
    // Changes the member itself, so the gold added and the amount in the animation agree.
    if (payDouble) {
        price *= 2;
        inputOn = true;
    }
    addMoney(price);
    SoundManager::getInstance()->playEffect("Velloridge/shouyin.mp3");
    Node* anim = ReaderManager::getActionNodeFromStudio("y_slime_csb/money_add_anim.csb", kAlignNone, kScaleNone, false, kRefScreen);
    setText(findNodeByPath(anim, "root/money"), num(price));
    if (Node* holder = find("jinbi_anim_node")) holder->addChild(anim);
    anim->runAction(Sequence::create({DelayTime::create(1.0f), RemoveSelf::create()}));

    GOOLABMainButtonView* b = bar();
    const bool bookOpen = b && b->getChildByName("pifu_view");
    // The checkout ends at guide step 28 when it opens; the book's closing brings the next customer.
    if (dm()->getCurrentGoldGOOLAB() >= 200 && !bookOpen && step28Sequence(true)) return;
    guideStep = 29;
    if (stepShown(29)) {
        addComeRen();
        return;
    }
    // The end of step 29 has no case in callback; the chain continues when the level view closes
    // and taskGuidePending starts step 26.
    barGuide(29, "dengji", [this](GOOLABMainButtonView* b) {
        taskGuidePending = true;
        if (b) b->dengji_yindao = true;
    });
}

void GOOLABMainView::addMoney(int amount) {
    if (GOOLABMainButtonView* b = bar()) b->addMoney(amount);
    // Comes after the gold is handed to the bar, so the save it makes follows the payment.
    refresh_chengjiu();
}
