/*
 * Plays the shop owner's guide talk, one numbered step at a time. talk() records the step as shown
 * and hands over to showDialog(), which opens the box holding the text tagged with that step and
 * starts the typewriter. Opacity doubles as a state: 254 marks a text or skip sprite that does not
 * answer taps, 255 one that does. A tap closes the box and, for most steps, removes the view half
 * a second later through callback(), which tells the host before it leaves.
 */
#include "shop/GOOLABDianZhuYinDaoView.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "framework/DuiHuaHelp.h"
#include "framework/EffectManager.h"
#include "framework/LanguageManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"

using namespace engine;

GOOLABDianZhuYinDaoView* GOOLABDianZhuYinDaoView::create() { return engine::create<GOOLABDianZhuYinDaoView>(); }

// Steps count from 1 and flags from 0, so step 1 reads flag 0. A step beyond the stored flags
// counts as not shown.
bool GOOLABDianZhuYinDaoView::isStepShown(YINDAO_STEP n) {
    const auto& flags = DataManager::getInstance()->getYindaoGOOLAB();
    return n >= 1 && n <= static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(n - 1)];
}

void GOOLABDianZhuYinDaoView::onRun() {
    addGrayLayer();
    SoundManager::getInstance()->playEffect("Velloridge/tanchukuang.mp3");
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/y_dianzhu_yindao.csb", kAlignBottom, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
    if (Node* dhk = ui->getChildByName("dhk_root")) {
        // The largest int keeps the talk boxes above their siblings in the layout.
        dhk->setLocalZOrder(2147483647);
        for (Node* c : dhk->getChildren()) c->setVisible(false);
    }
    // The owner stays hidden until talk(1) shows him; a view that starts at another step runs
    // without him.
    if (Node* owner = ui->getChildByName("dianzhu")) owner->setVisible(false);
}

// With tag 5 on "dhk_root", step 3 looks up "5_3". The tag thus selects the group of texts, and a
// missing node falls back to 0.
std::string GOOLABDianZhuYinDaoView::textKey(YINDAO_STEP n) const {
    Node* ui = getUINode();
    Node* dhk = ui ? ui->getChildByName("dhk_root") : nullptr;
    return std::to_string(dhk ? dhk->getTag() : 0) + "_" + std::to_string(n);
}

void GOOLABDianZhuYinDaoView::talk(YINDAO_STEP n) {
    if (n < 1 || n > kGuideSteps) return;
    DataManager* d = DataManager::getInstance();
    auto flags = d->getYindaoGOOLAB();
    if (flags.size() < static_cast<std::size_t>(kGuideSteps)) flags.resize(kGuideSteps, false);
    // Marked and saved before the text appears, so a talk broken off halfway still counts as
    // shown.
    flags[static_cast<std::size_t>(n - 1)] = true;
    d->setYindaoGOOLAB(flags);
    LocalManager::getInstance()->saveLocal();
    Node* ui = getUINode();
    if (n == 1 && ui) {
        if (Node* box = ui->getChildByName("dhk_root") ? ui->getChildByName("dhk_root")->getChildByName("dhk") : nullptr)
            box->setPosition(450, 180);
        if (Node* owner = ui->getChildByName("dianzhu")) owner->setVisible(true);
    }
    showDialog(n);
}

void GOOLABDianZhuYinDaoView::showDialog(YINDAO_STEP n) {
    Node* ui = getUINode();
    Node* dhk = ui ? ui->getChildByName("dhk_root") : nullptr;
    if (!dhk) return;
    // The typewriter adds its skip marker to "dhk_root": walk a copy of the boxes.
    const std::vector<Node*> boxes = dhk->getChildren();
    for (Node* box : boxes) {
        const std::vector<Node*> texts = box->getChildren();
        for (Node* c : texts) {
            if (c->getTag() != n) {
                // Among the children that do not match, those named "text" are hidden; the others,
                // such as a box's decoration, keep their state.
                if (c->getName() == "text") c->setVisible(false);
                continue;
            }
            box->setVisible(true);
            if (auto* label = dynamic_cast<Label*>(c)) label->setString(LanguageManager::getInstance()->getInfo(textKey(n)));
            EffectManager::getInstance()->playBySmallToBig(box, 1, 1);
            SoundManager::getInstance()->playEffect("Velloridge/dhk_kai.mp3");
            // Set before the typewriter starts: onTouchBegan passes over a text at 254 unless the
            // skip sprite is hit.
            c->setOpacity(254);
            c->setVisible(true);
            DuiHuaHelp::getInstance()->onRun(c, false);
        }
    }
}

// Returns false on every path, so the view acts on the press but does not claim the touch.
bool GOOLABDianZhuYinDaoView::onTouchBegan(Touch* touch, Event*) {
    Node* ui = getUINode();
    Node* dhk = ui ? ui->getChildByName("dhk_root") : nullptr;
    if (!dhk || closing_) return false;
    Node* skip = dhk->getChildByName("skip_sprite");
    // The skip sprite counts just at full opacity; lowering it to 254 below keeps a second tap
    // from hitting it while it shrinks.
    const bool skipHit = skip && skip->getOpacity() == 255 && getIsClickNode(skip, touch->getLocation());
    const std::vector<Node*> boxes = dhk->getChildren();
    for (Node* box : boxes) {
        if (!box->isVisible() || box == skip) continue;
        const std::vector<Node*> texts = box->getChildren();
        for (Node* t : texts) {
            if (!t->isVisible()) continue;
            if (t->getOpacity() != 255 && !skipHit) continue;
            if (skipHit)
                if (Scene* s = Director::getInstance()->getRunningScene()) s->stopAllActionsByTag(DuiHuaHelp::kTickerTag);
            SoundManager::getInstance()->playClickTool();
            if (skip) {
                skip->stopAllActions();
                skip->setOpacity(254);
                skip->runAction(ScaleTo::create(0.25f, 0));
            }
            // Takes the text out of play for further taps, so the delayed removal is scheduled
            // once. The delay leaves time for the box to shrink.
            t->setOpacity(254);
            EffectManager::getInstance()->playByBigToSmall(box, 1, 1);
            SoundManager::getInstance()->playEffect("Velloridge/dhk_guan.mp3");
            const int tag = t->getTag();
            // The text's tag is its step number. After steps 2 and 26 the box closes but the view
            // stays, until a "remove_it" message arrives.
            if (tag != 2 && tag != 26)
                runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { callback("remove_it"); })}));
            return false;
        }
    }
    return false;
}

void GOOLABDianZhuYinDaoView::callback(const std::string& message) {
    if (message != "remove_it" || closing_) return;
    // Set before the host is called, so a "remove_it" sent back from there returns at once;
    // onTouchBegan checks it too.
    closing_ = true;
    clearEvent(true);
    SoundManager::getInstance()->playEffect("Velloridge/tanjinkuang.mp3");
    auto* host = dynamic_cast<BaseView*>(getParent());
    if (!host) return;
    // The host may remove this view inside its callback. The reference keeps the object valid for
    // the parent test that follows, and that test avoids a second removal.
    RefPtr<GOOLABDianZhuYinDaoView> keep(this);
    host->callback("dianzhu_yindao_talk_end");
    if (getParent() == host) host->removeSUINode(this, 1, {});
}
