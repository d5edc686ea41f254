/*
 * Turns mouse, touch or headset input into a press state, a pointer ray, drag and zoom amounts,
 * and from competing hits into hover, press, click and selection targets. A frame runs in three
 * steps: UpdateEvents reads the input and empties the hit, ProcessElementHit takes the candidates,
 * and FinalizeElementHits settles the winner. The last step relies on down, downChange and the
 * positions set by the first. Callers that block raycasts are kept in a list and suppress presses
 * and clicks while it is not empty.
 */
#include "engine/PointerEvents.h"

#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/ElementKinds.h"
#include "engine/View.h"
#include "engine/ViewScreen.h"
#include "engine/base/Deg.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "platform/xr/XRDisplay.h"
#include "ui/base/CanvasUtils.h"

#include <algorithm>
#include <cmath>

namespace Caelix {

// Returns a reference to the stored function, so callers can replace the test. A null test is
// allowed: UpdateEvents then leaves overUI false.
PointerEvents::OverUITest& PointerEvents::overUITest()
{
    static OverUITest test = &UI::CanvasUtils::IsPointerOverSceneNode;
    return test;
}

Plat::Vector2 PointerEvents::GetPointerPosition(const PointerInput& in, bool multiTouch)
{
    // With a headset active the pointer is the centre of the eye texture, whatever the mouse or
    // fingers report.
    if (Plat::XRDisplay::enabled()) {
        return Plat::Vector2(static_cast<float>(Plat::XRDisplay::eyeTextureWidth()) * 0.5f,
                             static_cast<float>(Plat::XRDisplay::eyeTextureHeight()) * 0.5f);
    }
    if (multiTouch && in.touchCount > 0) return in.touches[0].position;
    return in.mousePosition;
}

void PointerEvents::UpdateEvents(View& v)
{
    view = &v;
    listeningElements = false;
    overUI = false;
    PointerInput::Read(input_);
    const PointerInput& in = input_;

    // Input mode.
    if (isMultiTouch) {
        // Touch mode outlasts the last finger and ends only on a mouse press or wheel turn. The
        // frame in which the finger lifts is thus still read as touch, and its release is noticed.
        if (in.touchCount == 0 && (in.mouseDownThisFrame || in.wheel.y != 0.0f)) isMultiTouch = false;
    } else if (in.touchCount > 0) {
        isMultiTouch = true;
    }

    // Focus returns only with a new press.
    if (!hasFocus) {
        const bool newPress = isMultiTouch ? (in.touchCount > 0 && in.touches[0].phase == Plat::TouchPhase::Began)
                                           : in.mouseDownThisFrame;
        if (!newPress) {
            // Until a press arrives, hover and press targets stay empty and the rest of the frame
            // is skipped, so position and down keep their earlier values.
            elementOver.ClearElement();
            elementDown.ClearElement();
            return;
        }
        hasFocus = true;
        hasFocusChange = true;
    }

    if (OverUITest test = overUITest()) overUI = test(isMultiTouch);
    // Uses the hit left from the previous frame, so it has to be read before hitElement is cleared
    // below.
    over3D = hitElement.IsNonEmpty();
    positionLast = position;
    positionAngleLast = positionAngle;
    hitElement.ClearElement();
    hitElementPercent = 0.0f;
    position = GetPointerPosition(in, isMultiTouch);

    // The order matters: the press state decides whether positionDown is taken from the new
    // position, and the ray supplies the positionAngle used for the motion below.
    ReadPressState();
    if (downChange && down) positionDown = position;
    UpdateRay();

    // A finger can land far from where the last one lifted. Starting the motion from the current
    // position makes move and moveFOV zero in this frame instead of a jump.
    if (hasFocusChange || downChange) {
        positionLast = position;
        positionAngleLast = positionAngle;
    }
    if (downChange && down) {
        // Remembers where the press began until it ends, so a drag that started on the UI does not
        // turn the view after leaving it.
        downWasOverUI = overUI;
        downWasOver3D = over3D;
    } else if (!down) {
        downWasOverUI = false;
        downWasOver3D = false;
    }
    hasFocusChange = false;

    if (!enablePointerElements) {
        listeningElements = false;
    } else if (!isMultiTouch) {
        // The mouse can hover, so elements are also tested while no button is held; touch is
        // tested just in the frame of the press. In both modes a held drag does not look for new
        // hits.
        listeningElements = down ? (downChange && !overUI) : !overUI;
    } else {
        listeningElements = down && downChange && !overUI;
    }

    zoomDelta = 0.0f;
    if (isMultiTouch) {
        if (!downWasOverUI && downCount >= 2 && in.touchCount >= 2) {
            const Plat::Vector2 p0 = in.touches[0].position;
            const Plat::Vector2 p1 = in.touches[1].position;
            const Plat::Vector2 q0 = p0 - in.touches[0].deltaPosition;
            const Plat::Vector2 q1 = p1 - in.touches[1].deltaPosition;
            // The previous finger gap minus the current one, as a share of the screen height.
            // Spreading from 200 to 260 pixels on a height of 1200 gives -60 / 1200 * 20 = -1, the
            // same as one wheel step up.
            zoomDelta = ((q0 - q1).magnitude() - (p0 - p1).magnitude()) / ViewScreen::Height() * 20.0f;
        }
    } else if (!overUI && !down && in.wheel.y != 0.0f) {
        // Only the wheel's direction counts, so a fast turn zooms no further in one frame than a
        // slow one.
        zoomDelta = in.wheel.y > 0.0f ? -1.0f : 1.0f;
    }

    move = Plat::Vector2::zero;
    moveFOV = Plat::Vector2::zero;
    if (down && !downWasOverUI && (position.x != positionLast.x || position.y != positionLast.y)) {
        move = position - positionLast;
        moveFOV = positionAngle - positionAngleLast;
    }
}

void PointerEvents::ReadPressState()
{
    // The head-set controller mode of the VR edition never applies on this
    // platform, so the press state is always read.
    const PointerInput& in = input_;
    const bool wasDown = down;
    if (!isMultiTouch) {
        down = in.mouseHeld;
        downCount = down ? 1 : 0;
        downChange = down != wasDown;
    } else if (!Plat::XRDisplay::enabled()) {
        downCount = in.touchCount;
        // A second finger cancels the press until the last finger has lifted. Touch counts of 1,
        // 2, 1, 0 give down as true, false, false, false, so ending a pinch does not begin a new
        // press or drag.
        if (in.touchCount >= 2) downClearOnMultipleTouches = true;
        if (in.touchCount == 0) downClearOnMultipleTouches = false;
        down = in.touchCount == 1 && !downClearOnMultipleTouches;
        downChange = down != wasDown;
    } else {
        downCount = in.touchCount;
        if (in.touchCount == 0) {
            // The touch vanished without an end phase having been read: report the release once,
            // then no further change.
            downChange = down;
            down = false;
        } else {
            switch (in.touches[0].phase) {
            case Plat::TouchPhase::Began:
                down = true;
                downChange = true;
                break;
            case Plat::TouchPhase::Moved:
            case Plat::TouchPhase::Stationary:
                down = true;
                downChange = false;
                break;
            default:
                down = false;
                downChange = true;
                break;
            }
        }
    }
}

void PointerEvents::UpdateRay()
{
    // Straight ahead is the fallback when there is no view or camera, or when the camera gives a
    // direction that is zero or not finite. The angles below thus stay defined.
    Plat::Vector3 ray(0.0f, 0.0f, 1.0f);
    if (View* v = view.get()) {
        if (Plat::Camera* cam = v->backgroundCamera.get()) {
            const Plat::Vector3 d = cam->ScreenPointToRay(position).direction();
            if (std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z) && d.sqrMagnitude() > 0.0f) ray = d;
        }
    }
    positionRay = ray;
    positionAngle.x = Deg::normalize180(Deg::atan2(ray.x, ray.z));
    // The sign is turned, so a ray pointing upwards gives a negative y.
    positionAngle.y = -Deg::atan2(ray.y, std::sqrt(ray.x * ray.x + ray.z * ray.z));
}

