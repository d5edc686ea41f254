#pragma once
// Plat::Event<Args...>: a list of handlers called in the order they were added.
//
// Handlers are comparable, so that "remove, then add" and "remove what I
// added" work without keeping tokens:
//   - a member function bound to its object:   ev += {this, &Foo::OnChange};
//   - a free function:                          ev += &OnChangeFree;
//   - a callable tied to an owner:              ev += {this, [this](int v) { ... }};
//     identity is (owner, the callable's type), so the same lambda expression
//     added by the same owner compares equal; use Handler(owner, key, f) with
//     an explicit key when one owner adds several handlers of one type;
//   - a token for anything else: auto id = ev.Add(f) ... ev.Remove(id).
// `ev -= h` removes the last handler equal to h (one occurrence); RemoveOwner
// removes every handler of an owner. Adding twice calls twice.
//
// Firing (Invoke or operator()) takes a snapshot of the list first: handlers
// added or removed during a fire take effect from the next fire. The snapshot
// reuses a buffer, so a fire does not allocate once the buffer has grown;
// nested fires of the same event use their own buffer. The event may be
// destroyed by one of its handlers: the remaining handlers of that fire are
// still called, then the fire returns without touching the event.
// Not thread-safe: main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Plat {

template <class... Args>
class Event {
public:
    class Handler {
    public:
        Handler() = default;

        // A member function of an object. The object must outlive the
        // subscription (remove it in OnDisable/OnDestroy/Unregister).
        // The method may belong to a base class of the object's type.
        template <class T, class M>
        requires std::is_base_of_v<M, T> Handler(T* object, void (M::*method)(Args...))
            : owner_(object), kind_(Kind::Member)
        {
            StoreKey(method);
            M* target = object;
            fn_ = [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); };
        }
        template <class T, class M>
        requires std::is_base_of_v<M, T> Handler(const T* object, void (M::*method)(Args...) const)
            : owner_(object), kind_(Kind::Member)
        {
            StoreKey(method);
            const M* target = object;
            fn_ = [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); };
        }

        // A free (or static) function.
        Handler(void (*function)(Args...)) : kind_(Kind::Free)
        {
            StoreKey(function);
            fn_ = function;
        }

        // A callable tied to an owner; identity is (owner, callable type).
        template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_member_function_pointer_v<std::decay_t<F>>)
            Handler(const void* owner, F&& f)
            : owner_(owner), kind_(Kind::Owned)
        {
            StoreKey(&TypeKey<std::decay_t<F>>::id);
            fn_ = std::forward<F>(f);
        }

        // A callable tied to an owner with an explicit key.
        template <class F>
        requires std::is_invocable_v<F&, Args...> Handler(const void* owner, std::uintptr_t key, F&& f)
            : owner_(owner), kind_(Kind::Keyed)
        {
            StoreKey(key);
            fn_ = std::forward<F>(f);
        }

        explicit operator bool() const { return static_cast<bool>(fn_); }
        const void* owner() const { return owner_; }

        void operator()(Args... args) const
        {
            if (fn_) fn_(std::forward<Args>(args)...);
        }

        friend bool operator==(const Handler& a, const Handler& b)
        {
            return a.kind_ == b.kind_ && a.owner_ == b.owner_ && a.key_ == b.key_ &&
                   (a.kind_ != Kind::Token || a.token_ == b.token_);
        }

    private:
        friend class Event;
        enum class Kind : std::uint8_t { None, Member, Free, Owned, Keyed, Token };
        template <class U>
        struct TypeKey {
            static constexpr char id = 0;
        };
        template <class K>
        void StoreKey(const K& k)
        {
            static_assert(sizeof(K) <= sizeof(key_), "handler key too large");
            static_assert(std::is_trivially_copyable_v<K>);
            std::memcpy(key_.data(), &k, sizeof(K));
        }

        const void* owner_ = nullptr;
        Kind kind_ = Kind::None;
        std::uint64_t token_ = 0;
        std::array<unsigned char, 2 * sizeof(void*)> key_{};
        std::function<void(Args...)> fn_;
    };

    // Identifies a handler added with Add(callable).
    using Token = std::uint64_t;

    Event() = default;
    // Copies carry the handler list, not a fire in progress.
    Event(const Event& other) : handlers_(other.handlers_) {}
    Event& operator=(const Event& other)
    {
        if (this != &other) handlers_ = other.handlers_;
        return *this;
    }
    Event(Event&& other) noexcept : handlers_(std::move(other.handlers_)) {}
    Event& operator=(Event&& other) noexcept
    {
        if (this != &other) handlers_ = std::move(other.handlers_);
        return *this;
    }
    ~Event()
    {
        for (FireFrame* f = firing_; f; f = f->outer) f->eventGone = true;
    }

    Event& operator+=(Handler h)
    {
        Add(std::move(h));
        return *this;
    }
    Event& operator-=(const Handler& h)
    {
        Remove(h);
        return *this;
    }

    void Add(Handler h)
    {
        if (!h) return;
        handlers_.push_back(std::make_shared<const Handler>(std::move(h)));
    }

    // Adds any callable; returns a token for Remove(Token).
    template <class F>
    requires std::is_invocable_v<F&, Args...> Token Add(F&& f)
    {
        Handler h;
        h.kind_ = Handler::Kind::Token;
        h.token_ = ++lastToken_;
        h.fn_ = std::forward<F>(f);
        handlers_.push_back(std::make_shared<const Handler>(std::move(h)));
        return lastToken_;
    }

    // Removes the last handler equal to h; returns whether one was found.
    bool Remove(const Handler& h)
    {
        for (std::size_t i = handlers_.size(); i-- > 0;) {
            if (*handlers_[i] == h) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    bool Remove(Token token)
    {
        for (std::size_t i = handlers_.size(); i-- > 0;) {
            const Handler& h = *handlers_[i];
            if (h.kind_ == Handler::Kind::Token && h.token_ == token) {
                handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    // Removes every handler whose owner (object or owner key) is `owner`.
    std::size_t RemoveOwner(const void* owner)
    {
        if (!owner) return 0;
        std::size_t before = handlers_.size();
        std::erase_if(handlers_, [owner](const std::shared_ptr<const Handler>& h) { return h->owner_ == owner; });
        return before - handlers_.size();
    }

    bool Contains(const Handler& h) const
    {
        for (const auto& p : handlers_)
            if (*p == h) return true;
        return false;
    }
    std::size_t Count() const { return handlers_.size(); }
    bool Empty() const { return handlers_.empty(); }
    void Clear() { handlers_.clear(); }

    void Invoke(Args... args)
    {
        if (handlers_.empty()) return;
        FireFrame frame;
        frame.outer = firing_;
        // The outermost fire borrows the reusable buffer; nested fires use their own.
        const bool outermost = (firing_ == nullptr);
        std::vector<std::shared_ptr<const Handler>> local;
        if (outermost) local.swap(snapshot_);
        local.assign(handlers_.begin(), handlers_.end());
        firing_ = &frame;
        for (const auto& h : local) (*h)(args...);
        if (frame.eventGone) return;  // `this` no longer exists
        firing_ = frame.outer;
        if (outermost) {
            local.clear();
            snapshot_.swap(local);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct FireFrame {
        FireFrame* outer = nullptr;
        bool eventGone = false;
    };
    std::vector<std::shared_ptr<const Handler>> handlers_;
    std::vector<std::shared_ptr<const Handler>> snapshot_;
    FireFrame* firing_ = nullptr;
    Token lastToken_ = 0;
};

}  // namespace Plat
