#pragma once
// The "|" field reader shared by the star draw records' line parsers.

#include <cstddef>
#include <string_view>

namespace CaelixControl::StarDrawFields {

// Reads the first `count` fields of `line` as finite decimal floats into
// `out`. False when a field is missing or does not read whole.
bool ReadFloats(std::string_view line, float* out, std::size_t count);

}  // namespace CaelixControl::StarDrawFields
