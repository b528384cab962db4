// Shared pieces of the spare component tests: a game with the root layers on the running scene, a
// host screen that records the messages it gets with a catcher of the touches that pass the views
// under test, sounds played, pictures written for the painting managers, and node lookups.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "framework/BaseView.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "support/GameTest.h"

namespace sparetest {

// How many times the effect was started since the last clear.
inline int effectCount(const std::string& file) {
    int n = 0;
    for (const auto& c : engine::Audio::getInstance()->calls())
        if (c.op == "playEffect" && c.file == file) ++n;
    return n;
}

// The node at a chain of child names under root (null when a step is missing).
inline engine::Node* at(engine::Node* root, std::initializer_list<const char*> names) {
    for (const char* n : names) root = root ? root->getChildByName(n) : nullptr;
    return root;
}

// The first child with that name and tag.
inline engine::Node* tagged(engine::Node* parent, const std::string& name, int tag) {
    if (!parent) return nullptr;
    for (engine::Node* c : parent->getChildren())
        if (c->getName() == name && c->getTag() == tag) return c;
    return nullptr;
}

// A listener behind everything that counts the touches nobody took.
class Below {
public:
    Below() {
        auto* l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++count;
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 100);
    }
    int count = 0;
};

// A screen that keeps every message its children send.
struct Host : BaseView {
    std::vector<std::string> messages;
    void callback(const std::string& m) override { messages.push_back(m); }
    long count(const std::string& m) const { return std::count(messages.begin(), messages.end(), m); }
};

// Takes every touch that reaches it: it lies under everything the tests put on the host.
struct Catcher : BaseView {
    int touches = 0;
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
};

class SpareTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene()->addChild(MainLayer::getInstance());
        scene()->addChild(EffectLayer::getInstance());
        scene()->addChild(UiLayer::getInstance());
        host = engine::create<Host>();
        MainLayer::getInstance()->addUINode(host);
        catcher = engine::create<Catcher>();
        host->addChild(catcher);
    }

    // Where a node's position lies in the window.
    static engine::Vec2 worldOf(const engine::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }

    // How often the effect was started since the test began.
    static long played(const std::string& file) { return effectCount(file); }

    // A picture written into the writable folder; its absolute path is a valid asset name. Rows
    // are given from the top, one colour per pixel, `w` per row.
    static std::string picture(const std::string& name, int w, int h, const std::vector<engine::Color4B>& px) {
        engine::Image img;
        img.initWithRawData(nullptr, w, h);
        for (int i = 0; i < w * h; ++i) img.setPixel(i % w, i / w, px[static_cast<std::size_t>(i) % px.size()]);
        std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
        EXPECT_TRUE(img.saveToFile(path));
        return path;
    }

    Host* host = nullptr;
    Catcher* catcher = nullptr;
};

}  // namespace sparetest
