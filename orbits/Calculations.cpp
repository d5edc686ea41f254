/*
 * Steps along an orbit by asking the component for positions at chosen days, to find a perihelion
 * or a mean distance. Both searches check the orbit kind and its period, settle the starting day
 * and then fill the shared scratch positions, so neither may run inside the other.
 */
#include "orbits/Calculations.h"

#include <cmath>
#include <memory>

#include "orbits/CalcElliptic.h"
#include "orbits/CalcParabolic.h"
#include "platform/core/Log.h"

namespace Caelix {

MSpace Calculations::pos_act;
MSpace Calculations::pos_prev;
MSpace Calculations::pos_next;
MSpace Calculations::pos_new;

double Calculations::StartDay(const Calc& calc, double dayNumber)
{
    if (!std::isnan(dayNumber)) {
        return dayNumber;
    }
    return std::isnan(calc.jd) ? 0.0 : calc.jd;
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The elliptic kind with a usable period, or null after logging why not.
CalcElliptic* EllipticWithPeriod(Calc& calc)
{
    CalcElliptic* elliptic = calc.elliptic();
    if (elliptic == nullptr) {
        Plat::Log::Error("error: wrong calc type");
        return nullptr;
    }
    if (elliptic->orbitalPeriod == 0.0f) {
        Plat::Log::Error("error: orbital period is zero");
        return nullptr;
    }
    // The negated comparison also turns away NaN, which fails every ordered comparison; the finite
    // check keeps the search step from becoming infinite.
    if (!(elliptic->orbitalPeriod > 0.0f) || !std::isfinite(elliptic->orbitalPeriod)) {
        Plat::Log::Error("error: orbital period is not positive");
        return nullptr;
    }
    return elliptic;
}

}  // namespace

double Calculations::CalculateNearestPerihelion(Calc& calc, double dayNumber, int precisionLoops, bool breakOnJDMin)
{
    if (CalcParabolic* comet = calc.parabolic()) {
        return comet->tp;
    }
    CalcElliptic* elliptic = EllipticWithPeriod(calc);
    if (elliptic == nullptr) {
        return kNaN;
    }
    const double j = StartDay(calc, dayNumber);
    // The period is held in years: for 1 year the first step is 36.525 days and eps is 0.036525
    // days.
    const float period = elliptic->orbitalPeriod * 365.25f;
    float step = period * 0.1f;
    const float eps = step * 0.001f;

    // A distance that grows across the day means the perihelion lies behind, so the walk goes
    // back; a tie goes forward.
    const auto direction = [] { return pos_prev.size() < pos_next.size() ? -1.0f : 1.0f; };
    const auto probe = [&](double at) {
        calc.CalcJDPosition(at, pos_act);
        calc.CalcJDPosition(at - eps, pos_prev);
        calc.CalcJDPosition(at + eps, pos_next);
    };

    probe(j);
    float s = direction();
    float offset = 0.0f;
    calc.CalcJDPosition(j + static_cast<double>(s * step), pos_new);
    for (int loop = 0; loop < precisionLoops; ++loop) {
        // A farther trial day is refused and retried at half the step; an equal or nearer one is
        // taken and the direction measured afresh. Ten halvings bring 36.525 to about 0.0357,
        // below eps, which ends the search early.
        if (pos_act.size() < pos_new.size()) {
            step *= 0.5f;
            if (step < eps && breakOnJDMin) {
                break;
            }
        } else {
            offset += s * step;
            probe(j + static_cast<double>(offset));
            s = direction();
        }
        calc.CalcJDPosition(j + static_cast<double>(offset) + static_cast<double>(s * step), pos_new);
    }
    return j + static_cast<double>(offset);
}

void Calculations::CalculateMeanOrbitalDistance(Calc& calc, MDist& distance, double dayNumber)
{
    CalcElliptic* elliptic = EllipticWithPeriod(calc);
    if (elliptic == nullptr) {
        return;
    }
    const double j = StartDay(calc, dayNumber);
    // Set the hooks aside so that bent positions do not change the mean.
    std::shared_ptr<Calc::OverrideHook> hooks = std::move(calc.overrideCalcJDPosition);
    calc.overrideCalcJDPosition.reset();
    calc.CalcJDPosition(j, pos_act);
    // Starting at perihelion with semi-major axis 1 and eccentricity 0.2, the distances 0.8 and
    // 1.2 average to 1.
    calc.CalcJDPosition(j + static_cast<double>(elliptic->orbitalPeriod * 365.25f * 0.5f), pos_next);
    // Has to be reached on every path once the hooks are taken, or the component loses them.
    calc.overrideCalcJDPosition = std::move(hooks);

    const int space = pos_act.space();
    const float sum = pos_act.size() + Metrics::ConvertSize(pos_next.size(), pos_next.space(), space);
    distance.space(space);
    distance.size(sum * 0.5f);
}

}  // namespace Caelix
