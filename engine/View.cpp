// Caelix::View: set-up, the per-frame update and the group pool.

#include "engine/View.h"

#include "engine/Body.h"
#include "engine/CaelixBundleExternal.h"
#include "engine/ElementGroup.h"
#include "engine/ElementTarget.h"
#include "engine/Engine.h"
#include "engine/PathLine.h"
#include "engine/PointerEvents.h"
#include "engine/ViewCamera.h"
#include "engine/ViewGroup.h"
#include "engine/ViewScreen.h"
#include "engine/base/Date.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/math/Mathf.h"
#include "platform/services/Localization.h"
#include "platform/xr/XRDisplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Caelix {

namespace {

float Lerp01(float a, float b, float t) { return a + (b - a) * Plat::Mathf::Clamp01(t); }

}  // namespace

// The camera exists from construction, so camera() can be dereferenced before InitView, which
// replaces it.
View::View() : _camera(std::make_unique<Camera>(this)) {}

// Defined here, where Camera is a complete type, as the unique_ptr needs in order to delete it.
View::~View() = default;

bool View::IsStereoOn() { return Plat::XRDisplay::enabled(); }

// ---- Set-up ---------------------------------------------------------------------

void View::InitView(Engine& owner)
{
    // A failed check below returns with initDone_ still false, though the engine reference is
    // already set by then.
    engine = &owner;
    if (!pointerEvents) {
        Plat::Log::Error("PointerEvents Missing!");
        return;
    }
    if (target().focus().IsEmpty()) {
        Plat::Log::Error("View Target Focus Element Missing!");
        return;
    }
    root = GetRootElement();
    _camera = std::make_unique<Camera>(this);
    // The lists must be filled before the two loops below walk them.
    elementsAll.CreateFromView(*this);
    const float fieldOfView = backgroundCamera ? backgroundCamera->fieldOfView() : 60.0f;
    _camera->SetFOVAndCenterPoint(fieldOfView, Plat::Vector2::zero);
    for (Body* b : elementsAll.bodies) b->UpdateViewDistanceMax();
    for (Element* t : elementsAll.terrains) t->UpdateViewDistanceMax();

    layers.clear();
    for (int k = 0; k < 12; ++k) {
        const std::string name = "LayerSpace" + std::to_string(k);
        const int index = Plat::Layers::NameToLayer(name);
        if (index < 0) {
            Plat::Log::Error("Layer Name [" + name + "] Missing! There Must be 12 Layers Named LayerSpaceX");
        }
        // A missing layer is stored with its negative index, so that position k still stands for
        // LayerSpace k when AddGroup reads the table.
        layers.push_back(index);
    }
    CollectCanvasScalers();
    // Set before the add-ons are prepared, so they already see initDone() as true.
    initDone_ = true;
    if (initAddons) initAddons(*this);
}

void View::StartView() { UpdateView(); }

Element* View::GetRootElement() const { return target().focus().GetRootElement(); }

std::vector<Element*>& View::GetElements(bool includeInactive, std::vector<Element*>* list)
{
    if (!includeInactive) return elements;
    std::vector<Element*>& out = list ? *list : allElements_;
    if (!list) out.clear();
    if (Element* r = GetRootElement()) {
        out.push_back(r);
        r->GetDeepChilds(out);
    }
    return out;
}

// Each input is compared with a copy kept from the last call, and the copy is refreshed at once.
// Only the last test returns early; an earlier return would leave later copies old and report
// their change again at the next call.
bool View::GetAndResetChanged()
{
    bool changed = changeRequested_;
    changeRequested_ = false;
    // Children are left out of both the test and the copy, so a change in that list alone is not
    // reported.
    if (!target().Equals(targetOnFlag, false)) {
        targetOnFlag.CopyFrom(target(), false);
        changed = true;
    }
    // The field of view eases in steps of its own (the zoom), outside the
    // target.
    if (camera().fov != fovOnFlag) {
        // The copy starts at -1, so the first call reports a change.
        fovOnFlag = camera().fov;
        changed = true;
    }
    // The labels take the new language's names in the next update.
    if (const std::string& code = Plat::Localization::Instance().CurrentLanguageCode(); code != languageOnFlag_) {
        languageOnFlag_ = code;
        changed = true;
    }
    if (PointerEvents* pointer = pointerEvents.get()) {
        // The platform's input now (a frame the gate skips runs no pointer
        // update), its pointer position as the pointer reads it: the mouse,
        // or the touch that drives it.
        PointerInput in;
        PointerInput::Read(in);
        const Plat::Vector2 position = PointerEvents::GetPointerPosition(in, pointer->isMultiTouch);
        // The wheel counts only as turning or at rest, so the frame where it starts and the frame
        // where it stops each report a change.
        const bool wheel = in.wheel.y != 0.0f;
        if (position.x != pointerPositionOnFlag.x || position.y != pointerPositionOnFlag.y ||
            in.mouseHeld != pointerDownOnFlag || in.touchCount != pointerTouchesOnFlag || wheel != pointerWheelOnFlag) {
            pointerPositionOnFlag = position;
            pointerDownOnFlag = in.mouseHeld;
            pointerTouchesOnFlag = in.touchCount;
            pointerWheelOnFlag = wheel;
            return true;
        }
    }
    return changed;
}

