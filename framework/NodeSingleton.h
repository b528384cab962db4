// A node that lives for the whole run as a singleton: made with engine::create on first use and
// retained; a director reset lets it go (the hook is registered once), so the next use after a
// reset makes a fresh node.
#pragma once

#include "engine/Director.h"
#include "engine/Ref.h"

template <typename T>
class NodeSingleton {
public:
    static T* get() {
        if (!node_) {
            node_ = engine::create<T>();
            node_->retain();
            if (!hooked_) {
                hooked_ = true;
                engine::Director::addResetHook([] {
                    if (node_) node_->release();
                    node_ = nullptr;
                });
            }
        }
        return node_;
    }
    // The node if it was made (never makes one).
    static T* peek() { return node_; }

private:
    static inline T* node_ = nullptr;
    static inline bool hooked_ = false;
};
