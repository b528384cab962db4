// The module's entry: the application delegate the platform drives, and the root-scene builder.
#pragma once

#include "engine/Application.h"

// What the delegate asks of the GL context: 8/8/8/8 colour, 24 depth, 8 stencil, no multisampling.
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

class AppDelegate : public engine::Application {
public:
    static GLContextAttrs glContextAttrs() { return {}; }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// Builds the one root scene: random seed, search paths, the scene, the stored state, the four
// layers and the two hidden banner sprites.
class GameMain {
public:
    void onRun();
};

// The platform's entry hook: makes the application delegate (replacing and deleting an earlier
// one) and writes one line to the log under "main".
AppDelegate* appEntryHook();
