#pragma once

#include <cmath>
#include <type_traits>

// Equality used by observable values when a write is compared with the
// current value: T's own ==, except that for floating-point values two NaNs
// count as equal (and 0 equals -0, as == already says).
template <class T>
bool ActionValueEquals(const T& current, const T& next)
{
    if constexpr (std::is_floating_point_v<T>) {
        return current == next || (std::isnan(current) && std::isnan(next));
    } else {
        return current == next;
    }
}
