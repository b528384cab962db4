// slime-shop: the desktop program that runs the game module.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "host/Automation.h"
#include "host/Options.h"
#include "host/Window.h"

int main(int argc, char** argv) {
    host::Options opt;
    std::string error;
    switch (host::parseOptions(argc, argv, opt, error)) {
        case host::ParseResult::Help: std::cout << host::usage(); return 0;
        case host::ParseResult::Error: std::cerr << "slime-shop: " << error << "\n" << host::usage(); return 2;
        case host::ParseResult::Run: break;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setWinSize({static_cast<float>(opt.windowWidth), static_cast<float>(opt.windowHeight)});
    director->runWithScene(engine::Scene::create());

    host::AutomationHooks hooks;
    hooks.background = [director] { director->stopAnimation(); };
    hooks.foreground = [director] { director->startAnimation(); };
    hooks.screenshot = host::screenshot;
    host::Automation automation(hooks);

    int status = 0;
    if (!opt.script.empty()) {
        if (opt.script == "-") {
            status = automation.runScript(std::cin, std::cerr);
        } else {
            std::ifstream in(opt.script);
            if (!in) {
                std::cerr << "slime-shop: cannot read script " << opt.script << "\n";
                engine::Director::reset();
                return 2;
            }
            status = automation.runScript(in, std::cerr);
        }
    } else if (!opt.headless && host::displayAvailable()) {
        status = host::runWindow({opt.dataDir, opt.seconds});
    } else {
        // Without a script: run for --seconds of game time (as fast as possible headless), or
        // until killed, paced at 60 frames per second.
        const double frame = director->getAnimationInterval();
        auto next = std::chrono::steady_clock::now();
        for (long n = 0; !opt.seconds || n < static_cast<long>(*opt.seconds / frame + 0.5); ++n) {
            director->step(static_cast<float>(frame));
            if (!opt.seconds) {
                next += std::chrono::microseconds(static_cast<long>(frame * 1e6));
                std::this_thread::sleep_until(next);
            }
        }
    }
    engine::Director::reset();
    return status;
}
