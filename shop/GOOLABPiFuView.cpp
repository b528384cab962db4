/*
 * Runs the decoration book of the shop, where the player turns pages, puts owned items in use and
 * asks for new ones. Items are known by a global number built from category and item; ownership,
 * unlocking and use are kept in DataManager and saved through LocalManager. A touch is only
 * remembered when it begins and acts when it ends, unless the finger moved too far. Tapping an
 * item that is not owned stores it in selectedItem and opens a dialog; a later "buy" message
 * grants it. Page turns follow a table of moves and layer changes timed to a leaf animation.
 */
#include "shop/GOOLABPiFuView.h"

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/GameHelper.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABJieSuoTiShiView.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABQueRenGouMaiView.h"
#include "shop/GOOLABQueRenShiPinView.h"
#include "shop/ShopViewCommon.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"

using namespace engine;
using shopview::child;
using shopview::decorationNumber;

namespace {

constexpr const char* kLayout = "y_slime_csb/y_zhuangxiu.csb";
constexpr float kRightPageX = 304;
// Shared by the leaf's life, the delayed layer changes and the arrows' rest. They have to end
// together, or a new turn could start before the last one is done.
constexpr float kTurnSeconds = 0.5f;
// Also read by onTouchBegan: items of a category on this layer cannot be tapped.
constexpr int kBehind = -1;
constexpr int kFront = 1;
// This tag and the next hold in every category: item 3 is offered for a video, item 4 has to be
// unlocked first.
constexpr int kVideoItem = 3;
constexpr int kAchievementItem = 4;
constexpr int kPageSprites = 6;  // the leaf's sprites "1" to "6"

// The item in use of every category (global numbers); a short list reads the defaults.
std::vector<int> usedDecorations() {
    auto used = DataManager::getInstance()->getUsePiFu();
    // Starts after the last stored category: a list of three gets item 1 for category 4 onwards.
    // The result therefore has an entry for each category, which tapItem relies on when it writes
    // to it.
    for (int c = static_cast<int>(used.size()) + 1; c <= GOOLABPiFuView::kCategories; ++c)
        used.push_back(decorationNumber(c, 1));
    return used;
}

bool inUse(int g) {
    for (int u : usedDecorations())
        if (u == g) return true;
    return false;
}

// The flag list is zero-based while global numbers start at 1.
bool unlocked(int g) { return shopview::flagAt(DataManager::getInstance()->getJieSuoPiFu(), g - 1); }

// One step of a page turn on category node T<category>.
struct TurnStep {
    // Only the field that belongs to the operation is read; the other one keeps its zero.
    enum Op { Move, Z, Show, Hide } op;
    int category;
    float x = 0;  // Move: to (x, 0)
    int z = 0;    // Z
};

// A page turn: the steps at once, then the two delayed groups 0.5 s later, in that order.
struct Turn {
    bool forward;
    int page;  // the spread turned to
    std::vector<TurnStep> now, first, second;
};

TurnStep move(int c, float x) { return {TurnStep::Move, c, x, 0}; }
TurnStep z(int c, int zOrder) { return {TurnStep::Z, c, 0, zOrder}; }
TurnStep show(int c) { return {TurnStep::Show, c}; }
TurnStep hide(int c) { return {TurnStep::Hide, c}; }

// Spread 1 holds categories 1 and 2, spread 2 holds 3 and 4, and spread 3 only 5. Turning forward
// to spread 2, category 4 appears on the right at once, while 3 waits behind at the left and comes
// to the front half a second later. Each turn must end with just its own spread in front, since
// the layers also decide what can be tapped. The table is static, so delayed callbacks may keep
// references into it.
const std::vector<Turn>& turns() {
    static const std::vector<Turn> table = {
        {true, 2,
         {move(3, 0), z(3, kBehind), z(2, kBehind), z(4, kFront), move(4, kRightPageX)},
         {z(3, kFront), z(1, kBehind), z(5, kBehind)},
         {show(4), show(2)}},
        {true, 3,
         {move(5, 0), z(5, kBehind), z(2, kBehind), z(4, kBehind), hide(4), hide(2)},
         {z(5, kFront), z(1, kBehind), z(3, kBehind)},
         {}},
        {false, 2,
         {move(3, 0), z(3, kFront), z(1, kBehind), z(2, kBehind), z(4, kBehind), z(5, kBehind), move(4, kRightPageX)},
         {z(3, kFront), z(1, kBehind), z(5, kBehind)},
         {show(4), show(2), z(4, kFront)}},
        {false, 1,
         {move(1, 0), z(1, kFront), z(4, kFront), z(2, kBehind), move(2, kRightPageX)},
         {z(1, kFront), z(3, kBehind), z(5, kBehind), z(2, kFront), z(4, kBehind)},
         {show(4), show(2)}},
    };
    return table;
}

void apply(Node* pages, const std::vector<TurnStep>& steps) {
    for (const TurnStep& s : steps) {
        Node* t = shopview::childByTag(pages, s.category);
        // A category missing from the layout is skipped and the other steps still run.
        if (!t) continue;
        switch (s.op) {
            case TurnStep::Move: t->setPosition(s.x, 0); break;
            case TurnStep::Z: t->setLocalZOrder(s.z); break;
            case TurnStep::Show: t->setVisible(true); break;
            case TurnStep::Hide: t->setVisible(false); break;
        }
    }
}

// What putting an item in use changes in the shop: the state field and the sprite with its picture.
struct Reskin {
    int category;
    void (DataManager::*set)(int);
    bool background;  // under the shop's UI background node, else under its UI node's "root"
    const char* node;
    const char* prefix;
    const char* suffix;
};

// Category 1 has two rows because the till and its drawer change together: item 3 gives
// "y_shouyinji3_1.png" and "y_shouyinji3_2.png". Categories 2 to 5 change one sprite each.
const Reskin kReskins[] = {
    {1, &DataManager::setShouYinJiGOOLAB, false, "shouyinji", "y_dianmian/zhuangshi/y_shouyinji", "_1.png"},
    {1, &DataManager::setChouTiJiGOOLAB, false, "chouti", "y_dianmian/zhuangshi/y_shouyinji", "_2.png"},
    {2, &DataManager::setZhanShiJiaGOOLAB, false, "zhanshijia", "y_dianmian/zhuangshi/y_zhantai_", ".png"},
    {3, &DataManager::setHaiBaoGOOLAB, false, "haibao", "y_dianmian/zhuangshi/y_haibao_", ".png"},
    {4, &DataManager::setQiangMianGOOLAB, true, "bj", "y_beijng/", ".png"},
    {5, &DataManager::setZhuoMianGOOLAB, false, "zhuozi", "y_dianmian/zhuangshi/y_zhuozi_", ".png"},
};

}  // namespace

