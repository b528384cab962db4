// The tutorial hands: tapping, dragging, circling and guide hands, all sprites on EffectLayer at
// z 101, found again by name ("click_head", "click_heads", "move_head", "circle_head",
// "tishiquan_head"); the manager keeps no state. Points are window coordinates.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

// Where a hand sits relative to its node; the values in use are 1, 2, 4, 6 and 8.
using HEADPOSITION = int;

class HeadManager {
public:
    static HeadManager* getInstance();

    void addClickHead(engine::Node* node, HEADPOSITION pos);
    void addClickHeads(engine::Node* node, HEADPOSITION pos);
    void removeClickHead();
    void removeClickHeads();
    void addMoveHead(const engine::Vec2& from, const engine::Vec2& to);
    void addMoveHead(engine::Node* from, engine::Node* to);
    void addMoveHead(engine::Node* from, const engine::Vec2& to);
    // Through the points in order, 0.3 s each, then again; an empty list adds nothing.
    void addMoveHead(const std::vector<engine::Vec2>& points);
    void removeMoveHead();
    void setMoveHeadVisible(bool visible);
    void addCircleHead(engine::Node* node);
    void removeCircleHead();
    void addGuideHead(engine::Node* node, HEADPOSITION pos);
    void addGuideHeadWithRotate(engine::Node* node, float angle);
    void removeGuideHead();
    void removeGuideHead(engine::Node* node);
    void setGuideHeadVisible(bool visible);
    // The first "move_head", "circle_head", "click_head" and "click_heads" each; guide hands stay.
    void setAllHeadVisible(bool visible);

    // The window point where a tapping hand goes for `pos` (exposed for tests).
    static engine::Vec2 clickPoint(engine::Node* node, HEADPOSITION pos);

private:
    HeadManager() = default;
};
