// The automation script: one command a line, run in order against the running game.
//
// Game time advances only through `wait`, `wait-net`, `drag`, `trace` and `wait-until*`, in fixed
// 1/60 s frames, so a script is deterministic with a fixed seed. Commands:
//   wait SECONDS
//   wait-net SECONDS                   while HTTP requests are in flight: wait (wall time) until
//                                      all of them are answered, then step one frame to deliver
//                                      the replies, and again for the requests those frames send;
//                                      fails when SECONDS of wall time pass first
//   tap PATH | tap-at X Y | press PATH | release
//   drag P1 P2 ... Pn [SECONDS]        down at P1 (a PATH or X,Y), one move a frame along the
//                                      segments (0.25 s by default), up at Pn
//   trace PATH [SECONDS]               draws the gesture of the guide at PATH through its dots (1 s)
//   back | background | foreground
//   save-button                        the HUD's save button (no screen shows it): the screenshot
//                                      dialog opens
//   java CLASS.METHOD [ARG]            deliver a native callback of the Java side
//   dump [FILE]                        the scene tree as JSON (standard output without FILE)
//   expect PATH visible|hidden|absent|image NAME|text TEXT|percent N|opacity N
//                                      TEXT is the rest of the line; a percent within 0.5 matches
//   wait-until PATH visible|hidden|absent [MAX_SECONDS], wait-until-scene N [MAX_SECONDS]
//                                      steps frames until it holds (printing after how many), or
//                                      fails as the expect would after MAX_SECONDS (30) of game time
//   expect-scene N | expect-setting KEY VALUE | expect-java METHOD [COUNT]
//   screenshot FILE
//   quit
// Blank lines and lines starting with '#' are skipped. A drag, trace or wait-until takes at most an
// hour.
//
// PATH names nodes of the running scene: "a/b/c" is a chain in which each step finds a descendant
// of the node found so far; a step is NAME, #TAG or NAME#TAG. Among several matches the first
// shown one (visible, with visible ancestors) in drawing order, topmost first, wins, else the first
// of them in that order.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/Geometry.h"

class HuaDong;
namespace engine {
class Node;
}

namespace host {

struct AutomationHooks {
    // The navigator's current scene number (expect-scene); unset: the command fails.
    std::function<int()> currentScene;
    // Delivers a Java-side callback; returns false with a message when it cannot.
    std::function<bool(const std::string& cls, const std::string& method, const std::string& arg,
                       std::string& error)>
        deliverJava;
    // How many times the game called a Java method (expect-java).
    std::function<int(const std::string& method)> javaCallCount;
    // The stored value as text, empty when absent (expect-setting).
    std::function<std::string(const std::string& key)> settingAsText;
    // Writes a PNG of the window; returns false with a message when it cannot.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // The HUD's save button (save-button).
    std::function<void()> saveButton;
    // Going to the background and coming back.
    std::function<void()> background;
    std::function<void()> foreground;
    // Run around every frame a command steps (the program's measurements and Java-call log).
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;
};

// Result of a command: ok, or an error message; `quit` asks the program to stop.
struct CommandResult {
    bool ok = true;
    bool quit = false;
    std::string error;
};

// Finds the node a PATH names in the running scene; null and a message naming the last step found
// when nothing matches.
engine::Node* findNodeByPath(const std::string& path, std::string& error);

// The dots of a gesture guide in tracing order, as window points.
std::vector<engine::Vec2> gestureDots(const HuaDong& guide);

// The scene tree as JSON: kind, name, tag, visible, opacity, z, position, scale, world bounding
// box, image, text, a loading bar's percent, children.
std::string dumpScene(const engine::Node* root);

class Automation {
public:
    explicit Automation(AutomationHooks hooks);
    CommandResult runLine(const std::string& line);
    // Runs every line; stops at the first failure (printed with its line number to `err`) or at quit.
    // Returns 0 when all passed, 1 on a failure.
    int runScript(std::istream& in, std::ostream& err);
    // Frames stepped so far.
    long framesStepped() const { return frames_; }
    // Every command's usage with an example (for --help).
    static std::string help();

private:
    // A command as called: its row, the line's words (the command first) and the line itself.
    struct Command;
    struct Call {
        const Command& command;
        const std::vector<std::string>& words;
        const std::string& line;
        std::size_t argc;  // words after the command
        // The failure of a bad call: "usage: " and the command's usage.
        CommandResult usage() const;
        // The line from word `word` on, trailing blanks removed ("" past the last word).
        std::string rest(std::size_t word) const;
    };
    struct Command {
        const char* name;
        const char* usage;
        std::function<CommandResult(Automation&, const Call&)> run;
    };
    static const std::vector<Command>& commands();
    CommandResult touchNode(const Call& call);

    bool pointOf(const std::string& spec, engine::Vec2& p, std::string& error);
    void stepFrames(long n);
    bool waitForNetwork(double seconds, std::string& error);
    // points: at least two.
    void drawPath(const std::vector<engine::Vec2>& points, double seconds);
    CommandResult waitUntil(const Call& call, double maxSeconds, const std::function<CommandResult()>& holds);
    CommandResult sceneIs(long scene) const;

    AutomationHooks hooks_;
    long frames_ = 0;
    bool pressing_ = false;
    engine::Vec2 pressedAt_;
};

}  // namespace host
