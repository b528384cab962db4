/*
 * Builds the title screen and plays its opening. onRun loads the background and layout, adds the
 * side panels and badge and hides the start button; 0.2 s later addAnimate is called, which
 * creates a particle holder and starts the per-frame updates. update fills the bar by one each
 * frame and moves the holder with it, until onBarFull brings in "ren2" and the start button. A tap
 * on that button leads through onTouchEnded to onStart, which changes the scene after 1.5 s.
 * Progress is kept in the nodes themselves, such as the bar's percentage and the button's opacity,
 * and they are looked up by name at each step.
 */
#include "framework/HomeView.h"

#include <utility>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"
#include "framework/EffectManager.h"
#include "framework/LanguageManager.h"
#include "framework/LanguagePaoPaoView.h"
#include "framework/ParManager.h"
#include "framework/Platform.h"
#include "framework/RateUsView.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {

constexpr const char* kTag = "home";

HomeView::SidePanels& sidePanels() {
    static HomeView::SidePanels p;
    return p;
}

// A side panel added to the view; null when it could not be built.
BaseView* addPanel(Node* parent, BaseView* panel) {
    if (panel) parent->addChild(panel);
    return panel;
}

// An unregistered maker gives null, which addPanel passes on, so that panel is simply left out.
BaseView* make(const std::function<BaseView*()>& maker) { return maker ? maker() : nullptr; }

void useSecondBarTexture(LoadingBar* bar) {
    if (bar && LanguageManager::getInstance()->getCurrentLanguage() != 1) bar->loadTexture("y_kaichang/y_biaoti_2.png");
}

}  // namespace

void HomeView::setSidePanels(SidePanels panels) { sidePanels() = std::move(panels); }

// Logs a missing node, unlike getBar and getStartButton, which are called again on each frame or
// touch.
Node* HomeView::find(const char* name) const {
    Node* ui = getUINode();
    Node* n = ui ? seekNodeByName(ui, name) : nullptr;
    if (!n) EERROR(kTag, "title layout has no node \"%s\"", name);
    return n;
}

LoadingBar* HomeView::getBar() const {
    Node* ui = getUINode();
    return ui ? dynamic_cast<LoadingBar*>(seekNodeByName(ui, "biaoti")) : nullptr;
}

Node* HomeView::getStartButton() const {
    Node* ui = getUINode();
    return ui ? seekNodeByName(ui, "kaishi") : nullptr;
}

