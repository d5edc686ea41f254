#pragma once
// The per-element part of ViewGroup::AddElement, inline for the view's
// layering pass (engine/ViewUpdate.cpp) and the group itself.

#include "engine/Element.h"
#include "engine/ViewGroup.h"
#include "engine/base/Metrics.h"
#include "platform/core/Compiler.h"
#include "platform/math/Mathf.h"
#include "platform/xr/XRDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Caelix {

namespace ViewGroupDetail {

// The element's proxy; an element of the base type has none and answers
// without the virtual call.
inline ProxyElement* ProxyOf(Element& e) { return e.IsPlainElement() ? nullptr : e.proxy(); }

// b's mantissa at a's exponent, as the Metrics comparisons take it.
inline float AtSpaceOf(float sizeA, int spaceA, float sizeB, int spaceB)
{
    if (spaceA == spaceB || Metrics::IsAboutZero(sizeA) || Metrics::IsAboutZero(sizeB)) return sizeB;
    return sizeB * Metrics::Pow10(static_cast<std::int64_t>(spaceB) - spaceA);
}

// Metrics::operator< and operator> on pairs: a strict comparison outside the
// tolerance (tested second, as it rarely matters). Normalised mantissas at
// different exponents are ordered by the exponents alone: a mantissa below
// 10 taken down by at least one decade is at most 1 (10^-1 rounds to just
// above 0.1, not enough to lift 9.999999 x 0.1 to above 1), and a mantissa
// of at least 1 taken up by at least one decade is at least 10.
inline bool IsLess(float sizeA, int spaceA, float sizeB, int spaceB)
{
    if (spaceA > spaceB && sizeA >= 1.0f && sizeB < 10.0f) return false;
    const float b = AtSpaceOf(sizeA, spaceA, sizeB, spaceB);
    return sizeA < b && !Plat::Mathf::Approximately(sizeA, b);
}

inline bool IsGreater(float sizeA, int spaceA, float sizeB, int spaceB)
{
    if (spaceA < spaceB && sizeA < 10.0f && sizeB >= 1.0f) return false;
    const float b = AtSpaceOf(sizeA, spaceA, sizeB, spaceB);
    return b < sizeA && !Plat::Mathf::Approximately(sizeA, b);
}

}  // namespace ViewGroupDetail

inline bool ViewGroup::IsProxyGroup() const
{
    return elements.size() == 1 && elements[0] && ViewGroupDetail::ProxyOf(*elements[0]) != nullptr;
}

PLAT_ALWAYS_INLINE inline bool ViewGroup::TakeRange(Element& element, float nearSize, int nearSpace, float farSize,
                                                    int farSpace)
{
    using ViewGroupDetail::IsGreater;
    using ViewGroupDetail::IsLess;
    if (!std::isfinite(farSize)) {
        LogInfiniteFar();
        return false;
    }
    const int nearExponent = Metrics::GetNormalizedSpace(nearSize, nearSpace);
    const int farExponent = Metrics::GetNormalizedSpace(farSize, farSpace);
    if (!(nearSize > 0.0f) || std::abs(nearExponent - farExponent) >= 5) {
        nearSize = farSize * 0.001f;
        nearSpace = farSpace;
    }

    if (elements.empty()) {
        nearDist.space(nearSpace);
        nearDist.size(nearSize);
        farDist.space(farSpace);
        farDist.size(farSize);
    } else {
        const float groupNearSize = nearDist.size();
        const int groupNearSpace = nearDist.space();
        const float groupFarSize = farDist.size();
        const int groupFarSpace = farDist.space();
        const bool nearWidens = IsLess(nearSize, nearSpace, groupNearSize, groupNearSpace);
        const bool farWidens = IsGreater(farSize, farSpace, groupFarSize, groupFarSpace);
        if (nearWidens != farWidens) {
            // Exactly one bound moves: the range must stay under 3000.
            const float nearNewSize = nearWidens ? nearSize : groupNearSize;
            const int nearNewSpace = nearWidens ? nearSpace : groupNearSpace;
            const float farNewSize = farWidens ? farSize : groupFarSize;
            const int farNewSpace = farWidens ? farSpace : groupFarSpace;
            const int s = std::max(nearNewSpace, farNewSpace);
            if (!(Metrics::ConvertSize(farNewSize, farNewSpace, s) <
                  Metrics::ConvertSize(nearNewSize, nearNewSpace, s) * 3000.0f)) {
                return false;
            }
        }
        if (nearWidens) {
            nearDist.space(nearSpace);
            nearDist.size(nearSize);
        }
        if (farWidens) {
            farDist.space(farSpace);
            farDist.size(farSize);
        }
    }

    // The holder is switched on by the first element taken since the group
    // was cleared; nothing switches it off before the next clear.
    if (!holderTaken_ || Plat::XRDisplay::enabled()) PlaceHolderOnTake();
    elements.push_back(&element);
    return true;
}

// One reference write per element and frame, none when it stays in this
// group; `before` and `beforeAssigned` tell what the reference holds.
inline void ViewGroup::SetElementGroup(Element& element, bool taken, ViewGroup* before, bool beforeAssigned)
{
    ViewGroup* group = taken ? this : nullptr;
    if (before != group || (group == nullptr && beforeAssigned)) element.viewGroup = group;
}

// A proxy element takes a group of its own: only an empty group takes it,
// and a group holding one takes nothing more.
PLAT_ALWAYS_INLINE inline bool ViewGroup::AddElement(Element& element, const ElementBounds& bounds)
{
    bool taken = false;
    if (IsProxyGroup()) {
        taken = false;
    } else if (bounds.proxy) {
        if (elements.empty()) {
            elements.push_back(&element);
            nearDist.CopyFrom(element.viewNear);
            farDist.CopyFrom(element.viewFar);
            taken = true;
        }
    } else {
        taken = TakeRange(element, bounds.nearSize, bounds.nearSpace, bounds.farSize, bounds.farSpace);
    }
    SetElementGroup(element, taken, bounds.before, bounds.beforeAssigned);
    return taken;
}

}  // namespace Caelix
