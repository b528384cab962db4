// The HUD button layer: a settings button that fans out home, music, rate and map buttons, a next
// button in the top-right corner and a more-games button. It is hidden at start-up and after every
// screen build, so in this game it is never seen; what stays in use is the drag slide of its menus
// (called by DropView), the hiding of the next button on every screen change and the reset on
// every screen build.
#pragma once

#include <functional>

#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "framework/BaseView.h"

class ButtonLayer : public engine::Layer {
public:
    // Created and built on the first call (and again after a director reset).
    static ButtonLayer* getInstance();

    // What folders above build for the layer, registered at start-up: the more-games button (the
    // promotion) and the screenshot dialog (the spare components). Without a maker, or when the
    // build fails, the layer has no such button / the save button opens nothing.
    struct Makers {
        std::function<BaseView*()> moreGamesButton;
        std::function<BaseView*()> printScreen;
    };
    static void setMakers(Makers makers);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The reset at every screen build: next item shown except on scene 3, last and map items
    // hidden, buttons folded, the whole layer hidden.
    void changeScene();
    // Hides the next item, or shows it (with the appearance sparkle when `sparkle`).
    void setNextVisible(bool show, bool sparkle);
    // The colour of the next item; grey makes it ignore taps.
    void setNextColor(const engine::Color3B& c);
    engine::Color3B getNextColor() const;
    // The drag slide: menus move out of the way (200 x fit scale) in 0.3 s, and back.
    void onDropStartAction();
    void onDropEndAction();

    // Fan out / fold the settings buttons; `sound` plays the click.
    void onSetOn();
    void onSetOff(bool sound);
    void onHome();
    void onMusicOff();
    void onMusicOn();
    void onNext();
    void onLast();
    void onSave();
    void onCommon();
    void onMap();

    engine::MenuItemImage* getSetOnItem() const { return setOn_; }
    engine::MenuItemImage* getSetOffItem() const { return setOff_; }
    engine::MenuItemImage* getHomeItem() const { return home_; }
    engine::MenuItemImage* getMusicOnItem() const { return musicOn_; }
    engine::MenuItemImage* getMusicOffItem() const { return musicOff_; }
    engine::MenuItemImage* getNextItem() const { return next_; }
    engine::MenuItemImage* getLastItem() const { return last_; }
    engine::MenuItemImage* getSaveItem() const { return save_; }
    engine::MenuItemImage* getCommonItem() const { return common_; }
    engine::MenuItemImage* getMapItem() const { return map_; }
    engine::MenuItem* getSpacerItem() const { return spacer_; }
    BaseView* getMoreGamesButton() const { return moreGames_; }
    engine::Menu* getMainMenu() const { return mainMenu_; }
    engine::Menu* getNextMenu() const { return nextMenu_; }
    const engine::Vec2& getMainMenuHome() const { return home_pos_; }

private:
    void onRun();
    engine::MenuItemImage* item(const char* image, void (ButtonLayer::*action)());
    void squash(engine::Node* n);
    float dx() const;
    float dy() const;

    engine::MenuItemImage* setOn_ = nullptr;
    engine::MenuItemImage* setOff_ = nullptr;
    engine::MenuItemImage* home_ = nullptr;
    engine::MenuItemImage* musicOn_ = nullptr;
    engine::MenuItemImage* musicOff_ = nullptr;
    engine::MenuItemImage* next_ = nullptr;
    engine::MenuItemImage* last_ = nullptr;
    engine::MenuItemImage* save_ = nullptr;
    engine::MenuItemImage* common_ = nullptr;
    engine::MenuItemImage* map_ = nullptr;
    engine::MenuItem* spacer_ = nullptr;
    BaseView* moreGames_ = nullptr;
    engine::Menu* mainMenu_ = nullptr;
    engine::Menu* nextMenu_ = nullptr;
    float margin_ = 10;
    engine::Vec2 home_pos_;
    float itemScale_ = 1;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touch_;
};