// ---- Group pool -------------------------------------------------------------------

void View::ClearGroups()
{
    // The objects stay switched on until SettleGroupObjects: a group taken
    // again in this update is not switched off and on.
    for (std::size_t i = groups.size(); i-- > 0;) {
        // Walking backwards leaves group 0 at the end of the pool, where AddGroup takes from:
        // groups 0, 1, 2 are pushed as 2, 1, 0, so keys asked for in rising order get their old
        // groups back.
        ViewGroup* group = groups[i];
        // assign keeps the name's buffer, so the renames allocate nothing.
        if (group->sceneObject().name != "ViewGroupPending") group->sceneObject().name.assign("ViewGroupPending");
        group->ClearForReuse();
        groupsPending.push_back(group);
    }
    groups.clear();
}

// Must run after the layering: a group still pending then was not taken again and is switched off.
void View::SettleGroupObjects()
{
    for (ViewGroup* group : groups) group->SettleObjects(true);
    for (ViewGroup* group : groupsPending) {
        if (group->sceneObject().activeSelf()) group->sceneObject().SetActive(false);
        group->SettleObjects(false);
    }
}

ViewGroup* View::AddGroup(int layerKey)
{
    // A key outside the table is looked up by name instead, which can give a negative index.
    const int layer = layerKey >= 0 && static_cast<std::size_t>(layerKey) < layers.size()
                          ? layers[static_cast<std::size_t>(layerKey)]
                          : Plat::Layers::NameToLayer("LayerSpace" + std::to_string(layerKey));
    // Lower keys get the greater camera depth: key 0 gets 11 and key 11 gets 0.
    const float depth = static_cast<float>(11 - layerKey);
    ViewGroup* group = nullptr;
    // The pool grows only when it is empty; the new object becomes a child of the view's own.
    if (groupsPending.empty()) {
        Plat::SceneObject* object = Plat::SceneObject::Create("ViewGroup", &sceneObject());
        group = object->AddComponent<ViewGroup>();
        group->Init(*this, layer, depth);
    } else {
        group = groupsPending.back();
        groupsPending.pop_back();
        if (!group->sceneObject().activeSelf()) group->sceneObject().SetActive(true);
        group->SetLayerAndCameraDepth(layer, depth);
    }
    char name[32] = "ViewGroup";
    // The digits go behind the 9 letters of the prefix. The 23 characters left hold any int, so
    // the result needs no error check.
    const std::to_chars_result end = std::to_chars(name + 9, name + sizeof(name), layerKey);
    const std::string_view text(name, static_cast<std::size_t>(end.ptr - name));
    if (group->sceneObject().name != text) group->sceneObject().name.assign(text);
    groups.push_back(group);
    return group;
}

// The group with the smaller farDist comes first; a NaN compares as equal to everything.
int View::CompareGroupsByDistance(const ViewGroup* group0, const ViewGroup* group1)
{
    if (group0->farDist < group1->farDist) return -1;
    if (group0->farDist > group1->farDist) return 1;
    return 0;
}

bool View::CheckElementBundlesReady() const
{
    // Looks only at the elements the view lists now. Null references are passed over, and an empty
    // list counts as ready.
    for (Element* e : elements) {
        for (const Plat::Ref<CaelixBundleExternal>& bundle : e->externalBundles) {
            if (bundle && !bundle->IsReady()) return false;
        }
    }
    return true;
}

