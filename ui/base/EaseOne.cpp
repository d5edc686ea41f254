/*
 * Evaluates the ease curves and their inverses, and joins a unit-speed line to an ease-out so that
 * the speed matches where they meet. The join works in two coordinates, time y and position x:
 * XFromY and YFromX convert between them, and a step converts x to y, adds time and converts back.
 * The family-based functions choose curve and join factor by Base, while the
 * EaseOutExpo_FluentFromLinear ones fix both to Expo. Factors are cached on first use without
 * locking the table, so calls belong on one thread.
 */
#include "ui/base/EaseOne.h"

#include <array>
#include <cmath>

// kind        function                                  inverse
// Linear      p                                         p
// InSine      1 - cos(p pi/2)                           acos(1 - p) / (pi/2)
// OutSine     sin(p pi/2)                               asin(p) / (pi/2)
// InOutSine   0.5 - 0.5 cos(p pi)                       acos(1 - 2p) / pi
// InExpo      r = 2^(10(p-1)), snapped at 0.001/0.999  0 below 0.001, else log2(p)/10 + 1
// OutExpo     r = 1 - 2^(-10p), snapped likewise        1 above 0.999, else log2(1 - p)/(-10)
// InOutExpo   none                                      none

namespace {

float Clamp01(float v)
{
    if (v < 0.0f) return 0.0f;
    if (v > 1.0f) return 1.0f;
    return v;  // NaN stays NaN
}

// Makes the exponentials meet their ends exactly: 2^-10 is about 0.00098, so EaseInExpo(0) becomes
// 0 and EaseOutExpo(1), about 0.99902, becomes 1.
float SnapExpo(float r)
{
    if (r > 0.999f) return 1.0f;
    if (r < 0.001f) return 0.0f;
    return r;
}

float ComputeXMult(EaseOne::Base base)
{
    EaseOne::Func f = EaseOne::GetFunc(base, true);
    const float step = EaseOne::FluentStep;
    const float advance = f ? f(step) : step;
    if (!(advance > 0.0f)) return 1.0f;
    return step / advance;
}

// Scaling the ease by m cancels its steeper start, so it leaves the line at about speed 1. For
// Sine, m is about 0.6367 and the line ends at 0.3633; y = 0.8633 gives 0.3633 + 0.6367 x
// sin(pi/4), about 0.8135. f is called unchecked and must not be null.
float XFromY(float m, EaseOne::Func f, float yFull)
{
    const float start = 1.0f - m;
    if (yFull < start) return yFull;
    return start + m * f(Clamp01(yFull - start));
}

float YFromX(float m, EaseOne::Func inv, float xOne)
{
    const float start = 1.0f - m;
    if (xOne < start) return xOne;
    // The clamp keeps rounding from pushing the argument past 1, where asin gives NaN. Every x
    // from 1 up maps to y = 2 - m, so time spent beyond the end is not recovered.
    return start + inv(Clamp01((xOne - start) / m));
}

}  // namespace

float EaseOne::EaseInSine(float p) { return 1.0f - std::cos(p * HalfPI); }
float EaseOne::EaseInSineInv(float p) { return std::acos(1.0f - p) / HalfPI; }
float EaseOne::EaseOutSine(float p) { return std::sin(p * HalfPI); }
float EaseOne::EaseOutSineInv(float p) { return std::asin(p) / HalfPI; }
float EaseOne::EaseInOutSine(float p) { return 0.5f - 0.5f * std::cos(p * PI); }
float EaseOne::EaseInOutSineInv(float p) { return std::acos(1.0f - 2.0f * p) / PI; }

float EaseOne::EaseInExpo(float p)
{
    if (std::isnan(p)) return p;
    return SnapExpo(std::exp2(10.0f * (p - 1.0f)));
}

float EaseOne::EaseInExpoInv(float p)
{
    // Values the snap flattened to 0 map back to 0; this also keeps log2 away from 0, where it is
    // minus infinity.
    if (p < 0.001f) return 0.0f;
    return std::log2(p) / 10.0f + 1.0f;
}

float EaseOne::EaseOutExpo(float p)
{
    if (std::isnan(p)) return p;
    return SnapExpo(1.0f - std::exp2(-10.0f * p));
}

float EaseOne::EaseOutExpoInv(float p)
{
    if (p > 0.999f) return 1.0f;
    return std::log2(1.0f - p) / -10.0f;
}

EaseOne::Ease EaseOne::GetEaseFromBase(Base base, bool out)
{
    switch (base) {
    case Base::Sine: return out ? Ease::OutSine : Ease::InSine;
    case Base::Expo: return out ? Ease::OutExpo : Ease::InExpo;
    default: return Ease::Linear;
    }
}

