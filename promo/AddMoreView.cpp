/*
 * Shows up to three app icons in slots of a studio layout and opens the app whose slot is tapped.
 * Once both of the manager's lists are in, the slots are filled one after another: placing an icon
 * starts the next slot, and the third starts the wobble. The slot's node name carries the app's
 * name from filling to the touch handlers. iconCount and drawnIndex describe the slot being
 * filled, so only one fill may be under way at a time.
 */
#include "promo/AddMoreView.h"

#include <cstdlib>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Timeline.h"
#include "framework/ReaderManager.h"
#include "promo/PromoCommon.h"

using namespace engine;

namespace {
constexpr const char* kLayout = "apps/add_more_anim_node.csb";
constexpr float kHitDiameter = 150;

// Does nothing for null or for a node that is not a Label, so callers pass lookups on unchecked.
void setText(Node* node, const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(node)) l->setString(text);
}
}  // namespace

// Null before onRun has set the layout, as well as for an unknown name.
Node* AddMoreView::child(const char* name) const { return getUINode() ? getUINode()->getChildByName(name) : nullptr; }

void AddMoreView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio(kLayout, kAlignNone, kScaleNone, kRefScreen);
    setUINode(ui);
    addChild(ui);
    // The view stays hidden until play_anim, while icons may already be loading.
    setVisible(false);

    Node* root = child("root");
    Node* names = child("name_root");
    if (root)
        for (Node* slot : root->getChildren()) {
            // A slot and its name label share the same tag. Slots stay hidden, each with a
            // spinner, until addIcon reaches them.
            if (names) setText(names->getChildByTag(slot->getTag()), "");
            Sprite* spin = promo::makeSpinner();
            Size s = slot->getContentSize();
            spin->setPosition(s.width / 2, s.height / 2);
            slot->addChild(spin);
            slot->setVisible(false);
        }

    AppManager* m = AppManager::getInstance();
    promo::fillOrWait(
        this, m->IsHuoBao && m->IsXin, kPollTag,
        [this] {
            fillPool();
            addIcon();
        },
        [this] { getHttp(); });
}

void AddMoreView::onEnter() { BaseView::onEnter(); }
void AddMoreView::onExit() { BaseView::onExit(); }

void AddMoreView::play_anim() {
    setVisible(true);
    if (Timeline* t = ReaderManager::getActionFromStudio(kLayout, false)) {
        // Requires the layout from onRun. The timeline is attached first and then played once from
        // frame 0.
        getUINode()->runAction(t);
        t->gotoFrameAndPlay(0, false);
    }
}

// The pool holds indexes into HuoBaoApps, so it has to be built after that list has arrived.
void AddMoreView::fillPool() { appPool = promo::indexPool(AppManager::getInstance()->HuoBaoApps.size()); }

void AddMoreView::getHttp() {
    AppManager* m = AppManager::getInstance();
    if (!(m->IsXin && m->IsHuoBao)) return;
    // Polling stops before the filling starts; another round would call addIcon again and advance
    // iconCount out of turn.
    stopActionByTag(kPollTag);
    fillPool();
    addIcon();
}

int AddMoreView::getSuiJiShu() { return promo::drawFromPool(appPool); }

// Starts the next slot. The first call has i = 0 and leaves iconCount at 1, the third has i = 2
// and leaves it at 3. If there is nothing to draw, the chain ends here: later slots stay hidden
// and the wobble does not start.
void AddMoreView::addIcon() {
    AppManager* m = AppManager::getInstance();
    Node* root = child("root");
    int i = iconCount++;
    if (!root || i > 2 || i >= static_cast<int>(root->getChildrenCount())) return;
    Node* slot = root->getChildren()[static_cast<std::size_t>(i)];
    if (i == 0) {
        if (m->XinApps.empty()) return;
        int k = std::rand() % static_cast<int>(m->XinApps.size());
        // Kept because the other overload receives only the record but needs its index to request
        // the icon.
        drawnIndex = k;
        addIcon(slot, m->XinApps[static_cast<std::size_t>(k)]);
        return;
    }
    int k = getSuiJiShu();
    drawnIndex = k;
    // -1 means that the pool gave no index.
    if (k == -1) return;
    addIcon(slot, m->HuoBaoApps[static_cast<std::size_t>(k)]);
}

