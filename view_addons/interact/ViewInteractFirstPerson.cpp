/*
 * Walks a character through the scene and makes the view follow it. At the view's start event the
 * keys set a wanted speed and the pointer turns the view; at the finish event the speed is ramped,
 * a character controller is placed at the camera just drawn, moved with collisions, and the
 * distance it covered is applied to the view target. The two halves share moveSpeedPercentTo, the
 * aim, and moveSpeedPercent, the current signed share of full speed. The body nearest to the
 * viewer sets the speed scale and may be lent a sphere collider, which has to be taken back when
 * that body changes or the mode ends.
 */
#include "view_addons/interact/ViewInteractFirstPerson.h"

#include "engine/Body.h"
#include "engine/ElementKinds.h"
#include "engine/FieldCodecs.h"
#include "engine/ModelPlanet.h"
#include "engine/PointerEvents.h"
#include "engine/ProxyElement.h"
#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "engine/base/Deg.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "view_addons/base/AddonMath.h"
#include "view_addons/interact/ViewInteractLook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace Caelix::ViewAddons {

using AddonMath::AboutZero;

namespace {

// Stands for "no ground found" in the distance measurement; callers test it with isfinite.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The walker turns its head as the look mode does.
constexpr AddonMath::DragTurnRates kTurnRates{1440.0f, 2880.0f};

bool Finite(const Plat::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

ViewInteractFirstPerson::ViewInteractFirstPerson() = default;

ViewInteractFirstPerson::~ViewInteractFirstPerson() = default;

// ---- Registration and lifecycle ------------------------------------------------------

void ViewInteractFirstPerson::Register()
{
    ViewInteract::Register();
    if (View* v = view.get()) {
        // Removed before it is added, so registering twice still leaves one walking step per
        // frame.
        v->onUpdateView_Finish -= {this, &ViewInteractFirstPerson::UpdateViewPositionFinish};
        v->onUpdateView_Finish += {this, &ViewInteractFirstPerson::UpdateViewPositionFinish};
    }
}

void ViewInteractFirstPerson::Unregister()
{
    ViewInteract::Unregister();
    if (View* v = view.get()) v->onUpdateView_Finish -= {this, &ViewInteractFirstPerson::UpdateViewPositionFinish};
    DropCollider();
}

void ViewInteractFirstPerson::OnDisable()
{
    // Clears aim and current speed together, so a walk in progress does not resume when the mode
    // is enabled again.
    moveSpeedPercent = moveSpeedPercentTo = 0.0f;
    ViewInteract::OnDisable();
}

void ViewInteractFirstPerson::OnDestroy() { DropCollider(); }

// Besides stopping the walk, this sets resetY, so the next walking step places the character on
// the ground even if no key is pressed. Clearing nearestBody makes the next search treat its
// result as new and lend the collider again.
void ViewInteractFirstPerson::Reset()
{
    ViewInteract::Reset();
    moveSpeed.Clear();
    moveSpeedPercent = moveSpeedPercentTo = 0.0f;
    // The body is forgotten, so the collider it was given goes with it.
    DropCollider();
    nearestBody = nullptr;
    resetY = true;
    lastFocus.ClearElement();
    cameraDeltaBob = Plat::Vector3::zero;
    rotationPS = rotationRemain = Plat::Vector2::zero;
    downAndRotating = false;
}

// Destroys only the collider this mode added; one that came with the model is never stored in
// addedCollider_. It is destroyed at once because a reset and a new pick of the same body can fall
// in one frame, and UpdateNearestBody then looks for an existing collider.
void ViewInteractFirstPerson::DropCollider()
{
    if (Plat::SphereCollider* c = addedCollider_.get()) Plat::Object::DestroyImmediate(c);
    addedCollider_ = nullptr;
}

// Sets the aim only; the finish event ramps the current speed towards it. With immediate, the ramp
// is skipped.
void ViewInteractFirstPerson::MoveStart(bool immediate, bool forward)
{
    moveSpeedPercentTo = forward ? 1.0f : -1.0f;
    if (immediate) moveSpeedPercent = moveSpeedPercentTo;
}

void ViewInteractFirstPerson::MoveStop(bool immediate)
{
    moveSpeedPercentTo = 0.0f;
    if (immediate) moveSpeedPercent = 0.0f;
}

// ---- Start event: keys and looking ------------------------------------------------------

void ViewInteractFirstPerson::UpdateViewPosition()
{
    if (!view) return;
    // Must come before the keys: Reset zeroes the aim, so a key pressed in this same frame would
    // otherwise be lost.
    if (reset) Reset();
    if (enableKeys) ReadKeys();
    TurnStep();
}

void ViewInteractFirstPerson::ReadKeys()
{
    using Plat::Input;
    using Plat::KeyCode;
    const bool forwardDown = Input::GetKeyDown(KeyCode::W) || Input::GetKeyDown(KeyCode::UpArrow);
    const bool backwardDown = Input::GetKeyDown(KeyCode::S) || Input::GetKeyDown(KeyCode::DownArrow);
    const bool released = Input::GetKeyUp(KeyCode::W) || Input::GetKeyUp(KeyCode::UpArrow) ||
                          Input::GetKeyUp(KeyCode::S) || Input::GetKeyUp(KeyCode::DownArrow);
    // Only changes of the keys act, so that MoveStart from elsewhere holds.
    if (forwardDown) {
        MoveStart(false, true);
    } else if (backwardDown) {
        MoveStart(false, false);
    } else if (released) {
        // A release does not always mean stop. With W held, pressing S walks backward; letting go
        // of S finds W still held and walks forward again. If keys for both directions are still
        // held, forward wins.
        const bool forwardHeld = Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::UpArrow);
        const bool backwardHeld = Input::GetKey(KeyCode::S) || Input::GetKey(KeyCode::DownArrow);
        if (forwardHeld) {
            MoveStart(false, true);
        } else if (backwardHeld) {
            MoveStart(false, false);
        } else {
            MoveStop(false);
        }
    }
}

// Needs a view, which UpdateViewPosition has checked. Without pointer events the step still runs
// with "not pressed" values, so the rest of an earlier drag can play out.
void ViewInteractFirstPerson::TurnStep()
{
    View* v = view.get();
    const float dt = Plat::Time::deltaTime();
    bool down = false, downWasOverUI = false, downChange = false;
    Plat::Vector2 moveFOV;
    if (enablePointerEvents) {
        if (const PointerEvents* p = pointerEvents()) {
            down = p->down;
            downWasOverUI = p->downWasOverUI;
            downChange = p->downChange;
            moveFOV = p->moveFOV;
        }
    }
    const Plat::Vector2 t =
        AddonMath::DragTurnStep(rotationRemain, rotationPS, downAndRotating, {down, downWasOverUI, downChange, moveFOV},
                                rotationSpeed, dt, kTurnRates);
    // A release with no speed left drops what remained of the drag.
    if (!downAndRotating && !(rotationPS.magnitude() > 0.0f)) rotationPS = rotationRemain = Plat::Vector2::zero;
    ViewInteractLook::ApplyTurnLevellingRoll(v->target(), t, dt);
}

// ---- Finish event: the walking step ------------------------------------------------------

Plat::CharacterController* ViewInteractFirstPerson::EnsureController()
{
    // A controller set in the scene, or one created earlier, is reused; creation happens only when
    // the reference is empty.
    if (Plat::CharacterController* c = characterController.get()) return c;
    Plat::SceneObject* object = Plat::SceneObject::Create("Character", &sceneObject());
    Plat::CharacterController* c = object->AddComponent<Plat::CharacterController>();
    characterController = c;
    return c;
}

// Runs after drawing because it starts from the camera positions of the finished frame. The order
// of the steps matters: the speed must be known before the early exits, and the character must be
// placed and given its layer before the ground is measured.
void ViewInteractFirstPerson::UpdateViewPositionFinish()
{
    View* v = view.get();
    if (!v) return;
    const float dt = Plat::Time::deltaTime();

    // 1. Pending reset.
    if (reset) Reset();
    // 2. Content packages still loading.
    if (!v->CheckElementBundlesReady()) {
        cameraDeltaBob = Plat::Vector3::zero;
        return;
    }

    // 3. Speed ramp.
    if (moveSpeedPercent != 0.0f || moveSpeedPercent != moveSpeedPercentTo) {
        const bool stopping = moveSpeedPercentTo == 0.0f;
        const float duration = stopping ? moveDurationStop : moveDurationStart;
        // A zero duration reaches the aim at once; NaN durations count as zero.
        const float u = duration > 0.0f ? dt / duration : 1.0f;
        // Starting adds u in the direction of the aim: with a start duration of 2 s and a frame of
        // 0.5 s, u is 0.25 and the share goes from 0 to 0.25. Reversing runs down through zero the
        // same way.
        if (!stopping) {
            const float sign = moveSpeedPercentTo > 0.0f ? 1.0f : -1.0f;
            moveSpeedPercent = Plat::Mathf::Clamp(moveSpeedPercent + u * sign, -1.0f, 1.0f);
        } else {
            // Stopping shrinks the magnitude and keeps the sign. A share of 0.1 with u = 0.25 is
            // clamped to 0 and cannot swing into the opposite direction.
            const float sign = moveSpeedPercent < 0.0f ? -1.0f : 1.0f;
            moveSpeedPercent = sign * Plat::Mathf::Clamp01(std::fabs(moveSpeedPercent) - u);
        }
        if (!std::isfinite(moveSpeedPercent)) moveSpeedPercent = 0.0f;
        // Cleared first, so that once the ramp reaches zero the speed is zero too and the early
        // exit below applies.
        moveSpeed.Clear();
        if (moveSpeedPercent != 0.0f) {
            UpdateNearestBody();
            if (moveSpeedMaxType == MoveSpeedMaxType::RelativeToBody) {
                // UpdateNearestBody has just filled this distance. The speed grows with height:
                // 1000 units above the surface and a factor of 0.5 give 500 units per second, and
                // close to the ground the walk slows down.
                moveSpeed.space(nearestBodyDistFromSurface.space());
                moveSpeed.size(nearestBodyDistFromSurface.size() * moveSpeedMaxRelativeToPlanetSurface);
                if (moveSpeedMaxRelativeToPlanetSurfaceWeight < 1.0f) {
                    // A copy is needed because Lerp writes its result into moveSpeed. Weight 0
                    // gives the fixed maximum, weight 1 the relative speed.
                    const MDist relative = moveSpeed;
                    MDist::Lerp(moveSpeed, moveSpeedMaxMSpace, relative, moveSpeedMaxRelativeToPlanetSurfaceWeight);
                }
            } else {
                moveSpeed = moveSpeedMaxMSpace;
            }
        }
    }

    // 4. A new focus: no bob carried over, and the character goes to the ground.
    if (!lastFocus.EqualsCountingWithCreatedGroupChild(&v->target().focus())) {
        lastFocus.CopyFrom(v->target().focus());
        cameraDeltaBob = Plat::Vector3::zero;
        resetY = true;
    }

    // 5. Nothing to do.
    if (AboutZero(moveSpeed.size()) && !resetY) return;

    // 6. The frame of reference.
    ViewGroup* group = nullptr;
    ProxyElement* proxy = nullptr;
    bool onTerrain = false;
    Plat::Vector3 cameraPosition;
    Plat::Quaternion cameraRotation = Plat::Quaternion::identity;
    int space = 0;
    // When the first group is a proxy, the walk takes place in the proxy's space with its cameras,
    // and only there can terrain be detected. Otherwise the focus's group camera is used and there
    // is no ground handling.
    if (!v->groups.empty() && v->groups[0] && v->groups[0]->isProxy()) {
        group = v->groups[0];
        proxy = group->elements[0]->proxy();
        cameraPosition = proxy->cameraPosition();
        cameraRotation = proxy->cameraRotation();
        space = proxy->proxySpace;
        onTerrain = ElementKinds::IsTerrain(proxy);
    } else {
        group = v->target().focus().GetViewGroup();
        Plat::Camera* cam = group ? group->camera.get() : nullptr;
        // Also covers a missing group, so group is non-null from here on.
        if (!cam) return;
        cameraPosition = cam->transform().position();
        cameraRotation = cam->transform().rotation();
        space = group->space;
    }

    // 7. The step along the camera's forward direction.
    const Plat::Vector3 forward = cameraRotation * Plat::Vector3::forward;
    // The signed step length in units of this space: 10 units per second, a 0.02 s frame and a
    // share of -0.5 give -0.1, a step backward.
    float h = moveSpeed.GetSize(space) * dt * moveSpeedPercent;
    if (!std::isfinite(h)) h = 0.0f;
    if (AboutZero(h) && !resetY) return;

    // 8. Character set-up.
    Plat::CharacterController* controller = EnsureController();
    Plat::Transform& body = controller->transform();
    // The camera still carries the last frame's bob. Taking it off gives the character's own
    // place; otherwise the bob would add up from frame to frame.
    const Plat::Vector3 start = cameraPosition - cameraDeltaBob;
    if (!Finite(start)) return;
    body.position(start);
    // The character's size is given in characterSpace and converted on every step, since the
    // group's space can differ from the last one. Sizes that are negative or not finite become 0.
    const float radius = MDist(characterRadius, characterSpace).GetSize(space);
    const float height = MDist(characterHeight, characterSpace).GetSize(space);
    controller->radius = std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
    controller->height = std::isfinite(height) && height > 0.0f ? height : 0.0f;
    controller->center = Plat::Vector3::up * characterYCenterPercent;
    const int layer = group->layer;
    if (controller->sceneObject().layer() != layer) controller->sceneObject().layer(layer);
    // The character may collide only with its own layer, which is the group's. The mask comparison
    // skips the loop once the layer is set up; the loop ignores every other layer and explicitly
    // allows the layer with itself.
    if (layer >= 0 && layer < Plat::Physics::kLayerCount &&
        Plat::Physics::GetLayerCollisionMask(layer) != (std::uint32_t{1} << layer)) {
        for (int other = 0; other < Plat::Physics::kLayerCount; ++other)
            Plat::Physics::IgnoreLayerCollision(layer, other, other != layer);
    }

    // 9. Start and distance to the ground.
    const Plat::Vector3 p0 = body.position();
    const float l = onTerrain ? GetCharacterControllerDistanceToTerrain() : kNaN;
    // Decides on placement, gravity and bob alike. Gravity is a steady fall of ten character
    // heights per second, not an acceleration: height 2 and a 0.02 s frame give a drop of 0.4.
    const bool ground = onTerrain && std::isfinite(l);

    // 10. Ground placement.
    if (resetY) {
        // The request is used up here whether or not ground was hit. A negative l moves the
        // character up instead of down.
        resetY = false;
        if (ground) {
            body.position(body.position() + Plat::Vector3::down * l);
            // This frame's proxy cameras already show the placed eye.
            if (Plat::Transform* holder = proxy->proxyCameraHolder.get())
                holder->position(holder->position() + Plat::Vector3::down * l);
            // The position was set directly on the transform, so physics must take it over before
            // the moves below sweep from it.
            Plat::Physics::SyncTransforms();
        }
    }
    // 11. The step.
    if (h != 0.0f) controller->Move(forward * h);
    // 12. Gravity.
    if (ground) controller->Move(Plat::Vector3::down * (dt * controller->height * 10.0f));

    // 13. Head bob: a 1 s period, scaled by the share of the step walked.
    Plat::Vector3 m = body.position();
    if (ground && std::fabs(moveSpeedPercent) > 0.0001f) {
        // The share is cubed below, so the bob fades quickly when something blocks the way: half
        // the step walked leaves an eighth of the swing, about 0.004 instead of 0.035 at full
        // speed.
        const float walked = std::fabs(h) > 0.0f ? Plat::Mathf::Clamp01((m - p0).magnitude() / std::fabs(h)) : 0.0f;
        const float phase = std::sin(2.0f * std::numbers::pi_v<float> * Plat::Time::time());
        cameraDeltaBob = Plat::Vector3::up * (phase * walked * walked * walked * std::fabs(moveSpeedPercent) * 0.035f);
        m += cameraDeltaBob;
    }

    // 14. The camera follows the character.
    if (!Finite(m) || (m - p0).sqrMagnitude() == 0.0f) return;
    View::Target& target = v->target();
    if (proxy) {
        MSpace viewPosition;
        // The proxy has coordinates of its own, so the character's new place is converted as a
        // whole into a view position. Without a proxy, only the movement since p0 is used, turned
        // by the target's rotation.
        proxy->ConvertIdentitySpaceToViewPosition(m, viewPosition);
        const Plat::Vector3 offset =
            Plat::Quaternion::Inverse(proxy->viewRotation()) * viewPosition.GetVector(target.position().space());
        target.position().SubVector(offset, target.position().space());
    } else {
        target.position().AddVector(target.rotation * (m - p0), space);
    }
}

// Leaves the winner in nearestBody and its distance in nearestBodyDistFromSurface; the Check field
// is scratch for one measurement. The distance is refreshed even when the body stays the same.
void ViewInteractFirstPerson::UpdateNearestBody()
{
    View* v = view.get();
    if (!v) return;
    // 1. The lowest of the bodies attached in this update.
    Body* candidate = nullptr;
    for (Element* e : v->elements) {
        Body* b = e ? e->body() : nullptr;
        if (!b) continue;
        b->CalculateDistanceFromGround(e->viewPosition(), e->viewRotation(), nearestBodyDistFromSurfaceCheck);
        // The first body is taken without comparison, because the stored distance still dates from
        // an earlier search.
        if (!candidate || nearestBodyDistFromSurfaceCheck < nearestBodyDistFromSurface) {
            candidate = b;
            nearestBodyDistFromSurface = nearestBodyDistFromSurfaceCheck;
        }
    }
    // 2. The previous nearest body stays in the contest, attached or not.
    if (Body* previous = nearestBody.get(); previous && previous != candidate) {
        // The previous body may no longer be attached, so its position is worked out for the
        // current date instead of read from an element. It wins only if strictly nearer.
        v->target().FindElementViewPositonAndRotation(previous->selfTarget(), nearestBodyViewPosition,
                                                      nearestBodyViewRotation, AddonMath::CurrentJD(v));
        previous->CalculateDistanceFromGround(nearestBodyViewPosition, nearestBodyViewRotation,
                                              nearestBodyDistFromSurfaceCheck);
        if (!candidate || nearestBodyDistFromSurface > nearestBodyDistFromSurfaceCheck) {
            candidate = previous;
            nearestBodyDistFromSurface = nearestBodyDistFromSurfaceCheck;
        }
    }
    // 3. The collider moves to the new nearest body.
    if (!candidate || candidate == nearestBody.get()) return;
    DropCollider();
    nearestBody = candidate;
    ModelPlanet* model = candidate->modelPlanet.get();
    // A model that already has a sphere collider keeps it and gets no second one; addedCollider_
    // then stays empty.
    if (model && !model->sceneObject().GetComponent<Plat::SphereCollider>()) {
        Plat::SphereCollider* collider = model->sceneObject().AddComponent<Plat::SphereCollider>();
        collider->radius = 1.0f;
        addedCollider_ = collider;
    }
}

float ViewInteractFirstPerson::GetCharacterControllerDistanceToTerrain()
{
    Plat::CharacterController* controller = EnsureController();
    const bool wasEnabled = controller->enabled();
    // The ray starts above the character and tests its layer, so an enabled controller could be
    // hit in place of the ground. Its former state is restored at the end.
    controller->enabled(false);
    // Starting 100 units higher lets the ray find ground that lies a little above the character.
    const Plat::Vector3 origin = controller->transform().position() + Plat::Vector3::up * 100.0f;
    const int layer = controller->sceneObject().layer();
    // A layer outside the valid range must not be used as a shift count; it gives mask 0, no ray
    // is cast and the result is NaN.
    const std::uint32_t mask = layer >= 0 && layer < Plat::Physics::kLayerCount ? std::uint32_t{1} << layer : 0u;
    Plat::RaycastHit hit;
    float result = kNaN;
    if (mask != 0u && Plat::Physics::Raycast(origin, Plat::Vector3::down, hit, Plat::Physics::Infinity, mask,
                                             Plat::QueryTriggerInteraction::Ignore)) {
        // Takes the 100 units off again and adds the centre's share of the height. A hit at 103
        // with center.y -0.5 and height 2 gives 103 - 100 - 1 = 2, the distance to move down.
        result = hit.distance - 100.0f + controller->center.y * controller->height;
    }
    controller->enabled(wasEnabled);
    return result;
}

void ViewInteractFirstPerson::Describe(Plat::FieldList& f)
{
    // The base adds its own fields first. Ramp, bob and nearest-body state are not listed, as they
    // belong to the running walk.
    ViewInteract::Describe(f);
    f.Add("moveSpeedMaxMSpace", &ViewInteractFirstPerson::moveSpeedMaxMSpace);
    f.Add("moveSpeedMaxRelativeToPlanetSurface", &ViewInteractFirstPerson::moveSpeedMaxRelativeToPlanetSurface);
    f.Add("moveSpeedMaxRelativeToPlanetSurfaceWeight",
          &ViewInteractFirstPerson::moveSpeedMaxRelativeToPlanetSurfaceWeight);
    f.Add("moveDurationStart", &ViewInteractFirstPerson::moveDurationStart);
    f.Add("moveDurationStop", &ViewInteractFirstPerson::moveDurationStop);
    f.Add("characterController", &ViewInteractFirstPerson::characterController);
    f.Add("characterHeight", &ViewInteractFirstPerson::characterHeight);
    f.Add("characterYCenterPercent", &ViewInteractFirstPerson::characterYCenterPercent);
    f.Add("characterRadius", &ViewInteractFirstPerson::characterRadius);
    f.Add("characterSpace", &ViewInteractFirstPerson::characterSpace);
    f.Enum("moveSpeedMaxType", &ViewInteractFirstPerson::moveSpeedMaxType,
           {{"MSpace", MoveSpeedMaxType::MSpace}, {"RelativeToBody", MoveSpeedMaxType::RelativeToBody}});
    f.Add("enablePointerEvents", &ViewInteractFirstPerson::enablePointerEvents);
    f.Add("enableKeys", &ViewInteractFirstPerson::enableKeys);
    f.Add("rotationSpeed", &ViewInteractFirstPerson::rotationSpeed);
}

}  // namespace Caelix::ViewAddons
