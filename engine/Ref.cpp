/*
 * Defers releases through one shared pool; drain swaps the lists first, so objects autoreleased
 * meanwhile cannot disturb its loop.
 */
#include "engine/Ref.h"

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    draining_.swap(objects_);
    for (Ref* obj : draining_) obj->release();
    draining_.clear();
}

}  // namespace engine
