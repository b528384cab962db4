// Skeletal animations by name: the manager preloads the water animation data when it is first
// used and builds, for an animation name N, a view showing the armature N + "_armature" playing
// N + "_animation", scaled and placed against the reference size 1210 x 680.
#pragma once

#include <string>

#include "framework/ReaderManager.h"
#include "spare/DragonBonesView.h"

class DragonBonesManager {
public:
    // The first call creates the manager and preloads (addInitFire).
    static DragonBonesManager* getInstance();

    // Loads "ijuh_4/shui/shui_anim_ske.json" and then "ijuh_4/shui/shui_anim_tex.json".
    void addInitFire();
    // A new view playing the animation `times` times (null only when the view cannot be made).
    // SCALETYPE 2 cover, 3 fit, 4 stretch, 5 width, 6 height, other 1; ALIGNTYPE 2 the window
    // centre, 6 (W / 2, H - 340 sy), 10 (W / 2, 340 sy), other the origin.
    DragonBonesView* getActionNodeFromDragonBones(std::string name, ALIGNTYPE align, SCALETYPE scale, int times);

private:
    DragonBonesManager() = default;
};
