// Feeds arbitrary bytes to the automation script reader as a script, run against a small scene.
// Game time is capped per input (a frame budget ends the script), and lines that would write a
// file are left out.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "host/Automation.h"

namespace {

struct OutOfFrames {};

// Whether the line's first word is "dump" and it names a file.
bool writesAFile(const std::string& line) {
    std::istringstream in(line);
    std::string first, second;
    in >> first >> second;
    return first == "dump" && !second.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::setLogToStderr(false);
        std::cout.setstate(std::ios::failbit);  // "dump" without a file prints nothing
        return true;
    }();
    (void)once;
    engine::Director::reset();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    for (const char* name : {"a", "b"}) {
        engine::Node* n = engine::Node::create();
        n->setName(name);
        n->setTag(7);
        n->setContentSize({100, 100});
        scene->addChild(n);
    }
    std::string script;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);)
        if (!writesAFile(line)) script += line + "\n";

    long frames = 0;
    host::AutomationHooks hooks;
    hooks.beforeFrame = [&frames] {
        if (++frames > 600) throw OutOfFrames{};
    };
    host::Automation automation(hooks);
    std::istringstream in(script);
    std::ostringstream err;
    try {
        automation.runScript(in, err);
    } catch (const OutOfFrames&) {
    }
    engine::Director::reset();
    engine::clearLogLines();
    return 0;
}
