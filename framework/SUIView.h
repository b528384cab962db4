// A modal view: its own listener at a fixed priority (-4 unless a subclass says otherwise), ahead
// of every scene-graph view, removed when the view leaves the scene.
#pragma once

#include "engine/EventDispatcher.h"
#include "framework/BaseView.h"

class SUIView : public BaseView {
public:
    void onEnter() override;
    void onExit() override;
    engine::EventListenerTouchOneByOne* getModalListener() const { return getFixedListener(); }

protected:
    // The fixed priority the listener is registered at when the view enters the scene.
    virtual int modalPriority() const { return -4; }
};