GOOLABPiFuView* GOOLABPiFuView::create() { return engine::create<GOOLABPiFuView>(); }

void GOOLABPiFuView::onRun() {
    setName("pifu_view");
    Node* root = openPopup(kLayout, true);
    Node* pages = child(root, "scroll_view");
    // The book opens on the first spread, so categories 3 and up start behind it.
    for (int c = 3; c <= kCategories; ++c)
        if (Node* t = shopview::childByTag(pages, c)) t->setLocalZOrder(kBehind);
    // Grey switches the left arrow off, as there is no page before the first.
    if (Node* left = child(root, "left")) left->setColor(Color3B::gray());

    bool translated = shopview::translatedArt();
    for (int c = 1; c <= kCategories; ++c) {
        Node* category = shopview::childByTag(pages, c);
        if (!category) continue;
        for (Node* item : category->getChildren()) {
            int i = item->getTag();
            if (i < 1 || i > kItems) continue;
            int g = decorationNumber(c, i);
            Node* use = item->getChildByName("use");
            Node* buy = item->getChildByName("buy");
            Node* jiage = item->getChildByName("jiage");
            if (translated) {
                shopview::setPicture(use, "pic/y_yihsiyong.png");
                shopview::setPicture(buy, "pic/y_yigoumai.png");
            }
            // The branches only hide marks or add sprites, and their order matters. A locked item
            // is covered before anything else is asked; once unlocked, it is treated like the
            // others and shows a price until owned.
            if (i == kAchievementItem && !unlocked(g)) {
                shopview::setVisible(jiage, false);
                shopview::setVisible(use, false);
                shopview::setVisible(buy, false);
                Sprite* cover = Sprite::create("y_dianmian/add/huisedi.png");
                Size s = item->getContentSize();
                cover->setPosition(s.width / 2, s.height / 2);
                item->addChild(cover);
            } else if (inUse(g)) {
                shopview::setVisible(jiage, false);
            } else {
                shopview::setVisible(use, false);
                if (shopview::decorationOwned(g)) {
                    shopview::setVisible(jiage, false);
                } else if (i == kVideoItem) {
                    shopview::setVisible(jiage, false);
                    Sprite* video = Sprite::create(translated ? "pic/sp.png" : "y_dianmian/y_ui/sp.png");
                    // jiesuo finds the sprite by this name to hide it once the item is granted.
                    video->setName("shipin");
                    video->setPosition(62.43f, 21.89f);
                    item->addChild(video);
                } else {
                    shopview::setText(child(jiage, "qian"),
                                      GameHelper::getInstance()->IntToString(shopview::decorationPrice(g)));
                }
            }
        }
    }
    armAfterOpening();
}

