#pragma once
// Four-wide float lanes for loops that test or transform many points at once
// without branches: the compiler's vector type (SSE registers on x86, plain
// code elsewhere), the masks its comparisons give (all bits set where true),
// and the few operations those loops need. Comparisons, arithmetic and
// `Lanes{} + x` (broadcast) are the compiler's own operators.

#include <cmath>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Plat::Simd {

using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int __attribute__((vector_size(16)));

// The lanes of a mask as the bits 0 to 3.
inline int Bits(LaneMask m)
{
#if defined(__SSE__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(m));
#else
    return (m[0] ? 1 : 0) | (m[1] ? 2 : 0) | (m[2] ? 4 : 0) | (m[3] ? 8 : 0);
#endif
}

// Four records of four floats each (a, b, c, d), turned into four lanes of
// each field: a holds the first floats of the four records, and so on.
template <typename Record>
inline void LoadFour(const Record* r, Lanes& a, Lanes& b, Lanes& c, Lanes& d)
{
    static_assert(sizeof(Record) == sizeof(Lanes));
    Lanes r0, r1, r2, r3;
    std::memcpy(&r0, r, sizeof(Lanes));
    std::memcpy(&r1, r + 1, sizeof(Lanes));
    std::memcpy(&r2, r + 2, sizeof(Lanes));
    std::memcpy(&r3, r + 3, sizeof(Lanes));
    const Lanes lo01 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
    const Lanes lo23 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
    const Lanes hi01 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
    const Lanes hi23 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
    a = __builtin_shufflevector(lo01, lo23, 0, 1, 4, 5);
    b = __builtin_shufflevector(lo01, lo23, 2, 3, 6, 7);
    c = __builtin_shufflevector(hi01, hi23, 0, 1, 4, 5);
    d = __builtin_shufflevector(hi01, hi23, 2, 3, 6, 7);
}

// Lane by lane conversions, rounding toward zero into integers.
inline Lanes ToLanes(LaneMask v) { return __builtin_convertvector(v, Lanes); }
inline LaneMask ToMask(Lanes v) { return __builtin_convertvector(v, LaneMask); }

// Per lane: v where the mask is set, else 0.
inline Lanes Keep(LaneMask mask, Lanes v) { return reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(v) & mask); }

// Per lane: v where the mask is set, else w.
inline Lanes Select(LaneMask mask, Lanes v, Lanes w)
{
    return reinterpret_cast<Lanes>((reinterpret_cast<LaneMask>(v) & mask) | (reinterpret_cast<LaneMask>(w) & ~mask));
}

// Each lane clamped to [0, 1].
inline Lanes Clamp01(Lanes v) { return Select(v > 1.0f, Lanes{} + 1.0f, Keep(~(v < 0.0f), v)); }

inline Lanes Sqrt(Lanes v)
{
#if defined(__SSE__)
    return reinterpret_cast<Lanes>(_mm_sqrt_ps(reinterpret_cast<__m128>(v)));
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// log2 per lane of positive normal floats, within a few units in the last
// place of the C library's: x = 2^e m with m in [sqrt(1/2), sqrt(2)), and
// log2 m = 2 / ln 2 atanh(s), s = (m - 1) / (m + 1), |s| < 0.172, from the
// series' first four terms (the fifth is below 5e-8).
inline Lanes Log2(Lanes x)
{
    const LaneMask bits = reinterpret_cast<LaneMask>(x);
    const LaneMask e = (bits - 0x3f3504f3) >> 23;  // 0x3f3504f3: sqrt(1/2)
    const Lanes m = reinterpret_cast<Lanes>(bits - (e << 23));
    const Lanes s = (m - 1.0f) / (m + 1.0f);
    const Lanes s2 = s * s;
    const Lanes series =
        s * (2.8853900817779268f + s2 * (0.9617966939259756f + s2 * (0.5770780163555854f + s2 * 0.4121985831111324f)));
    return ToLanes(e) + series;
}

}  // namespace Plat::Simd
