#pragma once
// The texts of the Control location widgets: a coordinate split into whole
// degrees and minutes, and outside text (the look-up's city and country)
// made to show as written in rich text.

#include <string>
#include <string_view>

namespace CaelixControl {

struct GeoDegreesMinutes {
    int degrees = 0;
    int minutes = 0;
};

// |value| in whole degrees and minutes: the total minutes are rounded
// first (halves to even), then split, so 59.7 minutes read as the next
// degree and 0 minutes, never as 60.
GeoDegreesMinutes SplitDegreesMinutes(float value);
// "05<sup>O</sup>": the degrees, at least two digits, with a raised O.
std::string DegreesText(int degrees);
// "07'": the minutes, two digits.
std::string MinutesText(int minutes);
// Plain text shown as written where rich-text tags are parsed: each '<' is
// followed by a zero-width space, so nothing in it reads as a tag.
std::string EscapeRichText(std::string_view plain);

}  // namespace CaelixControl
