#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "ui/base/EaseOne.h"

#include <cmath>

void EaseOne::EaseLerp::Reset()
{
    percent = 0.0f;
    finished = false;
    // Seconds a purely linear run would take (0 for an infinite rate).
    const float linearSeconds = 1.0f / percentPS;
    const bool inEased = easeIn != Base::Linear;
    const bool outEased = easeOut != Base::Linear;
    _easeInDuration = inEased ? Plat::Mathf::Max(0.0f, Plat::Mathf::Min(linearSeconds, easeInDuration)) : 0.0f;
    _easeOutDuration = outEased ? Plat::Mathf::Max(0.0f, Plat::Mathf::Min(linearSeconds, easeOutDuration)) : 0.0f;
    const float mi = Get_FluentLinear_XMult(easeIn);
    const float mo = Get_FluentLinear_XMult(easeOut);
    if (inEased && outEased && mi + mo > 1.0f) {
        // The two eased parts must not overlap.
        const float k = 1.0f / (mi + mo);
        _easeInDuration *= k;
        _easeOutDuration *= k;
    }
    const bool usable = std::isfinite(linearSeconds) && linearSeconds > 0.0f;
    easeInPercentSize = (inEased && usable) ? mi * _easeInDuration / linearSeconds : 0.0f;
    easeOutPercentSize = (outEased && usable) ? mo * _easeOutDuration / linearSeconds : 0.0f;
    duration = linearSeconds * (1.0f - easeInPercentSize - easeOutPercentSize) + _easeInDuration + _easeOutDuration;
}

void EaseOne::EaseLerp::Frame() { Step(Plat::Time::deltaTime()); }

void EaseOne::EaseLerp::Step(float dt)
{
    if (finished) return;
    if (!(percentPS >= 0.0f)) {
        Plat::Log::Error("EaseLerp error - percentPS should never be less than zero");
        return;
    }
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    float next;
    if (std::isinf(percentPS)) {
        next = 1.0f;
    } else if (percent < easeInPercentSize) {
        // The eased start.
        const float a = _easeInDuration * percentPS;
        next = a * CalcEaseIn_FluentLinear_GetXOneByAddingY(easeIn, percent / a, dt / _easeInDuration);
        // The snapped ends of the ease functions leave a sliver near the
        // start where a small step maps back onto itself; cross it at the
        // eased part's mean speed so the run cannot stall there.
        if (dt > 0.0f && !(next > percent)) next = percent + Get_FluentLinear_XMult(easeIn) * percentPS * dt;
    } else if (percent > 1.0f - easeOutPercentSize) {
        // The eased end.
        const float b = _easeOutDuration * percentPS;
        const float u = (percent - (1.0f - b)) / b;
        next = 1.0f - b + b * CalcEaseOut_FluentLinear_GetXOneByAddingY(easeOut, u, dt / _easeOutDuration);
        if (dt > 0.0f && !(next > percent)) next = percent + Get_FluentLinear_XMult(easeOut) * percentPS * dt;
    } else {
        next = percent + percentPS * dt;
    }
    if (std::isnan(next)) next = percent;
    if (Plat::Mathf::Approximately(next, 1.0f) || next > 1.0f) {
        next = 1.0f;
        finished = true;
    }
    percent = next;
}

void EaseOne::EaseLerp::CopyFrom(const EaseLerp& other)
{
    percent = other.percent;
    finished = other.finished;
    duration = other.duration;
    percentPS = other.percentPS;
    easeIn = other.easeIn;
    easeOut = other.easeOut;
    easeInDuration = other.easeInDuration;
    easeOutDuration = other.easeOutDuration;
}

void EaseOne::RotationLerp::Reset(const Plat::Quaternion& fromRotation, const Plat::Quaternion& toRotation)
{
    from = fromRotation;
    to = toRotation;
    rotation = from;
    const float angle = Plat::Quaternion::Angle(from, to);
    percentPS = anglePS / angle;
    EaseLerp::Reset();
    // An unchanged orientation (or one that cannot be measured) is reached at once.
    finished = Plat::Mathf::Approximately(angle, 0.0f) || !std::isfinite(angle);
}

void EaseOne::RotationLerp::Frame() { Step(Plat::Time::deltaTime()); }

void EaseOne::RotationLerp::Step(float deltaSeconds)
{
    if (finished) return;
    EaseLerp::Step(deltaSeconds);
    rotation = Plat::Quaternion::Slerp(from, to, percent);
}
