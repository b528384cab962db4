// The in-game privacy-policy box: the text fetched by YinSiZhengCeManager in a scrolling area,
// polling every 0.5 s until it is there.
#pragma once

#include "framework/SUIView.h"

namespace engine {
class ScrollView;
}

class YinSiZhengCeKuangView : public SUIView {
public:
    void onRun() override;
    // The left safe-area inset: the close bar moves right by it and a black strip covers it.
    void addBuJu();
    // With the text: the scrolling text area; without: a request and another try 0.5 s later.
    void addNeiRong();
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    engine::Node* getUINode() const override { return boxNode_; }
    void setUINode(engine::Node* n) override { boxNode_ = n; }
    engine::Node* getCloseNode() const { return closeNode_; }
    engine::ScrollView* getScrollView() const;
    const char* kindName() const override { return "YinSiZhengCeKuangView"; }

private:
    engine::Node* closeNode_ = nullptr;
    engine::Node* boxNode_ = nullptr;
};
