// Shared pieces of the spare-component tests.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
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

}  // namespace sparetest
