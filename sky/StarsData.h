#pragma once
// Caelix::Stars::StarsData: the star catalogue records the labels and the
// star field read: per star key (0 is the Sun) its position in the star
// group's local frame (units of 10^16 m), absolute magnitude (NaN when
// unknown), combined name and multiple-star system, plus the primary stars
// in display order. This holds the least the labels need; the full catalogue
// (spectral classes, designations, proper motion) is built on top of it.
// Names come from the catalogue package: they are plain text, never markup.
// Main thread only.

#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace Caelix {
class Body;
}

namespace Caelix::Stars {

class StarsData {
public:
    // Catalogue position of each star key, exponent 16, group-local axes.
    std::vector<Plat::Vector3> starPositions;
    // Absolute magnitude by star key; NaN when unknown.
    std::vector<float> starAbsMags;
    // Combined name by star key ("Sirius A"); empty when the star has none.
    std::vector<std::string> starNames;
    // Stars labelled when the star labels show all, in display order.
    std::vector<int> primaryStarIDs;
    // Multiple-star systems: each lists its star keys; the first is the primary.
    std::vector<std::vector<int>> starSystems;
    // Name of each system (same index as starSystems); empty: none.
    std::vector<std::string> starSystemNames;
    // System index per star key; -1 (or a short list) means no system.
    std::vector<int> starSystemOfStar;

    int starCount() const { return static_cast<int>(starPositions.size()); }
    bool IsValidStarID(int starID) const { return starID >= 0 && starID < starCount(); }

    // Appends the ids of every star of that star's system; nothing when the
    // star has no system or the id is outside the catalogue.
    void GetAllStarIDsInStarSystem(int starID, std::vector<int>& list) const;
    // The name of the star, or of its whole system when the star is the
    // system's primary and the system has a name; else the star's combined
    // name; "starID" + the id when the catalogue holds no name; empty for an
    // id outside the catalogue.
    std::string GetStarNameCombinedBasedOnDistance(int starID) const;
    // A star built as a body: the name of its star key when it is a member
    // of a star group, else the body's localised name.
    std::string GetStarNameCombinedBasedOnDistance(Body& body) const;

private:
    int SystemOf(int starID) const;
};

}  // namespace Caelix::Stars
