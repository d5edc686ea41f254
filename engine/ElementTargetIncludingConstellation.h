#pragma once
// Caelix::Element::TargetIncludingConstellation: a target that may also name a
// constellation of the star field.
//
// A constellation target is of kind Element with `element` = the star field's
// group element, `constellationStarsGroup` = that star field and
// `constellationID` != -1. Two constellation targets are equal when their ids
// are equal (the star fields are not compared); a constellation target never
// equals a plain one. The star field's answers come through StarsGroupHooks.

#include "engine/ElementTarget.h"

#include <cstddef>

namespace Caelix {

class Element::TargetIncludingConstellation : public Element::Target {
public:
    int constellationID = -1;
    Stars::StarsGroup* constellationStarsGroup = nullptr;

    TargetIncludingConstellation() = default;
    TargetIncludingConstellation(const TargetIncludingConstellation& from) = default;
    TargetIncludingConstellation& operator=(const TargetIncludingConstellation& from) = default;
    // From a plain target, through CopyFrom.
    explicit TargetIncludingConstellation(const Target& from);
    TargetIncludingConstellation(Stars::StarsGroup* starsGroup, int constellation);

    bool Equals(const Target* other) const override;
    std::size_t GetHashCode() const override;
    // A target including a constellation: clears, then copies all six fields.
    // A plain target: its kind, element, group and key; the constellation is cleared.
    void CopyFrom(const Target* from) override;
    void ClearElement() override;
    using Target::CopyFrom;
    using Target::Equals;

    void SetConstellation(Stars::StarsGroup* starsGroup, int key);
    bool IsConstellation() const;
    int GetConstellationID() const;
    Stars::StarsGroup* GetConstellationStarsGroup() const { return constellationStarsGroup; }
    Stars::Constellation* GetConstellation() const;

    friend bool operator==(const TargetIncludingConstellation& a, const TargetIncludingConstellation& b);
    friend bool operator!=(const TargetIncludingConstellation& a, const TargetIncludingConstellation& b)
    {
        return !(a == b);
    }
    // operator== with missing operands.
    static bool AreEqual(const TargetIncludingConstellation* a, const TargetIncludingConstellation* b);
};

}  // namespace Caelix
