/*
 * Turns a loaded star catalogue into the front end's star list, replacing what the list held.
 * Apparent magnitudes come first and give a sort order; keyOfID, the inverse of that order, then
 * translates catalogue ids into list keys for the main stars and the constellation figures.
 * Records are filled in the sorted order, the main stars are picked from the filled records, and
 * Link joins stars to constellations. LoadStarsList reads the files into local data and runs the
 * same build, and the finished list keeps no pointer into that data.
 */
#include "control/render/sky/StarsCatalogueList.h"

#include "control/render/sky/StarsList.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "sky/Constellation.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsCatalogueFile.h"
#include "sky/StarsData.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

namespace CaelixControl {

namespace {

// The faintest main star: about the faintest star a city sky shows.
constexpr float kMainStarMagnitude = 3.5f;

// Catalogue positions are stored in a scaled unit; dividing the length by ParsecSpace16 gives
// parsecs.
float DistancePC(const Caelix::Stars::StarsData& data, int id)
{
    return data.starPositions[static_cast<std::size_t>(id)].magnitude() / Caelix::Stars::StarsData::ParsecSpace16;
}

float ApparentMag(const Caelix::Stars::StarsData& data, int id)
{
    // The Sun lies at the origin, where the distance formula below has no meaning, so its
    // magnitude is a constant.
    if (id == 0) return Caelix::Stars::StarsData::SunAppMag;
    // The floor keeps log10 away from zero. Magnitude shifts by 5 for each factor of ten from 10
    // parsecs: an absolute magnitude of 1.0 gives 6.0 at 100 parsecs and -4.0 at 1 parsec.
    const float d = std::max(DistancePC(data, id), 1e-6f);
    return data.starAbsMags[static_cast<std::size_t>(id)] + 5.0f * std::log10(d / 10.0f);
}

// Whether the name ends in a Roman numeral (" I" to " X"): the catalogue
// numbers the members of some old Arabic names of a part of the sky
// ("Al Kaff al Jidhmah I" to "IV"), which name no one star.
bool NumberedName(std::string_view name)
{
    // The leading space is part of each numeral, so a word that merely ends in the same letters
    // does not match, and a name must have text before the numeral.
    static constexpr std::string_view kNumerals[] = {" I", " II", " III", " IV", " V", " VI", " VII", " VIII", " IX", " X"};
    for (std::string_view n : kNumerals)
        if (name.size() > n.size() && name.substr(name.size() - n.size()) == n) return true;
    return false;
}

// The main (labelled) stars: of the catalogue's named stars, in list order
// (brightest first), those a user knows by name: bright enough to stand out
// to the eye (kMainStarMagnitude), named by one name of their own, each
// name once.
void SelectMainStars(const std::vector<int>& primary, const std::vector<int>& keyOfID, StarsList& list)
{
    std::vector<int> keys;
    keys.reserve(primary.size());
    for (int id : primary) {
        // Id 0 is the Sun, which is kept out of the main stars; ids outside the table are dropped.
        if (id <= 0 || static_cast<std::size_t>(id) >= keyOfID.size()) continue;
        keys.push_back(keyOfID[static_cast<std::size_t>(id)]);
    }
    // Keys rise as stars get fainter, so after sorting, the brighter of two stars sharing a name
    // is met first and keeps it.
    std::sort(keys.begin(), keys.end());
    // These are views into the names held by list.stars, which must not change while the loop
    // runs.
    std::vector<std::string_view> taken;
    for (int key : keys) {
        if (key < 0 || static_cast<std::size_t>(key) >= list.stars.size()) continue;
        const StarInfo& s = list.stars[static_cast<std::size_t>(key)];
        // The magnitude test is written as a negated <= so that NaN is refused too.
        if (s.Name.empty() || !(s.VMag <= kMainStarMagnitude) || NumberedName(s.Name)) continue;
        if (std::find(taken.begin(), taken.end(), std::string_view(s.Name)) != taken.end()) continue;
        taken.push_back(s.Name);
        list.starKeysMain.push_back(key);
    }
}

}  // namespace

void BuildStarsList(const Caelix::Stars::StarsData& data, const Caelix::Stars::ConstellationsData* constellations,
                    StarsList& list)
{
    using Caelix::Stars::StarsData;
    const int n = data.starCount();
    list.stars.clear();
    list.starKeysIndi.clear();
    list.starKeysMain.clear();
    list.starKeysNamed.clear();
    list.starKeysNamedBayer.clear();
    list.constellations.clear();

    // Apparent magnitudes once, then the order: the Sun, then brightest first.
    std::vector<float> vmag(static_cast<std::size_t>(n));
    for (int id = 0; id < n; ++id) vmag[static_cast<std::size_t>(id)] = ApparentMag(data, id);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // The sort starts after the Sun, which so keeps key 0 whatever its magnitude. The guard
    // matters for an empty catalogue, where begin() + 1 would lie past the end.
    if (n > 1) {
        std::stable_sort(order.begin() + 1, order.end(), [&vmag](int a, int b) {
            return vmag[static_cast<std::size_t>(a)] < vmag[static_cast<std::size_t>(b)];
        });
    }
    // Inverse of order: order maps key to id, keyOfID maps id to key. With magnitudes 3.0, 0.5 and
    // 2.0 for ids 1 to 3, order is 0, 2, 3, 1 and keyOfID is 0, 3, 1, 2.
    std::vector<int> keyOfID(static_cast<std::size_t>(n), -1);
    for (int k = 0; k < n; ++k) keyOfID[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] = k;

    // The sparse lists by id, read once each (their Get is a linear search).
    std::vector<int> nameOf(static_cast<std::size_t>(n), -1);
    // What is stored is the index into values, not the id. The shorter array ends the loop, and an
    // id listed twice keeps its later entry.
    for (std::size_t i = 0; i < data.starNames.ids.size() && i < data.starNames.values.size(); ++i) {
        if (data.IsValidStarID(data.starNames.ids[i])) nameOf[static_cast<std::size_t>(data.starNames.ids[i])] = static_cast<int>(i);
    }
    std::vector<int> designationOf(static_cast<std::size_t>(n), -1);
    for (std::size_t i = 0; i < data.starBFDesignations.ids.size() && i < data.starBFDesignations.values.size(); ++i) {
        if (data.IsValidStarID(data.starBFDesignations.ids[i]))
            designationOf[static_cast<std::size_t>(data.starBFDesignations.ids[i])] = static_cast<int>(i);
    }

    list.stars.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int id = order[static_cast<std::size_t>(k)];
        const auto i = static_cast<std::size_t>(id);
        StarInfo& s = list.stars[static_cast<std::size_t>(k)];
        s.ID_Hyg = id + 1;
        s.ID_Hip = i < data.starHIPIDs.size() ? data.starHIPIDs[i] : -1;
        // The Sun takes its name from the translations instead of the catalogue, with a fixed
        // fallback, so it always counts as a named star below.
        if (id == 0) {
            s.Name = Plat::Localization::Instance().GetTranslation("objects/list/sun");
            if (s.Name.empty()) s.Name = "Sun";
        } else if (nameOf[i] != -1) {
            s.Name = data.starNames.values[static_cast<std::size_t>(nameOf[i])];
        }
        if (designationOf[i] != -1) {
            const Caelix::Stars::BayerFlamsteedDesignation& d =
                data.starBFDesignations.values[static_cast<std::size_t>(designationOf[i])];
            // An unknown constellation leaves every designation field at -1, so no half-made name
            // can be built from it.
            if (d.constellationID >= 0 && d.constellationID < Caelix::Stars::Constellation::Count) {
                s.ID_Con = d.constellationID;
                // The letter must index the 24 Greek names. Letter 15 with superscript 3 gives
                // ID_Bayer 15 and ID_Bayer_Num2 3, read as "Pi 3"; without a letter, Flamsteed 61
                // goes to ID_Bayer_Num and reads as "61".
                s.ID_Bayer = d.bayerGreekKey >= 0 && d.bayerGreekKey < 24 ? d.bayerGreekKey : -1;
                s.ID_Bayer_Num2 = s.ID_Bayer != -1 ? d.bayerSuperscriptNumber : -1;
                // A Flamsteed number names the star only where it has no letter.
                s.ID_Bayer_Num = s.ID_Bayer == -1 ? d.flamsteedNumber : -1;
                s.ID_Flam = d.flamsteedNumber;
            }
        }
        s.SpectralType = data.starSpectralTypes.Get(id);
        s.Pos3D = data.starPositions[i] / StarsData::ParsecSpace16;
        s.Dist = s.Pos3D.magnitude();
        s.Pos3DN = s.Pos3D.normalized();
        StarInfo::CalcRaDe(s.Pos3D, s.RA, s.DE);
        s.VMag = vmag[i];
        s.AMag = i < data.starAbsMags.size() ? data.starAbsMags[i] : 0.0f;
        s.AMagP = StarInfo::CalcVMagP(s.AMag);
        // Without an entry the colour index stays NaN, the record's mark for none.
        if (i < data.starColorIndices.size()) s.ColorIndex = data.starColorIndices[i];

        // Since k only rises, these key lists come out in brightness order without a sort of their
        // own.
        list.starKeysIndi.push_back(k);
        if (!s.Name.empty()) list.starKeysNamed.push_back(k);
        if (!s.Name.empty() || s.ID_Bayer != -1) list.starKeysNamedBayer.push_back(k);
    }
    // Reads names and magnitudes from the records, so it has to follow the loop that fills them.
    SelectMainStars(data.primaryStarIDs, keyOfID, list);

