/*
 * Builds, shows and highlights constellation figures and boundaries from the star group's
 * catalogue and control. BeforeAttachToViewIncludingChilds turns each element on or off from the
 * control's settings, and with switching enabled the two figure elements test opposite sides of
 * one distance in AttachToView, so one of them detaches. FinalizeStats refreshes the control's
 * hovered, pressed and selected ids, builds the lines on first need, then sets visibility and
 * material. The sphere sets share the Begin helpers, while the 3D figures also compute their near
 * and far range and draw their lines themselves.
 */
#include "sky/ConstellationLines.h"

#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/format/Format.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/draw/Line3D.h"
#include "sky/ConstellationBoundaryBuilder.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsGroup.h"

#include <cmath>
#include <string>

namespace Caelix::Stars {

namespace {

using EnableType = ConstellationsControl::EnableType;

// Rejects the -1 marks as well as ids past the end: with 5 positions, ids 0 to 4 pass.
bool ValidStar(int id, const std::vector<Plat::Vector3>& positions)
{
    return id >= 0 && static_cast<std::size_t>(id) < positions.size();
}

// A view alone is not enough: the frame stamp rules out an attachment left from an earlier frame.
bool AttachedThisFrame(const Element& e)
{
    return e.view && e.frame_AttachToView == static_cast<int>(Plat::Time::frameCount());
}

MDist ViewDistance(const Element& e) { return MDist(e.viewPosition().size(), e.viewPosition().space()); }

// Points into the group's own catalogue, so the result must not outlive the group; null without a
// group.
const std::vector<Plat::Vector3>* CataloguePositions(const StarsGroup* group)
{
    return group ? &group->stars.data.starPositions : nullptr;
}

ConstellationsControl* ControlOf(const Plat::Ref<StarsGroup>& group)
{
    return group ? &group->constellations : nullptr;
}

void DeactivateLines(std::vector<Plat::Ref<SphereLines::LineMeshObject>>& lines)
{
    for (auto& line : lines)
        if (line) line->sceneObject().SetActive(false);
}

// The start of a sphere line set's statistics step: with lines switched off
// (or no control) every line is deactivated and null is returned; otherwise
// the control's step runs, the lines are built and the control returned.
ConstellationsControl* BeginSphereLineStats(SphereLinesElement& set, ConstellationsControl* c)
{
    if (!c || c->enableType == EnableType::None) {
        DeactivateLines(set.lines);
        return nullptr;
    }
    // The control's step comes first so that highlighting uses this frame's ids; when several
    // elements call it in one frame, only the first call does the work.
    c->FinalizeStats();
    // Virtual call: it reaches the derived set's CreateLines, whose `created` flag makes later
    // calls return at once.
    set.CreateLines();
    return c;
}

// Shows or hides one line, highlighted or not.
void ShowSphereLine(SphereLines::LineMeshObject& line, const ConstellationsControl& c, bool highlighted,
                    const ConstellationLineMaterials& materials)
{
    // EnableType::None never gets here, so any type other than All shows the highlighted lines
    // alone.
    const bool shown = c.enableType == EnableType::All || highlighted;
    line.sceneObject().SetActive(shown);
    if (shown) line.SetMaterial(highlighted ? materials.materialSel : materials.materialDef);
}

// The first build of a sphere line set: clears it, asks for its widths and
// makes its two materials. The control, or null (logged).
ConstellationsControl* BeginSphereLineSet(SphereLinesElement& set, ConstellationsControl* c,
                                          ConstellationLineMaterials& materials, const Plat::Color& colorSel)
{
    set.ClearLines();
    if (!c) Plat::Log::Error("ConstellationsControl class missing!");
    // The qualified name runs the base version. A plain call would dispatch back to the derived
    // CreateLines, which has already set `created` and would return without doing the base's work.
    set.SphereLinesElement::CreateLines();
    // Must precede the callers' AddLine calls, which pass materialDef.
    materials.Make(set.material, set.colorMobile, colorSel, set.opacity);
    return c;
}

}  // namespace

bool DistanceAtLeast(const MDist& a, const MDist& b)
{
    // A limit of zero or less is compared by sizes alone, without converting exponents, so any
    // distance of size zero or more reaches a zero limit.
    if (b.size() <= 0.0f) return a.size() >= b.size();
    // Both sizes are read in the larger of the two exponents, since sizes of different exponents
    // cannot be compared directly.
    const int space = std::max(a.space(), b.space());
    return a.GetSize(space) >= b.GetSize(space);
}

// Cuts the list at each -1 mark. For example 3, 5, -1, 7, -1, 2, 4, 6 with valid ids gives two
// polylines, of 2 and 3 points; the lone star 7 is dropped.
void SplitFigurePolylines(const std::vector<int>& figure, const std::vector<Plat::Vector3>& positions,
                          std::vector<std::vector<Plat::Vector3>>& out)
{
    out.clear();
    std::vector<Plat::Vector3> current;
    auto emit = [&]() {
        // The run is cleared even when too short to keep, so a single star cannot leak into the
        // next polyline.
        if (current.size() > 1) out.push_back(current);
        current.clear();
    };
    for (int id : figure) {
        if (id == -1) {
            // Only -1 ends a run. Another invalid id is passed over, so its two neighbours are
            // joined directly, unlike in FigureSegments, which leaves out both segments.
            emit();
        } else if (ValidStar(id, positions)) {
            current.push_back(positions[static_cast<std::size_t>(id)].normalized());
        }
    }
    // The last run has no mark after it and would be lost without this call.
    emit();
}

// ---- Materials -------------------------------------------------------------

ConstellationLineMaterials::~ConstellationLineMaterials() { Destroy(); }

// A set materialDef marks the work as done; without a current device nothing is made and a later
// call can try again.
void ConstellationLineMaterials::Make(Plat::MaterialHandle source, const Plat::Color& colorDef,
                                      const Plat::Color& colorSel, float opacity)
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (materialDef || !device) return;
    device_ = device;
    // A template made here is remembered in ownTemplate_ for Destroy to free; a `source` passed in
    // stays the caller's.
    if (!source) source = ownTemplate_ = SphereLineWidth::CreateMaterial();
    materialDef = device->CopyMaterial(source);
    materialSel = device->CopyMaterial(source);
    SphereLineWidth::SetTint(materialDef, colorDef, opacity);
    SphereLineWidth::SetTint(materialSel, colorSel, opacity);
    // The untinted inputs are kept so that FollowDaylight starts from the same colours each time
    // and changes of fade do not accumulate.
    colorDef_ = colorDef;
    colorSel_ = colorSel;
    opacity_ = opacity;
    fade_ = SphereLineWidth::skyLinesFade();
}

