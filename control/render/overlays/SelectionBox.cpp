/*
 * Draws outlines made of four mirrored quarter lines around the selected and the hovered target.
 * SelectionBoxControl compares the selection by identity each frame and hands changes to its two
 * SelectionBox children. Each box's Step follows its target, derives scale, rotation and hexagon
 * amount from the camera, and passes them to Lines, which blends the matching circle and hexagon
 * points of CircHexPoints. LateUpdate then queues the lines through the box's camera. A box must
 * be active before it is given a target, since disabling it clears the target and destroys its
 * lines.
 */
#include "control/render/overlays/SelectionBox.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "control/scene/CameraControl.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "engine/ModelCubeSphere.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/draw/Line3D.h"
#include "platform/math/Color32.h"
#include "platform/math/Quaternion.h"

namespace CaelixControl {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Plat::Vector2 Dir(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

// Accepts null, so a missing component counts as not live.
bool Live(const Plat::Behaviour* b) { return b != nullptr && b->enabled() && b->sceneObject().activeInHierarchy(); }

}  // namespace

// ---- CircHexPoints -------------------------------------------------------------

CircHexPoints* CircHexPoints::A = nullptr;

// Builds both quarters with S + 1 points, where index i lies at the same angle i * a in each
// before the final push, so UpdateLines can blend them index by index. S is a multiple of 3 so
// that the hexagon's corner at 60 degrees falls exactly on a point: n = 2 gives S = 6, a = 15 and
// the corner at index 4.
CircHexPoints::LOD::LOD(int n, float hexRadius)
{
    const int S = 3 * std::max(1, n);
    const float a = 90.0f / static_cast<float>(S);
    circTR.resize(static_cast<std::size_t>(S) + 1);
    hexTR.resize(static_cast<std::size_t>(S) + 1);
    for (int i = 0; i <= S; ++i) circTR[static_cast<std::size_t>(i)] = Dir(static_cast<float>(i) * a);
    const int m = S - S / 3;
    const float c30 = std::cos(30.0f * kDegToRad);
    const float s30 = std::sin(30.0f * kDegToRad);
    // The slanted side from 0 to 60 degrees is built as the upright line x = hexRadius, seen from
    // -30 to 30 degrees, and then turned by 30 degrees. For n = 1, index 1 is (0.866, 0) before
    // the turn and (0.75, 0.433) after it.
    for (int i = 0; i < m; ++i) {
        const Plat::Vector2 d = Dir(-30.0f + static_cast<float>(i) * a);
        const Plat::Vector2 p = d * (hexRadius / d.x);
        hexTR[static_cast<std::size_t>(i)] = {p.x * c30 - p.y * s30, p.x * s30 + p.y * c30};
    }
    // The corner lies on the unit circle only because hexRadius, the distance from the centre to a
    // side, is cos 30; another radius would break the outline here.
    hexTR[static_cast<std::size_t>(m)] = circTR[static_cast<std::size_t>(m)];
    // The rest is the flat top side, where y equals hexRadius.
    for (int i = m + 1; i <= S; ++i) {
        const Plat::Vector2 c = circTR[static_cast<std::size_t>(i)];
        hexTR[static_cast<std::size_t>(i)] = c * (hexRadius / c.y);
    }
    // Shifts the quarter outward along both axes, about 0.155 each. Its mirror images then no
    // longer meet, which leaves gaps of about 0.31 and turns the hexagon into four brackets.
    const float push = 1.0f / hexRadius - 1.0f;
    for (Plat::Vector2& p : hexTR) p = {p.x + push, p.y + push};
    // One point more than the 4 * S segments, so the last point closes the full circle on the
    // first.
    circSingle.resize(static_cast<std::size_t>(4 * S) + 1);
    for (int i = 0; i <= 4 * S; ++i) circSingle[static_cast<std::size_t>(i)] = Dir(static_cast<float>(i) * a);
}

CircHexPoints::CircHexPoints()
{
    A = this;
    Create();
}

CircHexPoints::~CircHexPoints()
{
    // A newer instance may have taken over the pointer, which must then stay.
    if (A == this) A = nullptr;
}

// Restores hexRadius before building, because the corner point depends on that value. Clearing the
// list invalidates references to single sets taken earlier.
void CircHexPoints::Create()
{
    hexRadius = 0.8660254f;
    LODs.clear();
    for (int n : subdCountForLOD) LODs.emplace_back(n, hexRadius);
}

// The fallback is built on the first call that finds no usable instance and kept from then on. Its
// subdivisions and radius repeat the defaults of CircHexPoints, so change both together.
const std::vector<CircHexPoints::LOD>& CircHexPoints::Sets()
{
    if (A != nullptr && !A->LODs.empty()) return A->LODs;
    static const std::vector<LOD> built = [] {
        std::vector<LOD> out;
        for (int n : {1, 1, 2, 2, 3, 3}) out.emplace_back(n, 0.8660254f);
        return out;
    }();
    return built;
}

// ---- SelectionBox::Lines -------------------------------------------------------

SelectionBox::Lines::Lines() = default;
// Defined here because destroying the list needs the complete Line3D type, which the header only
// declares.
SelectionBox::Lines::~Lines() = default;

// Writes the tint into the material only when the colour or the material changed; Draw passes the
// colour to each line separately.
void SelectionBox::Lines::SetColor(const Plat::Color& c, Plat::MaterialHandle m)
{
    if (c == color && m == material) return;
    color = c;
    material = m;
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current(); device != nullptr && m)
        device->SetColor(m, Plat::Shader::PropertyToID("_TintColor"), c);
    for (auto& line : list)
        if (line) line->material = m;
}

