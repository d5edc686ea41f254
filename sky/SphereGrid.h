#pragma once
// The coordinate grids of the sky sphere around the camera: an azimuthal
// (horizon), an equatorial, an ecliptic and a galactic grid. Each grid is a
// set of sphere lines in its own frame: latitude circles every 10 degrees
// (48 points, 7.5 degrees apart) and meridians every 15 degrees that stop
// short of the poles, or only the main circle. Local axes: +y is the grid's
// north pole, the main circle lies in the xz plane and longitude 0 is +x.
// The grid is turned into its frame by the view rotation of its
// `rotationElement` (see SkyFrames for the rotations of the sky frames in the
// star catalogue's ecliptic axes).
//
// SphereGridElement sits among the view target's children while the grid
// add-on is registered; in the view's finalize pass it orients, rebuilds
// when the kind changed, re-widens and layers its four grids. Main thread
// only.

#include "engine/Element.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "render/SphereLines.h"

#include <array>
#include <string>

namespace Caelix::ViewAddons::SphereGrid {

class SphereGridLines : public SphereLines {
public:
    enum class Type : int {
        None = 0,
        NorthernHemisphereGrid = 1,
        SouthernHemisphereGrid = 2,
        FullSphereGrid = 3,
        EquatorialLine = 4,
    };

    SphereGridLines();
    ~SphereGridLines() override;

    Plat::Ref<Element> rotationElement;
    static constexpr int CircleSteps = 48;
    static constexpr float CircleStepAngle = 7.5f;
    static const std::array<float, 9> HorizontalCirclesAnglesY;
    Type type = Type::None;
    Type typeLast = Type::None;
    // The main circle, the major lines and the minor lines: copies of
    // `material` made at the first build, owned by the grid.
    Plat::MaterialHandle material0;
    Plat::MaterialHandle material1;
    Plat::MaterialHandle material2;

    // Once per frame from the grid element's finalize step.
    void FinalizeAndDraw(View& view);
    void CreateLines() override;
    void UpdateColor() override;

    LineMeshObject* AddLine_CircleHorizontal(Plat::MaterialHandle lineMaterial, float angleY);
    LineMeshObject* AddLine_CircleSegmentVertical(Plat::MaterialHandle lineMaterial, float angleX, float angleYFrom,
                                                  float angleYTo);

private:
    void MakeMaterials();
    void DestroyMaterials();
    Plat::GfxDevice* materialDevice_ = nullptr;
    Plat::MaterialHandle ownTemplate_;
    // The day sky's fade the tints were last set with.
    float fade_ = 1.0f;
};

class SphereGridElement : public Element {
public:
    Plat::Ref<SphereGridLines> linesAzimutal;
    Plat::Ref<SphereGridLines> linesEquatorial;
    Plat::Ref<SphereGridLines> linesEcliptic;
    Plat::Ref<SphereGridLines> linesGalactic;

    using Element::UpdatePositionRotationAndRadius;
    void UpdatePositionRotationAndRadius(View& view) override;
    void BeforeAttachToViewIncludingChilds(View& view) override;
    void FinalizeView_Layer() override;
    void FinalizeView_Transform() override;

    // The four grids in drawing order (absent ones read null).
    std::array<SphereGridLines*, 4> grids() const;
};

}  // namespace Caelix::ViewAddons::SphereGrid

namespace Caelix::Stars {

// Rotations of the sky frames in the star catalogue's axes (the ecliptic
// frame of J2000, y to the ecliptic north pole), each turning a grid's local
// axes (+y pole, +x longitude 0) into that frame.
struct SkyFrames {
    // The ecliptic: no rotation.
    static Plat::Quaternion Ecliptic();
    // The celestial equator: the ecliptic turned by the obliquity of J2000;
    // longitude 0 at the vernal equinox.
    static Plat::Quaternion Equatorial();
    // The galactic plane: pole at right ascension 12h 51m 26.3s, declination
    // +27 deg 07' 42" (J2000), longitude 0 towards the galactic centre
    // (17h 45m 37.2s, -28 deg 56' 10").
    static Plat::Quaternion Galactic();
};

}  // namespace Caelix::Stars