void ConstellationLineMaterials::FollowDaylight()
{
    if (!materialDef || fade_ == SphereLineWidth::skyLinesFade()) return;
    fade_ = SphereLineWidth::skyLinesFade();
    SphereLineWidth::SetTint(materialDef, colorDef_, opacity_);
    SphereLineWidth::SetTint(materialSel, colorSel_, opacity_);
}

// Frees the handles only while the device that made them is still current; otherwise they are just
// forgotten. Clearing them makes a second call harmless and lets Make build a new pair.
void ConstellationLineMaterials::Destroy()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (device && device == device_) {
        for (Plat::MaterialHandle m : {materialDef, materialSel, ownTemplate_})
            if (m) device->DestroyMaterial(m);
    }
    materialDef = materialSel = ownTemplate_ = {};
    device_ = nullptr;
}

// ---- Figures on the sky sphere ---------------------------------------------

ConstellationsControl* ConstellationAsterismLinesSphere::constellations() const { return ControlOf(starsGroup); }

void ConstellationAsterismLinesSphere::BeforeAttachToViewIncludingChilds(View& v)
{
    Element::BeforeAttachToViewIncludingChilds(v);
    ConstellationsControl* c = constellations();
    // Read again on each call, so a changed setting is picked up; without a star group the element
    // is off.
    enableElement = c && c->enableAsterismLines;
}

