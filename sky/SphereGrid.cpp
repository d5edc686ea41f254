/*
 * Builds the sky's coordinate grids as lines on a unit sphere and keeps them turned, tinted and
 * scaled to the camera. Before a view is attached, the element counts the grids whose type is not
 * None and enables itself only if there is one. In the finalize step it hands the view to each
 * grid, which turns itself every frame but rebuilds its lines only when its type differs from the
 * last one built. The three materials are made once, survive rebuilds and go with the grid. The
 * sky frames at the end supply rotations computed from catalogue positions of a pole and a zero
 * point.
 */
#include "sky/SphereGrid.h"

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/base/Deg.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/format/Format.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Screen.h"
#include "sky/StarsData.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Caelix::ViewAddons::SphereGrid {

// Index 0 is the main circle. The last two entries also bound the meridians: minor ones end at 70,
// major ones go on to 80, so changing the list moves those ends too.
const std::array<float, 9> SphereGridLines::HorizontalCirclesAnglesY = {0.0f,  10.0f, 20.0f, 30.0f, 40.0f,
                                                                        50.0f, 60.0f, 70.0f, 80.0f};

SphereGridLines::SphereGridLines() = default;

SphereGridLines::~SphereGridLines() { DestroyMaterials(); }

void SphereGridLines::MakeMaterials()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // A set material0 means all three copies exist, so rebuilding for another type reuses them.
    if (material0 || !device) return;
    materialDevice_ = device;
    Plat::MaterialHandle source = material;
    // The template is created only when no material was assigned, and is remembered so that it can
    // be destroyed. An assigned material is only copied and stays with its owner.
    if (!source) source = ownTemplate_ = SphereLineWidth::CreateMaterial();
    material0 = device->CopyMaterial(source);
    material1 = device->CopyMaterial(source);
    material2 = device->CopyMaterial(source);
}

void SphereGridLines::DestroyMaterials()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // Handles mean something only to the device that made them. If that device is gone or
    // replaced, they are dropped without a destroy call.
    if (device && device == materialDevice_) {
        for (Plat::MaterialHandle m : {material0, material1, material2, ownTemplate_})
            if (m) device->DestroyMaterial(m);
    }
    material0 = material1 = material2 = ownTemplate_ = {};
    materialDevice_ = nullptr;
}

void SphereGridLines::FinalizeAndDraw(View& v)
{
    // Returning here leaves typeLast and the built lines alone, so going from FullSphereGrid to
    // None and back shows the old lines without a rebuild.
    if (!rotationElement || type == Type::None) {
        sceneObject().SetActive(false);
        return;
    }
    sceneObject().SetActive(true);

    Element& e = *rotationElement;
    Plat::Quaternion rotation = Plat::Quaternion::identity;
    // If the element was attached to the view in this very frame, its own view rotation is
    // current; otherwise the rotation is looked up through the view's target.
    if (e.view && e.frame_AttachToView == static_cast<int>(Plat::Time::frameCount())) {
        rotation = e.viewRotation();
    } else {
        v.target().FindElementViewPositonAndRotation(e.selfTarget(), rotation,
                                                     std::numeric_limits<double>::quiet_NaN());
    }
    transform().rotation(rotation);
    // Before the first build there is nothing to tint; CreateLines ends with UpdateColor, which
    // covers that case.
    if (fade_ != SphereLineWidth::skyLinesFade() && material0) UpdateColor();

    const float h = static_cast<float>(Plat::Screen::height());
    // Line width depends on the camera's tan and the screen height, so with both and the type
    // unchanged there is nothing left to do. Rotation and tint must stay above this return.
    if (type == typeLast && tan == v.camera().tan && screenHeight == h) return;
    if (type != typeLast) {
        typeLast = type;
        ClearLines();
        CreateLines();
    }
    // Reached after a rebuild as well, since new lines need their width even if the camera did not
    // change.
    UpdateLineWidth(v);
}

