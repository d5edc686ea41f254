/*
 * Converts a duration between units by way of seconds, after folding the exponent into a plain
 * number.
 */
#include "engine/base/MetricsTime.h"

namespace Caelix {

float Metrics::Time::GetSeconds() const
{
    const float value = Metrics::GetSize(0);
    switch (type) {
    case MType::Seconds: return value;
    case MType::Minutes: return value * 60.0f;
    case MType::Hours: return value * 60.0f * 60.0f;
    case MType::Days: return value * 60.0f * 60.0f * 24.0f;
    case MType::Years: return value * 60.0f * 60.0f * 24.0f * 365.2422f;
    }
    return value;
}

float Metrics::Time::GetSize(MType unit) const
{
    // Bypassing seconds spares the own unit the rounding of a multiplication and a division.
    if (unit == type) {
        return Metrics::GetSize(0);
    }
    // For example, 9|1 Minutes asked in Hours is 90, then 5400 seconds, then 1.5.
    const float seconds = GetSeconds();
    switch (unit) {
    case MType::Seconds: return seconds;
    case MType::Minutes: return seconds / 60.0f;
    case MType::Hours: return seconds / 3600.0f;
    case MType::Days: return seconds / 86400.0f;
    case MType::Years: return seconds / 31556924.0f;
    }
    return seconds;
}

}  // namespace Caelix