void ConstellationAsterismLinesSphere::AttachToView(ElementList& elements, ElementList& lightSources, View& v,
                                                    const Target* from, const MSpace& fromViewPosition,
                                                    const Plat::Quaternion& fromViewRotation,
                                                    const MSpace& fromPosition, Plat::Quaternion addRotation,
                                                    bool attachAllowed,
                                                    const ViewReadyCallback* callOnViewPositionAndRotationReady)
{
    // The base call comes first because the distance test below needs the attachment and view
    // position it leaves behind.
    Element::AttachToView(elements, lightSources, v, from, fromViewPosition, fromViewRotation, fromPosition,
                          addRotation, attachAllowed, callOnViewPositionAndRotationReady);
    ConstellationsControl* c = constellations();
    // At exactly the switch distance this element detaches and the 3D one stays. With switching
    // off the sphere figures remain at every distance.
    if (c && AttachedThisFrame(*this) && c->enableLinesAsterisSwitch2DTo3D &&
        DistanceAtLeast(ViewDistance(*this), c->linesAsterisSwitch2DTo3DDistance))
        DetachFromView();
}

void ConstellationAsterismLinesSphere::CreateLines()
{
    if (created) return;
    created = true;
    linesID.clear();
    ConstellationsControl* c = BeginSphereLineSet(*this, constellations(), materials, colorSel);
    if (!c) return;
    // The control lives inside the star group, so a non-null `c` means the group exists and this
    // pointer is not null.
    const std::vector<Plat::Vector3>& positions = *CataloguePositions(starsGroup.get());
    std::vector<std::vector<Plat::Vector3>> polylines;
    for (Constellation& con : c->data.constellations) {
        LinesID entry;
        // The id is stored with the lines because one constellation can have several polylines, or
        // none, so a line's index does not tell its constellation.
        entry.id = con.id;
        SplitFigurePolylines(con.lineStarPositionKeys, positions, polylines);
        for (std::size_t n = 0; n < polylines.size(); ++n) {
            const std::string name =
                "Con_Line_" + con.latinName + "[" + Plat::Format::Int(static_cast<long long>(n)) + "]";
            entry.lines.emplace_back(AddLine(name, materials.materialDef, polylines[n], false));
        }
        linesID.push_back(std::move(entry));
    }
}

void ConstellationAsterismLinesSphere::FinalizeStats()
{
    ConstellationsControl* c = BeginSphereLineStats(*this, constellations());
    if (!c) return;
    materials.FollowDaylight();
    for (LinesID& entry : linesID) {
        const bool highlighted = c->IsHighlighted(entry.id);
        for (auto& line : entry.lines)
            if (line) ShowSphereLine(*line, *c, highlighted, materials);
    }
}

// ---- Boundaries -------------------------------------------------------------

ConstellationsControl* ConstellationBoundaryLines::constellations() const { return ControlOf(starsGroup); }

void ConstellationBoundaryLines::BeforeAttachToViewIncludingChilds(View& v)
{
    Element::BeforeAttachToViewIncludingChilds(v);
    ConstellationsControl* c = constellations();
    enableElement = c && c->enableBoundaryLines;
}

// Adds one line per boundary in the order of boundaryLines; FinalizeStats pairs the two lists by
// index, so no boundary may be skipped here.
void ConstellationBoundaryLines::CreateLines()
{
    if (created) return;
    created = true;
    ConstellationsControl* c = BeginSphereLineSet(*this, constellations(), materials, colorSel);
    if (!c) return;
    EnsureBoundaryLines(c->data);
    for (const BoundaryLine& b : c->data.boundaryLines) AddLine(b.name, materials.materialDef, b.points, false);
}

void ConstellationBoundaryLines::FinalizeStats()
{
    ConstellationsControl* c = BeginSphereLineStats(*this, constellations());
    if (!c) return;
    materials.FollowDaylight();
    const std::vector<BoundaryLine>& boundaries = c->data.boundaryLines;
    for (std::size_t i = 0; i < lines.size() && i < boundaries.size(); ++i) {
        if (!lines[i]) continue;
        // A boundary belongs to both neighbours, so "ori-tau" lights up when either constellation
        // is highlighted.
        const bool highlighted = c->IsHighlighted(boundaries[i].majorConstellationID) ||
                                 c->IsHighlighted(boundaries[i].minorConstellationID);
        ShowSphereLine(*lines[i], *c, highlighted, materials);
    }
}

// ---- Figures in space --------------------------------------------------------

ConstellationAsterismLines3D::ConstellationAsterismLines3D() = default;

// Defined here, where Line3D is a complete type; the header only declares it, and destroying the
// unique_ptr elements needs the full definition.
ConstellationAsterismLines3D::~ConstellationAsterismLines3D() = default;

