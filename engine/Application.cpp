#include "engine/Application.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {
Application* g_app = nullptr;
struct Hooks {
    int nextId = 1;
    std::vector<std::pair<int, std::function<void()>>> list;
};
Hooks& backgroundHooks() {
    static Hooks h;
    return h;
}
}  // namespace

Application::Application() { g_app = this; }

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

void Application::enterBackground() {
    if (g_app) g_app->applicationDidEnterBackground();
    auto hooks = backgroundHooks().list;
    for (auto& h : hooks) h.second();
}

void Application::enterForeground() {
    if (g_app) g_app->applicationWillEnterForeground();
}

int Application::addBackgroundHook(std::function<void()> fn) {
    auto& h = backgroundHooks();
    int id = h.nextId++;
    h.list.emplace_back(id, std::move(fn));
    return id;
}

void Application::removeBackgroundHook(int id) {
    auto& l = backgroundHooks().list;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}

}  // namespace engine
