#pragma once

#include <cmath>

#include "engine/base/Deg.h"
#include "platform/math/Vector3.h"

// The orbit solutions shared by both front ends' orbit components, in single
// precision, angles in degrees.
namespace Caelix::OrbitMath {

// Kepler's equation E - e sin E = M by Newton's method: the initial value,
// one step, and the loop. The loop stops when a step changes E by no more
// than the tolerance (a NaN change stops it too) or after 1 + stepCap steps,
// keeping the last value, so NaN or hyperbolic elements never hang a frame.
inline float KeplerStart(float e, float M) { return M + e * Deg::RAD2DEG * Deg::sin(M) * (1.0f + e * Deg::cos(M)); }

inline float KeplerStep(float e, float M, float E)
{
    return E - (E - e * Deg::RAD2DEG * Deg::sin(E) - M) / (1.0f - e * Deg::cos(E));
}

// Returns the steps made; E receives the solution.
inline int SolveKepler(float e, float M, float tolerance, int stepCap, float& E)
{
    E = KeplerStart(e, M);
    int steps = 0;
    for (int counter = -1;;) {
        const float next = KeplerStep(e, M, E);
        const float change = std::fabs(Deg::dif(next, E));
        E = next;
        ++steps;
        if (!(change > tolerance)) break;
        if (++counter >= stepCap) break;
    }
    return steps;
}

// A point of the orbit at distance r and argument of latitude u (v + w) in
// ecliptic coordinates, given the node N and the inclination i.
inline Plat::Vector3 EclipticFromOrbit(float r, float u, float N, float i)
{
    const float cosU = Deg::cos(u), sinU = Deg::sin(u);
    const float cosN = Deg::cos(N), sinN = Deg::sin(N);
    const float cosI = Deg::cos(i), sinI = Deg::sin(i);
    return Plat::Vector3(r * (cosU * cosN - sinU * sinN * cosI), r * (cosU * sinN + sinU * cosN * cosI),
                         r * (sinU * sinI));
}

// The near-parabolic solution in powers of the parabolic anomaly: the
// intermediate values, then the true anomaly v and the distance r.
struct NearParabolic {
    float a = 0, b = 0, W = 0, f = 0, W2 = 0, W4 = 0, a1 = 0, a2 = 0, a3 = 0, C = 0, g = 0, ww = 0;
    float v = 0, r = 0;
};

// Cube root through exp/log; 0 for 0, odd for x < 0.
inline float Cbrt(float x)
{
    if (x > 0.0f) return std::exp(std::log(x) / 3.0f);
    if (x < 0.0f) return -Cbrt(-x);
    return 0.0f;
}

// keq the scaled mean motion, daysFromPerihelion the time since perihelion.
inline NearParabolic SolveNearParabolic(float keq, float daysFromPerihelion, float e, float q)
{
    NearParabolic s;
    s.a = keq * (daysFromPerihelion * 0.75f);
    s.b = std::sqrt(s.a * s.a + 1.0f);
    s.W = Cbrt(s.b + s.a) - Cbrt(s.b - s.a);
    s.W2 = s.W * s.W;
    s.W4 = s.W2 * s.W2;
    s.f = (1.0f - e) / (1.0f + e);
    s.a1 = 0.6666667f + 0.4f * s.W2;
    s.a2 = 1.4f + 0.94285715f * s.W2 + 0.21142857f * s.W4;
    s.a3 = s.W2 * (2.4685714f + 0.84977776f * s.W2 + 0.053333335f * s.W4);
    s.C = s.W2 / (1.0f + s.W2);
    s.g = s.f * s.C * s.C;
    s.ww = s.W * (1.0f + s.f * s.C * (s.a1 + s.a2 * s.g + s.a3 * s.g * s.g));
    s.v = Deg::normalize(2.0f * Deg::atan(s.ww));
    s.r = q * (1.0f + s.ww * s.ww) / (1.0f + s.ww * s.ww * s.f);
    return s;
}

// The comets' scaled mean motion k * sqrt((1 + e) / q^3); NaN or infinite
// for a q that is not positive.
inline float NearParabolicKeq(float e, float q) { return 0.0172021f * std::sqrt((1.0f + e) / (q * q * q)); }

}  // namespace Caelix::OrbitMath
