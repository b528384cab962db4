/*
 * Shows one figure of a common layout at a time and plays that layout's timelines. onRun loads the
 * layout with its figures hidden, so it has to run before setModelWithTag or AddstandAnimWithTag
 * selects one through showFigure; addComeAnim and addOutAnim then play the moves. The counter
 * behind the rotation is shared by all views, so a new view carries on where the last one stopped.
 */
#include "shop/GOOLABRenView.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/Timeline.h"
#include "framework/EffectManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

constexpr const char* kLayout = "y_slime_csb/y_ren.csb";
constexpr int kFigures = 6;

// The figure counter lives for the whole run; a fresh engine (tests, the program's restart)
// starts a new run.
int g_counter = 0;
bool g_seeded = false;

void registerReset() {
    // A local static is initialised once, so the hook is added on the first create and not again
    // by later ones.
    static const int hook = Director::addResetHook(GOOLABRenView::resetFigureCounter);
    (void)hook;
}

}  // namespace

GOOLABRenView* GOOLABRenView::create() {
    registerReset();
    return engine::create<GOOLABRenView>();
}

int GOOLABRenView::figureCounter() { return g_counter; }

void GOOLABRenView::resetFigureCounter() {
    g_counter = 0;
    // Makes the next pick read the stored customer again; otherwise it would count on from 0.
    g_seeded = false;
}

void GOOLABRenView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio(kLayout, kAlignNone, kScaleNone, kRefScreen);
    setUINode(ui);
    addChild(ui);
    if (Node* dhk = ui->getChildByName("dhk_root")) {
        // The largest int, so nothing beside dhk_root can have a higher z-order.
        dhk->setLocalZOrder(2147483647);
        for (Node* c : dhk->getChildren()) c->setVisible(false);
    }
    if (Node* root = ui->getChildByName("root"))
        for (Node* c : root->getChildren()) c->setVisible(false);
}

Node* GOOLABRenView::getFigure(int figure) const {
    Node* ui = getUINode();
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    return root ? root->getChildByTag(figure) : nullptr;
}

void GOOLABRenView::showFigure(int figure) {
    Node* ui = getUINode();
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    if (!root) return;
    // Hidden before the lookup, so a number without a matching figure leaves none visible.
    for (Node* c : root->getChildren()) c->setVisible(false);
    Node* f = root->getChildByTag(figure);
    if (!f) return;
    f->setVisible(true);
    EffectManager::getInstance()->addZhaYan(f->getChildByName("biyan"));
}

void GOOLABRenView::setModelWithTag(int) {
    DataManager* d = DataManager::getInstance();
    // Level 2 gives min(3, 6) = 3 figures; from level 5 on all six take part.
    const int limit = std::min(d->getLevelGOOLAB() + 1, kFigures);
    // The stored figure is only the starting point, and the step below moves past it: stored 2
    // with a limit of 4 shows 3.
    if (!g_seeded) {
        g_counter = d->getCurrentRenGOOLAB();
        g_seeded = true;
    }
    // With a limit of 3 the counter runs 1, 2, 3, 1. Testing >= also brings a counter that is
    // above the limit, such as 5, back to 1.
    g_counter = g_counter >= limit ? 1 : g_counter + 1;
    d->setCurrentRenGOOLAB(g_counter);
    showFigure(g_counter);
}

void GOOLABRenView::AddstandAnimWithTag(int figure) {
    showFigure(figure);
    Timeline* t = layout::createTimeline(kLayout);
    if (Node* ui = getUINode(); ui && t) {
        ui->runAction(t);
        t->gotoFrameAndPlay(120, 121, false);
    }
}

float GOOLABRenView::playAnim(const std::string& name) {
    Timeline* t = layout::createTimeline(kLayout);
    Node* ui = getUINode();
    SoundManager::getInstance()->playAddTool();
    // A missing node, timeline or animation name gives length 0, so the callers do not wait and
    // still call done.
    if (!ui || !t || !t->getData()) return 0;
    auto it = t->getData()->animations.find(name);
    if (it == t->getData()->animations.end()) return 0;
    ui->runAction(t);
    t->play(name, false);
    // Frames are counted at 60 a second: an animation from frame 30 to 120 lasts 90 / 60 = 1.5
    // seconds.
    return static_cast<float>(it->second.second - it->second.first) / 60.0f;
}

void GOOLABRenView::addComeAnim(const std::function<void()>& done) {
    const float d = playAnim("come_anim");
    runAction(Sequence::create({DelayTime::create(d), CallFunc::create([done] {
                                    if (done) done();
                                })}));
}

void GOOLABRenView::addOutAnim(const std::function<void()>& done) {
    const float d = playAnim("out_anim");
    runAction(Sequence::create({DelayTime::create(d), CallFunc::create([done] {
                                    if (done) done();
                                }),
                                RemoveSelf::create()}));
}

bool GOOLABRenView::onTouchBegan(Touch*, Event*) { return false; }

void GOOLABRenView::callback(const std::string& message) {
    if (message != "remove_it") return;
    SoundManager::getInstance()->playEffect("Velloridge/tanjinkuang.mp3");
    // The parent view is the nearest view above the customer's holder node.
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<BaseView*>(n)) {
            // The closure takes its own reference, so the host still exists when the pop-out ends
            // and its callback runs.
            RefPtr<BaseView> keep(view);
            view->removeSUINode(this, 1, [keep] { keep->callback(""); });
            return;
        }
}
