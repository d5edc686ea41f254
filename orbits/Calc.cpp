#include "orbits/Calc.h"

#include "platform/core/Log.h"

namespace Caelix {

void Calc::SetJD(double dayNumber)
{
    if (std::isnan(dayNumber)) {
        return;
    }
    jd = dayNumber;
    if (elliptic() != nullptr || parabolic() != nullptr || ephemeris() != nullptr) {
        CalcJDPosition(dayNumber, position);
    }
    if (rotationPeriod != 0.0) {
        rotation = CalcJDRotation(dayNumber);
    }
}

void Calc::CalcJDPosition(double, MSpace&)
{
    Plat::Log::Error("Requesting Empty JD Position for " + LogName());
}

void Calc::CalcJDPosition(double dayNumber, Plat::Vector3& out)
{
    CalcJDPosition(dayNumber, tempPosition);
    out = tempPosition.vector();
}

Plat::Vector3 Calc::CalcJDPosition(double dayNumber)
{
    Plat::Vector3 v;
    CalcJDPosition(dayNumber, v);
    return v;
}

void Calc::CalcJDPosition(double dayNumber, Plat::Vector3& out, int space)
{
    CalcJDPosition(dayNumber, tempPosition);
    tempPosition.ConvertSpace(space);
    out = tempPosition.vector();
}

Plat::Vector3 Calc::CalcJDPosition(double dayNumber, int space)
{
    Plat::Vector3 v;
    CalcJDPosition(dayNumber, v, space);
    return v;
}

float Calc::CalcJDRotationBase(double dayNumber)
{
    if (rotationPeriod == 0.0) {
        return 0.0f;
    }
    const double turn = std::fmod(dayNumber / rotationPeriod * 360.0 + rotationStart, 360.0);
    return static_cast<float>(-turn);
}

Plat::Quaternion Calc::RotationFromSpin(float spinDegrees) const
{
    return Plat::Quaternion::AngleAxis(axialTilt, axialTiltAxis) *
           Plat::Quaternion::AngleAxis(spinDegrees + 270.0f, Plat::Vector3::up);
}

Plat::Quaternion Calc::CalcJDRotation(double dayNumber)
{
    if (rotationPeriod == 0.0) {
        return Plat::Quaternion::identity;
    }
    return RotationFromSpin(CalcJDRotationBase(dayNumber));
}

bool Calc::IsJDAllowed(double)
{
    return true;
}

void Calc::CopyFrom(Calc& other)
{
    if (&other == this) {
        return;
    }
    calcMetrics = other.calcMetrics;
    calcMetricsMultiply = other.calcMetricsMultiply;
    radius.CopyFrom(other.radius);
    radiusEqatorial.CopyFrom(other.radiusEqatorial);
    radiusPolar.CopyFrom(other.radiusPolar);
    radiusScale = other.radiusScale;
    axialTilt = other.axialTilt;
    axialTiltAxis = other.axialTiltAxis;
    rotationPeriod = other.rotationPeriod;
    rotationStart = other.rotationStart;
    jdPlus = other.jdPlus;
    position.CopyFrom(other.position);
    rotation = other.rotation;
    jd = other.jd;
    overrideCalcJDPosition = other.overrideCalcJDPosition;
}

void Calc::Clear()
{
    calcMetrics = MDist::MType::AU;
    calcMetricsMultiply = 1.0f;
    radius.Clear();
    radiusEqatorial.Clear();
    radiusPolar.Clear();
    radiusScale = Plat::Vector3::one;
    axialTilt = 0.0f;
    axialTiltAxis = Plat::Vector3::right;
    rotationStart = 0.0;
    jdPlus = 0.0;
    rotationPeriod = 0.0;
    position.Clear();
    rotation = Plat::Quaternion::identity;
    jd = std::numeric_limits<double>::quiet_NaN();
    overrideCalcJDPosition.reset();
}

void Calc::AddOverrideHook(const OverrideHook::Handler& handler)
{
    if (!overrideCalcJDPosition) {
        overrideCalcJDPosition = std::make_shared<OverrideHook>();
    }
    *overrideCalcJDPosition += handler;
}

void Calc::RemoveOverrideHook(const OverrideHook::Handler& handler)
{
    if (overrideCalcJDPosition) {
        *overrideCalcJDPosition -= handler;
    }
}

void Calc::RunOverrideHook(double dayNumber, MSpace& result)
{
    if (overrideCalcJDPosition) {
        // Keep the list alive while it runs, even if a hook drops it.
        const std::shared_ptr<OverrideHook> hooks = overrideCalcJDPosition;
        (*hooks)(*this, dayNumber, result);
    }
}

std::string Calc::LogName() const
{
    return name();
}

void Calc::Start()
{
    ValidateCalc();
}

}  // namespace Caelix
