/*
 * Turns touches into item selection and callbacks. The menu's listener finds the item under the
 * touch, keeps it in selected_ while the finger moves, and activates it on release; leaving the
 * scene or a cancelled touch drops the selection. Sprite items react to each state change by
 * picking which of their child images is visible.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Widgets.h"

namespace engine {

// ---- MenuItem ----

MenuItem* MenuItem::create(Callback cb) {
    auto* m = engine::create<MenuItem>();
    m->callback_ = std::move(cb);
    return m;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item
    // Runs a copy, since the callback may call setCallback and so destroy the function that is
    // running.
    Callback cb = callback_;
    cb(this);
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
    auto* m = engine::create<MenuItemSprite>();
    m->callback_ = std::move(cb);
    m->setNormalImage(normal);
    m->setSelectedImage(selected);
    m->setDisabledImage(disabled);
    return m;
}

// Swaps one image child and updates the caller's slot, which may become null. The old image is
// removed with cleanup. The new one must have no parent, because addChild ignores a node that has
// one. Its anchor and position go to zero so that it fills the item from the lower left corner.
void MenuItemSprite::replace(Node*& slot, Node* n) {
    if (slot == n) return;
    if (slot) removeChild(slot, true);
    slot = n;
    if (n) {
        n->setAnchorPoint({0, 0});
        n->setPosition(0, 0);
        addChild(n);
    }
}

void MenuItemSprite::setNormalImage(Node* n) {
    replace(normal_, n);
    if (n) {
        // A null image leaves the item's size as it was. An anchor at (0, 0) is moved to the
        // centre; other anchors are kept.
        setContentSize(n->getContentSize());
        if (getAnchorPoint() == Vec2(0, 0)) setAnchorPoint({0.5f, 0.5f});
    }
    updateShown();
}

void MenuItemSprite::setSelectedImage(Node* n) {
    replace(selected_img_, n);
    updateShown();
}

void MenuItemSprite::setDisabledImage(Node* n) {
    replace(disabled_, n);
    updateShown();
}

// The disabled state wins over selection. When the image for a state is absent the normal one
// shows, so a disabled item without a disabled image looks normal even while selected.
void MenuItemSprite::updateShown() {
    Node* show = normal_;
    if (!enabled_ && disabled_)
        show = disabled_;
    else if (enabled_ && selected_ && selected_img_)
        show = selected_img_;
    for (Node* n : {normal_, selected_img_, disabled_})
        if (n) n->setVisible(n == show);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateShown();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateShown();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateShown();
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback cb) {
    auto* m = engine::create<MenuItemImage>();
    m->callback_ = std::move(cb);
    m->normalFile_ = normal;
    m->selectedFile_ = selected;
    // An empty name leaves the slot null, and updateShown falls back accordingly.
    m->setNormalImage(normal.empty() ? nullptr : Sprite::create(normal));
    m->setSelectedImage(selected.empty() ? nullptr : Sprite::create(selected));
    m->setDisabledImage(disabled.empty() ? nullptr : Sprite::create(disabled));
    if (normal.empty()) m->setAnchorPoint({0.5f, 0.5f});
    return m;
}

// ---- Menu ----

Menu* Menu::create() { return engine::create<Menu>(); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* m = create();
    for (auto* i : items) m->addChild(i);
    return m;
}

bool Menu::init() {
    setContentSize(Director::getInstance()->getWinSize());
    touch_ = EventListenerTouchOneByOne::create();
    // The menu holds its own count, released in the destructor, so the listener survives being
    // unregistered and can be added again on the next enter.
    touch_->retain();
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [this](Touch* t, Event*) {
        if (!enabled_ || !isVisibleInTree(this)) return false;
        MenuItem* item = getItemForTouch(t->getLocation());
        if (!item) return false;
        selected_ = item;
        item->selected();
        return true;
    };
    touch_->onTouchMoved = [this](Touch* t, Event*) {
        // Sliding off every item gives null and just unselects; sliding onto another item selects
        // that one instead.
        MenuItem* item = getItemForTouch(t->getLocation());
        if (item == selected_.get()) return;
        if (selected_) selected_->unselected();
        selected_ = item;
        if (selected_) selected_->selected();
    };
    touch_->onTouchEnded = [this](Touch* t, Event*) {
        // The item's hooks or callback may remove the menu or the item, so both are held until the
        // handler ends.
        RefPtr<Menu> keep(this);
        RefPtr<MenuItem> item = selected_;
        selected_.reset();
        if (!item) return;
        // Unselected before the callback runs, so the item already has its resting look if the
        // callback changes the screen.
        item->unselected();
        // Released on the item, and the menu is still shown.
        if (item->getParent() == this && getItemForTouch(t->getLocation()) == item.get() && isVisibleInTree(this))
            item->activate();
    };
    touch_->onTouchCancelled = [this](Touch*, Event*) {
        if (selected_) selected_->unselected();
        selected_ = nullptr;
    };
    return true;
}

Menu::~Menu() {
    if (touch_) touch_->release();
}

void Menu::onEnter() {
    Node::onEnter();
    // A menu that left without cleanup may still have its listener registered; it must not be
    // added twice.
    if (!touch_->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch_, this);
}

void Menu::onExit() {
    // With the selection dropped, a touch that ends after the exit finds no item and activates
    // nothing.
    if (selected_) selected_->unselected();
    selected_ = nullptr;
    Node::onExit();
}

// Searches from the last added child back, so where items overlap the latest added one wins; z
// order plays no part.
MenuItem* Menu::getItemForTouch(const Vec2& world) const {
    const auto& kids = getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && hitTestNode(item, world)) return item;
    }
    return nullptr;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Starting at minus one padding leaves gaps only between items. Widths 100 and 50 with padding
    // 10 give 160, so x starts at -80 and the centres fall at -30 and 55.
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2.0f, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    // Starts at the top edge and goes down, so the first child is uppermost. Heights 40 and 20
    // with padding 10 give 70, and centres at 15 and -25.
    float y = height / 2.0f;
    for (Node* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2.0f);
        y -= h + padding;
    }
}

}  // namespace engine
