// Shared pieces of the bar and progress-view tests: a screen that records the messages it gets,
// the root layers in the scene, a freshly loaded game state, sound and touch probes.
#pragma once

#include <string>
#include <vector>

#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "framework/BaseView.h"
#include "framework/ScreenManager.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"
#include "support/GameTest.h"

namespace shopbars {

// A screen that records every message sent to it.
class ProbeScreen : public BaseView {
public:
    void callback(const std::string& message) override { messages.push_back(message); }
    int count(const std::string& message) const {
        int n = 0;
        for (const auto& m : messages) n += m == message;
        return n;
    }
    std::vector<std::string> messages;
};

class BarsTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene()->addChild(MainLayer::getInstance());
        scene()->addChild(EffectLayer::getInstance());
        scene()->addChild(UiLayer::getInstance());
        LocalManager::getInstance()->loadLocal();  // the stored lists at their full lengths
        ScreenManager::getInstance()->currentScene = 6;
    }

    // A fresh screen for `scene`, the current one in MainLayer.
    ProbeScreen* openScreen(int sceneNumber) {
        ScreenManager::getInstance()->currentScene = sceneNumber;
        MainLayer::getInstance()->removeAllChildren();
        auto* s = engine::create<ProbeScreen>();
        MainLayer::getInstance()->addUINode(s);
        return s;
    }

    // Touches nobody above claimed reach this counter.
    int* fallThrough() {
        auto* l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++passed_;
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 100);
        return &passed_;
    }

    static int played(const std::string& file) {
        int n = 0;
        for (const auto& c : engine::Audio::getInstance()->calls()) n += c.op == "playEffect" && c.file == file && c.id != 0;
        return n;
    }

    static DataManager* data() { return DataManager::getInstance(); }

    // Sets entry i of a bool list of the game state.
    static std::vector<bool> withFlag(std::vector<bool> v, int i, bool on = true) {
        if (static_cast<int>(v.size()) <= i) v.resize(i + 1);
        v[i] = on;
        return v;
    }

    int passed_ = 0;
};

}  // namespace shopbars
