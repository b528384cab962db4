// Shared pieces of the bar and progress-view tests: a screen that records the messages it gets,
// the root layers in the scene, a freshly loaded game state and a counter of the touches that pass.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/BaseView.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"
#include "support/GameTest.h"
#include "support/Probes.h"
#include "support/RecordingView.h"
#include "support/TouchesBelow.h"

namespace shopbars {

// A screen that records every message sent to it.
using ProbeScreen = testsupport::RecordingView;

class BarsTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        addRootLayers();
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

    // Touches nobody above claimed reach this counter (one a test).
    int* fallThrough() {
        below_ = std::make_unique<testsupport::TouchesBelow>();
        return &below_->count;
    }

    static DataManager* data() { return DataManager::getInstance(); }

    // Sets entry i of a bool list of the game state.
    static std::vector<bool> withFlag(std::vector<bool> v, int i, bool on = true) {
        if (static_cast<int>(v.size()) <= i) v.resize(i + 1);
        v[i] = on;
        return v;
    }

    std::unique_ptr<testsupport::TouchesBelow> below_;
};

}  // namespace shopbars