void AddMoreView::addIcon(Node* slot, const APP_TYPE& app) {
    if (!slot) return;
    AppManager* m = AppManager::getInstance();
    slot->setVisible(true);
    slot->setColor(Color3B::white());
    if (!app.app_png) {
        // iconCount remains 1 until the first icon is placed, so it tells which list the record
        // came from, on retries too.
        bool fromXin = iconCount == 1;
        int index = drawnIndex;
        if (fromXin) m->addPngHttp(index);
        else m->addPngHttp3(index);
        // The retry reads the record again: its icon arrives in the manager's list, not in this copy.
        runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this, slot, fromXin, index] {
                                        AppManager* mm = AppManager::getInstance();
                                        const auto& list = fromXin ? mm->XinApps : mm->HuoBaoApps;
                                        // The list is looked up anew after 0.1 s, so the index is
                                        // checked against its present size. While the icon is
                                        // still absent, the call requests it again and waits
                                        // another round.
                                        if (index >= 0 && index < static_cast<int>(list.size()))
                                            addIcon(slot, list[static_cast<std::size_t>(index)]);
                                    })}));
        return;
    }
    Sprite* icon = promo::iconSprite(app);
    Size s = slot->getContentSize();
    icon->setPosition(s.width / 2, s.height / 2);
    Size own = icon->getContentSize();
    // Fits the icon to the slot on each axis separately: a slot 120 wide and an icon 239 wide give
    // 120 / 240 = 0.5. The added 1 also avoids dividing by zero for an empty icon.
    icon->setScale(s.width / (own.width + 1), s.height / (own.height + 1));
    slot->addChild(icon, -1);
    slot->removeChildByName("app_loading");
    if (Node* names = child("name_root")) setText(names->getChildByTag(slot->getTag()), promo::cutName(app.app_name));
    // The full name, not the shortened one on the label, because onTouchEnded looks the app up by
    // it.
    slot->setName(app.app_name);
    if (iconCount == 3) startWobble();
    else addIcon();
}

void AddMoreView::startWobble() {
    Node* root = child("root");
    if (!root) return;
    const auto& slots = root->getChildren();
    float n = static_cast<float>(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Node* slot = slots[i];
        slot->runAction(Sequence::create({DelayTime::create(static_cast<float>(i)), CallFunc::create([slot, n] {
                                              slot->runAction(RepeatForever::create(Sequence::create(
                                                  {RotateTo::create(0.15f, 10), RotateTo::create(0.2f, -10),
                                                   RotateTo::create(0.15f, 0), DelayTime::create(n)})));
                                          })}));
    }
}

// ---- touches ----

bool AddMoreView::getIsClickNodeCircle(Node* node, const Vec2& world, float d) {
    return BaseView::getIsClickNodeCircle(node, world, d);
}

bool AddMoreView::onTouchBegan(Touch* touch, Event*) {
    if (!touchEnabled) return false;
    // Forgets the node of the previous touch, so a miss cannot open the app tapped before.
    setClickNode(nullptr);
    Vec2 p = touch->getLocation();
    Node* root = child("root");
    if (!root) return false;
    for (Node* slot : root->getChildren())
        if (getIsClickNodeCircle(slot, p, kHitDiameter)) {
            setClickNode(slot);
            return true;
        }
    // A button stands for the slot with the same tag; the slot becomes the click node, as it
    // carries the app's name.
    if (Node* buttons = child("anzhuang_root"))
        for (Node* b : buttons->getChildren())
            if (getIsClickNode(b, p)) {
                if (Node* slot = root->getChildByTag(b->getTag())) {
                    setClickNode(slot);
                    return true;
                }
            }
    return false;
}

void AddMoreView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    // Accepts only direct children of "root", the slots that onTouchBegan stores.
    if (!click || !click->getParent() || click->getParent()->getName() != "root") return;
    AppManager* m = AppManager::getInstance();
    // The second list is tried only when openApp reports false for the first.
    if (!promo::openApp(click->getName(), m->HuoBaoApps)) promo::openApp(click->getName(), m->XinApps);
}
