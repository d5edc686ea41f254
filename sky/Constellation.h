#pragma once
// Caelix::Stars::Constellation: one constellation record of the star field:
// its id (index in the constellation data), its Latin name, the localisation
// term of its name, and the two vectors the labels place it by, both in the
// star group's local frame: the unit direction of the apparent centre of its
// figure and the centre of its figure's stars (exponent 16; only its length
// is used). Names are plain text. Main thread only.

#include "engine/base/MSpace.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Caelix::Stars {

class ConstellationsData;

class Constellation {
public:
    static constexpr int Count = 88;
    // By constellation id: lower-case abbreviations ("cyg"), Latin names
    // ("Cygnus") and Latin genitives ("Cygni").
    static const std::array<std::string_view, Count> Abrs;
    static const std::array<std::string_view, Count> NamesLatin;
    static const std::array<std::string_view, Count> NamesLatinGenitive;

    int id = -1;
    std::string latinName;
    // Localisation term of the name ("constellations/ori"); empty: none.
    std::string localizedPath;
    // Star ids along the figure lines; -1 ends one polyline.
    std::vector<int> lineStarPositionKeys;
    Plat::Vector3 lineStarsApparentCenter{0.0f, 0.0f, 1.0f};
    Plat::Vector3 lineStarsCenterM16{0.0f, 0.0f, 1.0f};
    // Largest distance of a figure star from the centre (exponent 16) and
    // from the apparent centre (chord on the unit sphere).
    float lineStarsRadiusM16 = 0.0f;
    float lineStarsApparentRadius = 0.0f;
    // The data that holds this record (for its name source); may be null.
    const ConstellationsData* data = nullptr;

private:
    mutable bool localizedNameReady_ = false;

public:
    // The rows of the tables for this id; "" for an id outside 0..87.
    std::string_view abr() const { return ValidID() ? Abrs[static_cast<std::size_t>(id)] : std::string_view(); }
    std::string_view nameLatin() const
    {
        return ValidID() ? NamesLatin[static_cast<std::size_t>(id)] : std::string_view();
    }
    std::string_view nameLatinGenitive() const
    {
        return ValidID() ? NamesLatinGenitive[static_cast<std::size_t>(id)] : std::string_view();
    }
    bool ValidID() const { return id >= 0 && id < Count; }

    // The Latin or the localised name by the data's name source; the Latin
    // name when the term has no translation. Without data: logged, Latin.
    std::string GetCurrentName() const;
    // The translation of the name's term ("" when there is none), cached
    // per language code.
    const std::string& GetLocalizedName() const;
    mutable std::string localizedLang;
    mutable std::string localizedName;
    // Moves a view position of the star group (camera minus group, camera
    // axes) to the view position of the apparent centre: subtracts the
    // centre's direction lineStarsApparentCenter at exponent 16 (1e16 m),
    // turned by the group's view rotation.
    void ConvertViewPositionStarsToConstellationApparentCenter(MSpace& viewPosition,
                                                               const Plat::Quaternion& starsGroupViewRotation) const;
};

}  // namespace Caelix::Stars
