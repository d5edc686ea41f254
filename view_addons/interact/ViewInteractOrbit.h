#pragma once
// Caelix::ViewAddons::ViewInteractOrbit: the orbit mode. The camera circles
// the view target's focus: a drag asks for 4.5 degrees of orbit per degree of
// pointer movement (applied at up to 720 degrees per second, with inertia
// after release), the wheel or a pinch zooms in steps of the decimal
// logarithm of the distance (four times larger with left Shift held), never
// nearer than 2.5 times the focus body's radius under the camera nor farther
// than distMax, and a look-at places the camera so that a chosen object is
// seen beside the focus. Angles are degrees; zoom amounts are decades.
// Main thread only; runs in the view's start event.

#include "engine/ElementTargetIncludingConstellation.h"
#include "engine/View.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/math/Vector2.h"
#include "view_addons/interact/ViewInteractLook.h"

namespace Caelix::ViewAddons {

class ViewInteractOrbit : public ViewInteract, public View::LookAtInteract {
public:
    enum class RotateTowardsCenter : int { Never = 0, Always = 1, DeltaOnly = 2 };

    // The orbit's spheres: where the camera stands around the focus.
    class LookAtControl : public ViewInteractLook::LookAtControl {
    public:
        MDist focusRadius;
        MSpace viewPosition;
        MSpace targetPosition;
        ViewInteractOrbit* interactOrbit = nullptr;

        using ViewInteractLook::LookAtControl::FindSphere;
        Plat::Vector2 FindSphere(View& view) override;
        // The placement search: where the camera must stand on its sphere so
        // the target is seen beside the focus.
        Plat::Vector2 FindSphere(View& view, const Element::TargetIncludingConstellation& target) override;
        void ApplySphere(View& view, const Plat::Vector2& sphere) override;
    };

    ViewInteractOrbit();
    ~ViewInteractOrbit() override;

    // ---- Fields, in declaration order ------------------------------------
    float zoomLogStep = 0.08f;
    float zoomSpeed = 8.0f;
    float distLogRemain = 0.0f;
    float distLogMaxPS = 30.0f;
    float distLogMaxPSOverride = -1.0f;
    MDist distFromSurface;
    static MDist distMin;
    MDist distMax;
    static MDist distFinal;
    static constexpr float rotationSpeed = 4.5f;
    Plat::Vector2 rotationPS;
    Plat::Vector2 rotationRemain;
    bool downAndRotating = false;
    LookAtControl lookAt;
    float lookAtAngleMinMaxRatio = 0.5f;
    bool enablePointerEvents = true;
    RotateTowardsCenter rotateTowardsCenter = RotateTowardsCenter::Always;

    // ---- Mode operations -----------------------------------------------------
    void Init(View& view) override;
    void Reset() override;
    void UpdateViewPosition() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.ViewInteractOrbit"; }

    void Stop();
    void AddManualZoomLogStep(float distLog, float maxPS = -1.0f);
    void SetManualDistLogRemain(float remain, float maxPSOverride = -1.0f);
    float GetDistLogRemain() const { return distLogRemain; }
    void ManualCheckDownAndRotating();
    void LookAtReset(bool resetDistLogRemain);
    void LookAt(const Element::TargetIncludingConstellation& target, bool keepLook, bool tween) override;
    void LookAt(const Element::TargetIncludingConstellation& target, bool keepLook, bool tween,
                bool resetDistLogRemain);
    void LookAtAddRotation(const Plat::Vector2& angles, bool tween);
    void LookAtAddRotation(const Plat::Quaternion& rotation, bool tween);
    void SetRotationSphere(const Plat::Vector2& sphere, bool tween, bool resetDistLogRemain = true);
    void RotateAccordingToTargetViewRotation(const Element::Target& target, bool tween,
                                             const Plat::Quaternion& addRotation, bool resetDistLogRemain = true);
    bool IsLookAtPlaying() const { return lookAt.playing; }
    bool IsLookAtKeepLook() const { return lookAt.keepLook; }
    float GetLookAtTweenPercent() const { return lookAt.ease.percent; }
    bool IsLookAtActive() const override;

    // The sphere (angle, elevation) around the focus from which the camera
    // looks along the element's orientation (times addRotation).
    static Plat::Vector2 FindPositionSphereToTargetViewRotation(const View::Target& viewTarget,
                                                                const Element::Target& elementTarget,
                                                                const Plat::Quaternion& addRotation, double jd);
    // Moves the target's position on its sphere by (dx, dy) degrees, the
    // elevation kept within +-89.9, and updates the rotation by the mode.
    static void AppendSpherePositionToView(View::Target& viewTarget, const Plat::Vector2& step,
                                           RotateTowardsCenter updateRotation);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

private:
    void RefreshDistFromSurface();
};

}  // namespace Caelix::ViewAddons
