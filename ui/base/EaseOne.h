#pragma once
// EaseOne: the toolkit's ease functions on 0..1, their exact inverses, the
// "fluent" join of a constant-speed segment into an ease-out (so a motion at
// constant speed slows to rest without a jump in speed, or starts from rest
// and reaches constant speed), and two eased progress values stepped by frame
// time: EaseLerp (a percentage) and RotationLerp (an orientation).
//
// Everything is single precision, with pi taken as 3.1415927 and pi/2 as
// 1.5707964. The ease functions do not clamp their argument: outside 0..1 the
// sine inverses give NaN, and NaN passes through every function. Main thread
// only (the join factors are cached in process-wide state on first use).

#include "platform/math/Quaternion.h"

struct EaseOne {
    // Ease kinds.
    enum class Ease { Linear = 0, InSine = 1, OutSine = 2, InOutSine = 3, InExpo = 4, OutExpo = 5, InOutExpo = 6 };
    // Ease families (an in and an out kind each).
    enum class Base { Linear = 0, Sine = 1, Expo = 2 };
    // An ease or an inverse ease; null for a kind without a function.
    using Func = float (*)(float);

    static constexpr float PI = 3.1415927f;
    static constexpr float HalfPI = 1.5707964f;
    // Parameter step used to match a unit-speed line to an ease-out.
    static constexpr float FluentStep = 1.0f / 60.0f;

    // The functions (see the table in EaseOne.cpp).
    static float EaseLinear(float p) { return p; }
    static float EaseInSine(float p);
    static float EaseInSineInv(float p);
    static float EaseOutSine(float p);
    static float EaseOutSineInv(float p);
    static float EaseInOutSine(float p);
    static float EaseInOutSineInv(float p);
    // 2^(10(p-1)), snapped to 1 above 0.999 and to 0 below 0.001.
    static float EaseInExpo(float p);
    static float EaseInExpoInv(float p);
    // 1 - 2^(-10p), snapped to 1 above 0.999 and to 0 below 0.001.
    static float EaseOutExpo(float p);
    static float EaseOutExpoInv(float p);

    // Sine -> OutSine / InSine, Expo -> OutExpo / InExpo; Linear and any
    // other value -> Linear.
    static Ease GetEaseFromBase(Base base, bool out);
    // The function or its inverse for Linear..OutExpo; null for InOutExpo
    // and for values outside the enumeration.
    static Func GetFunc(Ease ease);
    static Func GetFuncInv(Ease ease);
    static Func GetFunc(Base base, bool out) { return GetFunc(GetEaseFromBase(base, out)); }
    static Func GetFuncInv(Base base, bool out) { return GetFuncInv(GetEaseFromBase(base, out)); }

    // Join factor m of a family: (1/60) / f(1/60) with f the family's
    // ease-out; 1 for Linear (and for values outside the enumeration), about
    // 0.6367 for Sine, 0.1528 for Expo. Computed once per family.
    static float Get_FluentLinear_XMult(Base base);

    // The joined curve: a "full" parameter y (time in units of the ease
    // length) to a position x in 0..1: x = y on the linear part (y < 1 - m),
    // then (1 - m) + m f(clamp01(y - (1 - m))); x reaches 1 at y = 2 - m.
    static float CalcEaseOut_FluentLinear_GetXOneFromYFull(Base base, float yFull);
    // Its inverse.
    static float CalcEaseOut_FluentLinear_GetYFullFromXOne(Base base, float xOne);
    // One step along the curve: XFromY(YFromX(xStart) + yAdd).
    static float CalcEaseOut_FluentLinear_GetXOneByAddingY(Base base, float xStart, float yAdd);
    // The mirror image: an ease-in from rest joining a unit-speed line:
    // 1 - XFromY(YFromX(1 - xStart) - yAdd).
    static float CalcEaseIn_FluentLinear_GetXOneByAddingY(Base base, float xStart, float yAdd);

    // The same three for the Expo family with the factor below.
    static float EaseOutExpo_FluentFromLinear_GetXOneFromYFull(float yFull);
    static float EaseOutExpo_FluentFromLinear_GetYFullFromXOne(float xOne);
    static float EaseOutExpo_FluentFromLinear_GetXOneByAddingY(float xStart, float yAdd);
    // (1/60) / EaseOutExpo(1/60), and 1 minus it.
    static float easeOutExpo_FluentFromLinear_XMult();
    static float easeOutExpo_FluentFromLinear_RealStart();

    class EaseLerp;
    class RotationLerp;
};

// An eased percentage from 0 to 1 advanced by frame time: linear at
// `percentPS` (progress per second) in the middle, joined smoothly to the
// ease curves of `easeIn` and `easeOut` at the ends (Linear: no easing at
// that end). Idle (finished) until Reset; then its owner calls Frame once per
// frame until it finishes at exactly 1.
class EaseOne::EaseLerp {
public:
    EaseLerp() = default;
    virtual ~EaseLerp() = default;
    EaseLerp(const EaseLerp&) = default;
    EaseLerp& operator=(const EaseLerp&) = default;

    float percent = 0.0f;
    bool finished = true;
    // Seconds of a whole run from 0 to 1, computed by Reset.
    float duration = 0.0f;
    float percentPS = 1.0f;
    Base easeIn = Base::Linear;
    Base easeOut = Base::Linear;
    // Wanted seconds of the eased start and end.
    float easeInDuration = 1.0f;
    float easeOutDuration = 1.0f;
    // Derived by Reset: seconds of the eased parts actually used and the
    // share of the progress they cover.
    float _easeInDuration = 0.0f;
    float _easeOutDuration = 0.0f;
    float easeInPercentSize = 0.0f;
    float easeOutPercentSize = 0.0f;

    // Starts a run from 0 with the current settings.
    virtual void Reset();
    // Advances by Plat::Time::deltaTime().
    virtual void Frame();
    // Advances by `deltaSeconds` (negative or NaN counts as 0). A negative or
    // NaN `percentPS` logs "EaseLerp error - percentPS should never be less
    // than zero" and leaves the lerp where it is.
    virtual void Step(float deltaSeconds);
    // Copies the settings and state, not the four derived fields.
    void CopyFrom(const EaseLerp& other);
};

// An orientation moved from `from` to `to` at `anglePS` degrees per second,
// eased like EaseLerp; `rotation` is the spherical interpolation at the
// current percentage.
class EaseOne::RotationLerp : public EaseOne::EaseLerp {
public:
    RotationLerp() = default;

    Plat::Quaternion rotation = Plat::Quaternion::identity;
    Plat::Quaternion from = Plat::Quaternion::identity;
    Plat::Quaternion to = Plat::Quaternion::identity;
    float anglePS = 90.0f;

    using EaseLerp::Reset;
    // Starts at `from`; finished at once when the angle is about 0.
    void Reset(const Plat::Quaternion& fromRotation, const Plat::Quaternion& toRotation);
    void Frame() override;
    // The base step, then `rotation` follows the percentage.
    void Step(float deltaSeconds) override;
};
