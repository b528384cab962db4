// The level-map screen (scene 3): a path of numbered steps ("shu"/"step", tagged 1, 2, ...) with
// level markers ("gk"/"step") and the character "shu"/"ren" bouncing on the step chosen last.
// Choosing a step (or its marker) walks the character there one step per 0.5 s, makes it the
// current map and celebrates it; after one choice the map takes no further touch until a host
// rebuilds it or calls enterMap. The idle pulse of a marker runs in `update`, which the view does
// not switch on itself.
#pragma once

#include "framework/BaseView.h"

class MapView : public BaseView {
public:
    // A new map screen, built; null when its initialisation fails.
    static MapView* create();

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;

    // One walk step towards the chosen step; 0 starts from the last room. A step missing from
    // the path ends the walk where the character stands.
    void moveNode(int step);
    // Records the chosen node as the current map, squashes it and plays the completion effect.
    void onSeleteScene(engine::Node* node);
    // Brings the map in with the character group of the selected character.
    void enterMap();
    // Hides every child of "gk" and of "shu".
    void InitMap();
    // The endless bounce: a jump of 30 in place every 1 s.
    void node_jumpForever(engine::Node* node);
    void changeFlag() {}

    float getPulseTime() const { return pulseTime; }
    int getStartRoom() const { return startRoom; }
    int getTargetRoom() const { return targetRoom; }
    bool getCanTouch() const { return canTouch; }
    const char* kindName() const override { return "MapView"; }

private:
    engine::Node* path() const;
    engine::Node* character() const;
    // Puts the character on the path step with that tag; false when the path has none.
    bool standOn(int step);

    float pulseTime = 0;
    int startRoom = 0;
    int targetRoom = 0;
    bool canTouch = true;
};