void SphereGridLines::CreateLines()
{
    SphereLines::CreateLines();
    MakeMaterials();
    const auto& a = HorizontalCirclesAnglesY;
    const int n = static_cast<int>(a.size());
    const bool north = type == Type::NorthernHemisphereGrid || type == Type::FullSphereGrid;
    const bool south = type == Type::SouthernHemisphereGrid || type == Type::FullSphereGrid;
    if (north || south) {
        AddLine_CircleHorizontal(material0, 0.0f);
        for (int i = 1; i < n; ++i) {
            // Indices 3, 6 and 8 (30, 60 and 80 degrees) get the major material; 10, 20, 40, 50
            // and 70 get the minor one.
            const Plat::MaterialHandle m = (i % 3 == 0 || i == n - 1) ? material1 : material2;
            if (north) AddLine_CircleHorizontal(m, a[static_cast<std::size_t>(i)]);
            if (south) AddLine_CircleHorizontal(m, -a[static_cast<std::size_t>(i)]);
        }
        const float top = a[static_cast<std::size_t>(n - 2)];
        const float last = a[static_cast<std::size_t>(n - 1)];
        for (int j = 0; j < 24; ++j) {
            const float lon = 15.0f * static_cast<float>(j);
            // 24 meridians of 15 degrees fill the circle, and each third one, at 0, 45, 90 and so
            // on, is major. Only these get the extra piece from 70 to 80 degrees, which keeps the
            // lines from crowding at the pole.
            const bool major = j % 3 == 0;
            const Plat::MaterialHandle m = major ? material1 : material2;
            if (north) AddLine_CircleSegmentVertical(m, lon, a[0], top);
            if (south) AddLine_CircleSegmentVertical(m, lon, -a[0], -top);
            if (major) {
                if (north) AddLine_CircleSegmentVertical(m, lon, top, last);
                if (south) AddLine_CircleSegmentVertical(m, lon, -top, -last);
            }
        }
    } else if (type == Type::EquatorialLine) {
        AddLine_CircleHorizontal(material0, 0.0f);
    }
    UpdateColor();
}

void SphereGridLines::UpdateColor()
{
    const Plat::Color k = color();
    // Stored so that FinalizeAndDraw tints again only when the fade next changes.
    fade_ = SphereLineWidth::skyLinesFade();
    SphereLineWidth::SetTint(material0, k, 1.0f);
    SphereLineWidth::SetTint(material1, k, 0.5f);
    SphereLineWidth::SetTint(material2, k, 0.2f);
}

SphereLines::LineMeshObject* SphereGridLines::AddLine_CircleHorizontal(Plat::MaterialHandle lineMaterial, float angleY)
{
    LineMeshObject* line = AddLine("GridLine_H : angleY[" + Plat::Format::General(angleY) + "]", lineMaterial);
    // A circle of latitude on the unit sphere: at 60 degrees the radius is 0.5 and the height
    // about 0.866.
    const float r = std::fabs(Deg::cos(angleY));
    const float y = Deg::sin(angleY);
    line->points.reserve(CircleSteps);
    // 48 steps of 7.5 degrees make 360, so the last point lies at 352.5 and the first is not
    // repeated; CircleSteps and CircleStepAngle must change together.
    for (int k = 0; k < CircleSteps; ++k) {
        const float t = CircleStepAngle * static_cast<float>(k);
        line->AddPoint({r * Deg::sin(t), y, r * Deg::cos(t)});
    }
    line->Finalize(true);
    return line;
}

SphereLines::LineMeshObject* SphereGridLines::AddLine_CircleSegmentVertical(Plat::MaterialHandle lineMaterial,
                                                                            float angleX, float angleYFrom,
                                                                            float angleYTo)
{
    LineMeshObject* line = AddLine("GridLine_V : angleX[" + Plat::Format::General(angleX) + "]", lineMaterial);
    const float steps = std::nearbyint(std::fabs(angleYTo - angleYFrom) / CircleStepAngle);
    // From 0 to 70 degrees, 9.33 rounds to 9 steps; from 70 to 80, 1.33 rounds to 1. Equal or
    // non-finite angles fall back to one step, which also keeps the division below from dividing
    // by zero.
    const int m = std::isfinite(steps) && steps >= 1.0f ? static_cast<int>(std::fmin(steps, 10000.0f)) : 1;
    const Plat::Quaternion turn = Plat::Quaternion::AngleAxis(angleX, Plat::Vector3::up);
    line->points.reserve(static_cast<std::size_t>(m) + 1);
    for (int k = 0; k <= m; ++k) {
        const float phi = angleYFrom + (angleYTo - angleYFrom) * static_cast<float>(k) / static_cast<float>(m);
        line->AddPoint(turn * Plat::Vector3{Deg::cos(phi), Deg::sin(phi), 0.0f});
    }
    line->Finalize(false);
    return line;
}