void HomeView::onRun() {
    Size win = Director::getInstance()->getWinSize();
    float k = ScreenScale::fitScale();

    Node* bg = ReaderManager::getNodeFromStudio("y_slime_csb/y_kaichang_bj.csb", kAlignBottom, kScaleCover, kRefScreen);
    setUIBgNode(bg);
    addChild(bg);
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/y_kaichang.csb", kAlignBottom, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);

    LoadingBar* bar = getBar();
    if (!bar) EERROR(kTag, "title layout has no loading bar \"biaoti\"");
    useSecondBarTexture(bar);

    float s = Director::getInstance()->getSafeAreaRect().origin.x;
    const SidePanels& panels = sidePanels();
    if (BaseView* more = addPanel(this, make(panels.moreGames))) more->setPositionX(more->getPositionX() + s);
    addPanel(this, engine::create<RateUsView>());
    BaseView* kefu = addPanel(this, make(panels.kefu));
    // The policy and language panels take the position of the kefu panel, or (0, 0) when there is
    // none, so it has to be added before them.
    Vec2 kefuAt = kefu ? kefu->getPosition() : Vec2();
    if (BaseView* policy = addPanel(this, make(panels.policy))) policy->setPosition(kefuAt);
    if (BaseView* lang = addPanel(this, engine::create<LanguagePaoPaoView>())) lang->setPosition(kefuAt);

    Sprite* notice = Sprite::create("zhuyi.png");
    notice->setScale(k * 0.5f);
    notice->setAnchorPoint({0.5f, 0});
    notice->setPosition(win.width * 0.5f, 0);
    addChild(notice);

    ParManager::getInstance()->addParticle("particle_ditu.plist", Vec2(win.width / 2, win.height / 2));

    runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { addAnimate(); })}));

    Node* start = find("kaishi");
    if (start) {
        start->setVisible(false);
        // 254 looks almost opaque but marks the button as not ready: onTouchBegan accepts it only
        // at 255, which onBarFull sets.
        start->setOpacity(254);
        start->setPositionX(start->getPositionX() + 40);
    }
    if (bar) {
        bar->setPercent(0);
        useSecondBarTexture(bar);
        bar->setPositionX(bar->getPositionX() + 80);
    }
    if (Node* ren = find("ren2")) {
        ren->setVisible(false);
        // The two factors multiply to almost exactly 1 (1.01 x 0.990099), so the endless loop does
        // not make the node grow or shrink over time.
        ren->runAction(RepeatForever::create(
            Sequence::create({ScaleBy::create(1.2f, 1.01f), ScaleBy::create(1.2f, 0.990099f)})));
    }
    // The fit scale is divided out and the other screen scale put in its place: with k = 0.5 and a
    // screen scale of 0.8, a node at 1 becomes 1.6.
    if (Node* front = find("qian"))
        front->setScale(front->getScale() / k * ScreenScale::getScreenBigScale(kRefScreen));

    bool chinese = LanguageManager::getInstance()->getCurrentLanguage() == 1;
    Sprite* badge = Sprite::create(chinese ? "fcm.png" : "fcm_en.png");
    badge->setName("fcm");
    badge->setScale(k * 1.4f);
    // The badge is a child of the view, so the top centre of the window is first converted to the
    // view's coordinates.
    Vec2 at = convertToNodeSpace(Vec2(win.width * 0.5f, win.height));
    if (win.width < win.height) at.y -= s;
    at.y -= badge->getContentSize().height * 0.5f * 1.4f + 50;
    badge->setPosition(at);
    addChild(badge);
}

void HomeView::addAnimate() {
    Node* ui = getUINode();
    if (!ui) return;
    Node* holder = Node::create();
    // update finds the holder by this name and moves it; the particle system sits at its origin
    // and is carried along.
    holder->setName("node_par");
    ui->addChild(holder);
    runAction(Sequence::create({DelayTime::create(0), CallFunc::create([this, holder] {
                                    scheduleUpdate();
                                    SoundManager::getInstance()->playEffect("biaoti.mp3");
                                    ParticleSystem* par = ParticleSystem::create("particle/kaichang/particle_bt.plist");
                                    par->setName("par");
                                    par->setPosition(0, 0);
                                    holder->addChild(par);
                                })}));
}

void HomeView::update(float) {
    LoadingBar* bar = getBar();
    if (!bar) {
        // Without a bar there is nothing to advance, so the updates stop instead of repeating the
        // search on each frame.
        unscheduleUpdate();
        return;
    }
    Node* ui = getUINode();
    Node* holder = ui ? ui->getChildByName("node_par") : nullptr;
    float p = bar->getPercent();
    // Starting from 0, the bar reaches 99 after 99 calls and the next one goes on to onBarFull.
    // That sets 100, so p + 1 is 101 from then on and the ending is not run a second time.
    if (p + 1 != 100) {
        bar->setPercent(p + 1);
        float q = bar->getPercent();
        if (holder) {
            const Size& cs = bar->getContentSize();
            if (bar->getRotationSkewX() == 0) {
                // The holder follows the filling edge, measured from the middle of the bar: at x
                // 400 with width 600, 25 percent gives 400 + 600 x (0.25 - 0.5) = 250. In the
                // rotated case below it moves down along y instead, over the content height.
                holder->setPosition(bar->getPositionX() + cs.width * (q / 100 - 0.5f), bar->getPositionY());
            } else {
                holder->setRotation(bar->getRotationSkewX());
                holder->setPosition(bar->getPositionX(), bar->getPositionY() - cs.height * (q / 100 - 0.5f));
            }
        }
        return;
    }
    onBarFull(bar);
    if (holder)
        if (auto* par = dynamic_cast<ParticleSystem*>(holder->getChildByName("par"))) {
            // The flag is set before the duration is cut to 0, so the system is already marked for
            // removal when it finishes.
            par->setAutoRemoveOnFinish(true);
            par->setDuration(0);
        }
}

