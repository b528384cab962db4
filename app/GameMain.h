// Builds the one root scene: random seed, search paths, the scene, the stored state, the four
// layers and the two hidden banner sprites.
#pragma once

class GameMain {
public:
    void onRun();
};
