// The card album: the twelve cards of "collect/collection.csb" ("card" sprites tagged with their
// id), won cards face up with up to two sparkle emitters, the others face down. A tap on a won
// card raises it large; the next tap anywhere lays it back. "close" pops the album out of
// UiLayer. Modal (SUIView): it takes every touch while open.
#pragma once

#include "framework/SUIView.h"

class CollectionView : public SUIView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "CollectionView"; }

private:
    void raise(engine::Node* card);
    void layBack(engine::Node* card);
};
