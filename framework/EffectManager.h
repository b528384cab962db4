// Small node animations: panels popping in and out, the squash of a tapped button, blinking,
// shaking, pulsing, tools sliding in from the side, and two full-window overlays on EffectLayer
// (camera flash, fade through black). Every operation starts actions and returns at once; the
// manager keeps nothing between calls. A null node is ignored.
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class EffectManager {
public:
    static EffectManager* getInstance();

    // Scale 0, then a back-out scale to (sx, sy) over 0.5 s.
    void playBySmallToBig(engine::Node* node, float sx, float sy);
    // Scale (sx, sy), then a back-in scale to 0 over 0.5 s; the node stays visible at scale 0.
    void playByBigToSmall(engine::Node* node, float sx, float sy);
    // Stops the node's actions, then (1.1 sx, 0.7 sy), (0.9 sx, 1.1 sy), (sx, sy), 0.1 s each.
    void playToFlatToInit(engine::Node* node, float sx, float sy);
    // Forever: rotate to -15 then to 15, 0.5 s each.
    void playShake(engine::Node* node);
    // Forever: a jump of height 50 in place over 0.5 s.
    void playJump(engine::Node* node);
    // "daojuchuxian.mp3"; the node slides in from 1210 units to the side (right when x >= 605)
    // over 0.8 s with a back-out ease, then rocks forever.
    void addToolEffect(engine::Node* node);
    // The node slides 1210 units out to its side over 1 s (back-out), then hides.
    void removeToolEffect(engine::Node* node);
    // A tick sprite "duigou" at the node's bottom centre, squashed in, with a small success burst.
    void addDuiGou(engine::Node* node);
    // Camera flash over the window (0.2 s) with "printscreen/xiangji.mp3".
    void addPrintScreen();
    // Fade through black over the window (2 s).
    void addZhuanChang();
    // Endless blink: hidden for 1.5, 1.6 or 1.7 s (one draw per call), shown for 0.1 s.
    void addZhaYan(engine::Node* node);
    // Scale to 1.2 (0.5 s), wait 0.2 s, then scale to 1 (0.6 s) while turning to 180 and 360.
    void addPinTu(engine::Node* node);
    // Stops the node's actions, shows it at scale 0 and pops it to 1 over 0.5 s (back-out).
    void addToBigUI(engine::Node* node);
    // Stops the node's actions and shrinks it to 0 over 0.5 s (back-in); it stays visible.
    void removeToBigUI(engine::Node* node);
    // "unuse.mp3" as a timed effect (0.3 s); the node and the first sibling with its tag shake
    // sideways three times (+8, -16, +8) over 0.3 s in all.
    void shakeNode(engine::Node* node);
    // A hidden node is shown at opacity 0 and pulses 200 / 100 forever; a visible one is left alone.
    void playShanShuo(engine::Node* node);
    // A sprite on the same texture, added to the same parent with the same position and scales.
    engine::Sprite* getNewSprite(engine::Sprite* sprite);
    // b's position in the coordinates of a's parent.
    engine::Vec2 getNodeVec2(engine::Node* a, engine::Node* b);

private:
    EffectManager() = default;
};
