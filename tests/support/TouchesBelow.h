// A listener behind everything (fixed priority 100) that counts the touches nobody above took;
// it declines them all. Registered on the running director when made.
#pragma once

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace testsupport {

class TouchesBelow {
public:
    TouchesBelow() {
        auto* l = engine::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++count;
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 100);
    }
    TouchesBelow(const TouchesBelow&) = delete;
    TouchesBelow& operator=(const TouchesBelow&) = delete;

    int count = 0;
};

}  // namespace testsupport