// ---- Hit contest -------------------------------------------------------------------

void PointerEvents::ProcessElementHit(Element* element, float percentHit)
{
    if (!element) return;
    candidate_.SetElement(element);
    ProcessElementHit(candidate_, percentHit);
}

void PointerEvents::ProcessElementHit(ElementGroup* group, int key, float percentHit)
{
    if (!group) return;
    candidate_.SetElement(group, key);
    ProcessElementHit(candidate_, percentHit);
}

void PointerEvents::ProcessElementHit(const Element::Target& target, float percentHit)
{
    if (target.IsEmpty() || !std::isfinite(percentHit)) return;
    const float w = hitElementPercent;
    const float a = (1.0f - w) * percentHit;
    if (hitElement.IsEmpty() || a > w) {
        hitElement.CopyFrom(target);
        hitElementPercent = a;
        // A full hit cannot be beaten, since the factor for later ones drops to 0, so elements
        // need not be tested any more.
        if (a >= 1.0f) listeningElements = false;
    }
}

bool PointerEvents::SameAsHitElement(const Element::Target& target) const
{
    if (target.IsEmpty() && hitElement.IsEmpty()) return true;
    return target.EqualsCountingWithCreatedGroupChild(&hitElement);
}

void PointerEvents::FinalizeElementHits()
{
    // During a held press hover stays on the pressed element, even when the pointer slides over
    // others. The frames of press and release use the fresh hit.
    if (!down || downChange) {
        elementOver.CopyFrom(hitElement);
    } else {
        elementOver.CopyFrom(elementDown);
    }
    elementOver.ConvertElementToElementGroupIfPossible();
    if (downClearOnMultipleTouches) {
        elementOver.ClearElement();
        elementDown.ClearElement();
    }
    // Click and double click last for a single frame; both are cleared before this frame's are
    // determined.
    elementClick.ClearElement();
    doubleClick = false;

    if (clickCount > 0 || clickPending) {
        // Movement is measured from the press as a share of the screen height: 30 pixels on a
        // height of 1000 is 0.03. Beyond the view's limit the press is a drag and the click series
        // ends. Without a view the limit is 0, so the slightest movement ends it.
        const float moved = (positionDown - position).magnitude() / ViewScreen::Height();
        const float hitPercent = view ? view->hitScreenPercent : 0.0f;
        if (moved > hitPercent) {
            clickPending = false;
            clickCount = 0;
        } else if (clickCount >= 1 && (Plat::Time::time() > clickTime + 0.5f || !SameAsHitElement(elementClickLast))) {
            clickCount = 0;
        }
    }
    if (!downChange || downClearOnMultipleTouches) return;
    if (!overUI && blockRaycastCallers.empty()) {
        if (down) {
            elementDown.CopyFrom(elementOver);
            clickPending = true;
            // An odd count means one click came just before, so the double click is reported on
            // the second press, not on its release. The third press finds a count of 2 and starts
            // a new pair.
            if (clickCount % 2 == 1) doubleClick = true;
        } else if (clickPending) {
            // The click goes to the element that was pressed, not to the one under the pointer at
            // release. The selection follows it, also when nothing was pressed.
            elementClick.CopyFrom(elementDown);
            elementClickLast.CopyFrom(elementDown);
            elementSel.CopyFrom(elementDown);
            clickPending = false;
            ++clickCount;
            clickTime = Plat::Time::time();
        }
    }
    // Has to come after the click has copied elementDown; it also runs when the UI or a blocker
    // swallowed the release.
    if (!down) elementDown.ClearElement();
}

