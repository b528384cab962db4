/*
 * Hides the panel's slots, then shows and fills them one at a time with records drawn at random
 * from the hot list. The two addIcon methods form a chain: the one without arguments picks the
 * next slot and record and hands them to the other, which calls back once that slot has its icon.
 * A missing icon holds up the chain, so later slots stay hidden until it arrives. Each filled slot
 * takes its app's name, and that name is what a later tap looks up in the list.
 */
#include "promo/CaiNiXiHuanView.h"

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/MainLayer.h"
#include "framework/ReaderManager.h"
#include "promo/AppView.h"
#include "promo/PromoCommon.h"

using namespace engine;

namespace {
constexpr const char* kLog = "promo";
}

Node* CaiNiXiHuanView::slotRoot() const {
    Node* bg = getUINode() ? getUINode()->getChildByName("bg") : nullptr;
    return bg ? bg->getChildByName("kuang_root") : nullptr;
}

void CaiNiXiHuanView::onRun() {
    if (Node* screen = MainLayer::getInstance()->getUINode()) game_pause(screen);
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("apps/app_zhanshi_heng.csb", kAlignCentre, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);

    Sprite* spin = promo::makeSpinner();
    spin->setOpacity(155);
    spinner_ = spin;
    ui->addChild(spin);
    Node* root = slotRoot();
    if (root && !root->getChildren().empty()) {
        Node* first = root->getChildren().front();
        // The frame's position is in the first slot's space while the spinner is a child of the
        // layout, hence the conversion.
        if (Node* kuang = first->getChildByName("kuang"))
            spin->setPosition(promo::convertBetween(first, ui, kuang->getPosition()));
    }
    // This must come before fillOrWait, which fills at once when the list is ready; hiding the
    // slots afterwards would hide the ones just filled.
    if (root)
        for (Node* slot : root->getChildren()) slot->setVisible(false);

    promo::fillOrWait(
        this, AppManager::getInstance()->IsHuoBao, kPollTag,
        [this] {
            fillPool();
            addIcon();
        },
        [this] { getHttp(); });
    promo::slideInFromLeft(this);
}

void CaiNiXiHuanView::fillPool() { appPool = promo::indexPool(AppManager::getInstance()->HuoBaoApps.size()); }

void CaiNiXiHuanView::getHttp() {
    if (!AppManager::getInstance()->IsHuoBao) return;
    // The repeating poll does not end by itself. Left running, its next tick would rebuild the
    // pool, allowing repeated apps, and start a second filling chain.
    stopActionByTag(kPollTag);
    fillPool();
    addIcon();
}

int CaiNiXiHuanView::getSuiJiShu() { return promo::drawFromPool(appPool); }

// Ends the chain when either slots or apps run out. With 6 slots and 3 apps, the calls with i = 0,
// 1 and 2 fill slots, the call with i = 3 returns, and the last three slots stay hidden.
void CaiNiXiHuanView::addIcon() {
    AppManager* m = AppManager::getInstance();
    Node* root = slotRoot();
    int slots = root ? static_cast<int>(root->getChildrenCount()) : 0;
    int i = iconCount;
    if (i >= slots || i >= static_cast<int>(m->HuoBaoApps.size())) return;
    // Counted before the slot is filled, because with the icon at hand the overload calls this
    // method again before returning, and that call must see the next slot.
    ++iconCount;
    int k = getSuiJiShu();
    // Kept for the overload, which receives only the record but needs its list index to request
    // the icon.
    drawnIndex = k;
    if (k == -1) return;
    addIcon(root->getChildren()[static_cast<std::size_t>(i)], m->HuoBaoApps[static_cast<std::size_t>(k)]);
}

void CaiNiXiHuanView::addIcon(Node* slot, const APP_TYPE& app) {
    if (!slot) return;
    AppManager* m = AppManager::getInstance();
    slot->setVisible(true);
    slot->setColor(Color3B::white());
    std::string shown = promo::cutName(app.app_name);
    ELOG(kLog, "cai slot %s", slot->getName().c_str());
    for (Node* c : slot->getChildren()) ELOG(kLog, "cai slot child %s", c->getName().c_str());
    promo::setLabel(slot, "name", shown);
    // The full name, not the shortened label text, since openApp compares it with app_name
    // exactly.
    slot->setName(app.app_name);
    Node* kuang = slot->getChildByName("kuang");
    if (app.app_png) {
        spinner_->setVisible(false);
        Sprite* icon = promo::iconSprite(app);
        Node* frame = kuang ? kuang : slot;
        Size box = frame->getContentSize();
        icon->setPosition(box.width / 2, box.height / 2);
        promo::fitTo(icon, box);
        frame->addChild(icon, -1);
        addIcon();
        return;
    }
    spinner_->setVisible(true);
    if (kuang) spinner_->setPosition(promo::convertBetween(slot, spinner_->getParent(), kuang->getPosition()));
    // Captured by value, so the retry stays tied to this record. The slot is not refilled from a
    // new draw: the chain moves on only after the icon is there.
    int index = drawnIndex;
    m->addPngHttp3(index);
    // The retry reads the record again: its icon arrives in the manager's list, not in this copy.
    runAction(Sequence::create({DelayTime::create(0.01f), CallFunc::create([this, slot, index] {
                                    const auto& list = AppManager::getInstance()->HuoBaoApps;
                                    if (index >= 0 && index < static_cast<int>(list.size()))
                                        addIcon(slot, list[static_cast<std::size_t>(index)]);
                                })}));
}

// ---- scene ----

void CaiNiXiHuanView::onEnter() {
    setName("cai_view");
    SDKManager::getInstance()->hideBanner();
    BaseView::onEnter();
}

void CaiNiXiHuanView::onExit() {
    Node* parent = getParent();
    if (!(parent && (parent->getChildByName("app_view") || parent->getChildByName("tuichu_view"))))
        SDKManager::getInstance()->showBanner();
    BaseView::onExit();
}

// ---- touches ----

bool CaiNiXiHuanView::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled) return false;
    // onTouchEnded acts on whatever node is stored, so a touch that hits nothing must not inherit
    // the previous touch's node.
    setClickNode(nullptr);
    Vec2 p = touch->getLocation();
    if (Node* root = slotRoot())
        for (Node* slot : root->getChildren())
            if (getIsClickNode(slot, p)) {
                setClickNode(slot);
                return true;
            }
    promo::clickFirstNamed(this, getUINode()->getChildByName("bg"), {"btn_more", "btn_close"}, p);
    // The touch is claimed even when it hits neither a slot nor a button.
    return true;
}

void CaiNiXiHuanView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (!click) return;
    // Slots are tested first because their names are app names from the list; the button names are
    // compared only for nodes outside "kuang_root".
    if (promo::openSlotApp(click, "kuang_root", AppManager::getInstance()->HuoBaoApps)) return;
    const std::string& name = click->getName();
    if (name == "btn_close") {
        if (!touchEnabled) return;
        // Refuses new touches during the slide, so the panel cannot be closed twice; the game
        // resumes only when the slide has finished.
        touchEnabled = false;
        promo::slideOutRight(this, [] {
            if (Node* screen = MainLayer::getInstance()->getUINode()) game_resume(screen);
        });
    } else if (name == "btn_more") {
        AppView::open();
    }
}
