#pragma once
// Caelix::ViewAddons::ViewInteractFirstPerson: the walking mode. The camera
// walks forward or backward along its viewing direction with an eased start
// (moveDurationStart seconds to full speed) and stop (moveDurationStop), at
// a fixed speed or at a share of its height above the nearest body. A
// character controller of the platform physics carries the camera: it
// collides with the nearest body's sphere and, on a landscape (a terrain
// shown through a proxy element), stands at eye height on the ground, falls
// back onto it and bobs gently while it walks.
//
// Input: MoveStart / MoveStop (the stereo screens), and on the desktop the
// keys W or Up (forward) and S or Down (backward) while held; a drag turns
// the camera as in the look mode (1 degree per degree of pointer movement,
// up to 1440 degrees per second, with inertia; pitch within +-89.9 degrees,
// the roll settles back to level).
//
// Frames: the walking step runs at the view's finish event in the frame of
// the focus's view group (units 10^space metres, the group camera's axes),
// or of the proxy element when the view's first group is a proxy group
// (identity space, units 10^proxySpace metres). The character sizes are
// metres x 10^characterSpace. Main thread only.

#include "engine/ElementTarget.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "view_addons/interact/ViewInteract.h"

#include <string_view>

namespace Plat {
class CharacterController;
class FieldList;
class SphereCollider;
}  // namespace Plat

namespace Caelix {
class Body;
class ProxyElement;
}  // namespace Caelix

namespace Caelix::ViewAddons {

class ViewInteractFirstPerson : public ViewInteract {
public:
    // Which full speed applies: MSpace = moveSpeedMaxMSpace; RelativeToBody =
    // the height above the nearest body x moveSpeedMaxRelativeToPlanetSurface.
    enum class MoveSpeedMaxType : int { MSpace = 0, RelativeToBody = 1 };

    ViewInteractFirstPerson();
    ~ViewInteractFirstPerson() override;

    // ---- Fields, in declaration order ------------------------------------
    // The walking speed of this frame, per second.
    MDist moveSpeed;
    // The fixed full speed, per second (1 m/s).
    MDist moveSpeedMaxMSpace{1.0f, 0};
    // Full speed as a share of the height above the nearest body, per second.
    float moveSpeedMaxRelativeToPlanetSurface = 0.1f;
    // Below 1 the relative speed is blended with the fixed speed.
    float moveSpeedMaxRelativeToPlanetSurfaceWeight = 1.0f;
    // Current share of the full speed, -1 to 1 (negative walks backward).
    float moveSpeedPercent = 0.0f;
    // The share aimed at: -1, 0 or 1.
    float moveSpeedPercentTo = 0.0f;
    // Seconds from 0 to full speed, and from full speed to 0.
    float moveDurationStart = 0.3f;
    float moveDurationStop = 0.1f;
    // The body that walks; made under this mode's object on first need when
    // the scene sets none.
    Plat::Ref<Plat::CharacterController> characterController;
    // Character height and radius, metres x 10^characterSpace.
    float characterHeight = 1.6f;
    // Where the capsule's centre sits relative to the eye, in half character
    // heights along up: 0 centres it on the eye, -1 hangs it below the eye
    // so that its foot is one character height down (the eye then stands at
    // characterHeight above the ground).
    float characterYCenterPercent = 0.0f;
    float characterRadius = 0.4f;
    int characterSpace = 0;
    // Place the character on the ground in the next step.
    bool resetY = false;
    // The focus seen in the last step.
    Element::Target lastFocus;
    // The head-bob offset applied in the last step (frame units).
    Plat::Vector3 cameraDeltaBob;
    MoveSpeedMaxType moveSpeedMaxType = MoveSpeedMaxType::MSpace;
    // The height above the nearest body, and scratch for the body tested.
    MDist nearestBodyDistFromSurface;
    MDist nearestBodyDistFromSurfaceCheck;
    // The nearest body; it carries a sphere collider while it is nearest.
    Plat::Ref<Body> nearestBody;
    // Scratch: a body's view position and rotation.
    MSpace nearestBodyViewPosition;
    Plat::Quaternion nearestBodyViewRotation = Plat::Quaternion::identity;

    // ---- Desktop looking and keys ------------------------------------------
    bool enablePointerEvents = true;
    bool enableKeys = true;
    // Degrees of turn per degree of pointer movement.
    float rotationSpeed = 1.0f;
    // Turning speed (degrees per second, inertia) and turn still to apply
    // (degrees; x yaw, y pitch).
    Plat::Vector2 rotationPS;
    Plat::Vector2 rotationRemain;
    bool downAndRotating = false;

    // ---- Mode operations -----------------------------------------------------
    void Register() override;
    void Unregister() override;
    void Reset() override;
    // At the view's start event: the pending reset, the walking keys and the
    // drag turn.
    void UpdateViewPosition() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.ViewInteractFirstPerson"; }

    void MoveStart(bool immediate = false, bool forward = true);
    void MoveStop(bool immediate = false);

    // The walking step, at the view's finish event.
    void UpdateViewPositionFinish();
    // Picks the nearest body (attached this update, or the previous one) and
    // keeps a sphere collider on its planet model.
    void UpdateNearestBody();
    // How far the controller's eye must go down to stand on the ground below
    // (frame units); NaN when nothing is below on its layer.
    float GetCharacterControllerDistanceToTerrain();

    static void Describe(Plat::FieldList& fields);

protected:
    // Stops walking at once, then RegisterCheck.
    void OnDisable() override;
    void OnDestroy() override;

private:
    Plat::CharacterController* EnsureController();
    void DropCollider();
    void ReadKeys();
    void TurnStep();

    // The sphere collider this mode added to the nearest body's model.
    Plat::Ref<Plat::SphereCollider> addedCollider_;
};

}  // namespace Caelix::ViewAddons
