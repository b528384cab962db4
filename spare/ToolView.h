// A tool box for stage screens: a panel whose tools sit in named groups. The host sets the UI
// node to a layout with this contract and overrides the hooks:
//   "tool"                  child of the UI node: the container of the groups
//   groups                  children of "tool" (any names)
//   tools                   children of a group; a tool is known by its group's name followed by
//                           its own name, and its tag
//   "yingzi"                child of a group with a tool's tag: that tool's shadow
//   "noclick", "yingzi", "gai"  never picked by a touch
//   names ending in "kai" / "guan"  a box tool open / closed: a base name, one separator, the ending
//   "qingchu", "btn_ok"     optional children of the UI node: the clear and the confirm button
// A click node named "bg" never starts a drag and never counts as a tap.
//
// The box records every tool's home placement when it enters the scene (a second entry appends a
// second set), tells a tap from the start of a drag, slides in and out, pops buttons out one after
// another and sends "tool_ok" to its parent view when the confirm button is pressed (once: the
// button's opacity 254 marks it as used). Every tool passes through the rewarded-video locks: a
// locked tool shows a badge, never starts a drag, and a tap on it offers the video instead.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "framework/DropView.h"

// The home placement of one tool.
struct TOOLPOSITION {
    std::string name;  // group name followed by tool name
    int tag = 0;
    engine::Vec2 position;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
};

// How a drag starts: 1 as soon as a tool is touched; 2 once the finger has left the bar far
// enough across its direction; any other value never.
using TOOL_DROP_TYPE = int;

// Slide direction: 1 in from the right, 4 in from below (addComeAction); 2 out to the right,
// 3 out downwards (addExitAction).
using TOOL_COME_ROTAION = int;

class ToolView : public DropView {
public:
    // Sets drop type 1, registers the touch listener and records the tools' home placements.
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Hooks. The host starts a drag of the click node (true: a drag started).
    virtual bool onToolDropBegan(engine::Touch* touch);
    virtual void onToolDropMoved(engine::Touch* touch);
    virtual void onToolDropEnded(engine::Touch* touch);
    // A tap on the click node.
    virtual void onToolClick(engine::Touch* touch);
    // A box tool of that base name is to be closed (never called by the box itself).
    virtual void onCloseHeZi(std::string name);
    virtual TOOL_DROP_TYPE getDropType() const { return dropType; }
    virtual void setDropType(TOOL_DROP_TYPE t) { dropType = t; }
    virtual bool getIsVertical() const { return isVertical; }
    virtual void setIsVertical(bool on) { isVertical = on; }

    // Every tool back at its home placement, shown, opaque, white; every box tool closed.
    void initTool();
    // Which box tools show after `node` was tapped: tapping a closed box opens it and closes the
    // others, tapping the open one closes it; null closes every box.
    void onDecodeHeZiState(engine::Node* node);
    // The whole box slides in / out (0.5 s); touch input is off during a slide in and after a
    // slide out.
    void addComeAction(TOOL_COME_ROTAION direction);
    void addExitAction(TOOL_COME_ROTAION direction);
    // The node's children pop in from the right one after another; touch input is off meanwhile.
    void addTanChuBtn(engine::Node* node);
    // Tap effects on the click node (the drop node for the two drag ones).
    void onToolClickJump();
    void onToolClickMove();
    void onToolClickGray();
    void onToolClickShake();
    void onToolClickDropMove();
    void onToolClickDropMoveEnd();
    // The first tool of that name jumps for ever / once (after initTool when `reset`).
    void onForeverJumpTool(std::string name, bool reset);
    void onJumpOnceTool(std::string name, bool reset);

    const std::vector<TOOLPOSITION>& getToolPositions() const { return toolPositions; }
    const std::string& getOpenHeZiName() const { return openHeZiName; }
    const engine::Vec2& getTouchStart() const { return touchStart; }
    const char* kindName() const override { return "ToolView"; }

protected:
    // "tool" under the UI node, or null.
    engine::Node* toolRoot() const;
    // Every tool of every group, in group and child order.
    std::vector<engine::Node*> allTools() const;
    // The click node when the touch hits it, with the drop-type-1 rule: a drag offered at once.
    void pickTool(engine::Node* node, engine::Touch* touch);
    bool isLocked(engine::Node* node) const;
    // The siblings named "yingzi" with the node's tag.
    static std::vector<engine::Node*> shadowsOf(engine::Node* node);
    // The first record of the node (group name + name, tag), or null.
    const TOOLPOSITION* firstRecord(engine::Node* node) const;
    void jumpTool(const std::string& name, bool reset, bool forever);

    engine::Vec2 touchStart;
    std::vector<TOOLPOSITION> toolPositions;
    std::string openHeZiName;
    TOOL_DROP_TYPE dropType = 0;
    bool isVertical = false;
};