// ---- SphereGridElement -----------------------------------------------------

std::array<SphereGridLines*, 4> SphereGridElement::grids() const
{
    return {linesAzimutal.get(), linesEquatorial.get(), linesEcliptic.get(), linesGalactic.get()};
}

void SphereGridElement::BeforeAttachToViewIncludingChilds(View& v)
{
    bool any = false;
    for (SphereGridLines* g : grids()) {
        if (!g) continue;
        if (g->type != SphereGridLines::Type::None) any = true;
        // Hidden here too: once every grid is off the element is no longer
        // finalized, and the last grid switched off would stay drawn.
        else if (g->sceneObject().activeSelf())
            g->sceneObject().SetActive(false);
    }
    // Set ahead of the base call, so the base method already runs with this frame's value.
    enableElement = any;
    Element::BeforeAttachToViewIncludingChilds(v);
}

void SphereGridElement::UpdatePositionRotationAndRadius(View& v)
{
    bool any = false;
    for (SphereGridLines* g : grids())
        if (g && g->isActiveAndEnabled()) any = true;
    enabled(any);
    Element::UpdatePositionRotationAndRadius(v);
}

void SphereGridElement::FinalizeView_Transform()
{
    if (view) {
        for (SphereGridLines* g : grids())
            if (g) g->FinalizeAndDraw(*view);
    }
    Element::FinalizeView_Transform();
}

void SphereGridElement::FinalizeView_Layer()
{
    if (!viewGroup) return;
    // The element's own object and its grids take the group's layer together; without a group they
    // keep the one they have.
    const int layer = viewGroup->layer;
    sceneObject().layer(layer);
    for (SphereGridLines* g : grids())
        if (g) g->SetLayer(layer);
}

}  // namespace Caelix::ViewAddons::SphereGrid

namespace Caelix::Stars {

namespace {

// Gives the rotation that takes +y to the pole and +x to the origin direction. The origin need not
// be exactly perpendicular, as its part along the pole is removed first, but it must not be
// parallel to the pole. Pole (0,1,0) with origin (1,0,0) gives forward (0,0,1), the identity.
Plat::Quaternion FrameFromPoleAndOrigin(Plat::Vector3 pole, Plat::Vector3 origin)
{
    pole = pole.normalized();
    origin = (origin - pole * Plat::Vector3::Dot(origin, pole)).normalized();
    return Plat::Quaternion::LookRotation(Plat::Vector3::Cross(origin, pole), pole);
}

}  // namespace

Plat::Quaternion SkyFrames::Ecliptic() { return Plat::Quaternion::identity; }

Plat::Quaternion SkyFrames::Equatorial()
{
    // At declination 90 the right ascension has no effect, so the first 0.0 is arbitrary; in the
    // second call it selects the zero of longitude.
    return FrameFromPoleAndOrigin(StarsData::ConvertRaDeToPosition3D(0.0, 90.0),
                                  StarsData::ConvertRaDeToPosition3D(0.0, 0.0));
}

Plat::Quaternion SkyFrames::Galactic()
{
    // Right ascension is passed in hours, here about 12.857, and declination in degrees, about
    // 27.128.
    const double poleRa = (12.0 + 51.0 / 60.0 + 26.28 / 3600.0);
    const double poleDe = 27.0 + 7.0 / 60.0 + 41.7 / 3600.0;
    const double centreRa = (17.0 + 45.0 / 60.0 + 37.2 / 3600.0);
    // The minus covers the whole sum, giving about -28.936; on the degrees alone it would give
    // about -27.064.
    const double centreDe = -(28.0 + 56.0 / 60.0 + 10.2 / 3600.0);
    return FrameFromPoleAndOrigin(StarsData::ConvertRaDeToPosition3D(poleRa, poleDe),
                                  StarsData::ConvertRaDeToPosition3D(centreRa, centreDe));
}

}  // namespace Caelix::Stars
