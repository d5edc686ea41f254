#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Caelix {

class MSpace;

// A scaled magnitude: a single-precision mantissa `size` and a decimal
// exponent `space`; the value is size x 10^space (metres for distances).
//
// A value is normalised when 1 <= size < 10, or when it is 0|0; nothing keeps
// it normalised, the operations say when they normalise. Every operation reads
// the pair through the accessors and writes the size through the virtual
// `size` setter, so a subclass whose size is derived (the length of a
// position) stays consistent. Reads are plain: every subclass keeps `_size`
// and `_space` current, and the per-frame code reads them millions of times.
//
// Conversions between exponents use single-precision powers of ten; values
// compare equal within one part in a million whatever their exponents
// (1|3 == 10|2 == 1000|0). A size that is about zero (Mathf::Approximately
// with 0, in practice only 0 itself) keeps its exponent-independent value.
// Exponent arithmetic saturates at the int range, so absurd exponents read
// from text cannot overflow. Nothing here throws or allocates, except the
// debug text.
namespace Detail {

// The powers of ten that stepping by ten makes: 10^n for n >= 0 by repeated
// single-precision multiplication from 1, for n < 0 by repeated division;
// 10^39 is infinity.
struct DecadeSteps {
    static constexpr int kLowest = -46;
    static constexpr int kHighest = 39;
    float at[kHighest - kLowest + 1] = {};

    constexpr DecadeSteps()
    {
        float p = 1.0f;
        at[-kLowest] = p;
        for (int n = 1; n < kHighest; ++n) {
            p *= 10.0f;
            at[n - kLowest] = p;
        }
        at[kHighest - kLowest] = std::numeric_limits<float>::infinity();
        p = 1.0f;
        for (int n = -1; n >= kLowest; --n) {
            p /= 10.0f;
            at[n - kLowest] = p;
        }
    }
    constexpr float operator[](int n) const { return at[n - kLowest]; }
};

inline constexpr DecadeSteps kDecadeSteps;

}  // namespace Detail

class Metrics {
public:
    class Temperature;
    class Time;
    class Weight;
    class Acceleration;

    constexpr Metrics() = default;
    constexpr explicit Metrics(float size) : _size(size) {}
    constexpr Metrics(float size, int space) : _size(size), _space(space) {}
    // Copies through the other value's accessors (a position gives its length).
    Metrics(const Metrics& other) : _size(other.size()), _space(other.space()) {}
    Metrics& operator=(const Metrics& other)
    {
        if (this != &other) {
            CopyFrom(other);
        }
        return *this;
    }
    virtual ~Metrics() = default;

    // --- accessors -------------------------------------------------------
    constexpr float size() const { return _size; }
    constexpr virtual void size(float value) { _size = value; }
    constexpr int space() const { return _space; }
    constexpr void space(int value) { _space = value; }

    // --- state -------------------------------------------------------------
    // space = 0, then size = 0.
    virtual void Clear()
    {
        space(0);
        size(0.0f);
    }
    // Copies space, then size, through the other value's accessors.
    virtual void CopyFrom(const Metrics& other)
    {
        const float s = other.size();
        space(other.space());
        size(s);
    }
    // space = the position's exponent, size = |z| of its vector.
    virtual void CopyFromZOnly(const MSpace& position);

    // --- exponents -----------------------------------------------------------
    // The mantissa of this value at the target exponent.
    float GetSize(int targetSpace) const { return ConvertSize(size(), space(), targetSpace); }
    // The value at exponent 0 (metres for a distance).
    float GetSizeSpaceZero() const { return GetSize(0); }

    // size / 10^(target - space); unchanged when the exponents are equal or the
    // size is about zero.
    static float ConvertSize(float size, int space, int targetSpace)
    {
        if (targetSpace == space || IsAboutZero(size)) {
            return size;
        }
        return size / Pow10(static_cast<std::int64_t>(targetSpace) - space);
    }
    static float ConvertSize(const Metrics& value, int targetSpace)
    {
        return ConvertSize(value.size(), value.space(), targetSpace);
    }
    // vector x 10^(space - target); unchanged when the exponents are equal or
    // the squared length is about zero.
    static Plat::Vector3 ConvertSize(const Plat::Vector3& vector, int space, int targetSpace)
    {
        if (targetSpace == space || IsAboutZero(vector.sqrMagnitude())) {
            return vector;
        }
        return vector * Pow10(static_cast<std::int64_t>(space) - targetSpace);
    }

