/*
 * Computes eased values between a start and an end from a progress value, without keeping any
 * state. Evaluate maps an Ease kind to one of five curves; the other curves are reached by calling
 * them directly. In the ease methods `end` is first reduced to the distance from start, so further
 * down it no longer means the target value. The in-out forms double the progress and join two
 * half-height curves at the middle.
 */
#include "ui/base/SimpleEase.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
// A quarter period puts the sine at -1 where its curve meets the resting value, so the swing joins
// start or end without a jump.
constexpr float kElasticShift = kElasticPeriod / 4.0f;

}  // namespace

float SimpleEase::Evaluate(Ease ease, float start, float end, float value)
{
    switch (ease) {
    case Ease::Spring: return spring(start, end, value);
    case Ease::InQuad: return easeInQuad(start, end, value);
    case Ease::OutQuad: return easeOutQuad(start, end, value);
    case Ease::InOutQuad: return easeInOutQuad(start, end, value);
    // Linear comes through here too, as does a number outside the enum.
    default: return linear(start, end, value);
    }
}

float SimpleEase::linear(float start, float end, float value) { return Plat::Mathf::Lerp(start, end, value); }

float SimpleEase::spring(float start, float end, float value)
{
    // The clamp also keeps the base of pow from going negative, which with the exponent 2.2 would
    // give NaN.
    value = Plat::Mathf::Clamp01(value);
    // At value 1 the sine term is multiplied by 0 and the last factor is 1, so s is 1 and the
    // result lands on end; at 0 both terms vanish.
    const float s =
        (std::sin(value * kPi * (0.2f + 2.5f * value * value * value)) * std::pow(1.0f - value, 2.2f) + value) *
        (1.0f + 1.2f * (1.0f - value));
    return start + (end - start) * s;
}

float SimpleEase::easeInQuad(float start, float end, float v)
{
    end -= start;
    return end * v * v + start;
}

float SimpleEase::easeOutQuad(float start, float end, float v)
{
    end -= start;
    // Halfway through, -0.5 * (0.5 - 2) = 0.75, so three quarters of the distance is already
    // covered.
    return -end * v * (v - 2.0f) + start;
}

float SimpleEase::easeInOutQuad(float start, float end, float v)
{
    // Progress now runs 0 to 2, with 1 as the seam between the halves. From 0 to 100 at 0.75: v is
    // 1.5, then 0.5 after the subtraction, and the result is 87.5.
    v /= 0.5f;
    end -= start;
    if (v < 1.0f) return end * 0.5f * v * v + start;
    v -= 1.0f;
    return -end * 0.5f * (v * (v - 2.0f) - 1.0f) + start;
}

float SimpleEase::easeInCubic(float start, float end, float v)
{
    end -= start;
    return end * v * v * v + start;
}

float SimpleEase::easeOutCubic(float start, float end, float v)
{
    v -= 1.0f;
    end -= start;
    return end * (v * v * v + 1.0f) + start;
}

float SimpleEase::easeInOutCubic(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1.0f) return end * 0.5f * v * v * v + start;
    // Unlike the quadratic form, this subtracts 2, so v runs from -1 up to 0 and the cube climbs
    // to zero at the end. At 0.75, v is -0.5 and the factor is 0.5 * (-0.125 + 2) = 0.9375.
    v -= 2.0f;
    return end * 0.5f * (v * v * v + 2.0f) + start;
}

float SimpleEase::easeInQuart(float start, float end, float v)
{
    end -= start;
    return end * v * v * v * v + start;
}

float SimpleEase::easeOutQuart(float start, float end, float v)
{
    v -= 1.0f;
    end -= start;
    // An even power loses the sign of v, hence the negated form; the cubic and quintic versions
    // can add 1 instead.
    return -end * (v * v * v * v - 1.0f) + start;
}

float SimpleEase::easeInOutQuart(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1.0f) return end * 0.5f * v * v * v * v + start;
    v -= 2.0f;
    return -end * 0.5f * (v * v * v * v - 2.0f) + start;
}