bool View::IsTargetChild(const Element* element) const
{
    for (const Plat::Ref<Element>& child : target().childs) {
        if (child.get() == element) return true;
    }
    return false;
}

// ---- Density scales -------------------------------------------------------------------

float View::CalculateHitScreenPercent(float screenHeight, float dpi)
{
    // Height divided by dpi is the screen height in inches, so this is the share that 0.15748 inch
    // covers: 1080 pixels at 96 dpi are 11.25 inches and give about 0.014. Screens under about
    // 3.94 inches get the cap of 0.04.
    return std::min(0.15748f / (screenHeight / dpi), 0.04f);
}

float View::CalculateTextDPIScreenScale(float uiScale, float screenHeight, float dpi, bool stereo)
{
    // The start is 5 pixels at 96 dpi, growing with the density, as a share of the height.
    const float a = (dpi / 96.0f) * (5.0f / screenHeight);
    // Goes a quarter of the way to the size scaled by the height in inches: 800 pixels at 96 dpi
    // are 8.33 inches, a factor of 1.6, so the label gets 5 x 1.15 = 5.75 pixels.
    const float t = Lerp01(a, a * (screenHeight / dpi) / 5.2083335f, 0.25f) * uiScale;
    if (stereo) return t * 0.7f;
    // On a screen larger than 800 pixels at 96 dpi the labels grow as the
    // interface panels do (the canvas scaler's device and density factors,
    // 0.35 x height / dpi and dpi / 240), from the size the density rule
    // gives at that screen; they never get smaller than that rule's size.
    const float panels = std::max(1.0f, 0.35f * screenHeight / dpi) * (dpi / 240.0f);
    constexpr float kPanelsAtReference = 0.35f * 800.0f / 240.0f;
    constexpr float kLabelPixelsAtReference = 5.0f * 1.15f;
    // At 1600 pixels and 96 dpi the panels are twice their reference size, so this gives 11.5
    // pixels. The density rule gives 7.75 there, and the larger one wins.
    const float following = kLabelPixelsAtReference * (panels / kPanelsAtReference) / screenHeight * uiScale;
    return std::isfinite(following) ? std::max(t, following) : t;
}

float View::CalculateLineDPIScreenScale(float dpi, bool stereo)
{
    // 192 dpi gives 1 + 0.3 x (2 - 1) = 1.3, and 0.39 in stereo.
    const float l = Lerp01(1.0f, dpi / 96.0f, 0.3f);
    return stereo ? l * 0.3f : l;
}

float View::CalculateParticleDPIScale(float screenHeight, float dpi, bool stereo)
{
    // Screens taller in inches get smaller particles: 8.33 inches give 1 + 0.3 x (0.5 - 1) = 0.85,
    // and the value stays above 0.7 however tall the screen.
    const float p = Lerp01(1.0f, 0.5f * 8.333333f / (screenHeight / dpi), 0.3f);
    return stereo ? p * 0.65f : p;
}

void View::UpdateDensityScales()
{
    const float h = ViewScreen::Height();
    const float d = ViewScreen::Dpi();
    const bool stereo = IsStereoOn();
    hitScreenPercent = CalculateHitScreenPercent(h, d) * scaleDPIAll;
    textDPIScreenScale = CalculateTextDPIScreenScale(textUIScale, h, d, stereo) * scaleDPIAll * scaleDPIText;
    lineDPIScreenScale = CalculateLineDPIScreenScale(d, stereo) * scaleDPIAll * scaleDPILine;
    // Particles take their own factor only, while the three scales above also take scaleDPIAll.
    particleDPIScale = CalculateParticleDPIScale(h, d, stereo) * scaleDPIParticle;
    UpdateCanvasScalers();
}

// ---- Projection ---------------------------------------------------------------------------

void View::SetCameraFOV(float fieldOfView)
{
    // Stereo ignores the request. An unchanged value returns early, because applying one rewrites
    // the matrix of each camera in use.
    if (IsStereoOn() || fieldOfView == camera().fov) return;
    camera().SetFOVAndCenterPoint(fieldOfView, camera().centerPoint);
    ApplyAllCamerasProjectionMatrix();
}

void View::SetCameraCenterPoint(float viewportX, float viewportY)
{
    if (IsStereoOn() || (viewportX == camera().centerPoint.x && viewportY == camera().centerPoint.y)) return;
    camera().SetFOVAndCenterPoint(camera().fov, Plat::Vector2(viewportX, viewportY));
    ApplyAllCamerasProjectionMatrix();
}

