// The decorating-tool widget: a ring of buttons on a decoration piece (its parent node) placed on
// a picture (the piece's parent, the container). While the ring is open the player confirms the
// piece ("ok"), turns it while holding "turn_left" / "turn_right" (30 degrees a second, the ring
// keeps its orientation), makes it smaller or larger ("reduce" / "add", by 1.1, within about 0.5
// to 1.6) and drags it (a piece named "zhuangshi"); dragging it off the opaque part of the mask
// picture "rp_6/rp_maan/rp_maan.png" (drawn at the container's origin, its size) throws the piece
// away. A tap on the piece while the ring is closed opens it and closes the open rings of the
// pieces beside it. The widget has its own swallowing listener, off for 1 s during every opening
// or closing animation.
//
// A turn belongs to the finger that pressed its button: it ends, with its looping sound, when that
// finger lifts (whatever other fingers do), when the widget loses that touch, and when the widget
// leaves the scene (also with its piece); while it runs, other fingers start no second turn.
//
// The creator sets `isOpen` true before the initialisation, adds the widget to the piece at its
// centre and names it "func_node". Layout "y_slime_csb/func.csb" (the child "func_node"), with
// the animations "start_anim" and "end_anim" and "bg" holding the five buttons.
#pragma once

#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

class func : public engine::Node {
public:
    bool init() override;
    void onExit() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    virtual engine::Node* getClickNode() const { return clickNode; }
    virtual void setClickNode(engine::Node* n) { clickNode = n; }

    // Opening, closing and closing fast (the timeline at three times its speed).
    void start_anim();
    void end_anim();
    void remove_anim();
    // Shown and inside the node's box (the point in world coordinates).
    static bool getIsClickNode(engine::Node* node, const engine::Vec2& point);
    // Inside the node's box and at least 30 of the 36 pixels of the picture around the point
    // opaque (alpha above 199).
    static bool getIsClickColor(engine::Node* node, const std::string& picture, const engine::Vec2& point);

    engine::EventListenerTouchOneByOne* getListener() const { return listener.get(); }
    const char* kindName() const override { return "func"; }

    bool isOpen = false;

private:
    void play(const char* animation, float speed);
    // Ends the turn under way: released (its finger lifted) stops every action of the piece and
    // the widget, otherwise only the turn's.
    void endTurn(bool released);

    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
    engine::Node* clickNode = nullptr;
    engine::Node* turnButton = nullptr;  // the button held for the turn under way, or null
    int turnTouch = 0;                   // the id of the touch that holds it
};