float SimpleEase::easeInQuint(float start, float end, float v)
{
    end -= start;
    return end * v * v * v * v * v + start;
}

float SimpleEase::easeOutQuint(float start, float end, float v)
{
    v -= 1.0f;
    end -= start;
    return end * (v * v * v * v * v + 1.0f) + start;
}

float SimpleEase::easeInOutQuint(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1.0f) return end * 0.5f * v * v * v * v * v + start;
    v -= 2.0f;
    return end * 0.5f * (v * v * v * v * v + 2.0f) + start;
}

float SimpleEase::easeInSine(float start, float end, float v)
{
    end -= start;
    // The cosine falls from 1 to 0 over the run, so the distance is added once and then taken back
    // by a shrinking share.
    return -end * std::cos(v * (kPi * 0.5f)) + end + start;
}

float SimpleEase::easeOutSine(float start, float end, float v)
{
    end -= start;
    return end * std::sin(v * (kPi * 0.5f)) + start;
}

float SimpleEase::easeInOutSine(float start, float end, float v)
{
    end -= start;
    return -end * 0.5f * (std::cos(kPi * v) - 1.0f) + start;
}

float SimpleEase::easeInExpo(float start, float end, float v)
{
    end -= start;
    // The curve starts slightly off start: at 0 it has already covered 1/1024 of the distance, and
    // it reaches the full distance at 1.
    return end * std::exp2(10.0f * (v - 1.0f)) + start;
}

float SimpleEase::easeOutExpo(float start, float end, float v)
{
    end -= start;
    // Mirror of the in form: it begins exactly at start and at 1 is still 1/1024 of the distance
    // short of end.
    return end * (1.0f - std::exp2(-10.0f * v)) + start;
}

float SimpleEase::easeInOutExpo(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1.0f) return end * 0.5f * std::exp2(10.0f * (v - 1.0f)) + start;
    v -= 1.0f;
    // At the seam v is 0 and the factor is 0.5 * (2 - 1) = 0.5, close to where the first half
    // stops.
    return end * 0.5f * (2.0f - std::exp2(-10.0f * v)) + start;
}

float SimpleEase::easeInCirc(float start, float end, float v)
{
    end -= start;
    // The root is real only for v from -1 to 1; beyond that the result is NaN.
    return -end * (std::sqrt(1.0f - v * v) - 1.0f) + start;
}

float SimpleEase::easeOutCirc(float start, float end, float v)
{
    v -= 1.0f;
    end -= start;
    // After the shift the root needs v between -1 and 1, which allows an incoming progress of 0 to
    // 2.
    return end * std::sqrt(1.0f - v * v) + start;
}

float SimpleEase::easeInOutCirc(float start, float end, float v)
{
    v /= 0.5f;
    end -= start;
    if (v < 1.0f) return -end * 0.5f * (std::sqrt(1.0f - v * v) - 1.0f) + start;
    v -= 2.0f;
    return end * 0.5f * (std::sqrt(1.0f - v * v) + 1.0f) + start;
}

float SimpleEase::easeOutBounce(float start, float end, float v)
{
    end -= start;
    // Four arcs of one parabola, where 7.5625 is 2.75 squared, so the first arc reaches exactly
    // the full distance at 1/2.75. Each later arc is centred on its own offset, and its added
    // constant makes it meet its neighbour at 1 again. At 0.5 the second arc gives 0.015625 + 0.75
    // = 0.765625.
    if (v < 1.0f / 2.75f) return end * (7.5625f * v * v) + start;
    if (v < 2.0f / 2.75f) {
        v -= 1.5f / 2.75f;
        return end * (7.5625f * v * v + 0.75f) + start;
    }
    if (v < 2.5f / 2.75f) {
        v -= 2.25f / 2.75f;
        return end * (7.5625f * v * v + 0.9375f) + start;
    }
    v -= 2.625f / 2.75f;
    return end * (7.5625f * v * v + 0.984375f) + start;
}