void View::ResetCameraCenterPoint()
{
    if (IsStereoOn() || (camera().centerPoint.x == 0.0f && camera().centerPoint.y == 0.0f)) return;
    camera().SetFOVAndCenterPoint(camera().fov, Plat::Vector2::zero);
    ApplyAllCamerasProjectionMatrix();
}

void View::ApplyAllCamerasProjectionMatrix()
{
    // Covers the groups in use and the background; groups waiting in the pool are not reached.
    for (ViewGroup* group : groups) {
        if (Plat::Camera* cam = group->camera.get()) {
            ApplyCameraProjectionMatrix(*cam, camera().fov, camera().centerPoint);
        }
    }
    if (Plat::Camera* background = backgroundCamera.get()) {
        ApplyCameraProjectionMatrix(*background, camera().fov, camera().centerPoint);
    }
}

void View::ApplyCameraProjectionMatrix(Plat::Camera& cam, float fieldOfView, const Plat::Vector2& center)
{
    // The clip planes are read before the reset and written back after it, so the reset cannot
    // change them. The centre goes in last, since it is patched into the matrix that the other
    // values produce.
    const float nearClip = cam.nearClipPlane();
    const float farClip = cam.farClipPlane();
    cam.ResetProjectionMatrix();
    cam.fieldOfView(fieldOfView);
    cam.nearClipPlane(nearClip);
    cam.farClipPlane(farClip);
    ApplyCameraCenterPointProjectionMatrix(cam, center);
}

void View::ApplyCameraCenterPointProjectionMatrix(Plat::Camera& cam, const Plat::Vector2& center)
{
    Plat::Matrix4x4 m = cam.projectionMatrix();
    // These two terms are multiplied by depth, and the perspective division cancels that depth
    // again, so the whole picture shifts equally at any distance: an x of 0.5 moves it by a
    // quarter of the screen width.
    m.m02 = center.x;
    m.m12 = center.y;
    cam.projectionMatrix(m);
}

// ---- Selection and look-at ------------------------------------------------------------------

void View::LookAt(const Element::TargetIncludingConstellation& lookTarget, bool keepLook, bool tween)
{
    if (!lookTarget.IsConstellation() && lookTarget.dataType == Element::Target::Type::Element) {
        // The date check applies only when the target is the body itself. A target that merely
        // leads to a body passes, as does any target while no engine or date is set.
        if (Body* b = lookTarget.GetBody(); b && lookTarget.GetElement() == b) {
            const Engine* e = engine.get();
            const Date* date = e ? e->date.get() : nullptr;
            if (date && !b->IsJDAllowed(date->jd)) return;
        }
    }
    if (lookTarget.dataType == Element::Target::Type::None) return;
    // The orbit mode is asked first, so it takes the target when both modes are active.
    if (orbitInteract && orbitInteract->IsLookAtActive()) {
        orbitInteract->LookAt(lookTarget, keepLook, tween);
    } else if (lookInteract && lookInteract->IsLookAtActive()) {
        lookInteract->LookAt(lookTarget, keepLook, tween);
    } else {
        Plat::Log::Error("cannot look at element target since no valid viewInteract addon is active");
    }
}

void View::Select(const Element::TargetIncludingConstellation& selectTarget)
{
    if (PointerEvents* pointer = pointerEvents.get()) pointer->SetSelElementIncludingConstellation(selectTarget);
}

void View::Select(const Element::Target& selectTarget)
{
    if (PointerEvents* pointer = pointerEvents.get()) pointer->SetSelElement(selectTarget);
}

void View::SelectAndLookAt(const Element::TargetIncludingConstellation& selectTarget, bool keepLook, bool tween)
{
    // The selection comes first and stands even if LookAt then turns the target down for its date.
    Select(selectTarget);
    LookAt(selectTarget, keepLook, tween);
}

void View::SelectAndLookAt(const Element::Target& selectTarget, bool keepLook, bool tween)
{
    // The wrapper lives only for this call, so an interaction mode that keeps the target must copy
    // it.
    const Element::TargetIncludingConstellation wrapped(selectTarget);
    SelectAndLookAt(wrapped, keepLook, tween);
}

}  // namespace Caelix