// ---- touches ----

bool GOOLABPiFuView::onTouchBegan(Touch* touch, Event*) {
    // Drops the target of an earlier touch first, so a touch that hits nothing cannot trigger it.
    setClickNode(nullptr);
    if (!canTouch) return true;
    Vec2 p = touch->getLocation();
    touchBeganPos = p;
    Node* root = child(getUINode(), "root");
    // An arrow takes taps while white and fully opaque (grey at the ends, 254 during a turn).
    auto armed = [](Node* arrow) { return arrow && arrow->getColor() == Color3B::white() && arrow->getOpacity() == 255; };
    Node* close = child(root, "close");
    Node* left = child(root, "left");
    Node* right = child(root, "right");
    // The close button and the arrows are tested before the pages, so they win where they overlap
    // an item.
    if (getIsClickNode(close, p)) {
        setClickNode(close);
    } else if (armed(left) && getIsClickNode(left, p)) {
        setClickNode(left);
    } else if (armed(right) && getIsClickNode(right, p)) {
        setClickNode(right);
    } else {
        Node* pages = child(root, "scroll_view");
        if (!getIsClickNode(pages, p)) return true;
        for (Node* category : shopview::children(pages)) {
            // Covered categories still lie under the open spread, so without this skip a tap could
            // pick an item the player cannot see.
            if (category->getLocalZOrder() == kBehind) continue;
            for (Node* item : category->getChildren())
                if (getIsClickNode(item, p)) {
                    setClickNode(item);
                    return true;
                }
        }
    }
    return true;
}

void GOOLABPiFuView::onTouchMoved(Touch* touch, Event*) {
    // Once dropped, the target is not picked up again in the same touch, even if the finger
    // returns.
    if (shopview::movedTooFar(touchBeganPos, touch->getLocation())) setClickNode(nullptr);
}

void GOOLABPiFuView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (!click) return;
    // Cleared before acting, so each touch acts at most once.
    setClickNode(nullptr);
    const std::string& name = click->getName();
    Node* root = child(getUINode(), "root");
    if (name == "close") {
        callback("remove_it");
    } else if (name == "left" || name == "right") {
        bool forward = name == "right";
        Node* left = child(root, "left");
        Node* right = child(root, "right");
        int page = currentPage + (forward ? 1 : -1);
        // Stops a turn past either end before any arrow or page changes.
        if (page < 1 || page > kPages) return;
        // Both arrows go back to white, then the one at an end is greyed again. Turning from page
        // 1 to 2 thus frees the left arrow and leaves the right one white.
        for (Node* arrow : {left, right})
            if (arrow) arrow->setColor(Color3B::white());
        // Has to be set before pageTo, which looks up the turn by the page being turned to.
        currentPage = page;
        pageTo(forward);
        if (currentPage == 1 && left) left->setColor(Color3B::gray());
        if (currentPage == kPages && right) right->setColor(Color3B::gray());
        // The arrows rest during the turn, so a turn never starts inside another.
        for (Node* arrow : {left, right})
            if (arrow) arrow->setOpacity(254);
        runAction(Sequence::create({DelayTime::create(kTurnSeconds), CallFunc::create([left, right] {
                                        for (Node* arrow : {left, right})
                                            if (arrow) arrow->setOpacity(255);
                                    })}));
    } else if (name == "hezi") {
        tapItem(click);
    }
}

// Three outcomes: a locked item shows a hint, an owned one is put in use, and the rest open a
// dialog. The category comes from the parent's tag and the item from its own; tags outside the
// ranges are ignored.
void GOOLABPiFuView::tapItem(Node* item) {
    int i = item->getTag();
    int c = item->getParent() ? item->getParent()->getTag() : 0;
    if (c < 1 || c > kCategories || i < 1 || i > kItems) return;
    int g = decorationNumber(c, i);
    if (i == kAchievementItem && !unlocked(g)) {
        auto* hint = engine::create<GOOLABJieSuoTiShiView>();
        if (!hint) return;
        addSUINode(hint, 1);
        hint->init_tag(c);
    } else if (shopview::decorationOwned(g)) {
        auto used = usedDecorations();
        // Replaces just this category's entry, so the choices in the other categories stay.
        used[static_cast<std::size_t>(c - 1)] = g;
        DataManager::getInstance()->setUsePiFu(used);
        LocalManager::getInstance()->saveLocal();
        // One item per category can be in use, so the mark is taken off all its items before the
        // tapped one gets it.
        for (Node* other : item->getParent()->getChildren()) shopview::setVisible(other->getChildByName("use"), false);
        shopview::setVisible(item->getChildByName("use"), true);
        ParManager::getInstance()->addWanChengXiaoParticle(item, true);
        huanPiFu(c, i);
    } else {
        // Remembers what the dialog is about. Nothing is owned yet; jiesuo reads this number when
        // "buy" arrives.
        selectedItem = g;
        if (i == kVideoItem) {
            if (auto* video = engine::create<GOOLABQueRenShiPinView>()) addSUINode(video, 1);
        } else if (auto* purchase = engine::create<GOOLABQueRenGouMaiView>()) {
            addSUINode(purchase, 1);
            purchase->show(c, i);
        }
    }
}