// Makes a line with a fixed number of points, all zero until UpdateLines fills them. It reads
// name, weight, transform, colour and material, so these must be set beforehand.
std::unique_ptr<Plat::Line3D> SelectionBox::Lines::CreateLine(std::size_t count)
{
    const std::vector<Plat::Vector3> points(count, Plat::Vector3::zero);
    auto line = std::make_unique<Plat::Line3D>(name + "_Single", points, weight, Plat::Line3D::LineType::Continuous);
    if (const Plat::Transform* t = transform.get()) line->drawTransform = t->localToWorldMatrix();
    if (material) {
        if (Plat::GfxDevice* device = Plat::GfxDevice::Current())
            device->SetColor(material, Plat::Shader::PropertyToID("_TintColor"), color);
        line->material = material;
    }
    return line;
}

// Returns true when the points were written again. The stored values start at -1, which the values
// passed by Step never equal, so the first call builds the lines.
bool SelectionBox::Lines::UpdateLines(int lod, float hexP, float hexOff)
{
    if (lod == lastLOD && hexP == lastHexP && hexOff == lastHexOff) return false;
    lastLOD = lod;
    lastHexP = hexP;
    lastHexOff = hexOff;
    const std::vector<CircHexPoints::LOD>& sets = CircHexPoints::Sets();
    const CircHexPoints::LOD& set = sets[static_cast<std::size_t>(std::clamp(lod, 0, static_cast<int>(sets.size()) - 1))];
    const std::size_t k = set.circTR.size();
    // The point count is fixed when a line is made. Going from one subdivision to two changes it
    // from 4 to 7 and needs new lines, while levels with equal subdivisions reuse them.
    if (list[0] && list[0]->points().size() != k) DestroyLines();
    if (!list[0])
        for (auto& line : list) line = CreateLine(k);
    for (std::size_t i = 0; i < k; ++i) {
        const Plat::Vector2 c = set.circTR[i];
        const Plat::Vector2 h = set.hexTR[i];
        // hexP 0 gives the circle and 1 the bracket, whose arms shorten as hexOff grows. The
        // bracket's end at h = (1.155, 0.155) becomes (1.25, 0.42) for hexOff 0.2 but (1.06, 0.86)
        // for hexOff 4, much nearer the corner.
        const float x = (1.0f - hexP) * c.x + hexP * (h.x + 0.15f + hexOff) / (hexOff + 1.0f);
        const float y = (1.0f - hexP) * c.y + hexP * (h.y + 0.15f + hexOff) / (hexOff + 1.0f);
        list[0]->SetPoint(i, {x, y, 0.0f});
        list[1]->SetPoint(i, {-x, y, 0.0f});
        list[2]->SetPoint(i, {x, -y, 0.0f});
        list[3]->SetPoint(i, {-x, -y, 0.0f});
    }
    return true;
}