    // Re-expresses this value at the target exponent (same value).
    virtual void ConvertSpace(int targetSpace)
    {
        const int current = space();
        if (targetSpace == current) {
            return;
        }
        const float s = size();
        if (!IsAboutZero(s)) {
            size(s / Pow10(static_cast<std::int64_t>(targetSpace) - current));
        }
        space(targetSpace);
    }
    // The same on a bare pair; the exponent is always set to the target.
    static void ConvertSpace(float& size, int& space, int targetSpace)
    {
        if (space != targetSpace && !IsAboutZero(size)) {
            size = size / Pow10(static_cast<std::int64_t>(targetSpace) - space);
        }
        space = targetSpace;
    }
    // Double precision, exact zero test.
    static void ConvertSpace(double& size, int& space, int targetSpace)
    {
        if (space != targetSpace && size != 0.0) {
            size = size / Pow10Double(static_cast<std::int64_t>(targetSpace) - space);
        }
        space = targetSpace;
    }

    // --- normalisation -------------------------------------------------------
    // Brings the size into [1, 10); a size <= 0 becomes 0|0. NaN stays.
    virtual void NormalizeSpace()
    {
        const float s = size();
        if (s <= 0.0f) {
            Clear();
        } else if (s < 1.0f || s >= 10.0f) {
            ConvertSpace(AddSpaces(space(), Log10ToInt(s)));
        }
    }
    // Brings the size into [10^decade, 10^(decade + 1)); a size <= 0 becomes 0|0.
    virtual void NormalizeSpace(int decade)
    {
        const float s = size();
        if (s <= 0.0f) {
            Clear();
        } else if (s < Pow10(decade) || s >= Pow10(static_cast<std::int64_t>(decade) + 1)) {
            ConvertSpace(AddSpaces(AddSpaces(space(), Log10ToInt(s)), -static_cast<std::int64_t>(decade)));
        }
    }
    static void NormalizeSpace(float& size, int& space)
    {
        if (size <= 0.0f) {
            size = 0.0f;
            space = 0;
        } else if (size < 1.0f || size >= 10.0f) {
            ConvertSpace(size, space, AddSpaces(space, Log10ToInt(size)));
        }
    }
    static void NormalizeSpace(double& size, int& space)
    {
        if (size <= 0.0) {
            size = 0.0;
            space = 0;
        } else if (size < 1.0 || size >= 10.0) {
            ConvertSpace(size, space, AddSpaces(space, Log10ToInt(size)));
        }
    }
    // Normalises a vector by its length: a vector about zero becomes 0 at
    // exponent 0; otherwise the length lands in [1, 10).
    static void NormalizeSpace(Plat::Vector3& vector, int& space)
    {
        const float length = vector.magnitude();
        if (IsAboutZero(length)) {
            vector = Plat::Vector3(0.0f, 0.0f, 0.0f);
            space = 0;
            return;
        }
        int newSpace = space;
        if (!(length >= 1.0f && length < 10.0f)) {
            newSpace = AddSpaces(space, Log10ToInt(length));
        }
        if (newSpace != space) {
            vector = vector / Pow10(static_cast<std::int64_t>(newSpace) - space);
        }
        space = newSpace;
    }

    // The exponent normalisation would give, without changing the value.
    virtual int GetNormalizedSpace() const { return GetNormalizedSpace(size(), space()); }
    static int GetNormalizedSpace(float size, int space)
    {
        if (size <= 0.0f) {
            return 0;
        }
        if (size >= 1.0f && size < 10.0f) {
            return space;
        }
        return AddSpaces(space, Log10ToInt(size));
    }

