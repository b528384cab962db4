/*
 * Runs the exit dialog from the back key to the slide-out. onRun loads the layout, lays a spinner
 * over each app slot and either fills at once or polls until the exit list is ready. Filling is a
 * chain rather than a loop: a slot that gets its icon starts the next one, and a slot still
 * lacking its icon retries before the chain moves on. appPool, drawnIndex and iconCount carry the
 * chain's state, so fillPool must run before the first addIcon and one slot is worked on at a
 * time.
 */
#include "promo/TuiChuView.h"

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/ReaderManager.h"
#include "framework/SUIView.h"
#include "promo/AppView.h"
#include "promo/PromoCommon.h"

using namespace engine;

namespace {
constexpr const char* kLog = "promo";
}

void TuiChuView::onBackKey() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Tested before the dialog, so with both open a press closes the more-apps view and leaves the
    // dialog standing. The return sits outside the cast: a node of this name that is no AppView
    // still uses up the press.
    if (Node* open = scene->getChildByName("app_view")) {
        if (auto* app = dynamic_cast<AppView*>(open)) app->closeView();
        return;
    }
    if (scene->getChildByName("tuichu_view")) return;
    auto* dialog = engine::create<TuiChuView>();
    if (!dialog) return;
    // Named before it joins the scene, because the lookup above relies on the name to keep a
    // second press from stacking another dialog.
    dialog->setName("tuichu_view");
    scene->addChild(dialog, 0);
}

void TuiChuView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("apps/tuichu_heng.csb", kAlignCentre, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);

    Node* gengduo = ui->getChildByName("gengduo");
    Node* loading = Node::create();
    loading->setName("loading_node");
    if (gengduo) {
        // The holder copies the container's position and x scale so that spinners drawn in it
        // match the slots in place and size.
        loading->setPosition(gengduo->getPosition());
        loading->setScale(gengduo->getScaleX());
    }
    ui->addChild(loading);
    if (gengduo)
        for (Node* slot : gengduo->getChildren()) {
            slot->setVisible(false);
            Sprite* spin = promo::makeSpinner();
            // Slot and spinner share a tag; addIcon uses it to remove the spinner of the slot it
            // has just filled.
            spin->setTag(slot->getTag());
            loading->addChild(spin);
            spin->setPosition(promo::convertBetween(gengduo, loading, slot->getPosition()));
        }

    bool ready = AppManager::getInstance()->IsTuiChu;
    ELOG(kLog, ready ? "http tuichu_app name : !!!DataManager::getInstance()->getISAPPQUEST"
                     : "http tuichu_app name : DataManager::getInstance()->getISAPPQUEST");
    promo::fillOrWait(
        this, ready, kPollTag,
        [this] {
            fillPool();
            addIcon();
        },
        [this] { getHttp(); });
    promo::slideInFromLeft(this);
}

void TuiChuView::fillPool() { appPool = promo::indexPool(AppManager::getInstance()->TuiChuApps.size()); }

void TuiChuView::getHttp() {
    if (!AppManager::getInstance()->IsTuiChu) return;
    ELOG(kLog, "http tuichu_app name AppManager::getInstance()->getIsTuiChu()");
    // Stopped before filling: another poll would rebuild the pool and push iconCount on to a
    // further slot.
    stopActionByTag(kPollTag);
    fillPool();
    addIcon();
}

int TuiChuView::getSuiJiShu() { return promo::drawFromPool(appPool); }

void TuiChuView::addIcon() {
    AppManager* m = AppManager::getInstance();
    Node* gengduo = getUINode()->getChildByName("gengduo");
    int slots = gengduo ? static_cast<int>(gengduo->getChildrenCount()) : 0;
    int i = iconCount;
    if (i >= slots || i >= static_cast<int>(m->TuiChuApps.size())) return;
    // Counted before the draw, so the slot is used up even when the pool is empty; it then stays
    // hidden and the chain ends.
    ++iconCount;
    int k = getSuiJiShu();
    drawnIndex = k;
    if (k == -1) return;
    addIcon(gengduo->getChildren()[static_cast<std::size_t>(i)], m->TuiChuApps[static_cast<std::size_t>(k)]);
}

void TuiChuView::addIcon(Node* slot, const APP_TYPE& app) {
    if (!slot) return;
    AppManager* m = AppManager::getInstance();
    if (app.app_png) {
        slot->setVisible(true);
        slot->setColor(Color3B::white());
        promo::setLabel(slot, "name", app.app_name);
        slot->setName(app.app_name);
        Sprite* icon = promo::iconSprite(app);
        Size box = slot->getContentSize();
        icon->setPosition(box.width / 2, box.height / 2);
        promo::fitTo(icon, box);
        slot->addChild(icon, -1);
        if (Node* loading = getUINode()->getChildByName("loading_node")) loading->removeChildByTag(slot->getTag());
        // Starts the next slot. The first fill arrives here with iconCount 1, the second with 2,
        // the third with 3, which ends the chain after three slots.
        if (iconCount <= 2) addIcon();
        return;
    }
    // No other slot is drawn while this one waits, so drawnIndex still belongs to it; the retry
    // keeps its own copy.
    int index = drawnIndex;
    m->addPngHttp2(index);
    // The retry reads the record again: its icon arrives in the manager's list, not in this copy.
    runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this, slot, index] {
                                    const auto& list = AppManager::getInstance()->TuiChuApps;
                                    if (index >= 0 && index < static_cast<int>(list.size()))
                                        addIcon(slot, list[static_cast<std::size_t>(index)]);
                                })}));
}

// ---- scene ----

void TuiChuView::onEnter() {
    setName("tuichu_view");
    SDKManager::getInstance()->hideBanner();
    SUIView::onEnter();
}

void TuiChuView::onExit() {
    // Renamed first, so lookups for "tuichu_view" no longer match this node while it leaves. The
    // banner returns unless another promo view is still shown.
    setName("removed_tuichu_view");
    if (!promo::promoViewShown(getParent())) SDKManager::getInstance()->showBanner();
    SUIView::onExit();
}

// ---- touches ----

bool TuiChuView::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled) return false;
    setClickNode(nullptr);
    Vec2 p = touch->getLocation();
    Node* ui = getUINode();
    if (Node* gengduo = ui->getChildByName("gengduo"))
        for (Node* slot : gengduo->getChildren())
            if (getIsClickNode(slot, p) || getIsClickNode(slot->getChildByName("wan"), p)) {
                setClickNode(slot);
                return true;
            }
    promo::clickFirstNamed(this, ui, {"close", "tuichu", "more_apps"}, p);
    return true;
}

void TuiChuView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (!click) return;
    if (promo::openSlotApp(click, "gengduo", AppManager::getInstance()->TuiChuApps)) return;
    const std::string& name = click->getName();
    if (name == "close") {
        if (!touchEnabled) return;
        // Cleared before the slide starts: onTouchBegan then refuses touches, and a second "close"
        // cannot start another slide.
        touchEnabled = false;
        promo::slideOutRight(this);
    } else if (name == "tuichu") {
        SDKManager::getInstance()->onExit();
    } else if (name == "more_apps") {
        AppView::open();
    }
}
