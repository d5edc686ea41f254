#pragma once
// Caelix::Stars::BayerFlamsteedDesignation: the classical designation of a
// star: Flamsteed number, Bayer Greek letter (key 0 alpha .. 23 omega) with
// its superscript number, and constellation id (0 to 87, the order of
// Constellation's tables). -1 means none. The display text is "61 Cygni",
// "Alpha2 Centauri" or, abbreviated, "61 cyg", "Alp2 cen". Main thread only.

#include <array>
#include <string>
#include <string_view>

namespace Caelix::Stars {

class BayerFlamsteedDesignation {
public:
    struct BayerGreekLetters {
        static const std::array<std::string_view, 24> Names;
        static const std::array<std::string_view, 24> Abrs;
    };

    int flamsteedNumber = -1;
    int bayerGreekKey = -1;
    int bayerSuperscriptNumber = -1;
    int constellationID = -1;

    // "" after logging when the constellation id is outside 0..87, when the
    // designation has neither number nor letter, or the letter key is
    // outside 0..23.
    static std::string GetCombinedName(int flamsteedNumber, int bayerGreekKey, int bayerSuperscriptNumber,
                                       int constellationID, bool abbrBayerGreek, bool abbrConstellation);
    std::string GetCombinedName(bool abbrBayerGreek, bool abbrConstellation) const
    {
        return GetCombinedName(flamsteedNumber, bayerGreekKey, bayerSuperscriptNumber, constellationID, abbrBayerGreek,
                               abbrConstellation);
    }
    bool operator==(const BayerFlamsteedDesignation&) const = default;
};

}  // namespace Caelix::Stars
