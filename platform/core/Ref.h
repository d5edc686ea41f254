#pragma once
// Plat::Ref<T>: a reference to a scene object or component that reads null
// once its target has been destroyed (at the end of the frame of a deferred
// Destroy, at once for DestroyImmediate). Copying costs one counter increment;
// testing costs two loads. Main thread only.
//
//   Plat::Ref<Caelix::Date> date = obj->GetComponent<Caelix::Date>();
//   if (date) date->Frame();
//
// Equality compares the current targets, so a destroyed reference equals
// nullptr and equals every other destroyed reference. `isAssigned()` tells a
// reference that was never set from one whose target died.

#include "platform/core/Object.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Plat {

template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Bind(target); }

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
    {
        if (other.raw()) {
            block_ = other.block();
            ptr_ = other.raw();
            Detail::AddRef(block_);
        }
    }

    Ref(const Ref& other) : block_(other.block_), ptr_(other.ptr_) { Detail::AddRef(block_); }
    Ref(Ref&& other) noexcept : block_(std::exchange(other.block_, nullptr)), ptr_(std::exchange(other.ptr_, nullptr))
    {
    }
    Ref& operator=(const Ref& other)
    {
        Detail::AddRef(other.block_);
        Detail::Release(block_);
        block_ = other.block_;
        ptr_ = other.ptr_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other) {
            Detail::Release(block_);
            block_ = std::exchange(other.block_, nullptr);
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }
    Ref& operator=(std::nullptr_t)
    {
        Reset();
        return *this;
    }
    ~Ref() { Detail::Release(block_); }

    // The target, or null when unset or destroyed.
    T* get() const { return (block_ && block_->target) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the reference was set to a target (alive or not).
    bool isAssigned() const { return block_ != nullptr; }

    void Reset()
    {
        Detail::Release(block_);
        block_ = nullptr;
        ptr_ = nullptr;
    }

    // Checked downcast; null when the target is not a U.
    template <class U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Internals for conversions between Ref types.
    Detail::RefBlock* block() const { return block_; }
    T* raw() const { return ptr_; }

private:
    void Bind(T* target)
    {
        if (!target) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (!object || !object->refBlock() || !object->refBlock()->target) return;
        block_ = object->refBlock();
        ptr_ = target;
        Detail::AddRef(block_);
    }

    Detail::RefBlock* block_ = nullptr;
    T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b)
{
    return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t)
{
    return a.get() == nullptr;
}
template <class T, class U>
requires std::is_convertible_v<U*, const T*> || std::is_convertible_v<T*, const U*>
bool operator==(const Ref<T>& a, const U* b) { return a.get() == b; }

}  // namespace Plat
