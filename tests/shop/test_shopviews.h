// Fixture of the shop views' tests: a fresh game with its stored state loaded (a fresh store gives
// the defaults), the game's asset search paths and the Chinese texts, the shop's scene 6 current, and a host view that records the messages its
// dialogs send it.
#pragma once

#include <string>
#include <vector>

#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "engine/SettingsStore.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Widgets.h"
#include "framework/BaseView.h"
#include "framework/LanguageManager.h"
#include "framework/ScreenManager.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABMainView.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"
#include "support/GameTest.h"
#include "support/Probes.h"

namespace shopviewstest {

// A host that logs each message with whether the sender was still its child at that moment.
class RecordingHost : public BaseView {
public:
    struct Message {
        std::string text;
        std::size_t children;
    };
    void callback(const std::string& message) override { messages.push_back({message, getChildrenCount()}); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : messages) out.push_back(m.text);
        return out;
    }
    std::vector<Message> messages;
};

// The node at a path of names under `from` ("root/close"); each step looks through a layout
// scroll view. Null when a step is missing.
inline engine::Node* at(engine::Node* from, const std::string& path) {
    std::size_t start = 0;
    while (from && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        from = engine::findChildByName(from, path.substr(start, end - start));
        start = end + 1;
    }
    return from;
}

inline std::string textOf(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "<no label>";
}

class ShopViewsTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::clearLogLines();
        for (const char* path : {"common", "sound", "particle"}) engine::FileUtils::getInstance()->addSearchPath(path);
        LocalManager::getInstance()->loadLocal();
        LanguageManager::getInstance()->readLanguage();
        ScreenManager::getInstance()->currentScene = 6;
    }
    // Every layout, image and balance word the views ask for exists: no warning or error logged.
    void TearDown() override {
        testsupport::expectNothingLogged();
        GameTest::TearDown();
    }
    // A new run on the same settings file: the state as loaded from it.
    void restart() {
        reopenStore();
        LocalManager::getInstance()->loadLocal();
    }
    // The real start-up (consent stored) in language 1, then the shop of an unguided game built as scene 6 with
    // its button bar; returns the bar.
    GOOLABMainButtonView* enterShop() {
        launchConsented();
        testsupport::stepFrames(1);
        LanguageManager::getInstance()->setCurrentLanguage(1);
        DataManager::getInstance()->setYindaoGOOLAB(std::vector<bool>(30, true));
        DataManager::getInstance()->setHasZhiZuoGOOLAB(5);
        DataManager::getInstance()->sethasRateUs(true);  // no rate-us prompt over the shop
        ScreenManager::getInstance()->changeScene(6, false);
        testsupport::stepFrames(1);
        return GOOLABMainButtonView::find(shop());
    }
    static GOOLABMainView* shop() { return dynamic_cast<GOOLABMainView*>(MainLayer::getInstance()->getUINode()); }
    RecordingHost* addHost() {
        auto* host = engine::create<RecordingHost>();
        scene()->addChild(host);
        return host;
    }
    // Steps 0.5 s: a popup's entrance, its arming or its exit.
    static void halfSecond() { testsupport::stepFrames(30); }
};

}  // namespace shopviewstest