    // Floor of the decimal logarithm, found by repeated single-precision
    // multiplication / division by 10 (so 10 gives 1, 9.999999 gives 0, 0.1
    // gives -1). Negative, about-zero, NaN or infinite input logs
    // "Log10ToInt: wrong value[v]" and gives 0.
    // Positive normal values are settled from the binary exponent and the
    // stepped powers: n = floor(e2 x log10 2) is the decade of 2^e2, so the
    // value lies in decade n or n + 1, and no power of two but 1 comes within
    // a rounding of a power of ten. The rest take the stepping loop.
    static int Log10ToInt(float value)
    {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        if (bits - 0x00800000u < 0x7F000000u) {
            const int e2 = static_cast<int>(bits >> 23) - 127;
            int n = (e2 * 1233) >> 12;
            if (!(value < Detail::kDecadeSteps[n + 1])) ++n;
            return n;
        }
        return Log10ToIntStepping(value);
    }
    static int Log10ToIntStepping(float value);
    // The same in double precision; invalid: <= 0, NaN, infinity.
    static int Log10ToInt(double value);

    // --- comparisons (tolerant, across exponents) --------------------------------
    bool operator==(const Metrics& other) const { return Approx(size(), OtherAtMySpace(other)); }
    bool operator!=(const Metrics& other) const { return !(*this == other); }
    bool operator<(const Metrics& other) const
    {
        const float b = OtherAtMySpace(other);
        const float a = size();
        return a < b && !Approx(a, b);
    }
    bool operator>(const Metrics& other) const
    {
        const float b = OtherAtMySpace(other);
        const float a = size();
        return b < a && !Approx(a, b);
    }
    bool operator<=(const Metrics& other) const
    {
        const float b = OtherAtMySpace(other);
        const float a = size();
        return a < b || Approx(a, b);
    }
    bool operator>=(const Metrics& other) const
    {
        const float b = OtherAtMySpace(other);
        const float a = size();
        return b < a || Approx(a, b);
    }

    // The same comparisons where either operand may be absent (nullptr).
    // Equal: both absent is true, one absent is false; NotEqual is its
    // negation. The ordering forms log "Error comparing Metrics < Null" (and
    // its siblings) and give false when either operand is absent.
    static bool Equal(const Metrics* a, const Metrics* b);
    static bool NotEqual(const Metrics* a, const Metrics* b) { return !Equal(a, b); }
    static bool Less(const Metrics* a, const Metrics* b);
    static bool Greater(const Metrics* a, const Metrics* b);
    static bool LessOrEqual(const Metrics* a, const Metrics* b);
    static bool GreaterOrEqual(const Metrics* a, const Metrics* b);

    // operator> and operator>= on bare pairs (a = size0|space0, b = size1|space1).
    static bool IsGreaterThan(float size0, int space0, float size1, int space1)
    {
        const float b = PairAtSpace(size0, space0, size1, space1);
        return b < size0 && !Approx(size0, b);
    }
    static bool IsGreaterThanOrEqual(float size0, int space0, float size1, int space1)
    {
        const float b = PairAtSpace(size0, space0, size1, space1);
        return b < size0 || Approx(size0, b);
    }

    // operator== when the other value is a Metrics of any kind.
    virtual bool Equals(const Metrics& other) const { return *this == other; }
    // Hash of the raw size exclusive-or the exponent: equal values in other
    // representations (1|3, 1000|0) hash differently.
    virtual int GetHashCode() const;
    // "Metrics(size|space)".
    virtual std::string ToString() const;

