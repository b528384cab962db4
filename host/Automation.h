// The automation script: one command a line, run in order against the running game.
//
// Game time advances only through `wait`, in fixed 1/60 s frames, so a script is deterministic
// with a fixed seed. Commands:
//   wait SECONDS
//   tap PATH | tap-at X Y | drag FROM TO [SECONDS] (FROM, TO: PATH or X,Y) | press PATH | release
//   back | background | foreground
//   java CLASS.METHOD [ARG]            deliver a native callback of the Java side
//   dump [FILE]                        the scene tree as JSON (standard output without FILE)
//   expect PATH visible|hidden|absent
//   expect-scene N | expect-setting KEY VALUE | expect-java METHOD [COUNT]
//   screenshot FILE
//   quit
// Blank lines and lines starting with '#' are skipped.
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

// The scene tree as JSON: kind, name, tag, visible, opacity, z, position, world bounding box,
// image, text, children.
std::string dumpScene(const engine::Node* root);

class Automation {
public:
    explicit Automation(AutomationHooks hooks);
    CommandResult runLine(const std::string& line);
    // Runs every line; stops at the first failure (printed with its line number to `err`) or at quit.
    // Returns 0 when all passed, 1 on a failure.
    int runScript(std::istream& in, std::ostream& err);
    // Frames stepped so far by `wait`.
    long framesStepped() const { return frames_; }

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

    AutomationHooks hooks_;
    long frames_ = 0;
    bool pressing_ = false;
    engine::Vec2 pressedAt_;
};

}  // namespace host
