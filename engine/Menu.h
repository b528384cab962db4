// Menus of items that act on release.
//
// A menu takes a touch that begins on an enabled, visible item while the menu and all its
// ancestors are visible; the item is selected while the touch stays on it, and its callback
// runs when the touch is released on it. The menu's listener has scene-graph priority on the
// menu and swallows what it takes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

class MenuItem : public Node {
public:
    // Centred on its position by default.
    MenuItem() { setAnchorPoint({0.5f, 0.5f}); }
    using Callback = std::function<void(Ref*)>;
    static MenuItem* create(Callback cb = nullptr);
    const char* kindName() const override { return "menuitem"; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

protected:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item showing one of three sprites (normal, selected, disabled); its content size is the
// normal sprite's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback cb = nullptr);
    const char* kindName() const override { return "menuitemsprite"; }
    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_img_; }
    Node* getDisabledImage() const { return disabled_; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

protected:
    void updateShown();
    void replace(Node*& slot, Node* n);
    Node* normal_ = nullptr;
    Node* selected_img_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Callback cb = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback cb) {
        return create(normal, selected, "", std::move(cb));
    }
    const char* kindName() const override { return "menuitemimage"; }
    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getSelectedFile() const { return selectedFile_; }

private:
    std::string normalFile_, selectedFile_;
};

class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool init() override;
    const char* kindName() const override { return "menu"; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The item under a world point (enabled and visible ones only).
    MenuItem* getItemForTouch(const Vec2& world) const;
    MenuItem* getSelectedItem() const { return selected_.get(); }
    // Lays the items out in a row / column centred on the menu's origin.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    void onEnter() override;
    void onExit() override;

private:
    EventListenerTouchOneByOne* touch_ = nullptr;
    RefPtr<MenuItem> selected_;  // held while a touch is on it
    bool enabled_ = true;
};

}  // namespace engine