// InOutExpo yields null, so a caller passing an arbitrary kind must check before calling the
// result.
EaseOne::Func EaseOne::GetFunc(Ease ease)
{
    switch (ease) {
    case Ease::Linear: return &EaseLinear;
    case Ease::InSine: return &EaseInSine;
    case Ease::OutSine: return &EaseOutSine;
    case Ease::InOutSine: return &EaseInOutSine;
    case Ease::InExpo: return &EaseInExpo;
    case Ease::OutExpo: return &EaseOutExpo;
    default: return nullptr;
    }
}

EaseOne::Func EaseOne::GetFuncInv(Ease ease)
{
    switch (ease) {
    case Ease::Linear: return &EaseLinear;
    case Ease::InSine: return &EaseInSineInv;
    case Ease::OutSine: return &EaseOutSineInv;
    case Ease::InOutSine: return &EaseInOutSineInv;
    case Ease::InExpo: return &EaseInExpoInv;
    case Ease::OutExpo: return &EaseOutExpoInv;
    default: return nullptr;
    }
}

float EaseOne::Get_FluentLinear_XMult(Base base)
{
    // One slot per family; NaN marks a family not computed yet.
    static std::array<float, 3> easeOut_fluentLinear_XMult = {NAN, NAN, NAN};
    const int index = static_cast<int>(base);
    // An unknown family gets 1, which matches the Linear curve GetEaseFromBase picks for it. A new
    // family needs a larger table with its own NaN entry, since an omitted initializer would be 0
    // and pass for a computed factor.
    if (index < 0 || index >= static_cast<int>(easeOut_fluentLinear_XMult.size())) return 1.0f;
    float& slot = easeOut_fluentLinear_XMult[static_cast<std::size_t>(index)];
    if (std::isnan(slot)) slot = ComputeXMult(base);
    return slot;
}

float EaseOne::CalcEaseOut_FluentLinear_GetXOneFromYFull(Base base, float yFull)
{
    return XFromY(Get_FluentLinear_XMult(base), GetFunc(GetEaseFromBase(base, true)), yFull);
}

float EaseOne::CalcEaseOut_FluentLinear_GetYFullFromXOne(Base base, float xOne)
{
    return YFromX(Get_FluentLinear_XMult(base), GetFuncInv(GetEaseFromBase(base, true)), xOne);
}

// Going through y lets one step cross the join correctly. On the line it is plain addition: Sine
// from x = 0.2 with yAdd = 0.1 gives 0.3.
float EaseOne::CalcEaseOut_FluentLinear_GetXOneByAddingY(Base base, float xStart, float yAdd)
{
    return CalcEaseOut_FluentLinear_GetXOneFromYFull(base,
                                                     CalcEaseOut_FluentLinear_GetYFullFromXOne(base, xStart) + yAdd);
}

float EaseOne::CalcEaseIn_FluentLinear_GetXOneByAddingY(Base base, float xStart, float yAdd)
{
    // Runs the ease-out backwards: progress 0 mirrors to x = 1, at y = 2 - m, and subtracting time
    // moves back towards the line, so the mirrored result grows from rest.
    return 1.0f - CalcEaseOut_FluentLinear_GetXOneFromYFull(
                      base, CalcEaseOut_FluentLinear_GetYFullFromXOne(base, 1.0f - xStart) - yAdd);
}

float EaseOne::easeOutExpo_FluentFromLinear_XMult()
{
    // Computed once, apart from the per-family table. EaseOutExpo(1/60) is about 0.109, well above
    // the snap to 0, so the divisor is not zero.
    static const float factor = FluentStep / EaseOutExpo(FluentStep);
    return factor;
}

float EaseOne::easeOutExpo_FluentFromLinear_RealStart() { return 1.0f - easeOutExpo_FluentFromLinear_XMult(); }

float EaseOne::EaseOutExpo_FluentFromLinear_GetXOneFromYFull(float yFull)
{
    return XFromY(easeOutExpo_FluentFromLinear_XMult(), &EaseOutExpo, yFull);
}

float EaseOne::EaseOutExpo_FluentFromLinear_GetYFullFromXOne(float xOne)
{
    return YFromX(easeOutExpo_FluentFromLinear_XMult(), &EaseOutExpoInv, xOne);
}

float EaseOne::EaseOutExpo_FluentFromLinear_GetXOneByAddingY(float xStart, float yAdd)
{
    return EaseOutExpo_FluentFromLinear_GetXOneFromYFull(EaseOutExpo_FluentFromLinear_GetYFullFromXOne(xStart) + yAdd);
}