    // --- addition and subtraction ---------------------------------------------------
    // Adds a value; the sum lands in the exponent of the larger operand.
    virtual void AddDist(const Metrics& value)
    {
        const float addSize = value.size();
        if (IsAboutZero(addSize)) {
            return;
        }
        if (value > *this) {
            ConvertSpace(value.space());
            size(size() + addSize);
        } else {
            const float converted = value.GetSize(space());
            size(size() + converted);
        }
    }
    // Adds size|space; here the exponents, not the values, decide where the
    // sum lands (the larger exponent).
    virtual void AddDist(float addSize, int addSpace)
    {
        if (IsAboutZero(addSize)) {
            return;
        }
        if (space() < addSpace) {
            ConvertSpace(addSpace);
            size(size() + addSize);
        } else {
            size(size() + ConvertSize(addSize, addSpace, space()));
        }
    }
    // Sum of two pairs at the larger exponent (not normalised); a pair about
    // zero contributes nothing and leaves the other pair as it is.
    static void AddDist(float size0, int space0, float size1, int space1, float& resultSize, int& resultSpace)
    {
        const bool has0 = !IsAboutZero(size0);
        const bool has1 = !IsAboutZero(size1);
        if (has0 && has1) {
            const int sumSpace = space0 > space1 ? space0 : space1;
            resultSize = ConvertSize(size0, space0, sumSpace) + ConvertSize(size1, space1, sumSpace);
            resultSpace = sumSpace;
        } else if (has1) {
            resultSize = size1;
            resultSpace = space1;
        } else if (has0) {
            resultSize = size0;
            resultSpace = space0;
        } else {
            resultSize = 0.0f;
            resultSpace = 0;
        }
    }
    // Subtracts a value, never below zero (a larger value leaves size 0 at the
    // exponent this value had).
    virtual void SubDist(const Metrics& value)
    {
        if (IsAboutZero(value.size())) {
            return;
        }
        if (value > *this) {
            size(0.0f);
        } else {
            const float converted = value.GetSize(space());
            size(size() - converted);
        }
    }
    virtual void SubDist(float subSize, int subSpace)
    {
        if (IsAboutZero(subSize)) {
            return;
        }
        const int current = space();
        if (subSpace != current) {
            subSize = ConvertSize(subSize, subSpace, current);
        }
        const float s = size();
        if (subSize > s) {
            size(0.0f);
        } else {
            size(s - subSize);
        }
    }
    // AddDist and SubDist(const Metrics&) on a plain size|space pair, with the
    // same steps and roundings as the members.
    static void AddDistPair(float& size, int& space, float addSize, int addSpace)
    {
        if (IsAboutZero(addSize)) {
            return;
        }
        if (IsGreaterThan(addSize, addSpace, size, space)) {
            ConvertSpace(size, space, addSpace);
            size = size + addSize;
        } else {
            size = size + ConvertSize(addSize, addSpace, space);
        }
    }
    static void SubDistPair(float& size, int& space, float subSize, int subSpace)
    {
        if (IsAboutZero(subSize)) {
            return;
        }
        if (IsGreaterThan(subSize, subSpace, size, space)) {
            size = 0.0f;
        } else {
            size = size - ConvertSize(subSize, subSpace, space);
        }
    }
    // from|fromSpace minus sub|subSpace, never below zero; the exponent stays.
    static void SubDist(float& fromSize, int fromSpace, float subSize, int subSpace)
    {
        if (IsAboutZero(subSize)) {
            return;
        }
        subSize = ConvertSize(subSize, subSpace, fromSpace);
        fromSize = subSize > fromSize ? 0.0f : fromSize - subSize;
    }

    // Interpolation: fraction exactly 1 copies `to`, exactly 0 (or NaN) copies
    // `from`; otherwise the fraction is clamped to [0, 1], the exponent is
    // interpolated and rounded (halves to even) and the mantissas at that
    // exponent are interpolated linearly.
    virtual void Lerp(const Metrics& from, const Metrics& to, float fraction);

    // --- logarithmic scale ------------------------------------------------------
    // log10(size) + space; zero gives minus infinity.
    float GetLogSize() const { return GetLogSize(size(), space()); }
    static float GetLogSize(float size, int space) { return std::log10(size) + static_cast<float>(space); }
    // space = the logarithm truncated toward zero, size = 10^(log - space); not
    // normalised for negative logarithms (-2.5 gives 0.3162|-2). Minus infinity
    // gives 0|0, NaN gives NaN|0, plus infinity gives +inf|0.
    void SetLogSize(float logSize)
    {
        float s = 0.0f;
        int e = 0;
        SetLogSize(logSize, s, e);
        size(s);
        space(e);
    }
    static void SetLogSize(float logSize, float& size, int& space);
    // Multiplies the value by 10^amount.
    void AddLogSize(float amount) { SetLogSize(GetLogSize() + amount); }
    // log10(second / first), both taken at the larger operand's exponent.
    static float GetDeltaLogSize(const Metrics& first, const Metrics& second);
    // The linear growth of `value` when `logAmount` is added to its logarithm.
    static void GetDeltaSizeFromAddingLogSize(const Metrics& value, float logAmount, float& deltaSize, int& deltaSpace);
    // The logarithm amount that adds deltaSize|deltaSpace to `value`.
    static float GetLogSizeFromDeltaSize(const Metrics& value, float deltaSize, int deltaSpace);
    // Position of `actual` on the logarithmic scale from `base` (0) to
    // full + base (1): with base a body radius and actual a height above the
    // surface, 0 at the surface and 1 at the height `full`.
    static float GetLogSizePercent(float actualSize, int actualSpace, float fullSize, int fullSpace, float baseSize,
                                   int baseSpace);
    static float GetLogSizePercent(const Metrics& actual, const Metrics& full, const Metrics& base);
    static float GetLogSizePercent(float logAmount, const Metrics& full, const Metrics& base);
    // The inverse: the height whose position on that scale is `fraction`.
    static void SetLogSizePercent(float fraction, const Metrics& full, const Metrics& base, float& resultSize,
                                  int& resultSpace);
    // How many decades apart two values lie (difference of their normalised
    // exponents). A size that is negative, about zero, NaN or infinite logs
    // "LogDist: wrong size of dist1[s]" (or dist2) and gives 0.
    static int LogDist(const Metrics& first, const Metrics& second);