// "buy" grants the item last stored by tapItem; "remove_it" closes the book. Other messages are
// ignored.
void GOOLABPiFuView::callback(const std::string& message) {
    if (message == "buy") {
        jiesuo();
    } else if (message == "remove_it") {
        closePopup("close_pifu");
    }
}

// ---- page turn ----

void GOOLABPiFuView::pageTo(bool forward) {
    SoundManager::getInstance()->playEffect("Velloridge/fanshu.mp3");
    Node* root = child(getUINode(), "root");
    Node* leaf = ReaderManager::getActionNodeFromStudio(
        forward ? "y_slime_csb/fanye_anim.csb" : "y_slime_csb/fanye_anim2.csb", kAlignNone, kScaleNone, false, kRefScreen);
    // The leaf's sprites "1" to "6" are swapped for the pictures of the same number in
    // "pic/fanye/".
    if (shopview::translatedArt()) {
        Node* sprites = seekNodeByName(leaf, "anim_root");
        for (int n = kPageSprites; n >= 1; --n) {
            std::string id = GameHelper::getInstance()->IntToString(n);
            shopview::setPicture(child(sprites, id), "pic/fanye/" + id + ".png");
        }
    }
    if (root) {
        Size s = root->getContentSize();
        leaf->setPosition(s.width / 2, s.height / 2);
        root->addChild(leaf);
        leaf->runAction(Sequence::create({DelayTime::create(kTurnSeconds), RemoveSelf::create(true)}));
    }

    Node* pages = child(root, "scroll_view");
    for (const Turn& t : turns()) {
        // Direction and target page together name the turn, because page 2 is reached from both
        // sides with different steps.
        if (t.forward != forward || t.page != currentPage) continue;
        apply(pages, t.now);
        // t refers to an entry of the static table, so it is still valid when the delay is over.
        // The first group runs before the second, which can therefore override its layers.
        runAction(Sequence::create({DelayTime::create(kTurnSeconds), CallFunc::create([pages, &t] {
                                        apply(pages, t.first);
                                        apply(pages, t.second);
                                    })}));
        return;
    }
}

// ---- the shop ----

void GOOLABPiFuView::huanPiFu(int category, int item) {
    bool known = item >= 1 && item <= kItems;
    // The shop is the host's host; anything else gets no reskin.
    Node* host = getParent();
    auto* shop = dynamic_cast<GOOLABMainView*>(host ? host->getParent() : nullptr);
    std::string n = GameHelper::getInstance()->IntToString(item);
    // Every row of the category applies. The chosen number is stored even when no shop is found;
    // only the pictures need the shop.
    for (const Reskin& r : kReskins) {
        if (r.category != category || !known) continue;
        (DataManager::getInstance()->*r.set)(item);
        if (!shop) continue;
        Node* parent = r.background ? shop->getUIBgNode() : child(shop->getUINode(), "root");
        shopview::setPicture(child(parent, r.node), std::string(r.prefix) + n + r.suffix);
    }
    // tapItem saved before these fields were set, so they need a save of their own.
    LocalManager::getInstance()->saveLocal();
}

// ---- granting ----

void GOOLABPiFuView::jiesuo() {
    int g = selectedItem;
    // A number outside the book's range ends here with nothing granted or saved.
    if (g < 1 || g > kCategories * kItems) return;
    // Undoes the numbering of four items per category: g = 6 gives c = 9 / 4 = 2 and i = 9 % 4 + 1
    // = 2.
    int c = (g + 3) / 4, i = (g + 3) % 4 + 1;
    Node* pages = child(child(getUINode(), "root"), "scroll_view");
    if (Node* item = shopview::childByTag(shopview::childByTag(pages, c), i)) {
        ParManager::getInstance()->addChuXianParticle(item);
        // A video item shows the "shipin" sprite instead of a price, so that is what has to go.
        shopview::setVisible(item->getChildByName(i == kVideoItem ? "shipin" : "jiage"), false);
        shopview::setVisible(item->getChildByName("buy"), true);
    }
    // Outside the node check, so ownership is recorded and saved even if the item is not found in
    // the layout.
    shopview::setDecorationOwned(g);
    LocalManager::getInstance()->saveLocal();
}