// ---- Selection ------------------------------------------------------------------------

void PointerEvents::SetSelElement(const Element::Target& target)
{
    elementSel.CopyFrom(static_cast<const Element::Target&>(target));
    // A copy keeps the constellation part out: elementSel is a plain target.
    elementSel.ConvertElementToElementGroupIfPossible();
}

void PointerEvents::SetSelElementIncludingConstellation(const Element::TargetIncludingConstellation& target)
{
    // The plain selection is set first, then the constellation goes to the stars group through a
    // hook that may be unset. GetSelElementIncludingConstellation reads it back from there, with
    // -1 for none.
    SetSelElement(target);
    if (target.IsConstellation()) {
        if (auto set = ElementKinds::Current().setConstellationIDSel) {
            set(target.GetConstellationStarsGroup(), target.GetConstellationID());
        }
    }
}

void PointerEvents::GetSelElementIncludingConstellation(Element::TargetIncludingConstellation& result) const
{
    if (elementSel.dataType == Element::Target::Type::Element && elementSel.element) {
        Stars::StarsGroup* stars = ElementKinds::StarsGroupOf(elementSel.element.get());
        auto get = ElementKinds::Current().getConstellationIDSel;
        const int id = stars && get ? get(stars) : -1;
        if (id != -1) {
            result.SetConstellation(stars, id);
            return;
        }
    }
    result.CopyFrom(elementSel);
}

