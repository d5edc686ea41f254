#pragma once
// Caelix::PointerEvents: turns each frame's touch, mouse and wheel input into
// what the scene view needs: the pointer position and the direction of the
// ray under it, the press state, movement and zoom amounts, whether the
// pointer is over the user interface, and, through a hit contest among the
// visible elements, which element is hovered, pressed, clicked,
// double-clicked and selected.
//
// The view calls UpdateEvents before its first frame event, the elements
// report hits (ProcessElementHit) while they finalize, and the view calls
// FinalizeElementHits after that pass. Screen positions are pixels; angles
// degrees; times platform seconds. Targets are copied in place, so a frame
// allocates nothing. Main thread only.

#include "engine/ElementTarget.h"
#include "engine/ElementTargetIncludingConstellation.h"
#include "engine/PointerInput.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Caelix {

class Body;
class View;

class PointerEvents : public Plat::Behaviour {
public:
    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<View> view;
    Plat::Vector2 position;
    Plat::Vector2 positionLast;
    Plat::Vector2 positionDown;
    // x = azimuth, y = minus the elevation of the pointer ray.
    Plat::Vector2 positionAngle;
    Plat::Vector2 positionAngleLast;
    bool listeningElements = false;
    bool enablePointerElements = true;
    Element::Target hitElement;
    float hitElementPercent = 0.0f;
    Element::Target elementOver;
    Element::Target elementDown;
    Element::Target elementSel;
    Element::Target elementClick;
    // Written by the view presets; never changed here.
    Element::Target elementFocus;
    Element::Target elementClickLast;
    bool isMultiTouch = true;
    bool clickPending = false;
    float clickTime = -1.0f;
    int clickCount = 0;
    bool doubleClick = false;
    Plat::Vector3 positionRay;
    bool down = false;
    bool downChange = false;
    int downCount = 0;
    bool downClearOnMultipleTouches = false;
    Plat::Vector2 move;
    Plat::Vector2 moveFOV;
    float zoomDelta = 0.0f;
    bool hasFocus = true;
    bool hasFocusChange = true;
    bool overUI = false;
    bool over3D = false;
    bool downWasOverUI = false;
    bool downWasOver3D = false;
    std::vector<const void*> blockRaycastCallers;

    // The user-interface pointer test (touch mode flag -> over an interface
    // element); the canvas utilities' test unless replaced. Null: never
    // over the interface.
    using OverUITest = bool (*)(bool isMultiTouch);
    static OverUITest& overUITest();

    // ---- Frame -----------------------------------------------------------------
    void UpdateEvents(View& view);
    void ProcessElementHit(Element* element, float percentHit);
    void ProcessElementHit(ElementGroup* group, int key, float percentHit);
    void ProcessElementHit(const Element::Target& target, float percentHit);
    void FinalizeElementHits();

    // ---- Reading -----------------------------------------------------------------
    const Element::Target& GetElementOver() const { return elementOver.GetTargetOrCreatedGroupKeyTarget(); }
    const Element::Target& GetElementDown() const { return elementDown.GetTargetOrCreatedGroupKeyTarget(); }
    const Element::Target& GetElementSel() const { return elementSel.GetTargetOrCreatedGroupKeyTarget(); }
    const Element::Target& GetElementClick() const { return elementClick.GetTargetOrCreatedGroupKeyTarget(); }
    bool IsMultiTouch() const { return isMultiTouch; }
    // The input snapshot of the last update.
    const PointerInput& input() const { return input_; }

    // ---- Selection -------------------------------------------------------------------
    void Deselect() { elementSel.ClearElement(); }
    void SetSelElement(const Element::Target& target);
    void SetSelElementIncludingConstellation(const Element::TargetIncludingConstellation& target);
    void GetSelElementIncludingConstellation(Element::TargetIncludingConstellation& result) const;

    // ---- Blockers ----------------------------------------------------------------------
    void AddBlockRaycast(const void* caller);
    void RemoveBlockRaycast(const void* caller);
    void BlockRaycast(bool block, const void* caller);

    // ---- Shared tests ---------------------------------------------------------------------
    static Plat::Vector2 GetPointerPosition(const PointerInput& input, bool isMultiTouch);
    static bool IsDistanceValidForStats(float distance, float radius) { return radius * 5.0f < distance; }
    static bool IsElementValidForStats(Body& body);
    static bool IsTargetValidForStats(const Element::Target& target);

    void Clear();

protected:
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void ReadPressState();
    void UpdateRay();
    bool SameAsHitElement(const Element::Target& target) const;

    PointerInput input_;
    PointerInput inputLast_;
    Element::Target candidate_;
};

}  // namespace Caelix
