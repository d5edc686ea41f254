/*
 * Does arithmetic on sizes stored as a mantissa and a power of ten, mostly through their base-10
 * logarithms. Values are first brought to a common exponent, normally the larger one, so that
 * mantissas can be added or compared directly. SetLogSize turns a logarithm back into a mantissa
 * and exponent, and the delta and percent methods build on it and on GetLogSize. Bad input to the
 * integer logarithms and null operands in ordered comparisons are logged and answered with 0 or
 * false.
 */
#include "engine/base/Metrics.h"

#include "engine/base/MSpace.h"
#include "platform/core/Log.h"
#include "platform/format/Format.h"

#include <cstdint>
#include <cmath>
#include <cstring>

namespace Caelix {

namespace {

int HashFloat(float value)
{
    if (value == 0.0f) {
        return 0;  // 0 and -0 hash alike
    }
    if (std::isnan(value)) {
        value = std::numeric_limits<float>::quiet_NaN();
    }
    std::int32_t bits = 0;
    // Copying the bytes reads the representation without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Nearest integer with halves to even; NaN gives 0, values beyond the int
// range clamp to it.
int RoundHalfEvenToInt(float value) { return Plat::Mathf::RoundToInt(value); }

void LogWrongValue(std::string_view text) { Plat::Log::Error(fmt::format("Log10ToInt: wrong value[{}]", text)); }

}  // namespace

void Metrics::CopyFromZOnly(const MSpace& position)
{
    space(position.space());
    // A size is a length, so the sign of z is dropped: (3,4,-5) at exponent 6 gives size 5 at
    // exponent 6.
    size(std::fabs(position.vector().z));
}

int Metrics::Log10ToIntStepping(float value)
{
    // Zero, negative and non-finite values have no usable logarithm. The 0 returned for them is
    // also the answer for values from 1 up to 10, so the log entry is the only sign of failure.
    if (value < 0.0f || IsAboutZero(value) || !std::isfinite(value)) {
        LogWrongValue(Plat::Format::General(value));
        return 0;
    }
    if (value == 1.0f) {
        return 0;
    }
    if (value > 1.0f) {
        // Bounded: p reaches infinity after 39 steps and every finite value
        // is below it.
        float p = 1.0f;
        // Starts at -1 because the first pass already raises p to 10. For 250, p goes 10, 100,
        // 1000 and n ends at 2; exactly 10 is not below 10, so it takes one more pass and gives 1.
        int n = -1;
        do {
            p *= 10.0f;
            ++n;
        } while (!(value < p));
        return n;
    }
    // Bounded: p reaches 0 after 46 steps, which is <= any positive value.
    float p = 1.0f;
    int n = 0;
    // Stops at the first power not above the value, which rounds the exponent down: for 0.05, p
    // goes 0.1, 0.01 and n ends at -2.
    do {
        p /= 10.0f;
        --n;
    } while (!(p <= value));
    return n;
}

int Metrics::Log10ToInt(double value)
{
    // Written as a negated test so that NaN is rejected too. Unlike the stepping version there is
    // no near-zero cutoff, so very small positive values are accepted.
    if (!(value > 0.0) || !std::isfinite(value)) {
        LogWrongValue(Plat::Format::General(value));
        return 0;
    }
    if (value == 1.0) {
        return 0;
    }
    if (value > 1.0) {
        double p = 1.0;
        int n = -1;
        do {
            p *= 10.0;
            ++n;
        } while (!(value < p));
        return n;
    }
    double p = 1.0;
    int n = 0;
    do {
        p /= 10.0;
        --n;
    } while (!(p <= value));
    return n;
}

bool Metrics::Equal(const Metrics* a, const Metrics* b)
{
    if (a == nullptr || b == nullptr) {
        return a == nullptr && b == nullptr;
    }
    return *a == *b;
}

bool Metrics::Less(const Metrics* a, const Metrics* b)
{
    // With a null operand every ordered comparison returns false, so Less being false does not
    // imply GreaterOrEqual. Two nulls are Equal, yet LessOrEqual is false for them.
    if (a == nullptr || b == nullptr) {
        Plat::Log::Error("Error comparing Metrics < Null");
        return false;
    }
    return *a < *b;
}

bool Metrics::Greater(const Metrics* a, const Metrics* b)
{
    if (a == nullptr || b == nullptr) {
        Plat::Log::Error("Error comparing Metrics > Null");
        return false;
    }
    return *a > *b;
}

bool Metrics::LessOrEqual(const Metrics* a, const Metrics* b)
{
    if (a == nullptr || b == nullptr) {
        Plat::Log::Error("Error comparing Metrics <= Null");
        return false;
    }
    return *a <= *b;
}

bool Metrics::GreaterOrEqual(const Metrics* a, const Metrics* b)
{
    if (a == nullptr || b == nullptr) {
        Plat::Log::Error("Error comparing Metrics >= Null");
        return false;
    }
    return *a >= *b;
}

int Metrics::GetHashCode() const { return HashFloat(size()) ^ space(); }

std::string Metrics::ToString() const
{
    return "Metrics(" + Plat::Format::General(size()) + "|" + Plat::Format::Int(space()) + ")";
}

void Metrics::Lerp(const Metrics& from, const Metrics& to, float fraction)
{
    if (fraction == 1.0f) {
        CopyFrom(to);
        return;
    }
    if (fraction == 0.0f || std::isnan(fraction)) {
        CopyFrom(from);
        return;
    }
    // Fractions outside 0 to 1 stop at the ends, though these take the interpolating path and not
    // the plain copy above.
    const float f = Plat::Mathf::Clamp01(fraction);
    const int fromSpace = from.space();
    const int toSpace = to.space();
    const float spaceF =
        static_cast<float>(fromSpace) + static_cast<float>(static_cast<std::int64_t>(toSpace) - fromSpace) * f;
    const int e = RoundHalfEvenToInt(spaceF);
    // The exponent only sets the scale; the sizes are interpolated linearly. From 1 at 2 to 1 at 4
    // with fraction 0.5, e is 3, the sizes are 0.1 and 10, and the result is 5.05 at 3. Both are
    // read before writing because either may be this object.
    const float fromSize = from.GetSize(e);
    const float toSize = to.GetSize(e);
    const float result = fromSize + (toSize - fromSize) * f;
    space(e);
    size(result);
}

void Metrics::SetLogSize(float logSize, float& size, int& space)
{
    if (std::isnan(logSize)) {
        size = logSize;
        space = 0;
        return;
    }
    // Infinity cannot be split into exponent and remainder. Minus infinity is the logarithm of
    // zero, so it gives size 0.
    if (std::isinf(logSize)) {
        size = logSize > 0.0f ? logSize : 0.0f;
        space = 0;
        return;
    }
    // Truncation goes toward zero, so 2.5 gives about 3.162 at exponent 2, while -2.5 gives about
    // 0.316 at exponent -2. The mantissa of a negative logarithm can therefore be below 1.
    space = Plat::Mathf::SaturatingToInt(std::trunc(logSize));
    size = std::pow(10.0f, logSize - static_cast<float>(space));
}

float Metrics::GetDeltaLogSize(const Metrics& first, const Metrics& second)
{
    // With both sizes at one exponent, the exponents cancel in the difference. From 1 at 3 to 1 at
    // 5 the result is 2, positive when second is larger.
    const int e = first > second ? first.space() : second.space();
    return std::log10(second.GetSize(e)) - std::log10(first.GetSize(e));
}

void Metrics::GetDeltaSizeFromAddingLogSize(const Metrics& value, float logAmount, float& deltaSize, int& deltaSpace)
{
    float s = 0.0f;
    int se = 0;
    // Adding to the logarithm multiplies the size. For 2 at 3 and an amount of 1, the new size is
    // 2 at 4, and the delta is 2 - 0.2 = 1.8 at 4.
    SetLogSize(value.GetLogSize() + logAmount, s, se);
    deltaSpace = se > value.space() ? se : value.space();
    deltaSize = ConvertSize(s, se, deltaSpace) - value.GetSize(deltaSpace);
}

float Metrics::GetLogSizeFromDeltaSize(const Metrics& value, float deltaSize, int deltaSpace)
{
    // The reverse of GetDeltaSizeFromAddingLogSize: adding 1.8 at 4 to 2 at 3 gives 2 at 4, a
    // logarithm larger by 1.
    const int e = deltaSpace > value.space() ? deltaSpace : value.space();
    return std::log10(value.GetSize(e) + ConvertSize(deltaSize, deltaSpace, e)) + static_cast<float>(e) -
           value.GetLogSize();
}

float Metrics::GetLogSizePercent(float actualSize, int actualSpace, float fullSize, int fullSpace, float baseSize,
                                 int baseSpace)
{
    float aSize = 0.0f;
    int aSpace = 0;
    float fSize = 0.0f;
    int fSpace = 0;
    // actual and full are amounts on top of base, so base is added before taking logarithms. With
    // base 1, actual 9 and full 99 the totals are 10 and 100, giving 1 / 2 = 0.5. base must be
    // above zero, and the divisor is 0 when full is zero.
    AddDist(actualSize, actualSpace, baseSize, baseSpace, aSize, aSpace);
    AddDist(fullSize, fullSpace, baseSize, baseSpace, fSize, fSpace);
    const float logBase = GetLogSize(baseSize, baseSpace);
    return (GetLogSize(aSize, aSpace) - logBase) / (GetLogSize(fSize, fSpace) - logBase);
}

float Metrics::GetLogSizePercent(const Metrics& actual, const Metrics& full, const Metrics& base)
{
    return GetLogSizePercent(actual.size(), actual.space(), full.size(), full.space(), base.size(), base.space());
}

float Metrics::GetLogSizePercent(float logAmount, const Metrics& full, const Metrics& base)
{
    float fSize = 0.0f;
    int fSpace = 0;
    AddDist(full.size(), full.space(), base.size(), base.space(), fSize, fSpace);
    // logAmount is already a logarithmic distance above base, so only full needs converting.
    return logAmount / (GetLogSize(fSize, fSpace) - base.GetLogSize());
}

void Metrics::SetLogSizePercent(float fraction, const Metrics& full, const Metrics& base, float& resultSize,
                                int& resultSpace)
{
    float fSize = 0.0f;
    int fSpace = 0;
    AddDist(full.size(), full.space(), base.size(), base.space(), fSize, fSpace);
    const float logBase = base.GetLogSize();
    // The reverse of GetLogSizePercent: with base 1, full 99 and fraction 0.5 the logarithm is 1,
    // so the total is 10. Taking base off again leaves 9. The fraction is not clamped.
    const float logSize = logBase + (GetLogSize(fSize, fSpace) - logBase) * fraction;
    SetLogSize(logSize, resultSize, resultSpace);
    SubDist(resultSize, resultSpace, base.size(), base.space());
}

int Metrics::LogDist(const Metrics& first, const Metrics& second)
{
    const auto wrong = [](float s) { return s < 0.0f || IsAboutZero(s) || !std::isfinite(s); };
    const float s1 = first.size();
    if (wrong(s1)) {
        Plat::Log::Error(fmt::format("LogDist: wrong size of dist1[{}]", Plat::Format::General(s1)));
        return 0;
    }
    const float s2 = second.size();
    if (wrong(s2)) {
        Plat::Log::Error(fmt::format("LogDist: wrong size of dist2[{}]", Plat::Format::General(s2)));
        return 0;
    }
    // Subtracting in 64 bits keeps extreme exponents from overflowing. Normalized exponents 3 and
    // 7 give 4 in either order.
    const std::int64_t d =
        static_cast<std::int64_t>(first.GetNormalizedSpace()) - static_cast<std::int64_t>(second.GetNormalizedSpace());
    return AddSpaces(d < 0 ? -d : d, 0);
}

}  // namespace Caelix
