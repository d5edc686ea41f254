#pragma once

#include "engine/base/Metrics.h"

namespace Caelix {

// A temperature: the magnitude (at exponent 0) in degrees of `type`.
class Metrics::Temperature : public Metrics {
public:
    enum class MType : int { Celsius = 0, Kelvin = 1, Fahrenheit = 2 };

    Temperature() = default;
    Temperature(float size, MType type_) : Metrics(size, 0), type(type_) {}

    MType type = MType::Celsius;

    static float ConvertCelsiusToFahrenheit(float c) { return c * 1.8f + 32.0f; }
    static float ConvertFahrenheitToCelsius(float f) { return (f - 32.0f) / 1.8f; }
    static float ConvertCelsiusToKelvin(float c) { return c + 273.15f; }
    static float ConvertKelvinToCelsius(float k) { return k - 273.15f; }
    static float ConvertFahrenheitToKelvin(float f) { return (f - 32.0f) / 1.8f + 273.15f; }
    static float ConvertKelvinToFahrenheit(float k) { return (k - 273.15f) * 1.8f + 32.0f; }

    // The temperature in the given scale; a stored or requested scale outside
    // the three returns the value unchanged.
    float GetSize(MType scale) const;
    using Metrics::GetSize;
};

}  // namespace Caelix