void SelectionBox::Lines::Draw(Plat::Camera* camera)
{
    const Plat::Color32 c32(color);
    const Plat::Transform* t = transform.get();
    for (auto& line : list) {
        if (!line) continue;
        Plat::Line3D::SetCamera3D(camera);
        if (line->layer != layer) line->layer = layer;
        if (line->lineWidth() != weight) line->lineWidth(weight);
        if (t != nullptr) line->drawTransform = t->localToWorldMatrix();
        line->SetColor(c32);
        line->Draw3D();
    }
    // The camera is set on the Line3D class, not on a line, so it is reset to keep it from
    // carrying over to lines drawn later.
    Plat::Line3D::SetCamera3D(nullptr);
}

void SelectionBox::Lines::DestroyLines()
{
    for (auto& line : list) line.reset();
}

void SelectionBox::Lines::Destroy()
{
    DestroyLines();
    // Without this reset, UpdateLines with the same values would return early and leave the list
    // empty.
    lastLOD = -1;
    lastHexP = -1.0f;
    lastHexOff = -1.0f;
}

// ---- SelectionBox ----------------------------------------------------------------

SelectionBox::SelectionBox() = default;
SelectionBox::~SelectionBox() = default;

// Drops the old point and runs Step at once, so the outline is placed without waiting for the next
// LateUpdate.
void SelectionBox::SetTarget(SolarBody* value, const Plat::Color& c)
{
    body = value;
    target.reset();
    color = c;
    updatePending = true;
    Step();
}

// For a point the caller supplies the camera and layer, which Step otherwise takes from the body.
// An empty point leaves nothing to outline.
void SelectionBox::SetTarget(const std::optional<Plat::Vector3>& point, const Plat::Color& c, Plat::Camera* cam,
                             int layer)
{
    target = point;
    body = nullptr;
    color = c;
    camera(cam);
    sceneObject().layer(layer);
    updatePending = true;
    Step();
}

void SelectionBox::Clear()
{
    target.reset();
    body = nullptr;
    lines.Destroy();
    hexTween.Unset();
}

