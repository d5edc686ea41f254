/*
 * Draws a flat grid under the object a view is focused on, with named distance circles at powers
 * of ten. Before the elements attach, the addon chooses which focus the plane follows and how
 * opaque it is, dimming it while the camera flies to another focus. The plane then places itself
 * during the attach pass, sizes the grid's three line layers and takes its circles from a pool.
 * When the view update finishes, circle labels are moved or hidden where they would cover body
 * names, star discs or canvas content. The plane elements share static scratch distances, so their
 * passes must not overlap.
 */
#include "view_addons/overlays/GroundGrid.h"

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/canvas/Canvas.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Matrix4x4.h"
#include "platform/text/gfx/TextRenderer.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"
#include "platform/text/TextComponent.h"
#include "view_addons/base/TargetChilds.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractMove.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Caelix::ViewAddons::GroundGrid {

using Plat::Mathf;

namespace {

// The fade by viewing angle reaches full light at a dot of 0.1 between the
// plane's normal and the view direction; below this dot it is under 1%.
constexpr float kEdgeOnDot = 0.001f;

// The id is looked up on the first call and kept in a function static, so later calls cost no
// string lookup.
int TintId()
{
    static const int id = Plat::Shader::PropertyToID("_TintColor");
    return id;
}

int MainTexStId()
{
    static const int id = Plat::Shader::PropertyToID("_MainTex_ST");
    return id;
}

// Gives an empty handle for a null object or one without a mesh renderer; the callers test the
// handle before they set anything on it.
Plat::MaterialHandle RendererMaterial(Plat::SceneObject* object)
{
    if (!object) return {};
    Plat::MeshRenderer* r = object->GetComponent<Plat::MeshRenderer>();
    return r ? r->material : Plat::MaterialHandle{};
}

// Accepts null, and writes the layer only when it differs.
void SetLayerOf(Plat::SceneObject* object, int layer)
{
    if (object && object->layer() != layer) object->layer(layer);
}

// Metres to one unit: the factor on the size and the change of exponent.
struct UnitStep {
    float factor = 1.0f;
    int spaceShift = 0;
};

// A distance is size times ten to the power space, so a unit needs a factor and an exponent shift.
// For feet, 3 m (size 3, space 0) becomes size 0.984252, space 1, which is 9.84 ft. Types not
// listed, metres among them, get factor 1 and shift 0 and stay as they are.
UnitStep StepOf(MDist::MType type)
{
    switch (type) {
    case MDist::MType::In: return {0.39370078f, 2};
    case MDist::MType::Ft: return {0.328084f, 1};
    case MDist::MType::Mi: return {0.6213712f, -3};
    case MDist::MType::AU: return {6.684587f, -12};
    case MDist::MType::PC: return {3.2407792f, -17};
    case MDist::MType::LY: return {1.0577248f, -16};
    default: return {};
    }
}

// Local units per layout pixel of the texts a world-space renderer draws.
float UnitsPerLayoutPixel(const Plat::TextRenderer* renderer)
{
    // Without a renderer the density counts as 10, giving 0.1 units per pixel. A density that is
    // zero, negative, infinite or NaN ends at the same 0.1, so the result is finite for ordinary
    // densities and no division by zero occurs.
    const float ppu = renderer ? renderer->pixelsPerUnit : 10.0f;
    return std::isfinite(ppu) && ppu > 0.0f ? 1.0f / ppu : 0.1f;
}

// The result is NaN when the view has no engine or the engine has no date, so a caller must not
// take it for a real day.
double CurrentDay(View& v)
{
    if (Engine* engine = v.engine.get()) {
        if (Date* date = engine->date.get()) return date->jd;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// ---- PlaneGrid -------------------------------------------------------------------

void PlaneGrid::UpdateSize(const MDist& planeDist, const MDist& planeRadius, float cameraTan)
{
    // The materials are taken from the quads once, on the first call. The quads must be assigned
    // by then, because a quad exchanged later does not bring its material along.
    if (!materialsFetched_) {
        material0 = RendererMaterial(quad0.get());
        material1 = RendererMaterial(quad1.get());
        material2 = RendererMaterial(quad2.get());
        materialsFetched_ = true;
    }
    // Distance times the tangent of half the view angle is half the view's height at the plane's
    // distance, so 100 with a tangent of 0.5 gives 50.
    screenRadius.space(planeDist.space());
    screenRadius.size(planeDist.size() * cameraTan);
    // k is the plane's radius measured in screen radii. Both sizes must be in one exponent before
    // they are divided; a zero screen radius gives k = 0 and so zero tiling.
    const float sr = screenRadius.GetSize(planeRadius.space());
    const float k = sr > 0.0f ? planeRadius.size() / sr : 0.0f;
    // Only the three astronomical units change the decades of the grid. With any other value of
    // metrics the lines follow powers of ten in metres.
    const UnitStep step = metrics == MDist::MType::LY || metrics == MDist::MType::PC || metrics == MDist::MType::AU
                              ? StepOf(metrics)
                              : UnitStep{};
    screenRadius.size(screenRadius.size() * step.factor);
    screenRadius.space(screenRadius.space() + step.spaceShift);
    screenRadius.NormalizeSpace(-1);
    const float f = screenRadius.size();
    // k times f is the plane's radius in units of the current power of ten, so s is its diameter
    // in those units. Zooming within a decade changes k and f in opposite ways, and the lines keep
    // their true spacing.
    const float s = k * 2.0f * f;
    const float scales[3] = {s * std::pow(10.0f, static_cast<float>(tilesDensity - 1)),
                             s * std::pow(10.0f, static_cast<float>(tilesDensity)),
                             s * std::pow(10.0f, static_cast<float>(tilesDensity + 1))};
    // The formula maps f from 0.1 to 1 onto t from 0 to 1, the progress through the current
    // decade; f = 0.55 gives t = 0.5.
    const float t = (f - 0.1f) / 0.9f;
    const float a = opacity * color.a;
    // The alphas make the change of decade seamless. At t = 1 the layers have far, near and 0; at
    // t = 0 of the next decade they have 0, far and near. Since s is then ten times smaller, layer
    // 1 takes over the spacing and alpha that layer 0 had, and layer 2 those of layer 1. Changing
    // one of these formulas alone makes the lines jump.
    const float alphas[3] = {a * Mathf::Lerp(0.0f, opacityLinesFar, t),
                             a * Mathf::Lerp(opacityLinesFar, opacityLinesNear, t),
                             a * opacityLinesNear * (t > 0.5f ? 1.0f - 2.0f * (t - 0.5f) : 1.0f)};
    // The preview values are stored before the device check, so they are current even when there
    // is no device to draw with.
    previewAlpha0 = alphas[0];
    previewAlpha1 = alphas[1];
    previewAlpha2 = alphas[2];
    previewScale0 = scales[0];
    previewScale1 = scales[1];
    previewScale2 = scales[2];
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return;
    const Plat::MaterialHandle materials[3] = {material0, material1, material2};
    const bool odd = (tiles % 2) != 0;
    for (int i = 0; i < 3; ++i) {
        if (!materials[i]) continue;
        // The offset fixes the texture coordinate at the middle of the quad: 0 for an odd tile
        // count, -0.5 for an even one. With scale 40 and even tiles the offset is -20.5, and the
        // middle gives 0.5 * 40 - 20.5 = -0.5. The pattern therefore stays centred whatever the
        // scale is.
        const float offset = scales[i] * -0.5f - (odd ? 0.0f : 0.5f);
        device->SetVector(materials[i], MainTexStId(), Plat::Vector4(scales[i], scales[i], offset, offset));
        device->SetColor(materials[i], TintId(), Plat::Color(color.r, color.g, color.b, alphas[i]));
    }
}

void PlaneGrid::SetLayer(int layer)
{
    SetLayerOf(&sceneObject(), layer);
    SetLayerOf(quad0.get(), layer);
    SetLayerOf(quad1.get(), layer);
    SetLayerOf(quad2.get(), layer);
}

void PlaneGrid::Describe(Plat::FieldList& f)
{
    f.Add("tilesDensity", &PlaneGrid::tilesDensity);
    f.Add("tiles", &PlaneGrid::tiles);
    f.Add("color", &PlaneGrid::color);
    f.Add("opacityLinesNear", &PlaneGrid::opacityLinesNear);
    f.Add("opacityLinesFar", &PlaneGrid::opacityLinesFar);
    f.Add("quad0", &PlaneGrid::quad0);
    f.Add("quad1", &PlaneGrid::quad1);
    f.Add("quad2", &PlaneGrid::quad2);
}

// ---- PlaneMeter ------------------------------------------------------------------

void PlaneMeter::Init()
{
    // Later calls do nothing, so the quad has to be assigned before the first one. UpdateMeter
    // leaves the rectangle untinted while there is no material.
    if (initDone) return;
    initDone = true;
    material = RendererMaterial(quad.get());
}

void PlaneMeter::UpdateMeter(const MDist& holderRadius, const MDist& radius, const std::string& name,
                             float meterOpacity)
{
    // The radius is remembered because AddMeter looks for a pooled meter with this same radius.
    meterRadius.CopyFrom(radius);
    opacity_ = meterOpacity;
    // The text is set only when the name changes, which spares a new text layout for circles that
    // stay the same from one update to the next.
    if (name_ != name) {
        name_ = name;
        nodeName_ = "Meter_" + name;
        if (Plat::TextComponent* t = text.get()) t->text(name);
    }
    // Parked meters are renamed; the same text is copied into the kept
    // storage without allocating.
    if (sceneObject().name != nodeName_) sceneObject().name = nodeName_;
    if (Plat::SceneObject* q = quad.get()) {
        const float hr = holderRadius.size();
        // The scale is the circle's diameter in holder radii: radius 1 in a holder of radius 5
        // gives 0.4. GetSize brings the radius to the holder's exponent first, and a holder of
        // size 0 gives scale 0 instead of a division by zero.
        const float scale = hr != 0.0f ? 2.0f * radius.GetSize(holderRadius.space()) / hr : 0.0f;
        q->transform().localScale(Plat::Vector3(scale, scale, scale));
    }
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current(); device && material) {
        Plat::Color c = colorRect;
        // The opacity multiplies the alpha set in the template colour, so a half transparent
        // colour at opacity 0.5 is drawn at 0.25.
        c.a *= meterOpacity;
        device->SetColor(material, TintId(), c);
    }
    if (Plat::TextComponent* t = text.get()) {
        Plat::Color c = colorText;
        c.a *= meterOpacity;
        t->color(c);
    }
}

void PlaneMeter::SetLayer(int layer)
{
    SetLayerOf(&sceneObject(), layer);
    SetLayerOf(quad.get(), layer);
    if (Plat::TextComponent* t = text.get()) SetLayerOf(&t->sceneObject(), layer);
}

// Turns the label in quarter steps so that it reads as nearly left to right on the screen as the
// plane allows. The choice is kept in quarter_, which PlacementOf applies to all four places
// alike.
void PlaneMeter::FaceReader(const Plat::Quaternion& planeViewRotation, const Plat::SceneObject& plane)
{
    Plat::TextComponent* t = text.get();
    // A text sitting on the meter's own object is left alone, since turning it would turn the
    // whole meter.
    if (!t || &t->sceneObject() == &sceneObject()) return;
    TakeLabelBase(*t);
    // The label's parent in the view's axes (the scene objects between the
    // plane and the label turn with the plane).
    Plat::Quaternion parentInPlane = Plat::Quaternion::identity;
    int depth = 0;
    // Collects the local rotations from the label's parent up to, but without, the plane. Each
    // outer rotation is multiplied on the left; the depth limit ends the walk after 16 parents.
    for (const Plat::SceneObject* o = t->sceneObject().parent(); o && o != &plane && depth < 16;
         o = o->parent(), ++depth) {
        parentInPlane = o->transform().localRotation() * parentInPlane;
    }
    const Plat::Quaternion parentInView = planeViewRotation * parentInPlane;
    // The label's normal in its parent's axes: the axis of the quarter turns.
    const Plat::Vector3 normal = labelBaseRotation_ * Plat::Vector3::forward;
    // The view's x axis is the screen's right: the quarter turn whose
    // reading direction points most to the right wins.
    int best = 0;
    // The x of a unit vector is at least -1, so starting at -2 lets the first turn win in any case
    // and best is set from a real value.
    float bestRight = -2.0f;
    for (int k = 0; k < 4; ++k) {
        const Plat::Quaternion turn = Plat::Quaternion::AngleAxis(90.0f * static_cast<float>(k), normal);
        const float right = (parentInView * turn * labelBaseRotation_ * Plat::Vector3::right).x;
        // The small margin leaves near ties with the earlier turn, so rounding noise does not flip
        // the label. If turns 0 to 3 give -1, 0, 1 and 0, turn 2 is chosen.
        if (right > bestRight + 1e-4f) {
            bestRight = right;
            best = k;
        }
    }
    quarter_ = best;
    ApplyLabelPlacement();
}

// Records the label's template pose and pivot once. This must happen before ApplyLabelPlacement
// first writes to the transform, or each later placement would build on an already moved label.
void PlaneMeter::TakeLabelBase(Plat::TextComponent& t)
{
    if (labelBaseTaken_) return;
    labelBaseTaken_ = true;
    labelBaseRotation_ = t.transform().localRotation();
    labelBasePosition_ = t.transform().localPosition();
    labelBasePivot_ = t.pivot();
}

void PlaneMeter::labelPlacement(int placement)
{
    // The two low bits select the place, so 5 counts as 1. An unchanged place returns without
    // touching the transform.
    const int p = placement & 3;
    if (p == placement_) return;
    placement_ = p;
    ApplyLabelPlacement();
}

void PlaneMeter::PlacementOf(int placement, Plat::Vector3& position, Plat::Quaternion& rotation,
                             Plat::Vector2& pivot) const
{
    // The other places mirror the template's corner across the mark's
    // middle along the reading direction (+1) and across it (+2); the
    // pivot flips with them, so the text stays inside the mark and reads
    // the same way.
    position = labelBasePosition_;
    pivot = labelBasePivot_;
    const Plat::Vector3 along = labelBaseRotation_ * Plat::Vector3::right;
    const Plat::Vector3 across = labelBaseRotation_ * Plat::Vector3::up;
    if (placement & 1) {
        // Subtracting twice the component along the axis mirrors the point. With an unrotated
        // template, position (3, 1, 0) becomes (-3, 1, 0), and a pivot x of 0.1 becomes 0.9.
        position = position - along * (2.0f * Plat::Vector3::Dot(position, along));
        pivot.x = 1.0f - pivot.x;
    }
    if (placement & 2) {
        position = position - across * (2.0f * Plat::Vector3::Dot(position, across));
        pivot.y = 1.0f - pivot.y;
    }
    const Plat::Vector3 normal = labelBaseRotation_ * Plat::Vector3::forward;
    const Plat::Quaternion turn = Plat::Quaternion::AngleAxis(90.0f * static_cast<float>(quarter_), normal);
    // The quarter turn comes after the mirroring, because the mirror axes are those of the
    // unturned template. It swings the position around the parent's origin and turns the text by
    // the same angle.
    position = turn * position;
    rotation = turn * labelBaseRotation_;
}

void PlaneMeter::ApplyLabelPlacement()
{
    Plat::TextComponent* t = text.get();
    if (!t || &t->sceneObject() == &sceneObject()) return;
    TakeLabelBase(*t);
    Plat::Vector3 position;
    Plat::Quaternion rotation;
    Plat::Vector2 pivot;
    PlacementOf(placement_, position, rotation, pivot);
    t->transform().SetLocalPositionAndRotation(position, rotation);
    // The pivot is written only when it differs, so a mere turn of the label leaves it untouched.
    if (t->pivot() != pivot) t->pivot(pivot);
}

bool PlaneMeter::LabelScreenBox(const Plat::Camera& camera, float unitsPerPixel, Plat::Vector2& lo, Plat::Vector2& hi)
{
    return LabelScreenBoxAt(placement_, camera, unitsPerPixel, lo, hi);
}

// Finds the screen box the label would have at another place without moving it, so KeepLabelsClear
// can try places before it settles on one.
bool PlaneMeter::LabelScreenBoxAt(int placement, const Plat::Camera& camera, float unitsPerPixel, Plat::Vector2& lo,
                                  Plat::Vector2& hi)
{
    Plat::TextComponent* t = text.get();
    if (!t) return false;
    // At the current place the label's own transform already holds the answer. A text on the
    // meter's own object cannot be moved, so it gives the same box for each placement.
    if (&t->sceneObject() == &sceneObject() || (placement & 3) == placement_)
        return PlaneElement::TextScreenBox(*t, camera, unitsPerPixel, lo, hi);
    TakeLabelBase(*t);
    const Plat::Transform* parent = t->transform().parent();
    if (!parent) return false;
    Plat::Vector3 position;
    Plat::Quaternion rotation;
    Plat::Vector2 pivot;
    PlacementOf(placement & 3, position, rotation, pivot);
    // Rebuilds the matrix the label would have: the parent's world matrix times the trial position
    // and rotation, with the label's own scale kept.
    const Plat::Matrix4x4 m =
        parent->localToWorldMatrix() * Plat::Matrix4x4::TRS(position, rotation, t->transform().localScale());
    return PlaneElement::BoxOnScreen(m, pivot, t->preferredWidth() * unitsPerPixel,
                                     t->preferredHeight() * unitsPerPixel, camera, lo, hi);
}

void PlaneMeter::ShowLabel(bool show)
{
    Plat::TextComponent* t = text.get();
    // A text on the meter's own object is not switched, since that would switch off the circle as
    // well.
    if (!t || &t->sceneObject() == &sceneObject()) return;
    if (t->sceneObject().activeSelf() != show) t->sceneObject().SetActive(show);
}

bool PlaneMeter::labelShown() const
{
    // This also takes the parents into account: a label switched on inside a hidden meter does not
    // count as shown.
    const Plat::TextComponent* t = text.get();
    return t && t->isActiveAndEnabled();
}

void PlaneMeter::Describe(Plat::FieldList& f)
{
    f.Add("colorRect", &PlaneMeter::colorRect);
    f.Add("colorText", &PlaneMeter::colorText);
    f.Add("quad", &PlaneMeter::quad);
    f.Add("text", &PlaneMeter::text);
}

// ---- PlaneElement ----------------------------------------------------------------

MDist PlaneElement::distCheck;
// Size 1 with exponent 10 is 1e10 metres. The metre circles end here; those in astronomical units
// begin at one AU.
const MDist PlaneElement::MDist10MillionKm(1.0f, 10);
const MDist PlaneElement::MDist10MillionMi = MDist::CreateMi(1.0e7f);
MDist PlaneElement::radiusCheck;
MSpace PlaneElement::orbitCheck;

PlaneElement::PlaneElement() = default;

// One setting shared by all planes, handed out by reference so that callers can change it. Being a
// function static, it is set up on first use.
bool& PlaneElement::imperialUnits()
{
    static bool imperial = false;
    return imperial;
}

// Converts in place and does not normalize, so the size may leave its usual range; a caller that
// needs the leading digit has to normalize afterwards.
void PlaneElement::ConvertFromMetres(MDist& value, MDist::MType type)
{
    const UnitStep step = StepOf(type);
    value.size(value.size() * step.factor);
    value.space(value.space() + step.spaceShift);
}

// The inverse of ConvertFromMetres. One mile gives size 1 / 0.6213712 = 1.609344 and space 0 + 3,
// which is 1609.344 m.
void PlaneElement::ConvertToMetres(MDist& value, MDist::MType type)
{
    const UnitStep step = StepOf(type);
    value.size(value.size() / step.factor);
    value.space(value.space() - step.spaceShift);
}

// Computes how far the plane is set off from the target's centre: the radius or the depth of the
// lowest moon orbit point, whichever is larger, plus the radius times offsetRatio. With radius 6,
// depth 400 and ratio 0.5 the result is 403.
void PlaneElement::GetPositionMoveDownFromTarget(const Element::Target& t, MDist& result, double jd, float offsetRatio)
{
    result.Clear();
    t.GetRadius(radiusCheck);
    result.CopyFrom(radiusCheck);
    Element* e = t.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    if (b && b->FindLowestOrbitPointOfChildMoons(orbitCheck, jd)) {
        // Both values go to the larger of the two exponents, since their sizes can be compared
        // only in a common one.
        const int space = std::max(result.space(), orbitCheck.space());
        result.ConvertSpace(space);
        // Depth counts downwards along y. An orbit point above the centre gives a negative depth,
        // and the radius stays in force.
        const float depth = -orbitCheck.GetVector(space).y;
        if (result.size() < depth) result.size(depth);
    }
    MDist r(radiusCheck);
    r.ConvertSpace(result.space());
    result.size(result.size() + r.size() * offsetRatio);
}

void PlaneElement::ClearMeters()
{
    PoolMeters();
    ParkPooledMeters();
}

// Moves the meters to the pool but leaves them active, so that one reused in the same pass is not
// switched off and on again. ParkPooledMeters has to follow to hide those left over.
void PlaneElement::PoolMeters()
{
    for (auto& m : meters) {
        if (m.get()) metersPool.push_back(m);
    }
    meters.clear();
}

void PlaneElement::ParkPooledMeters()
{
    for (auto& m : metersPool) {
        PlaneMeter* meter = m.get();
        if (!meter || !meter->sceneObject().activeSelf()) continue;
        meter->sceneObject().SetActive(false);
        meter->sceneObject().name = "Meter Pending";
    }
}

// Takes a meter from the pool, by preference one that already has this radius and so most likely
// this name, and otherwise the first. The template is copied only when the pool is empty; without
// a template the result is null.
PlaneMeter* PlaneElement::AddMeter(const MDist& meterRadius, const std::string& name, float meterOpacity)
{
    PlaneMeter* meter = nullptr;
    if (!metersPool.empty()) {
        std::size_t pick = 0;
        for (std::size_t i = 0; i < metersPool.size(); ++i) {
            // Exact comparison of floats works here: AddVisibleMeters derives each circle of a
            // unit from size 1 and changes only the exponent, so the same circle has the same bits
            // in each pass.
            const PlaneMeter* m = metersPool[i].get();
            if (m && m->meterRadius.space() == meterRadius.space() && m->meterRadius.size() == meterRadius.size()) {
                pick = i;
                break;
            }
        }
        meters.push_back(metersPool[pick]);
        metersPool.erase(metersPool.begin() + static_cast<std::ptrdiff_t>(pick));
        meter = meters.back().get();
    } else if (PlaneMeter* proto = meterProtoform.get()) {
        meter = Plat::Instantiate(*proto, &sceneObject());
        if (meter) {
            meter->Init();
            meters.emplace_back(meter);
        }
    }
    if (!meter) return nullptr;
    // Size, name and colour are set before the object is switched on, so a parked meter does not
    // appear with its former values.
    meter->UpdateMeter(_radius, meterRadius, name, meterOpacity);
    if (!meter->sceneObject().activeSelf()) meter->sceneObject().SetActive(true);
    return meter;
}

// Adds a circle for each power of ten of the unit between the two screen distances, cut to the
// unit's own limits; a null limit means none. From 300 m to 6000 m the one circle is 1000 m, as
// 10000 m is already outside.
void PlaneElement::AddVisibleMeters(MDist::MType type, const MDist& distScreenMin, const MDist& distScreenMax,
                                    const MDist* distLimitMin, const MDist* distLimitMax, float meterOpacity)
{
    MDist from(distScreenMin);
    if (distLimitMin && from < *distLimitMin) from.CopyFrom(*distLimitMin);
    MDist to(distScreenMax);
    if (distLimitMax && *distLimitMax < to) to.CopyFrom(*distLimitMax);
    // Written as a negated comparison, the test also rejects NaN. A zero start must be refused
    // because it has no decade to begin from.
    if (to < from || !(from.size() > 0.0f)) return;

    distCheck.CopyFrom(from);
    ConvertFromMetres(distCheck, type);
    distCheck.NormalizeSpace();
    // A start that is itself a power of ten is used as it is; any other goes up to the next one,
    // so 300 (size 3, space 2) becomes size 1, space 3. Setting the size to exactly 1 also removes
    // rounding left by the conversion.
    if (Mathf::Approximately(distCheck.size(), 1.0f)) {
        distCheck.size(1.0f);
    } else {
        distCheck.size(1.0f);
        distCheck.space(distCheck.space() + 1);
    }
    ConvertToMetres(distCheck, type);

    const int space = distScreenMax.space();
    // The brightness is measured against the screen range, not the range cut to the unit, so
    // circles fade towards the screen limits and not where one unit gives way to the next.
    const float e = std::log(distScreenMin.GetSize(space));
    const float g1 = std::log(distScreenMax.size());
    const bool imperial = imperialUnits();
    // Each step is one decade; no screen range spans more than the float
    // exponent range.
    for (int guard = 0; guard < 80 && distCheck <= to; ++guard) {
        label_ = distCheck.ToStringLabel(type, MDist::NameType::Longest, imperial);
        // u is the circle's place in the range on a logarithmic scale, and the opacity peaks in
        // its middle. For 1000 m between 300 m and 6000 m, u is about 0.40 and the factor about
        // 0.80. A range of no width counts as the middle.
        const float u = g1 != e ? (std::log(distCheck.GetSize(space)) - e) / (g1 - e) : 0.5f;
        const float o = (u < 0.5f ? 2.0f * u : 1.0f - 2.0f * (u - 0.5f)) * meterOpacity;
        AddMeter(distCheck, label_, o);
        distCheck.space(distCheck.space() + 1);
    }
}

void PlaneElement::AttachAsViewChild(ElementList& elements, ElementList& lightSources, View& v)
{
    // The meters this pass does not show again are hidden when it ends,
    // whichever way it ends.
    PoolMeters();
    // The destructor hides the unused meters on each return path below, including those taken when
    // the target is empty or the plane is seen from below.
    struct Park {
        PlaneElement& plane;
        ~Park() { plane.ParkPooledMeters(); }
    } park{*this};
    enableElement = target.IsNonEmpty();
    if (enableElement) {
        const double jd = CurrentDay(v);
        v.target().FindElementViewPositonAndRotation(target, _position, _rotation,
                                                     std::numeric_limits<double>::quiet_NaN());
        _radius.space(_position.space());
        // The radius grows with the distance of the target, so the plane keeps about the same
        // apparent size at every zoom.
        _radius.size(_position.vector().magnitude() * distaceRadiusRatio);
        if (!includeTargetRotation) {
            // Multiplying by the inverse takes the target's own rotation out again, so the plane
            // does not spin with a target whose rotation the view does not follow.
            _rotation = _rotation * Plat::Quaternion::Inverse(target.GetRotation(jd));
        }
        GetPositionMoveDownFromTarget(target, targetMoveDown, jd, positionOffsetRatio);
        const int space = targetMoveDown.space();
        // The offset is added as a plain number, so the position must first be in the offset's
        // exponent. The shift runs along the plane's own y axis, hence the rotation of the vector.
        _position.ConvertSpace(space);
        _position.vector(_position.vector() + _rotation * Plat::Vector3(0.0f, targetMoveDown.size(), 0.0f));
    }
    Element::AttachAsViewChild(elements, lightSources, v);
    if (!view.get()) return;
    PlaneGrid* g = grid.get();
    if (!g) return;

    // Seen from below, or so nearly edge-on that the fade leaves under a
    // hundredth of the grid's light, the grid shows nothing: its quads are
    // not drawn at all (a grazing plane costs a software renderer seconds
    // a frame for an invisible picture).
    const float dot = Plat::Vector3::Dot(viewPlane.normal, Plat::Vector3::forward);
    if (dot > -kEdgeOnDot) {
        if (g->sceneObject().activeSelf()) g->sceneObject().SetActive(false);
        return;
    }
    // The normal faces the viewer with a negative dot. From -0.1 downwards the grid has full
    // light, and -0.05 gives half. Stereo views skip this fade but not the cut-off above.
    float fade = dot > -0.1f ? Mathf::Clamp01(dot / -0.1f) : 1.0f;
    if (View::IsStereoOn()) fade = 1.0f;
    if (!g->sceneObject().activeSelf()) g->sceneObject().SetActive(true);
    const float a = opacity * fade;
    g->opacity = a;

    const float tan = v.camera().tan;
    MDist planeDist(_viewPosition.vector().magnitude(), _viewPosition.space());
    g->UpdateSize(planeDist, _radius, tan);
    screenRadiusMeterMin.space(planeDist.space());
    // Circles are sought from a tenth of the screen radius to twice that radius. At distance 100
    // with a tangent of 0.5 this is 5 to 100.
    screenRadiusMeterMin.size(planeDist.size() * tan * 0.1f);
    screenRadiusMeterMax.space(planeDist.space());
    screenRadiusMeterMax.size(planeDist.size() * tan * 2.0f);
    // A camera at the plane's own place has no scale to show.
    if (!(planeDist.size() > 0.0f)) return;

    const MDist& min = screenRadiusMeterMin;
    const MDist& max = screenRadiusMeterMax;
    // The limits hand over from one unit to the next: inches up to a foot, feet up to a mile,
    // miles up to ten million. The astronomical units follow in both systems.
    if (imperialUnits()) {
        AddVisibleMeters(MDist::MType::In, min, max, nullptr, &MDist::OneFt, a);
        AddVisibleMeters(MDist::MType::Ft, min, max, &MDist::OneFt, &MDist::OneMi, a);
        AddVisibleMeters(MDist::MType::Mi, min, max, &MDist::OneMi, &MDist10MillionMi, a);
    } else {
        AddVisibleMeters(MDist::MType::m, min, max, nullptr, &MDist10MillionKm, a);
    }
    AddVisibleMeters(MDist::MType::AU, min, max, &MDist::OneAU, &MDist::OneLY, a);
    AddVisibleMeters(MDist::MType::LY, min, max, &MDist::OneLY, nullptr, a);
    // The labels are turned last, when all circles of this pass are in the list.
    for (auto& m : meters) {
        if (PlaneMeter* meter = m.get()) meter->FaceReader(_viewRotation, sceneObject());
    }
}

bool PlaneElement::TextScreenBox(Plat::TextComponent& t, const Plat::Camera& camera, float unitsPerPixel,
                                 Plat::Vector2& lo, Plat::Vector2& hi)
{
    return BoxOnScreen(t.transform().localToWorldMatrix(), t.pivot(), t.preferredWidth() * unitsPerPixel,
                       t.preferredHeight() * unitsPerPixel, camera, lo, hi);
}

// Projects the four corners of a w by h rectangle placed around its pivot and encloses them in lo
// and hi. With pivot x 0.5 and width 10 the corners lie at -5 and 5.
bool PlaneElement::BoxOnScreen(const Plat::Matrix4x4& m, const Plat::Vector2& pivot, float w, float h,
                               const Plat::Camera& camera, Plat::Vector2& lo, Plat::Vector2& hi)
{
    for (int i = 0; i < 4; ++i) {
        const float x = ((i & 1) ? 1.0f - pivot.x : -pivot.x) * w;
        const float y = ((i & 2) ? 1.0f - pivot.y : -pivot.y) * h;
        const Plat::Vector3 at = camera.WorldToScreenPoint(m.MultiplyPoint({x, y, 0.0f}));
        // One corner behind the camera or without a finite place makes the whole box unusable. lo
        // and hi may then be partly written, so callers must use them only after true.
        if (!(at.z > 0.0f) || !std::isfinite(at.x) || !std::isfinite(at.y)) return false;
        lo = i == 0 ? Plat::Vector2{at.x, at.y} : Plat::Vector2{std::min(lo.x, at.x), std::min(lo.y, at.y)};
        hi = i == 0 ? Plat::Vector2{at.x, at.y} : Plat::Vector2{std::max(hi.x, at.x), std::max(hi.y, at.y)};
    }
    return true;
}

bool PlaneElement::LabelBoxClear(const Plat::Vector2& lo, const Plat::Vector2& hi) const
{
    // A few pixels of room around what the label keeps clear of.
    constexpr float kRoom = 3.0f;
    // The boxes are stored as pairs, low corner then high corner, hence the step of two.
    for (std::size_t i = 0; i + 1 < obstacleBoxes_.size(); i += 2) {
        const Plat::Vector2& a = obstacleBoxes_[i];
        const Plat::Vector2& b = obstacleBoxes_[i + 1];
        if (lo.x <= b.x + kRoom && hi.x >= a.x - kRoom && lo.y <= b.y + kRoom && hi.y >= a.y - kRoom) return false;
    }
    for (const Plat::Vector3& d : obstacleDiscs_) {
        // The point of the box nearest to the disc's centre decides. For a box from 0 to 10 on
        // both axes and a disc at (15, 5) of radius 2, that point is (10, 5) at distance 5, equal
        // to 2 plus the room of 3, so the label counts as covered.
        const float nx = std::clamp(d.x, lo.x, hi.x), ny = std::clamp(d.y, lo.y, hi.y);
        const float r = d.z + kRoom;
        if ((nx - d.x) * (nx - d.x) + (ny - d.y) * (ny - d.y) <= r * r) return false;
    }
    return !Plat::Canvas::CoversBox(Plat::CanvasRect::MinMax(lo.x, lo.y, hi.x, hi.y));
}

// Gathers this frame's obstacles as screen boxes and discs, then looks for a free place for each
// circle's label. It reads final screen positions, so it has to run after the view has placed its
// elements.
void PlaneElement::KeepLabelsClear(View& v)
{
    if (meters.empty() || View::IsStereoOn()) return;
    ViewGroup* group = viewGroup.get();
    const Plat::Camera* camera = group ? group->camera.get() : nullptr;
    if (!camera) return;
    const Plat::TextRenderer* own = GetComponent<Plat::TextRenderer>();
    const float unitsPerPixel = UnitsPerLayoutPixel(own);

    // The body names shown in this frame.
    obstacleBoxes_.clear();
    obstacleDiscs_.clear();
    const ViewAddonsList* list = ViewAddonsList::ForView(&v);
    auto* labels = list ? dynamic_cast<ScreenTopics::ScreenTopicsAddon*>(list->screenTopics.get()) : nullptr;
    ScreenTopics::BodyTopics* bodies = labels ? labels->bodyTopics.get() : nullptr;
    if (bodies && bodies->sceneObject().activeInHierarchy()) {
        const Plat::TextRenderer* names = labels->GetComponent<Plat::TextRenderer>();
        const float nameUnits = UnitsPerLayoutPixel(names);
        found_.clear();
        bodies->GetComponentsInChildren<Plat::TextComponent>(false, found_);
        for (Plat::TextComponent* t : found_) {
            // Names that are switched off, empty or fully transparent take no room.
            if (!t->isActiveAndEnabled() || t->text().empty() || !(t->alpha() > 0.0f)) continue;
            Plat::Vector2 lo, hi;
            if (!TextScreenBox(*t, *camera, nameUnits, lo, hi)) continue;
            obstacleBoxes_.push_back(lo);
            obstacleBoxes_.push_back(hi);
        }
    }
    // The discs of the stars in view (the Sun), with their bright rim.
    const float pixelsPerTan = 0.5f * static_cast<float>(camera->pixelHeight());
    const float tan = v.camera().tan;
    for (Element* e : v.lightSources) {
        if (!e || !e->view) continue;
        ViewGroup* g = e->viewGroup.get();
        const Plat::Camera* c = g ? g->camera.get() : nullptr;
        if (!c || !(tan > 0.0f)) continue;
        const Plat::Vector3 at = c->WorldToScreenPoint(e->transform().position());
        if (!(at.z > 0.0f) || !std::isfinite(at.x) || !std::isfinite(at.y)) continue;
        const float d = e->viewPosition().vector().magnitude();
        const float r = e->radius().GetSize(e->viewPosition().space());
        // With the camera inside the star there is no disc, and the root below would be taken of a
        // negative number.
        if (!(d > r) || !std::isfinite(d) || !std::isfinite(r)) continue;
        // The edge of a sphere is seen at the tangent r / sqrt(d * d - r * r), which is more than
        // r / d when near. With r = 3, d = 5, a height of 1000 pixels and a tangent of 0.5 this is
        // 1000 * 0.75 = 750 pixels, stored as 937.5 with the rim.
        const float px = pixelsPerTan / tan * r / std::sqrt(d * d - r * r);
        obstacleDiscs_.emplace_back(at.x, at.y, 1.25f * px);
    }

    for (auto& ref : meters) {
        PlaneMeter* meter = ref.get();
        if (!meter || !meter->text.get() || !meter->sceneObject().activeInHierarchy()) continue;
        const int kept = meter->labelPlacement();
        int chosen = -1;
        // The place in use is tried first, so a label moves only when it must. With place 2 kept,
        // the order is 2, 0, 1, 3.
        for (int k = -1; k < 4 && chosen < 0; ++k) {
            if (k == kept) continue;
            const int placement = k < 0 ? kept : k;
            Plat::Vector2 lo, hi;
            if (meter->LabelScreenBoxAt(placement, *camera, unitsPerPixel, lo, hi) && LabelBoxClear(lo, hi))
                chosen = placement;
        }
        // When no place is free the label is hidden but keeps its placement. The loop tests the
        // meter and not the label for being active, so a hidden label is tried again next time and
        // can return.
        if (chosen >= 0) meter->labelPlacement(chosen);
        meter->ShowLabel(chosen >= 0);
    }
}

void PlaneElement::FinalizeView_Layer()
{
    ViewGroup* group = viewGroup.get();
    if (!group) return;
    SetLayerOf(&sceneObject(), group->layer);
    if (PlaneGrid* g = grid.get()) g->SetLayer(group->layer);
    // Only the meters in use get the layer; pooled ones are not in this list and receive it once
    // they are taken again.
    for (auto& m : meters) {
        if (PlaneMeter* meter = m.get()) meter->SetLayer(group->layer);
    }
}

void PlaneElement::Describe(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("distaceRadiusRatio", &PlaneElement::distaceRadiusRatio);
    f.Add("positionOffsetRatio", &PlaneElement::positionOffsetRatio);
    f.Add("grid", &PlaneElement::grid);
    f.Add("meterProtoform", &PlaneElement::meterProtoform);
}

// ---- GroundGridAddon -------------------------------------------------------------

GroundGridAddon::GroundGridAddon() = default;

// Without a plane the getter gives 0 and the setter below does nothing.
float GroundGridAddon::positionOffsetRatio() const
{
    const PlaneElement* p = plane.get();
    return p ? p->positionOffsetRatio : 0.0f;
}

void GroundGridAddon::positionOffsetRatio(float value)
{
    if (PlaneElement* p = plane.get()) p->positionOffsetRatio = value;
}

void GroundGridAddon::Register()
{
    ViewAddon::Register();
    View* v = view.get();
    if (!v) return;
    // Removing a handler before adding it keeps a single subscription even when Register runs
    // twice.
    v->onUpdateView_BeforeElementsAttach -= {this, &GroundGridAddon::OnBeforeElemenetsAttach};
    v->onUpdateView_BeforeElementsAttach += {this, &GroundGridAddon::OnBeforeElemenetsAttach};
    v->onUpdateView_Finish -= {this, &GroundGridAddon::OnViewFinish};
    v->onUpdateView_Finish += {this, &GroundGridAddon::OnViewFinish};
    if (PlaneElement* p = plane.get()) {
        p->opacity = 1.0f;
        AddTargetChild(*v, p);
    }
}

void GroundGridAddon::Unregister()
{
    ViewAddon::Unregister();
    View* v = view.get();
    if (v) {
        v->onUpdateView_BeforeElementsAttach -= {this, &GroundGridAddon::OnBeforeElemenetsAttach};
        v->onUpdateView_Finish -= {this, &GroundGridAddon::OnViewFinish};
    }
    // The plane is hidden even when the view is already gone; only the removal from the view's
    // children needs the view.
    if (PlaneElement* p = plane.get()) {
        if (v) RemoveTargetChild(*v, p);
        if (p->sceneObject().activeSelf()) p->sceneObject().SetActive(false);
    }
}

// Runs before the elements attach, so the focus and opacity written here are used by the plane in
// the same update.
void GroundGridAddon::OnBeforeElemenetsAttach()
{
    View* v = view.get();
    PlaneElement* p = plane.get();
    if (!v || !p) return;
    const ViewAddonsList* list = ViewAddonsList::ForView(v);
    auto* move = list ? dynamic_cast<ViewInteractMove*>(list->interactMove.get()) : nullptr;
    const float dt = Plat::Time::deltaTime();
    const View::Target* source = &v->target();
    // A move whose two ends have the same focus is no flight, and the plane then stays visible and
    // follows the view's target.
    const bool flight =
        move && move->moving() && !move->prevView.focus().EqualsCountingWithCreatedGroupChild(&move->nextView.focus());
    if (!flight) {
        onMovePhase = OnMovePhase::None;
        onMovePhaseTimeElapsed = 0.0f;
        if (p->opacity < 1.0f) {
            // Outside a flight the opacity recovers step by step: with a duration of 0.5 s and a
            // frame of 0.02 s it gains 0.04 each frame. A duration of zero shows the plane at
            // once.
            p->opacity = Mathf::Clamp01(p->opacity + (showDurationOnMove > 0.0f ? dt / showDurationOnMove : 1.0f));
        }
    } else {
        const float reached = move->rotationReachedPercent();
        if (onMovePhase == OnMovePhase::None) {
            onMovePhase = OnMovePhase::Hiding;
            onMovePhaseTimeElapsed = 0.0f;
        } else if (onMovePhase == OnMovePhase::Hiding) {
            onMovePhaseTimeElapsed += dt;
            // Both the hiding time and 85 percent of the rotation must have passed, so the opacity
            // formula below has reached zero before the plane changes focus.
            if (onMovePhaseTimeElapsed > hideDurationOnMove && reached >= 0.85f) {
                onMovePhase = OnMovePhase::Showing;
                onMovePhaseTimeElapsed = 0.0f;
            }
        } else {
            onMovePhaseTimeElapsed += dt;
        }
        if (onMovePhase == OnMovePhase::Hiding) {
            const float hide =
                hideDurationOnMove > 0.0f ? Mathf::Clamp01(onMovePhaseTimeElapsed / hideDurationOnMove) : 1.0f;
            // The slower of the two progresses decides. With 0.34 of the rotation reached (0.34 /
            // 0.85 = 0.4) and the hiding time over, the opacity is 0.6.
            p->opacity = 1.0f - std::min(Mathf::Clamp01(reached / 0.85f), hide);
            source = &move->prevView;
        } else {
            // The elapsed time was reset on entering this phase, so with a positive duration the
            // plane appears at its new focus from opacity 0.
            p->opacity = showDurationOnMove > 0.0f ? Mathf::Clamp01(onMovePhaseTimeElapsed / showDurationOnMove) : 1.0f;
            source = &move->nextView;
        }
    }
    p->target.CopyFrom(source->focus());
    p->includeTargetRotation = source->includeFocusRotation;
}

void GroundGridAddon::OnViewFinish()
{
    View* v = view.get();
    PlaneElement* p = plane.get();
    // Labels are handled only while the plane is active and has a target; otherwise its circles
    // are not on the screen.
    if (v && p && p->sceneObject().activeInHierarchy() && p->enableElement) p->KeepLabelsClear(*v);
}

void GroundGridAddon::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("plane", &GroundGridAddon::plane);
    f.Add("hideDurationOnMove", &GroundGridAddon::hideDurationOnMove);
    f.Add("showDurationOnMove", &GroundGridAddon::showDurationOnMove);
}

}  // namespace Caelix::ViewAddons::GroundGrid
