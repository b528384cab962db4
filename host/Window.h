// The desktop window: SDL2 window, input, sound and the paced frame loop.
//
// The window is the director's frame size. The left mouse button is touch 0 (window y points
// down and is flipped to the engine's y-up); Escape and Backspace are the back key; minimising
// goes to the background and restoring comes back; F12 saves a screenshot in the data folder; F3
// toggles an overlay with the update and render times of the last frames. Frames are paced at 60
// per second and game time always steps in fixed 1/60 s.
//
// The window's picture is shown through SDL's window surface. Where OpenGL would draw in software
// (no GPU render node, or a software renderer behind it), SDL is told to show the surface straight
// through the windowing system instead of through a GL texture: that is several times faster and
// keeps the software GL library out of memory. The choice is made once, when the window opens;
// SDL_FRAMEBUFFER_ACCELERATION set in the environment still decides.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace host {

struct WindowOptions {
    std::string dataDir;             // where F12 screenshots go
    std::optional<double> seconds;   // stop after this much game time; unset: until closed
    std::string title = "Slime Shop";
    // Around each frame step, and with the milliseconds each frame took to draw and show.
    std::function<void()> beforeFrame, afterFrame;
    std::function<void(double)> afterDraw;
};

// Whether an OpenGL renderer name (GL_RENDERER) is that of a software rasteriser.
bool isSoftwareGlRenderer(const std::string& name);

// Whether a window can be opened: DISPLAY or WAYLAND_DISPLAY is set and SDL's video starts.
bool displayAvailable();

// Opens the window, installs the SDL sound backend and runs frames until the window is closed
// (or `seconds` of game time passed). Returns the exit status (2 when no window could be opened).
int runWindow(const WindowOptions& options);

// The automation's screenshot hook: a PNG of the running scene at the window size, drawn offscreen.
bool screenshot(const std::string& file, std::string& error);

}  // namespace host
