#pragma once
// Caelix::WatchedList<T>: a std::vector that counts the changes made to any
// list of its type, so that what was worked out from such lists can be kept
// until one of them changes.
//
// Elements are read only: indexing, iteration and data() give const access,
// on a non-const list too, and count nothing. A list changes only through
// its editing operations (Set replaces an element in place), and each call
// of one counts as a change.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Caelix {

template <class T>
class WatchedList {
public:
    using Vector = std::vector<T>;
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = typename Vector::const_iterator;
    using const_iterator = typename Vector::const_iterator;

    WatchedList() = default;
    WatchedList(std::initializer_list<T> items) : items_(items) {}
    WatchedList(const WatchedList& other) : items_(other.items_) {}
    WatchedList(WatchedList&& other) noexcept : items_(std::move(other.items_)) { Changed(); }
    WatchedList& operator=(const WatchedList& other)
    {
        Changed();
        items_ = other.items_;
        return *this;
    }
    WatchedList& operator=(WatchedList&& other) noexcept
    {
        Changed();
        other.Changed();
        items_ = std::move(other.items_);
        return *this;
    }
    ~WatchedList() { Changed(); }

    // The number of changes made to all lists of this type so far.
    static std::uint64_t Changes() { return changes_; }

    // ---- Reading ---------------------------------------------------------------
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::size_t capacity() const { return items_.capacity(); }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T& front() const { return items_.front(); }
    const T& back() const { return items_.back(); }
    const T* data() const { return items_.data(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const_iterator cbegin() const { return items_.cbegin(); }
    const_iterator cend() const { return items_.cend(); }
    // The elements as a plain vector, for reading.
    const Vector& items() const { return items_; }
    bool operator==(const WatchedList& other) const { return items_ == other.items_; }

    // ---- Changing --------------------------------------------------------------
    void Set(std::size_t i, T value)
    {
        Changed();
        items_[i] = std::move(value);
    }
    void push_back(const T& value)
    {
        Changed();
        items_.push_back(value);
    }
    void push_back(T&& value)
    {
        Changed();
        items_.push_back(std::move(value));
    }
    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        Changed();
        return items_.emplace_back(std::forward<Args>(args)...);
    }
    iterator insert(const_iterator at, const T& value)
    {
        Changed();
        return items_.insert(at, value);
    }
    iterator erase(const_iterator at)
    {
        Changed();
        return items_.erase(at);
    }
    iterator erase(const_iterator first, const_iterator last)
    {
        Changed();
        return items_.erase(first, last);
    }
    void pop_back()
    {
        Changed();
        items_.pop_back();
    }
    void clear()
    {
        Changed();
        items_.clear();
    }
    void resize(std::size_t n)
    {
        Changed();
        items_.resize(n);
    }
    void reserve(std::size_t n) { items_.reserve(n); }
    void swap(WatchedList& other) noexcept
    {
        Changed();
        items_.swap(other.items_);
    }

private:
    static void Changed() { ++changes_; }

    // From one, so that a stamp of zero never matches.
    static inline std::uint64_t changes_ = 1;
    Vector items_;
};

}  // namespace Caelix
