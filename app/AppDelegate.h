// The module's entry: the application delegate the platform drives (the root scene is GameMain's).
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

// The platform's entry hook: makes the application delegate (replacing and deleting an earlier
// one) and writes one line to the log under "main".
AppDelegate* appEntryHook();
