#pragma once
// Caelix::Stars::ConstellationsData and ConstellationsControl: the
// constellation records of the star field and the pointer's hovered, pressed
// and selected constellation (-1 for none). Main thread only.

#include "sky/Constellation.h"

#include <vector>

namespace Caelix::Stars {

class ConstellationsData {
public:
    enum class NameSource : int { Latin = 0, Localized = 1 };

    // Indexed by constellation id. Call Link after filling it.
    std::vector<Constellation> constellations;
    NameSource nameSource = NameSource::Latin;

    // Sets each record's id to its index and its data to this object.
    void Link();
    // The record with that id, or null.
    Constellation* Get(int constellationID);
    int count() const { return static_cast<int>(constellations.size()); }
};

class ConstellationsControl {
public:
    ConstellationsData data;
    int constellationIDOver = -1;
    int constellationIDDown = -1;
    int constellationIDSel = -1;
};

}  // namespace Caelix::Stars
