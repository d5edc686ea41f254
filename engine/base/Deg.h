#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cmath>

// Angle helpers in degrees, single precision unless the name says otherwise.
//
// The trigonometric functions take or return degrees. The folds start from the
// floating remainder by 360, whose sign is that of the angle. NaN goes through
// every function as NaN; infinities give NaN (the remainder of an infinity).
class Deg {
public:
    static constexpr float PI = 3.1415927f;
    static constexpr float PI2 = 6.2831855f;
    static constexpr float PIH = 1.5707964f;
    static constexpr float DEG2RAD = 0.017453292f;
    static constexpr float RAD2DEG = 57.29578f;
    static constexpr double DEG2RADDouble = 0.017453292519943295;
    static constexpr double RAD2DEGDouble = 57.29577951308232;

    static float sin(float angle) { return std::sin(angle * DEG2RAD); }
    static float cos(float angle) { return std::cos(angle * DEG2RAD); }
    static float tan(float angle) { return std::tan(angle * DEG2RAD); }
    static float asin(float value) { return std::asin(value) * RAD2DEG; }
    static float acos(float value) { return std::acos(value) * RAD2DEG; }
    static float atan(float value) { return std::atan(value) * RAD2DEG; }
    // Degrees in (-180, 180].
    static float atan2(float y, float x) { return std::atan2(y, x) * RAD2DEG; }

    // Folds into [0, 360). A negative zero becomes +0. A tiny negative angle
    // rounds up to 360 itself in single precision.
    static float normalize(float angle)
    {
        float r = std::fmod(angle, 360.0f);
        r = (r + kZeroNudge) - kZeroNudge;
        if (r < 0.0f) {
            r += 360.0f;
        }
        return r;
    }

    // The same fold in double precision (the nudge constant is the single one).
    static double normalize(double angle)
    {
        double r = std::fmod(angle, 360.0);
        const double nudge = static_cast<double>(kZeroNudge);
        r = (r + nudge) - nudge;
        if (r < 0.0) {
            r += 360.0;
        }
        return r;
    }

    // Remainder by 360, plus 360 when negative; a negative zero stays -0.
    static double normalizeDouble(double angle)
    {
        double r = std::fmod(angle, 360.0);
        if (r < 0.0) {
            r += 360.0;
        }
        return r;
    }

    // Each component folded as normalize(float).
    static Plat::Vector3 normalize(const Plat::Vector3& angles)
    {
        return Plat::Vector3(normalize(angles.x), normalize(angles.y), normalize(angles.z));
    }

    // Folds into [-180, 180]; both -180 and 180 stay as they are.
    static float normalize180(float angle)
    {
        float r = std::fmod(angle, 360.0f);
        if (r < -180.0f) {
            r += 360.0f;
        }
        if (r > 180.0f) {
            r -= 360.0f;
        }
        return r;
    }
    static void normalize180(float* angle)
    {
        if (angle != nullptr) {
            *angle = normalize180(*angle);
        }
    }

    static Plat::Vector3 normalize180(const Plat::Vector3& angles)
    {
        return Plat::Vector3(normalize180(angles.x), normalize180(angles.y), normalize180(angles.z));
    }
    static Plat::Vector2 normalize180(const Plat::Vector2& angles)
    {
        return Plat::Vector2(normalize180(angles.x), normalize180(angles.y));
    }
    static void normalize180(Plat::Vector3* angles)
    {
        if (angles != nullptr) {
            *angles = normalize180(*angles);
        }
    }
    static void normalize180(Plat::Vector2* angles)
    {
        if (angles != nullptr) {
            *angles = normalize180(*angles);
        }
    }

    // Signed difference v1 - v2 folded into [-180, 180): exactly 180 gives -180.
    static float dif(float v1, float v2)
    {
        float r = std::fmod(v1 - v2, 360.0f);
        r = (r + kZeroNudge) - kZeroNudge;
        if (r < 0.0f) {
            r += 360.0f;
        }
        if (r >= 180.0f) {
            r -= 360.0f;
        }
        return r;
    }

private:
    static constexpr float kZeroNudge = 1e-18f;
};
