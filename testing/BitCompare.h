#pragma once
// Bit-for-bit equality of plain values (floats, vectors, rotations and other
// structs of floats and integers), for tests that run two paths and expect
// the very same numbers: unlike ==, 0 and -0 differ and a NaN equals the same
// NaN.

#include <cstring>
#include <type_traits>

namespace Plat::Testing {

template <class T>
bool SameBits(const T& a, const T& b)
{
    static_assert(std::is_trivially_copyable_v<T>, "bit comparison of a plain value");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace Plat::Testing
