/*
 * Builds a star's display name from two fixed tables of Greek letters and the tables of
 * Constellation. The keys are checked before any text is put together: a refused call logs one
 * error and returns an empty string, and the table lookups that follow index without a bounds
 * check of their own.
 */
#include "sky/BayerFlamsteedDesignation.h"

#include "platform/core/Log.h"
#include "sky/Constellation.h"

#include <cctype>

namespace Caelix::Stars {

const std::array<std::string_view, 24> BayerFlamsteedDesignation::BayerGreekLetters::Names = {
    "alpha", "beta", "gamma",   "delta", "epsilon", "zeta",  "eta", "theta",   "iota", "kappa", "lambda", "mu",
    "nu",    "xi",   "omicron", "pi",    "rho",     "sigma", "tau", "upsilon", "phi",  "chi",   "psi",    "omega"};
// Row for row the same order as Names, because one letter key indexes either table.
const std::array<std::string_view, 24> BayerFlamsteedDesignation::BayerGreekLetters::Abrs = {
    "alp", "bet", "gam", "del", "eps", "zet", "eta", "the", "iot", "kap", "lam", "mu",
    "nu",  "xi",  "omi", "pi",  "rho", "sig", "tau", "ups", "phi", "chi", "psi", "ome"};

std::string BayerFlamsteedDesignation::GetCombinedName(int flamsteedNumber, int bayerGreekKey,
                                                       int bayerSuperscriptNumber, int constellationID,
                                                       bool abbrBayerGreek, bool abbrConstellation)
{
    if (constellationID < 0 || constellationID >= Constellation::Count) {
        Plat::Log::Error("error constellation key not valid : constellationKey[{}]", constellationID);
        return {};
    }
    if (flamsteedNumber == -1 && bayerGreekKey == -1) {
        Plat::Log::Error(
            "error not enough variables to construct bayer flamsteed name : flamsteedNumber[{}] "
            "bayerGreekKey[{}]",
            flamsteedNumber, bayerGreekKey);
        return {};
    }
    // -1 passes because a number alone is enough for a name; the other keys let through, 0 to 23,
    // match the 24 rows of both tables.
    if (bayerGreekKey < -1 || bayerGreekKey > 23) {
        Plat::Log::Error("error bayer greek key not valid : bayerGreekKey[{}]", bayerGreekKey);
        return {};
    }
    std::string text = flamsteedNumber != -1 ? std::to_string(flamsteedNumber) : std::string();
    if (bayerGreekKey != -1) {
        if (!text.empty()) text += ' ';
        const auto index = static_cast<std::size_t>(bayerGreekKey);
        std::string letter(abbrBayerGreek ? BayerGreekLetters::Abrs[index] : BayerGreekLetters::Names[index]);
        // The tables are lower case, so the capital is made on a copy. The cast matters: toupper
        // is undefined for a negative char.
        letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
        text += letter;
        // The superscript joins the letter without a space, so key 0 with 2 gives "Alpha2". Beside
        // a bare Flamsteed number it is ignored.
        if (bayerSuperscriptNumber != -1) text += std::to_string(bayerSuperscriptNumber);
    }
    if (!text.empty()) text += ' ';
    const auto id = static_cast<std::size_t>(constellationID);
    text += abbrConstellation ? Constellation::Abrs[id] : Constellation::NamesLatinGenitive[id];
    return text;
}

}  // namespace Caelix::Stars
