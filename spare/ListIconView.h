// One icon of the icon list (GameListView): a picture ("icon"), a background ("icon_bg", z -1)
// or a two-part icon ("icon1", "icon2"), and a selection mark ("list_yes", z -1) whose look
// the select style chooses (1 turning, 2 under the icon, other none).
//
// The virtual accessors are what the list and the rewarded-video locks ask of an icon; this
// base keeps the values it is given, and a concrete icon class overrides them (and what a tap
// does) as it needs. The icon takes no touches of its own: the list hands them on.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "framework/BaseView.h"

class ListIconView : public BaseView {
public:
    void onEnter() override;

    // Told where the tapping touch ended, then that the icon was tapped.
    virtual void setClickPos(const engine::Vec2& p) { clickPos_ = p; }
    virtual void onIconClick() {}
    // A negative tag keeps the icon in the list; locks match it with the lock name.
    virtual int getIconTag() const { return iconTag_; }
    virtual int getIconSelectType() const { return selectType_; }
    virtual std::string getIconFile() const { return iconFile_; }
    virtual void setIconFile(std::string file) { iconFile_ = std::move(file); }
    virtual std::string getLockName() const { return lockName_; }

    void setIconTag(int t) { iconTag_ = t; }
    void setIconSelectType(int t) { selectType_ = t; }
    void setLockName(const std::string& n) { lockName_ = n; }
    const engine::Vec2& getClickPos() const { return clickPos_; }

    // A background picture: the icon's size becomes the picture's plus 10 in height.
    void addBgFile(const std::string& file);
    // The icon's picture, scaled and centred (named "icon" and sizing the icon when the icon has
    // neither picture nor background yet); then the lock badge when the icon is locked.
    void addFile(const std::string& file, float scale);
    // Two nodes side by side in a (width x height) icon.
    void addMoreNode(engine::Node* first, engine::Node* second, float width, float height);
    // Shows (true) or removes the selection mark of the icon's style.
    void onClickEffect(bool selected);

    const char* kindName() const override { return "ListIconView"; }

private:
    void centre(engine::Node* child) const;

    engine::Vec2 clickPos_;
    int iconTag_ = 0;
    int selectType_ = 0;
    std::string iconFile_;
    std::string lockName_;
};
