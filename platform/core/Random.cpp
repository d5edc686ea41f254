/*
 * Turns one process-wide generator state, seeded on first use, into integers, floats and points.
 * Each draw advances that state through NextUInt, so repeating a sequence after InitState also
 * needs the same calls in the same order. The point methods draw from a cube or square and retry
 * until a point fits, so they use a varying number of raw draws.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <cmath>

namespace Plat {

namespace {

struct State {
    std::uint32_t s[4];
};

std::uint32_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

void Seed(State& st, std::uint64_t seed)
{
    for (auto& v : st.s) v = SplitMix(seed);
    // An all-zero state would stay zero through the xors, shifts and rotations of NextUInt and
    // yield 0 forever.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

State& Gen()
{
    static State st = [] {
        State s{};
        Seed(s, static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return s;
    }();
    return st;
}

inline std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::InitState(std::uint32_t seed) { Seed(Gen(), seed); }

std::uint32_t Random::NextUInt()
{
    std::uint32_t* s = Gen().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Saved before s[1] changes below; the later xor into s[2] needs the old value.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span of the full int range overflows int. For Range(-5, 5) the span
    // is 10 and limit 4294967290, so the top 6 raw values are redrawn; r = 23 gives -5 + 3 = -2.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Unbiased: reject the top partial block.
    const std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r % span));
}

float Random::value()
{
    // 24 random bits over [0, 2^24] so both ends can occur.
    std::uint32_t r = NextUInt() >> 7;  // 25 bits
    // 2^24 + 1 folds onto 1: both ends come from one raw value each, the values between from two.
    if (r > (1u << 24)) r -= (1u << 24);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (std::isnan(minInclusive) || std::isnan(maxInclusive)) return std::nanf("");
    float t = value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Vector3 Random::onUnitSphere()
{
    for (int i = 0; i < 64; ++i) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        float m2 = v.sqrMagnitude();
        // The lower bound avoids dividing by a length near zero.
        if (m2 > 1e-6f && m2 <= 1.0f) return v / std::sqrt(m2);
    }
    return Vector3(0.0f, 1.0f, 0.0f);
}

Vector3 Random::insideUnitSphere()
{
    for (int i = 0; i < 64; ++i) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
    return Vector3(0.0f, 0.0f, 0.0f);
}

Vector2 Random::insideUnitCircle()
{
    for (int i = 0; i < 64; ++i) {
        Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
    return Vector2(0.0f, 0.0f);
}

}  // namespace Plat
