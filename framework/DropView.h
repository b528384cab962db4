// The base of views that let the player drag things: it drags a ghost, a display copy of the drop
// node (or a sprite from a given image), that follows the finger on top of the current screen
// and flies back to the drop node when the drag ends. What happens at the drop target is the
// subclass's business.
//
// While the ghost (named "drop_view", under the current screen node) exists, EffectLayer
// swallows every new touch, so no second finger can start anything.
//
// A drag ends as a cancelled drag (`cancelDrop`: at once, without the flight back) when the view's
// listener loses the drag's touch (switched off, or the view paused, see EventDispatcher.h) and
// when the view leaves the scene. The view holds the ghost and the dragged node until the drag
// is over.
#pragma once

#include <string>

#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "framework/BaseView.h"

class DropView : public BaseView {
public:
    // Starts dragging the drop node (set it first with setDropNode). `png` empty: copy the drop
    // node with its children (four levels); `keepVisible`: the drop node stays visible; the
    // ghost settles in 0.5 s at `rotation` and `scale` times the fit scale; `streak`: a motion
    // streak on EffectLayer follows it. Does nothing without a drop node.
    void onDropBegin(engine::Touch* touch, const std::string& png, bool keepVisible, float rotation, float scale,
                     bool streak);
    // The ghost (and the streak) follow the touch; nothing when no ghost exists.
    void onDropMove(engine::Touch* touch);
    // The ghost flies back to the drop node and fades (0.3 s), then goes; the drop node and its
    // shadow show again and the drop node is cleared. Nothing when no ghost exists.
    void onDropEnd(engine::Touch* touch);
    // Ends the drag at once, also during the flight back: the ghost and the streak go (so the
    // touch gate opens), the HUD menus come back, the dragged node and its shadow show again and
    // the drop node is cleared. Nothing when no ghost exists.
    void cancelDrop();
    // Cancels the drag when the lost touch is the drag's.
    void onTouchLost(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;
    // A new, unparented display copy of one node (sprite, text, render texture, particle system;
    // any other node becomes a plain node with its anchor, size and position).
    engine::Node* addReaderDropView(engine::Node* node);

    virtual engine::Node* getDropNode() const { return dropNode_; }
    virtual void setDropNode(engine::Node* n) { dropNode_ = n; }
    virtual engine::Sprite* getDropingView() const { return dropingView_.get(); }
    virtual void setDropingView(engine::Sprite* s) { dropingView_ = s; }
    engine::MotionStreak* getStreak() const { return streak_; }

private:
    void copyChildren(engine::Node* from, engine::Node* to, int level);
    void removeStreak();
    // The dragged node and its shadow show again.
    void showDragged(engine::Node* drop);

    engine::MotionStreak* streak_ = nullptr;
    engine::Node* dropNode_ = nullptr;
    engine::RefPtr<engine::Sprite> dropingView_;
    engine::RefPtr<engine::Node> dragged_;  // the node hidden for the drag, until it shows again
    bool dragging_ = false;                 // from the start of a drag until it ends
    int dropTouch_ = 0;                     // the id of the drag's touch while dragging
};
