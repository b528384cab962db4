// Intrusive reference counting with deferred release.
//
// Every engine object derives from Ref and starts with a count of 1 owned by
// whoever called `new`; objects are made with `create<T>()` (below), which hands
// that count to the release pool through `autorelease()`. The director drains
// the pool at the end of every frame: an object that nobody retained by then is
// freed. Containers (a parent node, the action manager,
// the event dispatcher) retain what they hold and release it when they let go.
#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() {
        assert(refCount_ > 0);
        ++refCount_;
    }
    // Drops one count; frees the object when the count reaches zero.
    void release() {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    // Hands one count to the current release pool; returns this.
    Ref* autorelease();
    unsigned referenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

// The pool of objects awaiting their deferred release.
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* obj) { objects_.push_back(obj); }
    // Releases everything added so far (objects added while draining wait for the next drain).
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

namespace detail {
template <typename T, typename = void>
struct HasInit : std::false_type {};
template <typename T>
struct HasInit<T, std::void_t<decltype(std::declval<T&>().init())>> : std::true_type {};
}  // namespace detail

// The one way to make an engine object: `new T(args...)`, then `init()` when T has a public one
// (null, and the object deleted, when it fails), then autorelease.
template <typename T, typename... Args>
T* create(Args&&... args) {
    T* obj = new T(std::forward<Args>(args)...);
    if constexpr (detail::HasInit<T>::value) {
        if (!obj->init()) {
            delete obj;
            return nullptr;
        }
    }
    obj->autorelease();
    return obj;
}

// A retaining smart pointer for engine objects.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

}  // namespace engine
