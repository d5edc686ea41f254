#pragma once
// Caelix::ViewAddons::ViewInteractMove: the move mode, a flight of the
// camera from where it stands to another object across any span of
// distances. The flight runs on the decimal logarithm of the distance: the
// step of a frame multiplies the distance from the nearer of the start and
// end focus by 10^(moveSpeed x speedMult x frame time), so every decade takes
// about the same time, and it ends in an ease-out. Meanwhile the camera turns
// at 90 degrees per second to look at the destination. A tap during the
// flight speeds it up four times; a tap in the final approach or a second tap
// hands the rest to the orbit mode as a zoom. On arrival the orbit mode takes
// over with the destination as focus.
//
// The flight is tracked twice, relative to the start focus and relative to
// the end focus, so the camera is always expressed relative to the nearer
// one and keeps single-precision accuracy near both. Positions are metres x
// 10^exponent; speeds decades per second; angles degrees. Main thread only;
// runs in the view's start event and, for the nearest object, after the
// attach. A frame allocates nothing.

#include "engine/ElementTarget.h"
#include "engine/View.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "ui/base/EaseOne.h"
#include "view_addons/interact/ViewInteract.h"

namespace Caelix::ViewAddons {

class ViewInteractOrbit;

class ViewInteractMove : public ViewInteract {
public:
    ViewInteractMove();
    ~ViewInteractMove() override;

    // ---- Fields, in declaration order ------------------------------------
    bool _moving = false;
    // Decades of distance per second.
    float moveSpeed = 1.0f;
    // 4 after a first tap.
    float speedMult = 1.0f;
    bool easeOut = true;
    // Seconds of the ease-out at the flight speed.
    float easeOutDuration = 1.0f;
    EaseOne::Base easeOutFunct = EaseOne::Base::Expo;
    // The camera of this frame, copied into the view target.
    View::Target current;
    View::Target prevView;
    View::Target nextView;
    // The end relative to the start's focus, the start relative to the end's.
    View::Target prevView_pointNext;
    View::Target nextView_pointPrev;
    // The whole move in each frame of reference.
    MSpace prevView_moveFull;
    MSpace nextView_moveFull;
    EaseOne::RotationLerp prevView_angleLerp;
    EaseOne::RotationLerp nextView_angleLerp;
    // Shared scratch of the frame step (one for all instances).
    static View::Target prevView_current;
    static View::Target nextView_current;
    static MSpace prevView_moveFrom;
    static MSpace nextView_moveFrom;
    static MSpace prevView_moveTo;
    static MSpace nextView_moveTo;
    static MDist prevView_move;
    static MDist nextView_move;
    static MDist prevView_logSizeStart;
    static MDist nextView_logSizeStart;
    // The nearest body, deep-sky object or star on screen, and its distance.
    Element::Target nearestElementTarget;
    MDist nearestElementDistance;
    float moveFrameStart = 0.0f;
    int moveFrameLast = 0;
    float moveTimeStart = 0.0f;
    // Which side limited the last step: -1 start, 1 end, 0 none.
    int movingDirection = 0;
    // Decades per second the distance to the end focus changed in the last step.
    float nextViewLogPS = 0.0f;
    bool _easeReached = false;
    bool _positionReached = false;
    bool _rotationReached = false;
    float _moveLogPercent = 0.0f;
    float _moveLogDistanceFull = 0.0f;

    // ---- Properties ---------------------------------------------------------
    bool moving() const { return _moving; }
    // Platform seconds since the flight started; 0 when idle.
    float moveTimeElapsed() const;
    bool easeReached() const { return _easeReached; }
    bool positionReached() const { return _positionReached; }
    bool rotationReached() const { return _rotationReached; }
    // Mean progress of the two turns, 0 to 1.
    float rotationReachedPercent() const;
    float moveLogPercent() const { return _moveLogPercent; }
    float moveLogDistanceFull() const { return _moveLogDistanceFull; }

    // ---- Operations -------------------------------------------------------------
    // Starts a flight to `target`, ending where its sphere fills
    // screenSizePer of the screen height, seen from the camera's current
    // direction. Nothing without a view or with an empty target.
    void MoveFromCurrentToElementScreenSize(const Element::Target& target, float screenSizePer);
    // Prepares a flight from prevView to nextView.
    void InitMove();
    void UpdateViewPosition() override;
    void Register() override;
    void Unregister() override;
    void UpdateNearestObjectDistance();
    // The tap during a flight.
    void Fasten();
    // Ends the flight and switches the orbit mode on.
    void Reached();
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.ViewInteractMove"; }

    static void Describe(Plat::FieldList& fields);

private:
    void MoveFrame();
    ViewInteractOrbit* OrbitMode() const;
};

}  // namespace Caelix::ViewAddons
