#pragma once
// Compiler hints, in one place: cache prefetches, forced inlining and branch
// weights. Hints only: none of them changes a value, and a prefetch of an
// address that is not mapped does nothing.

// Forces a small function into its callers on the hot paths where the
// compiler's own choice left a call: `PLAT_ALWAYS_INLINE inline void F()`.
#if defined(__GNUC__) || defined(__clang__)
#define PLAT_ALWAYS_INLINE [[gnu::always_inline]]
#else
#define PLAT_ALWAYS_INLINE
#endif

// Branch weights for conditions that almost always (or almost never) hold.
#if defined(__GNUC__) || defined(__clang__)
#define PLAT_LIKELY(condition) __builtin_expect(!!(condition), 1)
#define PLAT_UNLIKELY(condition) __builtin_expect(!!(condition), 0)
#else
#define PLAT_LIKELY(condition) (condition)
#define PLAT_UNLIKELY(condition) (condition)
#endif

namespace Plat {

// Asks for the cache line holding `address`, to be read soon.
inline void Prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address, 0, 3);
#else
    (void)address;
#endif
}

// Asks for the cache line holding `address`, to be written soon.
inline void PrefetchForWrite(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address, 1, 3);
#else
    (void)address;
#endif
}

}  // namespace Plat