float SimpleEase::easeInBounce(float start, float end, float v)
{
    end -= start;
    // The out form is played backwards and upside down. It is called with 0 as its start so that
    // the real start is added only once, here.
    return end - easeOutBounce(0.0f, end, 1.0f - v) + start;
}

float SimpleEase::easeInOutBounce(float start, float end, float v)
{
    end -= start;
    // Each half runs a whole bounce at half height: at 0.25 the in form at 0.5 gives 0.234375,
    // halved to about 0.117 of the distance.
    if (v < 0.5f) return easeInBounce(0.0f, end, v * 2.0f) * 0.5f + start;
    return easeOutBounce(0.0f, end, v * 2.0f - 1.0f) * 0.5f + end * 0.5f + start;
}

float SimpleEase::easeInBack(float start, float end, float v)
{
    end -= start;
    const float s = kBack;
    // The bracket is negative while v is small, which pulls the value behind start first: from 0
    // to 100 at 0.5 it gives about -8.8.
    return end * v * v * ((s + 1.0f) * v - s) + start;
}

float SimpleEase::easeOutBack(float start, float end, float v)
{
    const float s = kBack;
    end -= start;
    v -= 1.0f;
    return end * (v * v * ((s + 1.0f) * v + s) + 1.0f) + start;
}

float SimpleEase::easeInOutBack(float start, float end, float v)
{
    // The larger overshoot makes up for each half having only half the height.
    const float s = kBack * 1.525f;
    end -= start;
    v /= 0.5f;
    if (v < 1.0f) return end * 0.5f * (v * v * ((s + 1.0f) * v - s)) + start;
    v -= 2.0f;
    return end * 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f) + start;
}

float SimpleEase::easeInElastic(float start, float end, float v)
{
    end -= start;
    // The formula alone would miss start by about 0.0005 of the distance, so both ends are
    // returned directly.
    if (v == 0.0f) return start;
    if (v == 1.0f) return start + end;
    const float a = end;
    v -= 1.0f;
    return -(a * std::exp2(10.0f * v) * std::sin((v - kElasticShift) * (2.0f * kPi) / kElasticPeriod)) + start;
}

float SimpleEase::easeOutElastic(float start, float end, float v)
{
    end -= start;
    if (v == 0.0f) return start;
    if (v == 1.0f) return start + end;
    const float a = end;
    return a * std::exp2(-10.0f * v) * std::sin((v - kElasticShift) * (2.0f * kPi) / kElasticPeriod) + end + start;
}

float SimpleEase::easeInOutElastic(float start, float end, float v)
{
    end -= start;
    if (v == 0.0f) return start;
    // The zero test comes before the doubling and the end test after it, which is why the latter
    // compares with 2.
    v /= 0.5f;
    if (v == 2.0f) return start + end;
    const float a = end;
    if (v < 1.0f) {
        v -= 1.0f;
        return -0.5f * (a * std::exp2(10.0f * v) * std::sin((v - kElasticShift) * (2.0f * kPi) / kElasticPeriod)) +
               start;
    }
    v -= 1.0f;
    // At the seam v is 0 and the sine is -1, so half the distance is taken off the full one and
    // the value is midway.
    return a * std::exp2(-10.0f * v) * std::sin((v - kElasticShift) * (2.0f * kPi) / kElasticPeriod) * 0.5f + end +
           start;
}

// Needs v from -1 to 1, otherwise NaN; 0.5 gives about 0.134.
float SimpleEase01::easeInCirc(float v) { return 1.0f - std::sqrt(1.0f - v * v); }

// Needs v from 0 to 2, otherwise NaN; 0.5 gives about 0.866.
float SimpleEase01::easeOutCirc(float v) { return std::sqrt(1.0f - (v - 1.0f) * (v - 1.0f)); }
