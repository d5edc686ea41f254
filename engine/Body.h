#pragma once
// Caelix::Body: the element of a celestial body.
//
// This is what the view and the element tree need of a body: its kind, its
// orbit path, whether it has data at a day number, and the geometry the view
// sorts and measures with. The defaults treat the body as a plain sphere of
// `radius`; the bodies with orbit calculations and models override them.

#include "engine/Element.h"
#include "engine/View.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

namespace Caelix {

class PathLine;

class Body : public Element {
public:
    enum class BodyType : int { Planet = 0, Moon = 1, Dwarf = 2, Star = 3, Comet = 4, Spacecraft = 5, Other = 6 };

    BodyType type = BodyType::Planet;
    // The body's orbit path, or null.
    Plat::Ref<PathLine> pathLine;

    Body* body() override { return this; }

    // Whether the body has data at that engine day number (NaN: as it stands).
    virtual bool IsJDAllowed(double jd);
    // Whether the point at view position `point` is nearer to the camera than
    // the body's visible surface, the body standing at view position
    // `bodyViewPosition` with view rotation `bodyViewRotation`. Positions are
    // read in the greater of their two exponents.
    virtual bool IsPointNearer(const MSpace& bodyViewPosition, const Plat::Quaternion& bodyViewRotation,
                               const MSpace& point);
    // The body's radius along the line of sight from a view target (size in
    // units of 10^space metres).
    virtual void CalculateViewRadiusFromViewTarget(const View::Target& target, float& size, int& space);
    // The distance from a view target to the body's surface.
    virtual void CalculateViewDistanceFromRadius(const View::Target& target, float& size, int& space);
    void CalculateViewDistanceFromRadius(const View::Target& target, MDist& distance);
    float CalculateViewDistanceFromRadius(const View::Target& target, int space);

    // True for the kinds that hide what lies behind them in the depth sort.
    bool IsOccludingType() const
    {
        return type == BodyType::Planet || type == BodyType::Moon || type == BodyType::Dwarf ||
               type == BodyType::Star;
    }
};

}  // namespace Caelix
