/*
 * Splits a line at its bars and parses each trimmed field with from_chars, which ignores the
 * locale.
 */
#include "control/render/sky/StarDrawFields.h"

#include <charconv>
#include <cmath>

namespace CaelixControl::StarDrawFields {

// Fields before a bad one are already written to out when this fails; fields beyond count are not
// looked at.
bool ReadFloats(std::string_view line, float* out, std::size_t count)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (start > line.size()) return false;
        const std::size_t bar = line.find('|', start);
        const std::string_view field =
            line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        std::string_view t = field;
        while (!t.empty() && (t.back() == '\r' || t.back() == ' ')) t.remove_suffix(1);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        if (t.empty()) return false;
        float v = 0.0f;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return false;
        out[i] = v;
        // Without another bar, start moves past the end, so a further field counts as missing.
        start = bar == std::string_view::npos ? line.size() + 1 : bar + 1;
    }
    return true;
}

}  // namespace CaelixControl::StarDrawFields