ConstellationsControl* ConstellationAsterismLines3D::constellations() const { return ControlOf(starsGroup); }

void ConstellationAsterismLines3D::BeforeAttachToViewIncludingChilds(View& v)
{
    Element::BeforeAttachToViewIncludingChilds(v);
    ConstellationsControl* c = constellations();
    // Needs switching as well: without it the sphere figures alone serve all distances.
    enableElement = c && c->enableAsterismLines && c->enableLinesAsterisSwitch2DTo3D;
}

void ConstellationAsterismLines3D::AttachToView(ElementList& elements, ElementList& lightSources, View& v,
                                                const Target* from, const MSpace& fromViewPosition,
                                                const Plat::Quaternion& fromViewRotation, const MSpace& fromPosition,
                                                Plat::Quaternion addRotation, bool attachAllowed,
                                                const ViewReadyCallback* callOnViewPositionAndRotationReady)
{
    Element::AttachToView(elements, lightSources, v, from, fromViewPosition, fromViewRotation, fromPosition,
                          addRotation, attachAllowed, callOnViewPositionAndRotationReady);
    ConstellationsControl* c = constellations();
    // The negation of the sphere element's test, so with switching on the two never both keep or
    // both drop the same distance.
    if (c && AttachedThisFrame(*this) && c->enableLinesAsterisSwitch2DTo3D &&
        !DistanceAtLeast(ViewDistance(*this), c->linesAsterisSwitch2DTo3DDistance))
        DetachFromView();
}

// Scans the catalogue once and keeps the result. Only stars used in a figure count, and their
// distances are lengths of position vectors in exponent 16.
void ConstellationAsterismLines3D::InitNearFar()
{
    if (realNearFarInitDone) return;
    realNearFarInitDone = true;
    ConstellationsControl* c = constellations();
    const std::vector<Plat::Vector3>* positions = CataloguePositions(starsGroup.get());
    if (!c || !positions) return;
    float nearest = INFINITY;
    float furthest = 0.0f;
    for (const Constellation& con : c->data.constellations) {
        for (int id : con.lineStarPositionKeys) {
            if (!ValidStar(id, *positions)) continue;
            const float d = (*positions)[static_cast<std::size_t>(id)].magnitude();
            nearest = std::fmin(nearest, d);
            furthest = std::fmax(furthest, d);
        }
    }
    // Still infinite when no figure has a valid star; zero then matches the furthest distance,
    // which also stayed zero.
    if (!std::isfinite(nearest)) nearest = 0.0f;
    nearestStarDistance = MDist(nearest, 16);
    furthestStarDistance = MDist(furthest, 16);
}

// With nearest 4 and furthest 100 in one exponent: from 1 the range is 3 to 101, from 50 (inside
// the shell) 0.15 to 150, from 300 it is 200 to 400.
void ConstellationAsterismLines3D::ShellNearFar(const MDist& viewDistance, const MDist& nearest, const MDist& furthest,
                                                MDist& nearOut, MDist& farOut)
{
    const int space = furthest.space();
    const float d = viewDistance.GetSize(space);
    const float n = nearest.GetSize(space);
    const float f = furthest.size();
    farOut = MDist(d + f, space);
    farOut.NormalizeSpace();
    // NormalizeSpace may have changed the exponent, so near is converted to far's exponent and the
    // two can be used together.
    const int farSpace = farOut.space();
    if (d < f) {
        if (d < n)
            nearOut = MDist(MDist::ConvertSize(n - d, space, farSpace), farSpace);
        else
            nearOut = MDist(farOut.size() / 1000.0f, farSpace);
    } else {
        nearOut = MDist(MDist::ConvertSize(d - f, space, farSpace), farSpace);
    }
}

bool ConstellationAsterismLines3D::UpdateViewNearFar(View& v)
{
    InitNearFar();
    ShellNearFar(ViewDistance(*this), nearestStarDistance, furthestStarDistance, viewNear, viewFar);
    return CheckOnScreen(v, viewPosition(), furthestStarDistance);
}

