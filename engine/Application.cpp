/*
 * Keeps a pointer to the application constructed last and passes background and foreground changes
 * on to it, if there is one; the background hooks run either way, after the application's own
 * handler.
 */
#include "engine/Application.h"

#include <utility>

#include "engine/Hooks.h"

namespace engine {

namespace {
Application* g_app = nullptr;
HookList& backgroundHooks() {
    static HookList h;
    return h;
}
}  // namespace

Application::Application() { g_app = this; }

Application::~Application() {
    // An application constructed later has taken over the pointer and keeps it.
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

void Application::enterBackground() {
    if (g_app) g_app->applicationDidEnterBackground();
    backgroundHooks().run();
}

void Application::enterForeground() {
    if (g_app) g_app->applicationWillEnterForeground();
}

int Application::addBackgroundHook(std::function<void()> fn) { return backgroundHooks().add(std::move(fn)); }

void Application::removeBackgroundHook(int id) { backgroundHooks().remove(id); }

}  // namespace engine
