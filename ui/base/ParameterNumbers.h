#pragma once
// The number texts of the body parameter tables, shared by both front ends:
// plain figures of up to 7 significant digits, whole numbers grouped by
// thousands with spaces, and the parameter form (bands of fixed decimals
// below 0.1, two decimals below 2, one below 20, whole numbers, then
// thousands and millions rounded; halves to the even neighbour).

#include <string>

namespace Caelix::UI {

struct ParameterNumbers {
    static std::string Plain(double v);
    static std::string Grouped(double v);
    // `abs`: the magnitude only; `forcesig`: a plus sign before positives.
    static std::string Convert(float v, bool abs, bool forcesig);
};

}  // namespace Caelix::UI
