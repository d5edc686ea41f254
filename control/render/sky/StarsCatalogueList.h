#pragma once
// The Control front end's star list made from the one star catalogue and
// constellation data that the build's star converter (tools/stars) writes
// for both front ends: nothing here reads a second catalogue.
//
// Order: the Sun is key 0, then every other star by apparent brightness
// (brightest first, ties by catalogue id), so a lower star count limit drops
// the faintest stars. ID_Hyg is our own catalogue id plus one (never 0, the
// figure break). Key lists: starKeysIndi every star in list order;
// starKeysMain the stars a user knows by name: the catalogue's named stars
// to magnitude 3.5, brightest first, each name once, without the numbered
// members of the old names of a part of the sky ("Al Kaff al Jidhmah I" to
// "IV");
// starKeysNamed the stars with a proper name; starKeysNamedBayer those with a
// proper name or a Greek letter. The 88 constellations take the catalogue's
// Latin names and genitives and its figures (its star ids mapped to keys).

#include <string>

namespace Caelix::Stars {
class ConstellationsData;
class StarsData;
}  // namespace Caelix::Stars

namespace CaelixControl {

class StarsList;

// Fills `list` (replacing what it held) from a loaded catalogue and, when
// given, its constellation data; then links the records.
void BuildStarsList(const Caelix::Stars::StarsData& data, const Caelix::Stars::ConstellationsData* constellations,
                    StarsList& list);

// Loads the catalogue file at `cataloguePath` and the constellation data
// beside it, and builds the list. False, logged by the loaders, when the
// catalogue does not read (the list stays as it was); missing constellation
// data leaves the figures empty.
bool LoadStarsList(const std::string& cataloguePath, StarsList& list);

}  // namespace CaelixControl
