/*
 * Runs the game in an SDL window. displayAvailable starts SDL's video, then runWindow picks how
 * the surface is shown, opens the window and loops: input events become engine touches and keys,
 * the director steps once, the scene is drawn, and the thread sleeps until the next deadline. The
 * renderer and the sound backend live only as long as that loop and are gone before the window is
 * destroyed.
 */
#include "host/Window.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <thread>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Libraries.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SdlAudio.h"

namespace host {

namespace {

const char* kTag = "window";
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The stamp has a resolution of one second, so a second shot within it gets "-2", a third "-3". A
// name counts as free as soon as it cannot be opened for reading.
std::string screenshotName(const std::string& dir) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string base = dir + "/screenshot-" + stamp;
    std::string name = base + ".png";
    for (int n = 2; std::FILE* f = std::fopen(name.c_str(), "rb"); ++n) {  // never overwrite a shot
        std::fclose(f);
        name = base + "-" + std::to_string(n) + ".png";
    }
    return name;
}

// Times of the last frames for the overlay.
struct FrameTimes {
    // Holds at most 60 pairs, about one second of frames at full speed; the oldest falls out
    // first.
    std::deque<std::pair<double, double>> last;  // update ms, render ms
    void add(double update, double render) {
        last.emplace_back(update, render);
        if (last.size() > 60) last.pop_front();
    }
    std::string text() const {
        double u = 0, r = 0, umax = 0, rmax = 0;
        for (auto& f : last) {
            u += f.first;
            r += f.second;
            umax = std::max(umax, f.first);
            rmax = std::max(rmax, f.second);
        }
        // Dividing by 1 when nothing is recorded yet gives zeros instead of a division by zero.
        double n = last.empty() ? 1 : static_cast<double>(last.size());
        char buf[128];
        std::snprintf(buf, sizeof buf, "update %.2f ms (max %.2f)   render %.2f ms (max %.2f)", u / n, umax, r / n,
                      rmax);
        return buf;
    }
};

// Parts of the GL_RENDERER names of Mesa's and others' software rasterisers.
constexpr const char* kSoftwareGlRenderers[] = {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swr"};
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
constexpr const char* kDriFolder = "/dev/dri";
constexpr const char* kRenderNodePrefix = "renderD";

bool hasRenderNode() {
    std::error_code ec;
    // The error code keeps a missing folder from throwing: the loop then has no entries and the
    // answer is false. rfind at position 0 is a prefix test, which "renderD128" passes and "card0"
    // does not.
    for (const auto& entry : std::filesystem::directory_iterator(kDriFolder, ec))
        if (entry.path().filename().string().rfind(kRenderNodePrefix, 0) == 0) return true;
    return false;
}

// The GL_RENDERER of a GL context on a hidden window; empty when none can be made.
std::string glRendererName(const engine::libs::Sdl* sdl) {
    // Needs SDL's video to be running already, which runWindow ensures by calling displayAvailable
    // first. The window is never shown and exists only to carry the context.
    SDL_Window* probe = sdl->SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext gl = sdl->SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        // The function is looked up through SDL, so the program itself needs no link to a GL
        // library.
        auto getString = reinterpret_cast<GetString>(sdl->SDL_GL_GetProcAddress("glGetString"));
        // The string belongs to the GL context, so it is copied into name before the context is
        // deleted.
        if (const unsigned char* r = getString ? getString(kGlRenderer) : nullptr)
            name = reinterpret_cast<const char*>(r);
        sdl->SDL_GL_DeleteContext(gl);
    }
    sdl->SDL_DestroyWindow(probe);
    return name;
}

// Shows the window surface without GL where GL would run in software, and leaves SDL's choice
// otherwise. Without a render node there is no GPU, and the GL library is not even loaded to ask.
void choosePresentPath(const engine::libs::Sdl* sdl) {
    std::string renderer = hasRenderNode() ? glRendererName(sdl) : std::string();
    // An empty name, from a missing render node or a failed probe, is treated like a software
    // renderer.
    bool software = renderer.empty() || isSoftwareGlRenderer(renderer);
    // Has to come before runWindow asks for the window surface, because SDL picks the way to show
    // it at that point.
    if (software) sdl->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ELOG(kTag, "window surface shown %s (GL renderer: %s)", software ? "without GL" : "through GL",
         renderer.empty() ? "none" : renderer.c_str());
}

}  // namespace

