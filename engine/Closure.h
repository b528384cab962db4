// A copyable callable taking and returning nothing, like std::function<void()> but with room for
// kInlineBytes of captures in place (std::function keeps only two pointers' worth), so that the
// usual closure of an action (a few pointers and a RefPtr or two) asks the heap for nothing. A
// larger callable is kept on the heap. Made implicitly from any such callable; an empty
// std::function or a null function pointer makes an empty closure.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class Closure {
public:
    static constexpr std::size_t kInlineBytes = 64;

    Closure() noexcept = default;
    Closure(std::nullptr_t) noexcept {}  // NOLINT: implicit on purpose
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, Closure> && std::is_invocable_v<D&>>>
    Closure(F&& f) {  // NOLINT: implicit on purpose
        if constexpr (std::is_pointer_v<std::remove_reference_t<F>> || IsFunction<D>::value)
            if (!f) return;
        if constexpr (fitsInline<D>()) {
            new (room_) D(std::forward<F>(f));
        } else {
            *reinterpret_cast<D**>(room_) = new D(std::forward<F>(f));
        }
        ops_ = &kOps<D>;
    }
    Closure(const Closure& o) : ops_(o.ops_) {
        if (ops_) ops_->copy(o.room_, room_);
    }
    Closure(Closure&& o) noexcept : ops_(o.ops_) {
        if (ops_) ops_->move(o.room_, room_);
        o.ops_ = nullptr;
    }
    Closure& operator=(Closure o) noexcept {
        reset();
        ops_ = o.ops_;
        if (ops_) ops_->move(o.room_, room_);
        o.ops_ = nullptr;
        return *this;
    }
    ~Closure() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calls the callable; an empty closure does nothing.
    void operator()() const {
        if (ops_) ops_->call(const_cast<unsigned char*>(room_));
    }

private:
    template <typename T>
    struct IsFunction : std::false_type {};
    template <typename R, typename... A>
    struct IsFunction<std::function<R(A...)>> : std::true_type {};

    template <typename D>
    static constexpr bool fitsInline() {
        return sizeof(D) <= kInlineBytes && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    // What the closure does with the callable in its room (in place, or a pointer to it).
    struct Ops {
        void (*call)(void* room);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` with nothing to destroy
        void (*destroy)(void* room) noexcept;
    };
    template <typename D>
    static D& held(void* room) {
        if constexpr (fitsInline<D>())
            return *static_cast<D*>(room);
        else
            return **static_cast<D**>(room);
    }
    template <typename D>
    static constexpr Ops kOps = {
        [](void* room) { held<D>(room)(); },
        [](const void* from, void* to) {
            const D& f = held<D>(const_cast<void*>(from));
            if constexpr (fitsInline<D>())
                new (to) D(f);
            else
                *static_cast<D**>(to) = new D(f);
        },
        [](void* from, void* to) noexcept {
            if constexpr (fitsInline<D>()) {
                new (to) D(std::move(held<D>(from)));
                held<D>(from).~D();
            } else {
                *static_cast<D**>(to) = *static_cast<D**>(from);
            }
        },
        [](void* room) noexcept {
            if constexpr (fitsInline<D>())
                held<D>(room).~D();
            else
                delete &held<D>(room);
        },
    };

    void reset() noexcept {
        if (ops_) ops_->destroy(room_);
        ops_ = nullptr;
    }

    const Ops* ops_ = nullptr;
    alignas(std::max_align_t) unsigned char room_[kInlineBytes];
};

}  // namespace engine