void HomeView::onBarFull(LoadingBar* bar) {
    float k = ScreenScale::fitScale();
    Node* start = find("kaishi");
    // Opacity 255 lets onTouchBegan accept the button, while scale 0 keeps it from being seen
    // until the delayed action below makes it grow.
    if (start) {
        start->setVisible(true);
        start->setScale(0);
        start->setOpacity(255);
    }
    if (Node* ren = find("ren2")) {
        // The window width in layout units: 1280 at k = 0.8 gives 1600. The node starts that far
        // to the right, slides back by the same amount and then hops on the spot, landing exactly
        // on its stored position.
        float t = Director::getInstance()->getWinSize().width / k;
        Vec2 home = ren->getPosition();
        ren->setPositionX(home.x + t);
        ren->setVisible(true);
        ren->runAction(Sequence::create(
            {CallFunc::create([] { SoundManager::getInstance()->playAddTool(); }),
             EaseOut(MoveBy::create(0.75f, {-t, 0}), 4), JumpTo::create(0.5f, home, 15, 1),
             CallFunc::create([ren] {
                 ren->runAction(RepeatForever::create(
                     Sequence::create({ScaleBy::create(0.75f, 1.01f), ScaleBy::create(0.75f, 0.990099f)})));
             })}));
    }
    // This action runs on the view and keeps a plain pointer to the button, so the button must
    // stay in the layout during the 1 s wait.
    if (start)
        runAction(Sequence::create({DelayTime::create(1), CallFunc::create([start] {
                                        SoundManager::getInstance()->playEffect("anniutanru.mp3");
                                        ParManager::getInstance()->addChuXianParticle(start);
                                        // The first ScaleTo starts from 0 and so serves as the
                                        // entrance; in later rounds the same step only brings the
                                        // button back from 1.04 to 1.
                                        start->runAction(RepeatForever::create(Sequence::create(
                                            {ScaleTo::create(0.75f, 1), ScaleTo::create(0.75f, 1.04f)})));
                                    })}));
    bar->setPercent(100);
    if (ParticleSystem* shine = ParManager::getInstance()->addNodeParticle("particle/kaichang/particle_timu.plist", bar, 0.5f, 0.5f)) {
        shine->setRotation(0);
        shine->setScale(1, 1.5f);
    }
    bar->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.3f, 1.02f), ScaleTo::create(0.3f, 0.98f), DelayTime::create(1.5f)})));
}

bool HomeView::onTouchBegan(Touch* touch, Event*) {
    Vec2 at = touch->getLocation();
    // The badge is tested first and returns false, so such a touch is not followed into
    // onTouchEnded.
    if (getIsClickNode(getChildByName("fcm"), at)) {
        Platform::get()->ShowZfcmJiSuan();
        return false;
    }
    // Clearing the stored node first keeps a button from an earlier touch from being taken for
    // this one.
    setClickNode(nullptr);
    Node* start = getStartButton();
    if (start && getIsClickNode(start, at) && start->getOpacity() == 255) {
        setClickNode(start);
        return true;
    }
    return false;
}

// The release point is not tested: a press that began on the start button counts wherever it ends.
void HomeView::onTouchEnded(Touch*, Event*) {
    Node* n = getClickNode();
    if (n && n->getName() == "kaishi") onStart();
}

void HomeView::onStart() {
    Node* start = getStartButton();
    if (!start) return;
    clearEvent(true);
    SoundManager::getInstance()->playEffect("kaishi.mp3");
    // This must come before the next action is started, because it stops the button's running
    // actions and would cancel the scene change with them. It also ends the endless pulse from
    // onBarFull, and its 0.3 s fit well within the 1.5 s wait.
    EffectManager::getInstance()->playToFlatToInit(start, 1, 1);
    start->runAction(Sequence::create(
        {DelayTime::create(1.5f), CallFunc::create([] { ScreenManager::getInstance()->changeScene(kSceneShop, true); })}));
}
