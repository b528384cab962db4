// A small vector for the lists that actions and the action manager keep (a composite's parts, a
// timeline's bound nodes, a target's further actions): the first N elements live in the object
// itself, a longer list in the action arena (engine/ActionArena.h), whose freed blocks are reused,
// so that making and dropping such lists frame after frame asks the heap for nothing. Clearing
// keeps the room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/ActionArena.h"

namespace engine {

namespace detail {
template <typename T, std::size_t N>
struct InlineRoom {
    T* room() { return reinterpret_cast<T*>(bytes_); }
    alignas(T) unsigned char bytes_[N * sizeof(T)];
};
template <typename T>
struct InlineRoom<T, 0> {
    T* room() { return nullptr; }
};
}  // namespace detail

template <typename T, std::size_t N>
class ActionVector : private detail::InlineRoom<T, N> {
public:
    ActionVector() = default;
    ~ActionVector() {
        clear();
        freeRoom();
    }
    ActionVector(const ActionVector&) = delete;
    ActionVector& operator=(const ActionVector&) = delete;
    ActionVector(ActionVector&& o) noexcept { take(o); }
    ActionVector& operator=(ActionVector&& o) noexcept {
        if (this != &o) {
            clear();
            freeRoom();
            take(o);
        }
        return *this;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }

    void reserve(std::size_t n) {
        if (n > capacity_) grow(n);
    }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == capacity_) grow(capacity_ ? 2 * std::size_t{capacity_} : kFirstRoom);
        T* p = new (data_ + size_) T(std::forward<Args>(args)...);
        ++size_;
        return *p;
    }
    void push_back(const T& v) { emplace_back(v); }
    void push_back(T&& v) { emplace_back(std::move(v)); }
    // Shrinks to n elements, or grows with default-made ones.
    void resize(std::size_t n) {
        reserve(n);
        while (size_ > n) data_[--size_].~T();
        while (size_ < n) emplace_back();
    }
    void clear() {
        while (size_ > 0) data_[--size_].~T();
    }

private:
    static constexpr std::uint32_t kFirstRoom = N > 4 ? N : 4;

    bool isInline() const { return N > 0 && data_ == const_cast<ActionVector*>(this)->room(); }

    void grow(std::size_t n) {
        T* p = static_cast<T*>(ActionArena::allocate(n * sizeof(T), alignof(T)));
        for (std::uint32_t i = 0; i < size_; ++i) {
            new (p + i) T(std::move(data_[i]));
            data_[i].~T();
        }
        freeRoom();
        data_ = p;
        capacity_ = static_cast<std::uint32_t>(n);
    }
    void freeRoom() {
        if (data_ && !isInline()) ActionArena::deallocate(data_, std::size_t{capacity_} * sizeof(T), alignof(T));
        data_ = this->room();
        capacity_ = N;
    }
    // Takes o's elements (o left empty, with its inline room); this one is empty and inline.
    void take(ActionVector& o) {
        if (o.isInline()) {
            for (std::uint32_t i = 0; i < o.size_; ++i) new (data_ + i) T(std::move(o.data_[i]));
            size_ = o.size_;
            o.clear();
            return;
        }
        data_ = o.data_;
        size_ = o.size_;
        capacity_ = o.capacity_;
        o.data_ = o.room();
        o.size_ = 0;
        o.capacity_ = N;
    }

    T* data_ = this->room();
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
};

}  // namespace engine
