#pragma once
// Caelix::SchematicAsteroidField: a ring of asteroids around the Sun shown
// while body sizes are schematic (the scene's "asteroidBelt" and
// "kuiperBelt"). The schematic mode writes its schematic radii, its two
// factors, its parent and its enableElement. Each update it blends the ring's
// radius from the realistic to the schematic outer radius by the distance
// factor, blends the inner/outer aspect the same way, and ages the belt with
// the engine clock's date: one unit of age per 8765.8125 hours, a single date
// step counting at most 365.2422 days either way. Radii are metres x
// 10^exponent. Main thread only.

#include "engine/Element.h"
#include "engine/base/MDist.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

#include <array>
#include <optional>

namespace Plat {
class FieldList;
}

namespace Caelix {

class NebraSimpleBelt_SKV3;

// The ring is drawn by its belt component (`nebraBelt`), whose inner radius
// follows the blended aspect (rebuilt only when it changes) and whose age
// follows the belt's. The view draws the ring only while a sample of its
// rims is on screen, between the nearest and farthest of those samples.
class SchematicAsteroidField : public Element {
public:
    // The on-screen test of one rim: 128 points around the up axis.
    struct CircPoints {
        static constexpr int kCount = 128;
        // Point i: the forward axis turned by i x 2.8125 degrees about up.
        static const std::array<Plat::Vector3, kCount>& points();
        bool onScreen = false;
        float nearDist = 0.0f;
        float farDist = 0.0f;
        // Camera-space rim points e = -v + q x (radius x p); those on
        // screen set onScreen and the smallest and largest depth.
        void UpdateViewNearFar(View& view, float radius, const Plat::Vector3& v, const Plat::Quaternion& q);
    };

    Plat::Ref<NebraSimpleBelt_SKV3> nebraBelt;
    CircPoints innerPoints;
    CircPoints outerPoints;

    static constexpr double hoursInYear = 8765.8125;
    static const Plat::TimeSpan dateDeltaMax;

    std::optional<Plat::DateTime> dateLast;
    bool initDone = false;
    float schematizeSizes = 1.0f;
    float schematizeDistances = 1.0f;
    float opacity = 1.0f;
    MDist radiusRealisticOuter;
    MDist radiusRealisticInner;
    MDist radiusSchematicOuter;
    MDist radiusSchematicInner;
    float radiusInnerAspectRealistic = 0.0f;
    float radiusInnerAspectSchematic = 0.0f;
    // The belt's age in years of orbit animation, and its current inner
    // radius as a fraction of the outer one (what the belt renderer reads).
    float age = 0.0f;
    float innerAspect = 0.0f;
    // Times the inner radius changed (the renderer rebuilds then).
    int rebuilds = 0;

    Shape shape() override { return Shape::Plane; }
    using Element::UpdatePositionRotationAndRadius;
    void UpdatePositionRotationAndRadius(View& view) override;
    bool UpdateViewNearFar(View& view) override;
    void FinalizeView_Layer() override;
    void FinalizeView_Transform() override;
    // The same step at a date (the engine clock's, from the view overload).
    void UpdateAt(const Plat::DateTime& date, double jd);

    // lerp(realistic aspect, schematic aspect, distance factor).
    float CurrentAspect() const;

    static void Describe(Plat::FieldList& fields);

protected:
    // A ring the view has not reached when the scene starts (the schematic
    // mode off: real sizes) is switched off; the view switches it on once
    // it attaches it. Else it stood drawn where the scene placed it.
    void Start() override;

private:
    bool initAge_ = false;
};

}  // namespace Caelix
