// The base of every screen, dialog and interactive widget.
//
// A view builds its content in `onRun` when it is created (init calls it once). Entering the scene
// registers a swallowing one-by-one touch listener with scene-graph priority that feeds the four
// virtual touch handlers; the default began handler declines, so touches pass to the views below.
// Each entry replaces the listener of the one before (enabled again), so a view removed without
// cleanup and added again still holds exactly one.
// Child views report to their parent through `callback(const std::string&)` with short message
// strings ("remove_it", "loading_max", ...).
//
// A view that takes touches ahead of the scene graph registers a second listener of its own at a
// fixed priority when it enters the scene (`addFixedListener`) and removes it when it leaves
// (`removeFixedListener`); `SUIView` (SUIView.h), the modal variant, is one.
#pragma once

#include <functional>
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

// The pop animation of a dialog: 1 scale with back-ease, 2 children one after another,
// 3 scale with a spin; any other value: none.
using ADD_UI_TYPE = int;

class BaseView : public engine::Node {
public:
    BaseView() = default;
    // Runs onRun once and reports success.
    bool init() override;
    void onEnter() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Calls the touch-ended handler with the same arguments.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // A touch the view's listener claimed and lost before it ended, because the listener was
    // switched off or the view paused or taken off the scene (see EventDispatcher.h): the view
    // gets nothing more of it. Default: nothing.
    virtual void onTouchLost(engine::Touch* touch, engine::Event* event);
    virtual void onRun();
    virtual void callback(int);
    virtual void callback(const std::string& message);

    virtual engine::Node* getClickNode() const { return clickNode_; }
    virtual void setClickNode(engine::Node* n) { clickNode_ = n; }
    virtual engine::Node* getUINode() const { return uiNode_; }
    virtual void setUINode(engine::Node* n) { uiNode_ = n; }
    virtual engine::Node* getUIBgNode() const { return uiBgNode_; }
    virtual void setUIBgNode(engine::Node* n) { uiBgNode_ = n; }

    // Disables (true) or enables (false) the view's listener; nothing before it entered the scene.
    void clearEvent(bool off);
    engine::EventListenerTouchOneByOne* getTouchListener() const { return listener_.get(); }
    // The listener at a fixed priority while the view has one, else null.
    engine::EventListenerTouchOneByOne* getFixedListener() const { return fixedListener_.get(); }

    // Hit tests with a point in world coordinates; false for a null node. A node counts as shown
    // when it is visible, its opacity is above 0 and all its ancestors are visible.
    static bool isNodeShown(const engine::Node* node);
    static bool getIsClickNode(engine::Node* node, const engine::Vec2& world);
    bool getIsClickNodeCircle(engine::Node* node, const engine::Vec2& world, float d);
    bool getIsClickNodeRect(engine::Node* node, const engine::Vec2& world, float size);
    // Inside the bounding box and at least 30 of the 36 pixels of `png` around the point opaque.
    static bool getIsClickColor(engine::Node* node, const std::string& png, const engine::Vec2& world);
    // The node's shadow: the first sibling named "yingzi" with the node's tag; null when none.
    engine::Node* getYingZi(engine::Node* node);

    // The grey backdrop "grayLayer" from "common/hui.png", fading in over 0.5 s.
    void addGrayLayer();
    void removeGrayLayer();

    // Adds a dialog to this view and pops it in; hides the pointing hands first.
    void addSUINode(engine::Node* dialog, ADD_UI_TYPE type);
    // Pops a child dialog out, then calls `done` and removes it (types 1 to 3; other types only
    // fade the dialog's grey backdrop).
    void removeSUINode(engine::Node* dialog, ADD_UI_TYPE type, const std::function<void()>& done);

    // Pause / resume the node's actions, scheduled callbacks and scene-graph listeners, and those
    // of all its descendants.
    static void game_pause(engine::Node* node);
    static void game_resume(engine::Node* node);

    const char* kindName() const override { return "view"; }

protected:
    engine::EventListenerTouchOneByOne* makeListener();
    // A listener like the scene-graph one, registered at the fixed `priority` (negative: ahead of
    // every scene-graph listener); it replaces the view's earlier fixed listener as its own.
    void addFixedListener(int priority);
    // Removes the fixed listener from the dispatcher and lets it go; nothing without one.
    void removeFixedListener();
    // A world point in the node's parent's space (the world itself for a node without a parent).
    static engine::Vec2 inParent(const engine::Node* node, const engine::Vec2& world);

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> fixedListener_;
    engine::Node* clickNode_ = nullptr;
    engine::Node* uiNode_ = nullptr;
    engine::Node* uiBgNode_ = nullptr;
};