    // --- helpers shared by the magnitude types ---------------------------------------
    // Mathf::Approximately(value, 0).
    static bool IsAboutZero(float value) { return std::fabs(value) < Plat::Mathf::Epsilon * 8.0f; }
    // 10^exponent in single precision (correctly rounded); 0 below 10^-45,
    // infinity above 10^38.
    static float Pow10(std::int64_t exponent)
    {
        if (exponent < kPow10Min) {
            return 0.0f;
        }
        if (exponent > kPow10Max) {
            return HUGE_VALF;
        }
        return kPow10Table[exponent - kPow10Min];
    }
    static double Pow10Double(std::int64_t exponent)
    {
        if (exponent < -400) {
            return 0.0;
        }
        if (exponent > 400) {
            return HUGE_VAL;
        }
        return std::pow(10.0, static_cast<double>(exponent));
    }
    // a + b clamped to the int range.
    static int AddSpaces(std::int64_t a, std::int64_t b)
    {
        const std::int64_t sum = a + b;
        if (sum > INT_MAX) {
            return INT_MAX;
        }
        if (sum < INT_MIN) {
            return INT_MIN;
        }
        return static_cast<int>(sum);
    }

protected:
    float _size = 0.0f;
    int _space = 0;

private:
    static bool Approx(float a, float b) { return Plat::Mathf::Approximately(a, b); }
    // b's mantissa at a's exponent (b unchanged when the exponents are equal
    // or either size is about zero).
    static float PairAtSpace(float sizeA, int spaceA, float sizeB, int spaceB)
    {
        if (spaceA == spaceB || IsAboutZero(sizeA) || IsAboutZero(sizeB)) {
            return sizeB;
        }
        return sizeB * Pow10(static_cast<std::int64_t>(spaceB) - spaceA);
    }
    float OtherAtMySpace(const Metrics& other) const
    {
        return PairAtSpace(size(), space(), other.size(), other.space());
    }

    static constexpr int kPow10Min = -45;
    static constexpr int kPow10Max = 38;
    static constexpr float kPow10Table[kPow10Max - kPow10Min + 1] = {
        1e-45f, 1e-44f, 1e-43f, 1e-42f, 1e-41f, 1e-40f, 1e-39f, 1e-38f, 1e-37f, 1e-36f, 1e-35f, 1e-34f, 1e-33f, 1e-32f,
        1e-31f, 1e-30f, 1e-29f, 1e-28f, 1e-27f, 1e-26f, 1e-25f, 1e-24f, 1e-23f, 1e-22f, 1e-21f, 1e-20f, 1e-19f, 1e-18f,
        1e-17f, 1e-16f, 1e-15f, 1e-14f, 1e-13f, 1e-12f, 1e-11f, 1e-10f, 1e-9f,  1e-8f,  1e-7f,  1e-6f,  1e-5f,  1e-4f,
        1e-3f,  1e-2f,  1e-1f,  1e0f,   1e1f,   1e2f,   1e3f,   1e4f,   1e5f,   1e6f,   1e7f,   1e8f,   1e9f,   1e10f,
        1e11f,  1e12f,  1e13f,  1e14f,  1e15f,  1e16f,  1e17f,  1e18f,  1e19f,  1e20f,  1e21f,  1e22f,  1e23f,  1e24f,
        1e25f,  1e26f,  1e27f,  1e28f,  1e29f,  1e30f,  1e31f,  1e32f,  1e33f,  1e34f,  1e35f,  1e36f,  1e37f,  1e38f,
    };
};

}  // namespace Caelix