bool isSoftwareGlRenderer(const std::string& name) {
    std::string lower(name);
    // The table's entries are lower case, so the name is lowered before the search. Going through
    // unsigned char matters because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::any_of(std::begin(kSoftwareGlRenderers), std::end(kSoftwareGlRenderers),
                       [&](const char* part) { return lower.find(part) != std::string::npos; });
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as not set.
    if (!(x && *x) && !(w && *w)) return false;
    const engine::libs::Sdl* sdl = engine::libs::sdl();
    if (!sdl) return false;
    // Makes repeated calls harmless to SDL's count of starts: main asks first and runWindow asks
    // again, yet video is started once, matching the single SDL_QuitSubSystem at the end of
    // runWindow.
    if (sdl->SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        EWARN(kTag, "no display: %s", sdl->SDL_GetError());
        return false;
    }
    return true;
}

bool screenshot(const std::string& file, std::string& error) { return engine::saveScreenshot(file, error); }

int runWindow(const WindowOptions& options) {
    if (!displayAvailable()) return 2;
    const engine::libs::Sdl* sdl = engine::libs::sdl();
    engine::Director* director = engine::Director::getInstance();
    engine::Size win = director->getWinSize();
    // The window is sized in whole units while the director works in floats; toWorld scales mouse
    // positions back by the real window size.
    int ww = static_cast<int>(std::lround(win.width)), wh = static_cast<int>(std::lround(win.height));
    choosePresentPath(sdl);
    SDL_Window* window = sdl->SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               ww, wh, SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        EERROR(kTag, "cannot open a window: %s", sdl->SDL_GetError());
        return 2;
    }
    // Asked for here so that a window that cannot be drawn in is reported and closed before the
    // renderer and the sound are set up.
    if (!sdl->SDL_GetWindowSurface(window)) {
        EERROR(kTag, "cannot draw in the window: %s", sdl->SDL_GetError());
        sdl->SDL_DestroyWindow(window);
        return 2;
    }
    int status = 0;
    {
        // The inner block ends the renderer's life before SDL_DestroyWindow, as it was built on
        // that window.
        engine::Renderer renderer(window);
        renderer.setViewSize(win);

        // Audio takes ownership of the backend; this plain pointer is kept just to pump it each
        // frame. It stays null when no sound device opens, and the game then runs silently.
        engine::SdlAudioBackend* sound = nullptr;
        if (auto backend = engine::SdlAudioBackend::open()) {
            sound = backend.get();
            engine::Audio::getInstance()->setBackend(std::move(backend));
        }

        engine::EventDispatcher* events = director->getEventDispatcher();
        const double frame = 1.0 / 60.0;
        // Counted in frames, not in elapsed time: 2.5 s gives 150 frames however long they take.
        // -1 means no limit.
        const long frames = options.seconds ? std::lround(*options.seconds / frame) : -1;
        bool running = true, pressed = false, background = false, overlay = false;
        FrameTimes times;
        std::string overlayText;
        engine::Vec2 last;
        // Scales window units to engine units and flips y. With a 640x960 view in a 320x480 window
        // both factors are 2, so a click at (100, 100) becomes (200, 960 - 200) = (200, 760). The
        // size is at least 1 to keep the division valid.
        auto toWorld = [&](int x, int y) {
            int w = ww, h = wh;
            sdl->SDL_GetWindowSize(window, &w, &h);
            float sx = win.width / static_cast<float>(std::max(1, w)), sy = win.height / static_cast<float>(std::max(1, h));
            return engine::Vec2(static_cast<float>(x) * sx, win.height - static_cast<float>(y) * sy);
        };
        auto next = Clock::now();
        for (long n = 0; running && (frames < 0 || n < frames); ++n) {
            SDL_Event e;
            while (sdl->SDL_PollEvent(&e)) {
                switch (e.type) {
                    // The remaining events are still handled and the current frame still runs; the
                    // loop ends at its next check.
                    case SDL_QUIT: running = false; break;
                    case SDL_MOUSEBUTTONDOWN:
                        // `pressed` keeps touch 0 in balance: a touch begins only when none is
                        // down, and moves, ends and cancels are sent only while one is.
                        if (e.button.button == SDL_BUTTON_LEFT && !pressed) {
                            pressed = true;
                            last = toWorld(e.button.x, e.button.y);
                            events->touchBegan(0, last);
                        }
                        break;
                    case SDL_MOUSEMOTION:
                        if (pressed) {
                            // `last` is kept because the events that cancel a touch carry no mouse
                            // position.
                            last = toWorld(e.motion.x, e.motion.y);
                            events->touchMoved(0, last);
                        }
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT && pressed) {
                            pressed = false;
                            events->touchEnded(0, toWorld(e.button.x, e.button.y));
                        }
                        break;
                    case SDL_KEYDOWN:
                    case SDL_KEYUP: {
                        SDL_Keycode k = e.key.keysym.sym;
                        bool down = e.type == SDL_KEYDOWN;
                        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                            // Holding the key produces repeats, which are dropped so that the
                            // engine sees one press and one release.
                            if (e.key.repeat) break;
                            if (down) events->keyPressed(engine::KeyCode::Back);
                            else events->keyReleased(engine::KeyCode::Back);
                        } else if (down && !e.key.repeat && k == SDLK_F12) {
                            std::string file = screenshotName(options.dataDir), error;
                            if (engine::saveScreenshot(file, error)) ELOG(kTag, "screenshot saved: %s", file.c_str());
                            else EERROR(kTag, "screenshot failed: %s", error.c_str());
                        } else if (down && !e.key.repeat && k == SDLK_F3) {
                            overlay = !overlay;
                        }
                        break;
                    }
                    case SDL_WINDOWEVENT:
                        // `background` pairs the two calls: enterBackground runs once per
                        // minimising, and enterForeground only after it.
                        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !background) {
                            background = true;
                            if (pressed) {
                                pressed = false;
                                // The touch is closed before the game goes to the background, so
                                // no node is left waiting for an end.
                                events->touchCancelled(0, last);
                            }
                            engine::Application::enterBackground();
                        } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
                                   background) {
                            background = false;
                            engine::Application::enterForeground();
                        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pressed) {
                            // The button may be released over another window, where this one would
                            // not hear of it.
                            pressed = false;
                            events->touchCancelled(0, last);
                        }
                        break;
                    default: break;
                }
            }
            // Input handling is left out of the update time; the frame hooks, the step and the
            // sound pump are in it.
            auto t0 = Clock::now();
            if (options.beforeFrame) options.beforeFrame();
            // The step is constant even after a slow frame, so a slow machine slows the game down
            // instead of making it jump.
            director->step(static_cast<float>(frame));
            if (options.afterFrame) options.afterFrame();
            if (sound) sound->pump();
            double update = msSince(t0);
            auto t1 = Clock::now();
            renderer.renderScene(director->getRunningScene());
            if (overlay) {
                // Refreshed every 15 frames, about four times a second, to stay readable. The
                // current frame is added to the times only after it is shown, so the text covers
                // earlier frames.
                if (n % 15 == 0 || overlayText.empty()) overlayText = times.text();
                renderer.drawOverlayRect(engine::Rect(4, 4, 470, 22), engine::Color4B(0, 0, 0, 170));
                renderer.drawOverlayText(overlayText, 10, 7, 14, engine::Color4B(255, 255, 255, 255));
            }
            renderer.present();
            double render = msSince(t1);
            times.add(update, render);
            if (options.afterDraw) options.afterDraw(render);

            // Deadlines advance from the previous deadline, not from now, so the inaccuracy of one
            // sleep does not add up. The interval is cut to 16666 microseconds.
            next += std::chrono::microseconds(static_cast<long>(frame * 1e6));
            auto now = Clock::now();
            // When 100 ms late, the deadlines stand, sleep_until returns at once and the next
            // frames make up the time. When 300 ms late, the schedule restarts from now.
            if (now > next + std::chrono::milliseconds(250)) next = now;  // fell behind: do not race to catch up
            std::this_thread::sleep_until(next);
        }
        // Takes the backend out of Audio again; `sound` must not be used after this.
        if (sound) engine::Audio::getInstance()->setBackend(nullptr);
    }
    sdl->SDL_DestroyWindow(window);
    // Video is stopped last, after everything that used the window has gone.
    sdl->SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return status;
}

}  // namespace host
