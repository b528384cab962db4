// The icon of the spare list widget.
// Not built yet: the name and tag that rewarded-video icon locks match against.
#pragma once

#include <string>

#include "framework/BaseView.h"

class ListIconView : public BaseView {
public:
    virtual std::string getIconName() const { return iconName_; }
    virtual void setIconName(const std::string& n) { iconName_ = n; }
    virtual int getIconTag() const { return iconTag_; }
    virtual void setIconTag(int t) { iconTag_ = t; }
    const char* kindName() const override { return "ListIconView"; }

private:
    std::string iconName_;
    int iconTag_ = 0;
};
