// The application delegate the platform drives: launch, going to the background, coming back.
#pragma once

#include <functional>

namespace engine {

class Application {
public:
    virtual ~Application();
    // Called once when the platform has set up; returns whether launching succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The delegate the platform talks to (the last one constructed; null when none).
    static Application* getInstance();

    // What the platform does on these transitions: tells the delegate, then runs the
    // platform's own hooks (the settings store commits when going to the background).
    static void enterBackground();
    static void enterForeground();
    static int addBackgroundHook(std::function<void()> fn);
    static void removeBackgroundHook(int id);

protected:
    Application();
};

}  // namespace engine
