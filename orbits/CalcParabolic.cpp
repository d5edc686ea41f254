/*
 * Places a body on a near-parabolic orbit from the time since perihelion. Set e, q and tp first,
 * then call updateKEQ, because the solver takes keq as given and positions do not refresh it.
 * UpdateJDAvailables likewise has to follow a change of tp. Each position query stores the
 * solver's terms and the angles in the component's fields.
 */
#include "orbits/CalcParabolic.h"

#include <cmath>

#include "engine/base/Deg.h"
#include "orbits/OrbitMath.h"
#include "platform/core/Log.h"

namespace Caelix {

float CalcParabolic::cbrt(float x) { return OrbitMath::Cbrt(x); }

void CalcParabolic::updateKEQ()
{
    const float value = OrbitMath::NearParabolicKeq(e, q);
    if (!(q > 0.0f) || !std::isfinite(value)) {
        Plat::Log::Error("CalcParabolic needs a positive perihelion distance and an eccentricity above -1 [" +
                         LogName() + "]");
        return;
    }
    keq = value;
}

void CalcParabolic::UpdateJDAvailables()
{
    // With tp = 9000 the window runs from 7539 to 10461.
    jd_available_min = tp - 1461.0f;
    jd_available_max = tp + 1461.0f;
}

bool CalcParabolic::IsJDAllowed(double dayNumber)
{
    return static_cast<double>(jd_available_min) <= dayNumber && dayNumber <= static_cast<double>(jd_available_max);
}

void CalcParabolic::CalcJDPosition(double dayNumber, MSpace& result)
{
    double t = dayNumber;
    // Dates outside the limits reuse the position at the nearer limit, and the hook receives the
    // clamped day, not the requested one.
    if (t < static_cast<double>(jd_min)) {
        t = jd_min;
    }
    if (t > static_cast<double>(jd_max)) {
        t = jd_max;
    }
    const OrbitMath::NearParabolic s = OrbitMath::SolveNearParabolic(keq, static_cast<float>(t) - tp, e, q);
    a = s.a;
    b = s.b;
    W = s.W;
    W2 = s.W2;
    W4 = s.W4;
    f = s.f;
    a1 = s.a1;
    a2 = s.a2;
    a3 = s.a3;
    C = s.C;
    g = s.g;
    ww = s.ww;
    v = s.v;
    r = s.r;

    vw = v + w;
    sinVW = Deg::sin(vw);
    cosVW = Deg::cos(vw);
    sinN = Deg::sin(N);
    cosN = Deg::cos(N);
    sinI = Deg::sin(i);
    cosI = Deg::cos(i);
    // The multiplier scales only the position; r keeps the solver's distance. With N = 0, i = 0,
    // vw = 90 and m = 2, X and Z are 0 and Y is 2, which is stored as (0, 0, 2).
    const float m = r * calcMetricsMultiply;
    const float X = m * (cosN * cosVW - cosI * sinN * sinVW);
    const float Y = m * (sinN * cosVW + cosI * cosN * sinVW);
    const float Z = m * (sinVW * sinI);
    result.SetVectorMetrics(calcMetrics, X, Z, Y);
    RunOverrideHook(t, result);
}

void CalcParabolic::CopyFrom(Calc& other)
{
    Calc::CopyFrom(other);
    CalcParabolic* s = other.parabolic();
    if (s == nullptr || s == this) {
        return;
    }
    e = s->e;
    q = s->q;
    i = s->i;
    N = s->N;
    w = s->w;
    v = s->v;
    r = s->r;
    tp = s->tp;
    a = s->a;
    b = s->b;
    W = s->W;
    f = s->f;
    W2 = s->W2;
    W4 = s->W4;
    a1 = s->a1;
    a2 = s->a2;
    a3 = s->a3;
    C = s->C;
    g = s->g;
    ww = s->ww;
    vw = s->vw;
    sinVW = s->sinVW;
    cosVW = s->cosVW;
    sinN = s->sinN;
    cosN = s->cosN;
    sinI = s->sinI;
    cosI = s->cosI;
    // Copied along with e and q, so the copy needs no call to updateKEQ.
    keq = s->keq;
    jd_min = s->jd_min;
    jd_max = s->jd_max;
    jd_available_min = s->jd_available_min;
    jd_available_max = s->jd_available_max;
}

void CalcParabolic::Clear()
{
    Calc::Clear();
    e = q = i = N = w = v = r = tp = 0.0f;
    a = b = W = f = W2 = W4 = a1 = a2 = a3 = C = g = ww = vw = 0.0f;
    sinVW = cosVW = sinN = cosN = sinI = cosI = 0.0f;
    k = 0.0f;
    // Both windows reopen to the full float range; zeros would clamp every date to day 0.
    jd_min = jd_available_min = -kMaxSingle;
    jd_max = jd_available_max = kMaxSingle;
}

}  // namespace Caelix
