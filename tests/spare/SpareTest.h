// Shared pieces of the spare component tests: a game with the root layers on the running scene, a
// host screen that records the messages it gets with a catcher of the touches that pass the views
// under test, and node lookups.
#pragma once

#include <initializer_list>
#include <string>

#include "framework/BaseView.h"
#include "framework/MainLayer.h"
#include "support/GameTest.h"
#include "support/Probes.h"
#include "support/RecordingView.h"
#include "support/TouchCatcher.h"
#include "support/TouchesBelow.h"

namespace sparetest {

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

// A screen that keeps every message its children send.
using Host = testsupport::RecordingView;

// Takes every touch that reaches it: it lies under everything the tests put on the host.
using Catcher = testsupport::TouchCatcher;

class SpareTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        addRootLayers();
        host = engine::create<Host>();
        MainLayer::getInstance()->addUINode(host);
        catcher = engine::create<Catcher>();
        host->addChild(catcher);
    }

    // Where a node's position lies in the window.
    static engine::Vec2 worldOf(const engine::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }

    Host* host = nullptr;
    Catcher* catcher = nullptr;
};

}  // namespace sparetest
