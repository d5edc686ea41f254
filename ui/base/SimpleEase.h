#pragma once
// SimpleEase: the classic interpolation functions over a start and an end
// value, in the form start + (end - start) x ease(value). `linear` clamps its
// value to 0..1; the others do not (so they extrapolate outside it). Back
// overshoots by 1.70158 (x 1.525 in the in-out form); Elastic uses period
// 0.3, shift 0.075 and amplitude end - start in all three forms and gives
// start at value 0 and end at value 1 exactly. NaN passes through.

struct SimpleEase {
    enum class Ease { Linear = 0, Spring = 1, InQuad = 2, OutQuad = 3, InOutQuad = 4 };

    // The function of an Ease kind at value.
    static float Evaluate(Ease ease, float start, float end, float value);

    static float linear(float start, float end, float value);
    // Overshooting spring; value clamped to 0..1.
    static float spring(float start, float end, float value);

    static float easeInQuad(float start, float end, float value);
    static float easeOutQuad(float start, float end, float value);
    static float easeInOutQuad(float start, float end, float value);
    static float easeInCubic(float start, float end, float value);
    static float easeOutCubic(float start, float end, float value);
    static float easeInOutCubic(float start, float end, float value);
    static float easeInQuart(float start, float end, float value);
    static float easeOutQuart(float start, float end, float value);
    static float easeInOutQuart(float start, float end, float value);
    static float easeInQuint(float start, float end, float value);
    static float easeOutQuint(float start, float end, float value);
    static float easeInOutQuint(float start, float end, float value);
    static float easeInSine(float start, float end, float value);
    static float easeOutSine(float start, float end, float value);
    static float easeInOutSine(float start, float end, float value);
    static float easeInExpo(float start, float end, float value);
    static float easeOutExpo(float start, float end, float value);
    static float easeInOutExpo(float start, float end, float value);
    static float easeInCirc(float start, float end, float value);
    static float easeOutCirc(float start, float end, float value);
    static float easeInOutCirc(float start, float end, float value);
    static float easeInBounce(float start, float end, float value);
    static float easeOutBounce(float start, float end, float value);
    static float easeInOutBounce(float start, float end, float value);
    static float easeInBack(float start, float end, float value);
    static float easeOutBack(float start, float end, float value);
    static float easeInOutBack(float start, float end, float value);
    static float easeInElastic(float start, float end, float value);
    static float easeOutElastic(float start, float end, float value);
    static float easeInOutElastic(float start, float end, float value);
};

// Circular eases on 0..1 that shape random distributions (belt radii).
struct SimpleEase01 {
    // 1 - sqrt(1 - v^2)
    static float easeInCirc(float v);
    // sqrt(1 - (v - 1)^2)
    static float easeOutCirc(float v);
};
