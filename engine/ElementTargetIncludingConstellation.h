#pragma once
// Caelix::ElementTargetIncludingConstellation (Element::TargetIncludingConstellation):
// a target that may also name a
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

class ElementTargetIncludingConstellation : public ElementTarget {
public:
    using Target = ElementTarget;

    int constellationID = -1;
    Stars::StarsGroup* constellationStarsGroup = nullptr;

    ElementTargetIncludingConstellation() = default;
    ElementTargetIncludingConstellation(const ElementTargetIncludingConstellation& from) = default;
    ElementTargetIncludingConstellation& operator=(const ElementTargetIncludingConstellation& from) = default;
    // From a plain target, through CopyFrom.
    explicit ElementTargetIncludingConstellation(const Target& from);
    ElementTargetIncludingConstellation(Stars::StarsGroup* starsGroup, int constellation);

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

    friend bool operator==(const ElementTargetIncludingConstellation& a, const ElementTargetIncludingConstellation& b);
    friend bool operator!=(const ElementTargetIncludingConstellation& a, const ElementTargetIncludingConstellation& b)
    {
        return !(a == b);
    }
    // operator== with missing operands.
    static bool AreEqual(const ElementTargetIncludingConstellation* a, const ElementTargetIncludingConstellation* b);
};

}  // namespace Caelix