// Places, sizes and turns the outline for the current camera. The early returns leave the
// transform and line points as they were, and LateUpdate still draws them while a target is held.
void SelectionBox::Step()
{
    SolarBody* b = body.get();
    if (b == nullptr && !target) return;
    if (b != nullptr && !Live(b)) return;
    if (b != nullptr) {
        if (Plat::Camera* bodyCamera = b->camera(); bodyCamera != camera()) camera(bodyCamera);
        if (sceneObject().layer() != b->sceneObject().layer()) sceneObject().layer(b->sceneObject().layer());
        if (const Plat::Transform* model = b->Model.get()) {
            const Plat::Matrix4x4& m = model->localToWorldMatrix();
            if (!(m == bodyModelMatrix)) {
                bodyModelMatrix = m;
                updatePending = true;
            }
        }
        target = b->transform().position();
    }
    Plat::Camera* cam = camera();
    if (cam == nullptr) return;
    const Plat::Vector3 camPos = cam->transform().position();
    const float d = (*target - camPos).magnitude();
    // Too close to the camera there is no usable direction for LookRotation below.
    if (d < 0.001f) return;
    const float H = static_cast<float>(std::max(1, cam->pixelHeight()));
    const float fov = cam->fieldOfView();
    float hexAmount = 0.0f;
    if (type == Type::Hex) hexAmount = 1.0f;
    // An unset tween (-1) reads as a circle.
    if (type == Type::CircHexTween) hexAmount = std::max(0.0f, hexTween.v);

    float hexP = 1.0f;
    float o = minScreenSize;
    small_ = true;
    const Plat::Transform* model = b != nullptr ? b->Model.get() : nullptr;
    if (b != nullptr && model != nullptr && model->sceneObject().activeSelf()) {
        // The model's size in the world: the Sun carries its size on the
        // body's own transform, the planets on the model's.
        const Plat::Vector3 ls = model->lossyScale();
        // The mean of the three axis scales serves as the radius, widened by the sphere's border
        // so that the outline encloses it too.
        float R = (std::fabs(ls.x) + std::fabs(ls.y) + std::fabs(ls.z)) / 3.0f;
        if (const SolarBodySphere* sphere = b->ModelSphere.get()) R *= 1.0f + sphere->borderOffset;
        // The camera is inside the sphere, which has no outline from there.
        if (d < R) return;
        // f is the sphere's size on screen in pixels, and g the size of a flat disc of the same
        // radius at its centre. Their ratio k enlarges the ring to match the sphere's visible
        // edge.
        float f = CameraControl::CameraSphereSizePer(fov, d, R) * H;
        const float q = CameraControl::CameraQuadSizePer(fov, d) * H;
        const float g = 2.0f * R * q;
        float k = 0.0f;
        small_ = f / H < minScreenSize;
        // A body below the minimum is outlined as if it had the minimum size, with brackets
        // whatever the type. At f / H = 0.01, k is 3; with H = 1000, f becomes 30 and the default
        // margins give s = 3 * 1.1 * 37 / 30, about 4.07.
        if (small_) {
            hexAmount = 1.0f;
            k = minScreenSize / std::max(f / H, 1e-9f);
            f = minScreenSize * H;
        } else {
            k = f / g;
        }
        const float s = k * (offsetPercent + 1.0f) * (f + offsetPX + weight * 0.5f) / f;
        transform().localScale(Plat::Vector3::one * (R * s));
        // The outline's own diameter as a share of the screen height, which sets the length of the
        // bracket arms.
        o = (g / H) * s;
        hexP = b->ModelSphere.get() != nullptr ? hexAmount : 1.0f;
    } else {
        // A point, or a body without an active model, has no size of its own and gets the minimum
        // one. hexP stays 1 here, so even a Circ outline shows brackets. With e = 0.01 the base
        // radius is 0.03 / 0.02 = 1.5 units before the margins.
        const float e = CameraControl::CameraQuadSizePer(fov, d);
        const float px = minScreenSize * H;
        const float scale = minScreenSize / (2.0f * e) * (offsetPercent + 1.0f) * (px + offsetPX + weight * 0.5f) / px;
        transform().localScale(Plat::Vector3::one * scale);
    }
    transform().position(*target);
    const Plat::Quaternion L = Plat::Quaternion::LookRotation(*target - camPos, cam->transform().up());
    const Plat::Quaternion K = cam->transform().rotation();
    const Plat::Quaternion M = Plat::Quaternion::Slerp(L, K, 0.5f);
    // A circle faces along the line of sight, so it fits the sphere's edge away from the screen's
    // centre as well. Brackets turn toward the camera's own rotation: fully when small, so they
    // look upright on screen, and halfway when large.
    transform().rotation(Plat::Quaternion::Slerp(L, small_ ? K : M, hexP));

    // The lines' name, made again only when the outline moved elsewhere.
    const Plat::SceneObject* parent = sceneObject().parent();
    // named_ is needed because a box without a parent equals the initial null and would never get
    // its name.
    if (parent != namedParent_ || !named_) {
        lines.name = sceneObject().name + "_" + (parent != nullptr ? parent->name : std::string());
        namedParent_ = parent;
        named_ = true;
    }
    // These fields come before UpdateLines, which may create lines from them.
    lines.weight = weight;
    lines.layer = sceneObject().layer();
    lines.transform = &transform();
    lines.SetColor(color, material);
    int lod = 0;
    if (b != nullptr)
        if (const SolarBodySphere* sphere = b->ModelSphere.get(); Live(sphere))
            lod = Caelix::ModelCubeSphere::GetLODFromScreenSizePX(sphere->ScreenSizePX);
    if (lines.UpdateLines(lod, hexP, o / 0.15f)) updatePending = true;
}

// The tween advances first so that Step uses this frame's value, and drawing comes last so that it
// uses the new transform and points.
void SelectionBox::LateUpdate()
{
    hexTween.Frame();
    Step();
    AfterUpdates();
    // The line drawer draws what was queued for this frame.
    if (body.get() != nullptr || target) lines.Draw(camera());
}

void SelectionBox::UpdateOnChange()
{
    const Plat::Matrix4x4& m = transform().localToWorldMatrix();
    for (auto& line : lines.list)
        if (line) line->drawTransform = m;
}

// Forgets the target as well, so an outline enabled again needs a new SetTarget call.
void SelectionBox::OnDisable() { Clear(); }

