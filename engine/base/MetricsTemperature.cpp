/*
 * Reads a stored temperature in a requested scale, bringing the magnitude to exponent 0 and then
 * applying one direct formula chosen by the stored and requested scales.
 */
#include "engine/base/MetricsTemperature.h"

namespace Caelix {

float Metrics::Temperature::GetSize(MType scale) const
{
    // The formulas add fixed offsets, so the exponent must go first: 2|1 Celsius becomes 20, and
    // only then 293.15 Kelvin.
    const float value = Metrics::GetSize(0);
    if (scale == type) {
        return value;
    }
    switch (type) {
    case MType::Celsius:
        if (scale == MType::Kelvin) return ConvertCelsiusToKelvin(value);
        if (scale == MType::Fahrenheit) return ConvertCelsiusToFahrenheit(value);
        return value;
    case MType::Kelvin:
        if (scale == MType::Celsius) return ConvertKelvinToCelsius(value);
        if (scale == MType::Fahrenheit) return ConvertKelvinToFahrenheit(value);
        return value;
    case MType::Fahrenheit:
        if (scale == MType::Celsius) return ConvertFahrenheitToCelsius(value);
        if (scale == MType::Kelvin) return ConvertFahrenheitToKelvin(value);
        return value;
    }
    return value;
}

}  // namespace Caelix