    list.constellations.reserve(Caelix::Stars::Constellation::Count);
    for (int c = 0; c < Caelix::Stars::Constellation::Count; ++c) {
        ConstellationInfo& info = list.constellations.emplace_back(c);
        const auto ci = static_cast<std::size_t>(c);
        info.nameLatinAbr = std::string(Caelix::Stars::Constellation::Abrs[ci]);
        info.nameLatin = std::string(Caelix::Stars::Constellation::NamesLatin[ci]);
        info.nameLatinGenitive = std::string(Caelix::Stars::Constellation::NamesLatinGenitive[ci]);
        info.nameActual = info.nameLatin;
    }
    // From here on constellations hold pointers into list.stars, so that array must not grow or be
    // reordered without linking and laying the figures again.
    list.Link();
    if (constellations) {
        std::vector<int> keys;
        for (const Caelix::Stars::Constellation& record : constellations->constellations) {
            if (record.id < 0 || record.id >= static_cast<int>(list.constellations.size())) continue;
            keys.clear();
            // An id that is no valid star becomes -1, which breaks the polyline at that place
            // instead of joining its neighbours.
            for (int id : record.lineStarPositionKeys)
                keys.push_back(data.IsValidStarID(id) ? keyOfID[static_cast<std::size_t>(id)] : -1);
            list.constellations[static_cast<std::size_t>(record.id)].CreateConstLineDataFromKeys(keys, list.stars);
        }
    }
}

bool LoadStarsList(const std::string& cataloguePath, StarsList& list)
{
    Caelix::Stars::StarsData data;
    if (!Caelix::Stars::LoadStarsCatalogueFile(cataloguePath, data)) return false;
    Caelix::Stars::ConstellationsData constellations;
    // Figures are optional: a failed read here only passes null on and does not fail the load.
    const bool withFigures =
        Caelix::Stars::LoadConstellationDataFile(Caelix::Stars::ConstellationFileBeside(cataloguePath), constellations);
    BuildStarsList(data, withFigures ? &constellations : nullptr, list);
    Plat::Log::Info("Control star list made : stars[{}] main[{}] constellations[{}]", list.stars.size(),
                    list.starKeysMain.size(), list.constellations.size());
    return true;
}

}  // namespace CaelixControl