void SelectionBox::OnDestroy() { lines.Destroy(); }

// ---- SelectionBoxControl -----------------------------------------------------------

void SelectionBoxControl::Awake()
{
    if (CircOver.get() == nullptr || CircSel.get() == nullptr) CreateOutlines();
}

// Makes only the outlines that are missing. They start inactive until UpdateTarget has something
// to show, and their materials are recorded so that OnDestroy can release them.
void SelectionBoxControl::CreateOutlines()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    const auto make = [&](const char* name, SelectionBox::Type t) {
        Plat::SceneObject* o = sceneObject().scene().CreateObject(name, &sceneObject());
        auto* box = o->AddComponent<SelectionBox>();
        box->type = t;
        if (device != nullptr) {
            box->material = device->CreateMaterial(Plat::BuiltinShaders::kLine);
            ownMaterials_.push_back(box->material);
        }
        o->SetActive(false);
        return box;
    };
    if (CircSel.get() == nullptr) CircSel = make("CircSel", SelectionBox::Type::CircHexTween);
    if (CircOver.get() == nullptr) CircOver = make("CircOver", SelectionBox::Type::Circ);
}

void SelectionBoxControl::UpdateTarget()
{
    if (source) UpdateTarget(source());
}

void SelectionBoxControl::LateUpdate()
{
    // Until the selection hub's after-update event calls UpdateTarget, the
    // selection is compared here and followed when it changed.
    if (!source) return;
    const Selection s = source();
    const void* selStar = s.selStar ? s.selStar->key : nullptr;
    const void* overStar = s.overStar ? s.overStar->key : nullptr;
    // seen_ lets the first selection through even when it is empty, since it would equal the
    // initial null values and outlines given by the scene would not be switched off. Stars are
    // compared by key alone.
    if (seen_ && s.selBody.get() == lastSel_.get() && s.overBody.get() == lastOver_.get() && selStar == lastSelStar_ &&
        overStar == lastOverStar_)
        return;
    seen_ = true;
    lastSel_ = s.selBody;
    lastOver_ = s.overBody;
    lastSelStar_ = selStar;
    lastOverStar_ = overStar;
    UpdateTarget(s);
}

void SelectionBoxControl::OnDestroy()
{
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current())
        for (Plat::MaterialHandle m : ownMaterials_) device->DestroyMaterial(m);
    ownMaterials_.clear();
}

// A body takes precedence over a star. Each outline is activated before SetTarget, because
// switching one off runs Clear and drops its target.
void SelectionBoxControl::UpdateTarget(const Selection& s)
{
    SelectionBox* sel = CircSel.get();
    SelectionBox* over = CircOver.get();
    SolarBody* selBody = s.selBody.get();
    SolarBody* overBody = s.overBody.get();
    if (sel != nullptr) {
        const bool on = selBody != nullptr || s.selStar.has_value();
        if (sel->sceneObject().activeSelf() != on) sel->sceneObject().SetActive(on);
        if (selBody != nullptr) {
            const bool hovered = selBody == overBody;
            // Read before SetTarget replaces the body; it tells the tween whether the outline
            // already was on this body.
            const bool same = sel->body.get() == selBody;
            sel->hexTween.Set(hovered ? 0.0f : 1.0f, same);
            sel->SetTarget(selBody, hovered ? colorOver : colorSel);
        } else if (s.selStar) {
            const bool hovered = s.overStar && s.overStar->key == s.selStar->key;
            sel->SetTarget(s.selStar->position, hovered ? colorOver : colorSel, s.selStar->camera.get(),
                           s.selStar->layer);
        }
    }
    if (over != nullptr) {
        // The hover outline stays away from the selected object, whose own outline already shows
        // the hover colour.
        const bool bodyOver = overBody != nullptr && overBody != selBody;
        const bool starOver = s.overStar && (!s.selStar || s.overStar->key != s.selStar->key);
        const bool on = bodyOver || starOver;
        if (over->sceneObject().activeSelf() != on) over->sceneObject().SetActive(on);
        if (on) {
            if (overBody != nullptr)
                over->SetTarget(overBody, colorOver);
            else
                over->SetTarget(s.overStar->position, colorOver, s.overStar->camera.get(), s.overStar->layer);
        }
    }
}

}  // namespace CaelixControl