void PointerEvents::AddBlockRaycast(const void* caller)
{
    // The pointer serves just as an identity and is not followed. A caller is listed once, so a
    // single RemoveBlockRaycast undoes repeated adds, and removing an unknown caller changes
    // nothing.
    if (std::find(blockRaycastCallers.begin(), blockRaycastCallers.end(), caller) == blockRaycastCallers.end()) {
        blockRaycastCallers.push_back(caller);
    }
}

void PointerEvents::RemoveBlockRaycast(const void* caller)
{
    auto it = std::find(blockRaycastCallers.begin(), blockRaycastCallers.end(), caller);
    if (it != blockRaycastCallers.end()) blockRaycastCallers.erase(it);
}

void PointerEvents::BlockRaycast(bool block, const void* caller)
{
    if (block) {
        AddBlockRaycast(caller);
    } else {
        RemoveBlockRaycast(caller);
    }
}

// ---- Stats tests ------------------------------------------------------------------------------

bool PointerEvents::IsElementValidForStats(Body& body)
{
    if (!body.view) return true;
    const MSpace& vp = body.viewPosition();
    // Valid when seen from more than five radii away, with the radius brought to the exponent of
    // the view position first. A radius of 6000 needs a distance above 30000. A body without a
    // view passes without this test.
    return body.radius().GetSize(vp.space()) * 5.0f < vp.vector().magnitude();
}

bool PointerEvents::IsTargetValidForStats(const Element::Target& target)
{
    // A group target may have no element created for its key and is still valid. A dso passes at
    // any distance, whereas a body has to pass the distance test even when it belongs to a group.
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    const bool groupTarget = target.dataType == Element::Target::Type::Group;
    if (!e) return groupTarget;
    if (e->dso()) return true;
    if (Body* b = e->body()) return IsElementValidForStats(*b);
    return groupTarget;
}

// ---- Lifecycle ------------------------------------------------------------------------------

void PointerEvents::Clear()
{
    hitElement.ClearElement();
    elementOver.ClearElement();
    elementDown.ClearElement();
    elementSel.ClearElement();
    elementClick.ClearElement();
    elementClickLast.ClearElement();
    clickPending = false;
    doubleClick = false;
    down = false;
    downChange = false;
    clickTime = -1.0f;
    clickCount = 0;
    move = Plat::Vector2::zero;
    moveFOV = Plat::Vector2::zero;
    zoomDelta = 0.0f;
    overUI = false;
    over3D = false;
    downWasOverUI = false;
    downWasOver3D = false;
}

void PointerEvents::OnDisable()
{
    Clear();
    listeningElements = false;
    // After being switched on again, UpdateEvents waits for a new press before it reacts.
    hasFocus = false;
    hasFocusChange = true;
}

void PointerEvents::OnApplicationFocus(bool focused)
{
    hasFocus = focused;
    // Set on gaining and on losing focus, so the next full update starts its motion from zero.
    // Gaining focus here takes effect at once, without waiting for a press.
    hasFocusChange = true;
}

void PointerEvents::OnApplicationPause(bool paused)
{
    hasFocus = !paused;
    hasFocusChange = true;
}

}  // namespace Caelix
