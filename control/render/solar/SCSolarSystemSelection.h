#pragma once
// CaelixControl::SCSolarSystemSelection: the pointer's selection of the
// Control scene's bodies. A tap on a body, or close to it on screen (within
// the hover radius), selects it; a tap on empty space clears the selection
// (never one over the interface); a quick second tap on the same body raises
// OnBodyDoubleClick. With dragging on, pressing a draggable body and moving
// the pointer drags the body along its orbit: the date moves, found by a
// step-halving search, so that the body follows the pointer.
//
// The hover radius is the display density x 0.2 (a display that reports no
// density counts as 96 dpi: 0 would make every tap a drag); a tap may
// travel half of it. Two or more fingers count as no press, and a press
// that turns into a multi-touch gesture is cancelled: it never selects,
// clears or drags, until every finger is up.
//
// The scene may let its bodies be dragged in its own views (`sceneDrag`,
// the builder's choice, kept through the views' resets, which switch
// `enableDrag` off): then a selectable body with an orbit can be dragged
// in the views that SolarScene::kDragViews lists, never the Sun. While a
// body is pressed for a drag, the current view's orbit camera takes no
// pointer input, so the picture holds still under the finger.
//
// Each frame reads the pointer, at most one interface test and one 3D ray;
// the nearest-body pass walks the body list. Nothing is allocated per
// frame. Main thread only.

#include <vector>

#include "control/widgets/observable/ObjectValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Plat {
class Camera;
}

namespace CaelixControl {

class CameraOrbitMotion;
class SolarBody;

class SCSolarSystemSelection : public Plat::Behaviour {
public:
    static constexpr float kDoubleClickSeconds = 0.3f;
    static constexpr float kDragStartPX = 3.0f;
    static constexpr float kDragMovePX = 0.1f;
    static constexpr float kForwardDotMin = 0.4f;
    static constexpr float kDefaultDpi = 96.0f;
    static constexpr int kDragPasses = 20;

    SCSolarSystemSelection();
    ~SCSolarSystemSelection() override;

    bool selectable = false;
    bool enableDrag = false;
    // The scene's own choice: drag in the views of SolarScene::kDragViews
    // whenever bodies are selectable (not cleared by ClearDefaults).
    bool sceneDrag = false;
    SolarBodyValue bodyOver;
    SolarBodyValue bodyDown;
    SolarBodyValue bodyDownLast;
    SolarBodyValue bodyDrag;
    SolarBodyValue bodyOverPendingDrag;
    SolarBodyValue bodySel;
    std::vector<Plat::Ref<SolarBody>> notSelectable;
    std::vector<Plat::Ref<SolarBody>> notDraggable;
    Plat::Event<> OnBodyDoubleClick;
    Plat::Event<> OnBodySecondClick;
    bool pointerDown = false;
    Plat::Vector2 pointerDownPosition;
    Plat::Vector2 pointerDownPositionOffsetFromBody;
    Plat::Vector2 pointerPosition;
    Plat::Vector2 pointerPositionLast;
    int bodyDragStatus = 0;
    Plat::Ref<Plat::Camera> camera;
    float lastScreenChangeTime = -1.0f;

    // The hover radius in pixels (density x 0.2, 96 dpi when unknown) and
    // the tap travel (half of it), computed on first use.
    static float minDistOver();
    static float minDistMoved();
    // Forgets the computed radius (a display change; tests).
    static void ResetDistances() { minDistOver_ = -1.0f; }

    void ClearDefaults();

    // The days to move the date by so that the dragged body's screen point
    // comes nearest the target (pointer + offset); 0 without a drag.
    float DragDays(SolarBody& body, const Plat::Vector2& target, float frameSeconds) const;

    // The body the pointer picks at a screen point (collider first, then
    // the nearest on screen), null when none; notSelectable bodies drop.
    SolarBody* PickBody(const Plat::Vector2& screen) const;

protected:
    // The selection hub mirrors this selection's hover and selection from
    // the start, and is handed back its own holders when this goes.
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnSelChange();
    void OnOverChange();
    bool Listed(const std::vector<Plat::Ref<SolarBody>>& list, const SolarBody* body) const;
    bool Draggable(const SolarBody* body) const;
    void Drag();
    // Holds the current view's orbit camera while a body is pressed for a
    // drag, and lets it go when the press ends.
    void HoldCamera(bool hold);

    static inline float minDistOver_ = -1.0f;
    bool multiTouchCancel_ = false;
    Plat::Ref<CameraOrbitMotion> heldCamera_;
    bool heldCameraEvents_ = true;
};

}  // namespace CaelixControl