// Writes points in pairs, repeating inner stars as discrete lines need: 1, 2, 3, -1, 4, 5 gives
// 1-2, 2-3 and 4-5, six points.
void ConstellationAsterismLines3D::FigureSegments(const std::vector<int>& figure,
                                                  const std::vector<Plat::Vector3>& positions,
                                                  std::vector<Plat::Vector3>& out)
{
    out.clear();
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < figure.size(); ++i) {
        const int a = figure[i];
        const int b = figure[i + 1];
        if (!ValidStar(a, positions) || !ValidStar(b, positions)) continue;
        out.push_back(positions[static_cast<std::size_t>(a)]);
        out.push_back(positions[static_cast<std::size_t>(b)]);
    }
}

void ConstellationAsterismLines3D::CreateLines()
{
    if (linesCreated) return;
    linesCreated = true;
    materials.Make(material, colorMobile, colorSel, opacity);
    ConstellationsControl* c = constellations();
    const std::vector<Plat::Vector3>* positions = CataloguePositions(starsGroup.get());
    if (!c || !positions) return;
    const float dpi = view ? view->lineDPIScreenScale : 1.0f;
    std::vector<Plat::Vector3> points;
    lines.clear();
    for (const Constellation& con : c->data.constellations) {
        FigureSegments(con.lineStarPositionKeys, *positions, points);
        // A constellation without segments still gets its line, since FinalizeStats matches lines
        // to constellations by index.
        lines.push_back(std::make_unique<Plat::Line3D>("Con_Line_" + con.latinName, points, lineWidth * dpi,
                                                       Plat::Line3D::LineType::Discrete));
    }
}

void ConstellationAsterismLines3D::DestroyLines()
{
    lines.clear();
    // Lets the next statistics step with lines enabled build them again; the materials are kept.
    linesCreated = false;
}

void ConstellationAsterismLines3D::OnDisable()
{
    if (!lines.empty())
        DestroyLines();
    else
        linesCreated = false;
    Element::OnDisable();
}

void ConstellationAsterismLines3D::FinalizeStats()
{
    ConstellationsControl* c = constellations();
    if (!c || c->enableType == EnableType::None) {
        // Unlike the sphere sets, which only deactivate their lines, this one frees them.
        if (!lines.empty()) DestroyLines();
        return;
    }
    c->FinalizeStats();
    CreateLines();
    materials.FollowDaylight();
    if (!view) return;
    View& v = *view;
    const int layer = viewGroup ? viewGroup->layer : sceneObject().layer();
    sceneObject().layer(layer);
    Plat::Line3D::SetCamera3D(viewGroup ? viewGroup->camera.get() : nullptr);
    const float a = viewPosition().GetSize(16);
    const Plat::Vector3 toGroup = -viewPosition().GetVector(16);
    const Plat::Quaternion& r = viewRotation();
    const float width = lineWidth * v.lineDPIScreenScale;
    const Plat::Matrix4x4& drawTransform = transform().localToWorldMatrix();
    for (std::size_t id = 0; id < lines.size() && id < c->data.constellations.size(); ++id) {
        Plat::Line3D& line = *lines[id];
        const Constellation& con = c->data.constellations[id];
        Plat::Vector3 centre;
        float radius = 0.0f;
        // Closer than 1 in exponent 16 the camera's offset is ignored and the apparent centre and
        // radius are used; farther out the centre is shifted by that offset.
        if (a < 1.0f) {
            centre = r * con.lineStarsApparentCenter;
            radius = con.lineStarsApparentRadius;
        } else {
            centre = toGroup + r * con.lineStarsCenterM16;
            radius = con.lineStarsRadiusM16;
        }
        const int cid = con.id;
        // The -1 test matters because the control's ids are also -1 when nothing is pointed at,
        // which would match a constellation without an id.
        const bool wanted = c->enableType == EnableType::All ||
                            (cid != -1 && (cid == c->constellationIDDown || cid == c->constellationIDSel ||
                                           cid == c->constellationIDOver));
        const bool shown = wanted && v.camera().CheckOnScreen(centre, radius);
        line.active = shown;
        // Lines left out or off screen skip the remaining setup, so their material and width may
        // be stale until they are shown again.
        if (!shown) continue;
        line.layer = layer;
        // A constellation that is only pressed is drawn, but in the normal material.
        line.material = (cid != -1 && (cid == c->constellationIDSel || cid == c->constellationIDOver))
                            ? materials.materialSel
                            : materials.materialDef;
        line.lineWidth(width);
        line.drawTransform = drawTransform;
        line.Draw3D();
    }
}

}  // namespace Caelix::Stars
