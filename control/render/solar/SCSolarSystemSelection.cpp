/*
 * Turns one pointer (first touch or mouse) into a press, a selection and a drag of the scene's
 * bodies, and turns the drag into a change of the scene's date. Update compares this frame's press
 * with the last one: the edge down picks a body and may raise a click event, the edge up settles
 * the selection, and the frames between keep the pressed body. It then arms or drops the drag,
 * holds the view's camera to match and calls Drag. Drag asks DragDays how far to move the clock,
 * so a body moves through the date and its position is not written here.
 */
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/scene/SelControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "control/render/solar/SolarSceneConfig.h"
#include "control/scene/CameraControl.h"
#include "control/scene/CameraOrbitMotion.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "control/scene/ViewConstruct.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

namespace CaelixControl {

namespace {

Plat::Vector2 Flat(const Plat::Vector3& v) { return {v.x, v.y}; }

float Distance(const Plat::Vector2& a, const Plat::Vector2& b) { return (a - b).magnitude(); }

// The object's own body wins, then one below it, then one above, so a collider may sit on a part
// of the body's model or on a parent of it.
SolarBody* BodyOfObject(Plat::SceneObject& object)
{
    if (SolarBody* b = object.GetComponent<SolarBody>()) return b;
    if (SolarBody* b = object.GetComponentInChildren<SolarBody>(true)) return b;
    return object.GetComponentInParent<SolarBody>(true);
}

}  // namespace

SCSolarSystemSelection::SCSolarSystemSelection()
{
    bodySel.change += {this, &SCSolarSystemSelection::OnSelChange};
    bodyOver.change += {this, &SCSolarSystemSelection::OnOverChange};
}

SCSolarSystemSelection::~SCSolarSystemSelection()
{
    bodySel.change -= {this, &SCSolarSystemSelection::OnSelChange};
    bodyOver.change -= {this, &SCSolarSystemSelection::OnOverChange};
}

float SCSolarSystemSelection::minDistOver()
{
    // A negative value means not computed yet. At 96 dpi the radius is 19.2 pixels and the tap
    // travel 9.6.
    if (minDistOver_ < 0.0f) {
        const float dpi = Plat::Screen::dpi();
        minDistOver_ = (std::isfinite(dpi) && dpi > 0.0f ? dpi : kDefaultDpi) * 0.2f;
    }
    return minDistOver_;
}

float SCSolarSystemSelection::minDistMoved() { return minDistOver() * 0.5f; }

void SCSolarSystemSelection::ClearDefaults()
{
    bodyOver.v(nullptr);
    bodyDown.v(nullptr);
    bodyDownLast.v(nullptr);
    bodySel.v(nullptr);
    bodyDrag.v(nullptr);
    bodyOverPendingDrag.v(nullptr);
    bodyDragStatus = 0;
    HoldCamera(false);
    selectable = false;
    enableDrag = false;
    notSelectable.clear();
    notDraggable.clear();
}

void SCSolarSystemSelection::OnSelChange()
{
    const SCSolarSystem* root = Control::A != nullptr ? Control::A->solarSystem.get() : nullptr;
    if (root == nullptr) return;
    const SolarBody* sel = bodySel.v().get();
    // Writes the flag of each body in the list, so the previous selection is switched off in the
    // same pass and a null selection clears them all.
    for (const Plat::Ref<SolarBody>& b : root->SolarBodies)
        if (SolarBody* body = b.get()) body->Stats.sel.v(body == sel);
}

void SCSolarSystemSelection::OnOverChange()
{
    const SCSolarSystem* root = Control::A != nullptr ? Control::A->solarSystem.get() : nullptr;
    if (root == nullptr) return;
    const SolarBody* over = bodyOver.v().get();
    for (const Plat::Ref<SolarBody>& b : root->SolarBodies)
        if (SolarBody* body = b.get()) body->Stats.over.v(body == over);
}

bool SCSolarSystemSelection::Listed(const std::vector<Plat::Ref<SolarBody>>& list, const SolarBody* body) const
{
    return std::any_of(list.begin(), list.end(), [body](const Plat::Ref<SolarBody>& b) { return b.get() == body; });
}

bool SCSolarSystemSelection::Draggable(const SolarBody* body) const
{
    if (body == nullptr || body->Calc.get() == nullptr || Listed(notDraggable, body)) return false;
    // enableDrag skips the checks below: the Sun, the view and `selectable` limit only the scene's
    // own drag. An orbit calculation and absence from notDraggable are needed either way.
    if (enableDrag) return true;
    if (!sceneDrag || !selectable) return false;
    // The scene's own drag: never the Sun (it has no orbit to follow), and
    // only in the views that let it.
    const SCSolarSystem* root = Control::A != nullptr ? Control::A->solarSystem.get() : nullptr;
    if (root != nullptr && root->Sun.get() == body) return false;
    const ViewConstruct* view = ViewConstruct::Current.v().get();
    if (view == nullptr) return false;
    for (const char* id : SolarScene::kDragViews)
        if (view->id == id) return true;
    return false;
}

void SCSolarSystemSelection::HoldCamera(bool hold)
{
    if (hold) {
        const ViewConstruct* view = ViewConstruct::Current.v().get();
        CameraOrbitMotion* orbit = view != nullptr ? view->OrbitCamera() : nullptr;
        // Update asks for the hold on every frame of a drag, so a camera already held is left
        // alone. When the view has changed meanwhile, the old camera is released before the new
        // one is taken.
        if (orbit == heldCamera_.get()) return;
        HoldCamera(false);
        if (orbit == nullptr) return;
        heldCamera_ = orbit;
        // Keeps the setting found here, so that a camera whose events were already off stays off
        // after the release.
        heldCameraEvents_ = orbit->EventsEnabled;
        orbit->EventsEnabled = false;
    } else if (CameraOrbitMotion* orbit = heldCamera_.get()) {
        orbit->EventsEnabled = heldCameraEvents_;
        heldCamera_ = nullptr;
    } else {
        heldCamera_ = nullptr;
    }
}

SolarBody* SCSolarSystemSelection::PickBody(const Plat::Vector2& screen) const
{
    const Plat::Camera* cam = camera.get();
    if (cam == nullptr) return nullptr;
    SolarBody* found = nullptr;
    // A ray hit on a body's collider decides at once; the nearest-on-screen search runs only when
    // the ray finds no body.
    if (Plat::Collider* hit = CameraControl::ScreenRaycast3D(screen, *cam)) found = BodyOfObject(hit->gameObject());
    if (found == nullptr) {
        const SCSolarSystem* root = Control::A != nullptr ? Control::A->solarSystem.get() : nullptr;
        float best = std::numeric_limits<float>::infinity();
        if (root != nullptr)
            for (const Plat::Ref<SolarBody>& ref : root->SolarBodies) {
                SolarBody* b = ref.get();
                if (b == nullptr || !b->isActiveAndEnabled()) continue;
                const Plat::Camera* view = b->camera();
                if (view == nullptr || !view->isActiveAndEnabled()) continue;
                const Plat::Vector3 to = (b->transform().position() - view->transform().position()).normalized();
                // Skips bodies more than about 66 degrees off the view's axis (cosine 0.4), which
                // includes everything behind the camera.
                if (Plat::Vector3::Dot(to, view->transform().forward()) < kForwardDotMin) continue;
                // The score is the distance to the body's edge, not its centre, when it has an
                // active sphere: 50 pixels from the centre of a disc 80 pixels wide scores 10.
                // Inside the disc it is negative, so a large body can be picked far from its
                // centre.
                float score = Distance(screen, b->screenPosition);
                if (const SolarBodySphere* s = b->ModelSphere.get(); s != nullptr && s->isActiveAndEnabled())
                    score -= s->ScreenSizePX * 0.5f;
                if (score < best) {
                    best = score;
                    found = b;
                }
            }
        if (!(best < minDistOver())) found = nullptr;
    }
    // The list is applied after the search, so a listed body gives no pick at all rather than the
    // next nearest one.
    if (found != nullptr && Listed(notSelectable, found)) found = nullptr;
    return found;
}

void SCSolarSystemSelection::Start()
{
    if (SelControl* hub = Control::A ? Control::A->sel.get() : nullptr) hub->SetBodySources(bodySel, bodyOver);
}

// Without this the camera would stay without pointer input, since a disabled component gets no
// Update to end the hold.
void SCSolarSystemSelection::OnDisable() { HoldCamera(false); }

void SCSolarSystemSelection::OnDestroy()
{
    HoldCamera(false);
    SelControl* hub = Control::A ? Control::A->sel.get() : nullptr;
    // Resets the hub only while it still reads this object's holder, so a source set later by
    // another selection is kept.
    if (hub && &hub->origSelBody() == &bodySel) hub->ResetBodySources();
}

void SCSolarSystemSelection::Update()
{
    // Saved before the new reading, even on frames that return early, because Drag measures the
    // movement of one frame from it.
    pointerPositionLast = pointerPosition;
    const int touches = Plat::Input::touchCount();
    pointerPosition = touches > 0 ? Plat::Input::GetTouch(0).position : Plat::Input::mousePosition();
    if (camera.get() == nullptr) return;

    if (!selectable) {
        if (SolarBody* s = bodySel.v().get()) s->Stats.sel.v(false);
        bodySel.v(nullptr);
        Drag();
        return;
    }

    const bool wasDown = pointerDown;
    // A second finger ends the press as a cancel, until every finger is up.
    if (touches >= 2) multiTouchCancel_ = true;
    if (touches == 0 && !Plat::Input::GetMouseButton(0)) multiTouchCancel_ = false;
    pointerDown = !multiTouchCancel_ && (touches == 1 || (touches == 0 && Plat::Input::GetMouseButton(0)));

    const bool overUI = CameraControl::ScreenOverUI(pointerPosition);
    SolarBody* found = overUI ? nullptr : PickBody(pointerPosition);

    const float now = Plat::Time::time();
    const bool screenChanged = lastScreenChangeTime == now;
    SolarBody* pressed = found;
    SolarBody* selection = bodySel.v().get();
    bool doubleClick = false;
    bool secondClick = false;
    // No edge this frame: the pressed body stays the same even when the pointer has slid off it or
    // onto another.
    if (pointerDown == wasDown) {
        pressed = bodyDown.v().get();
    } else if (pointerDown) {
        pointerDownPosition = pointerPosition;
        if (found != nullptr) {
            // Keeps the grip. A body drawn 10 pixels right of the finger stays 10 pixels right
            // during the drag, instead of jumping its centre under the pointer.
            pointerDownPositionOffsetFromBody = found->screenPosition - pointerPosition;
            if (bodyDownLast.v().get() == found && bodyDragStatus < 2 && !screenChanged) {
                // A repeat press 0.2 s after bodyDown.time is a double click; one after 0.5 s is a
                // second click.
                if (now - bodyDown.time < kDoubleClickSeconds)
                    doubleClick = true;
                else
                    secondClick = true;
            }
        } else {
            pressed = bodyDown.v().get();
        }
    } else {
        const float travel = Distance(pointerDownPosition, pointerPosition);
        if (multiTouchCancel_) {
            // A cancelled press: no selection change, no drag.
            bodyDrag.v(nullptr);
            // The order of these cases matters. A cancel comes first so it changes no selection; a
            // short tap selects its own body; a drag that ends anywhere selects the dragged body;
            // only then can a short tap on empty space clear.
            bodyDragStatus = 0;
        } else if (found != nullptr && found == bodyDown.v().get() && travel <= minDistMoved()) {
            selection = found;
        } else if (SolarBody* dragged = bodyDrag.v().get()) {
            selection = dragged;
        } else if (travel <= minDistMoved() && !overUI && bodySel.time != now && !screenChanged) {
            // The selection is kept if it already changed this frame or the screen did, so a tap
            // that caused that change does not undo it.
            selection = nullptr;
        }
        pressed = nullptr;
    }
    // Copied before bodyDown is overwritten, and only when not null, so the last pressed body
    // outlives the release and the next press can be compared with it.
    if (bodyDown.v().get() != nullptr) bodyDownLast.v(bodyDown.v());
    bodyDown.v(pressed);
    bodySel.v(selection);

    if (doubleClick && !OnBodyDoubleClick.Empty()) {
        OnBodyDoubleClick.Invoke();
        return;
    }
    if (!doubleClick && secondClick && !OnBodySecondClick.Empty()) {
        OnBodySecondClick.Invoke();
        return;
    }

    SolarBody* over = bodyOver.v().get();
    bodyOverPendingDrag.v(Draggable(over) ? over : nullptr);
    SolarBody* down = bodyDown.v().get();
    SolarBody* draggable = Draggable(down) ? down : nullptr;
    // Status 0 is no drag, 1 armed, 2 moving. It is reset only when the body changes, so a running
    // drag keeps its 2 from frame to frame.
    if (draggable != bodyDrag.v().get()) {
        bodyDrag.v(draggable);
        bodyDragStatus = draggable != nullptr ? 1 : 0;
    }
    HoldCamera(bodyDrag.v().get() != nullptr);
    Drag();
}

void SCSolarSystemSelection::Drag()
{
    SolarBody* body = bodyDrag.v().get();
    if (body == nullptr) return;
    DateControl* date = Control::A != nullptr ? Control::A->date.get() : nullptr;
    if (date == nullptr) return;
    // Starting needs 3 pixels from the press point; once moving, 0.1 pixel since the last frame is
    // enough. A resting pointer leaves the date alone.
    const bool start = bodyDragStatus == 1 && Distance(pointerPosition, pointerDownPosition) >= kDragStartPX;
    const bool moved = bodyDragStatus == 2 && Distance(pointerPosition, pointerPositionLast) >= kDragMovePX;
    // The clock stops once the body is really dragged: a tap (a press that
    // never moves 3 pixels) selects it and real time goes on.
    if ((start || bodyDragStatus == 2) && date->playType != DateControl::PlayType::Pause) date->Pause();
    if (!start && !moved) return;
    bodyDragStatus = 2;
    float days = DragDays(*body, pointerPosition + pointerDownPositionOffsetFromBody, Plat::Time::deltaTime());
    if (const auto* comet = dynamic_cast<const CalcParabolic*>(body->Calc.get())) {
        const double at = date->JDate;
        // Keeps the date within the comet's available range: with 3 days left to the limit, a move
        // of 5 becomes 3. The subtraction is done in double and only the small difference is
        // narrowed.
        if (at + days > comet->jd_available_max) days = static_cast<float>(comet->jd_available_max - at);
        if (at + days < comet->jd_available_min) days = static_cast<float>(comet->jd_available_min - at);
    }
    date->SetDate(date->Date.AddDays(static_cast<double>(days)));
}

float SCSolarSystemSelection::DragDays(SolarBody& body, const Plat::Vector2& target, float frameSeconds) const
{
    CalcOrbital* calc = body.Calc.get();
    const Plat::Camera* cam = camera.get();
    if (calc == nullptr || cam == nullptr) return 0.0f;
    const float period = calc->orbitalPeriod > 0.0f ? calc->orbitalPeriod : 8.0f;
    // The most days one call may move: two full orbits per second of frame time. A period of 1
    // year at 1/60 s gives about 12.2 days, and e, the finest step, is a thousandth of that.
    const float K = period * 365.25f * frameSeconds * 2.0f;
    const float e = K * 0.001f;
    // Stays double: a float near 2.46 million steps by a quarter of a day, and the small search
    // steps would be lost.
    const double J = calc->jd;
    // The orbit's points through its centre's transform (the centre's
    // position, and its turn and scale when it has any).
    const Plat::Transform* parent = calc->transform().parent();
    const auto miss = [&](double day) {
        const Plat::Vector3 local = calc->CalcJDPosition(day);
        const Plat::Vector3 world = parent != nullptr ? parent->TransformPoint(local) : local;
        return Distance(target, Flat(cam->WorldToScreenPoint(world)));
    };
    // Looks one finest step to each side and heads for the side nearer the target.
    const auto direction = [&](double at) { return miss(at - e) < miss(at + e) ? -1.0f : 1.0f; };
    float s = direction(J);
    float r = Distance(target, Flat(cam->WorldToScreenPoint(calc->transform().position())));
    float m = K * 0.25f;
    float B = 0.0f;
    float probe = miss(J + static_cast<double>(s * m));
    for (int pass = 0; pass < kDragPasses; ++pass) {
        // A step that would move away from the target is halved and tried again. From K/4, eight
        // halvings bring it below e and end the search.
        if (probe > r) {
            m *= 0.5f;
            if (m < e) break;
        } else {
            // A step that is no worse is taken, and the direction is then measured anew, so the
            // search can turn back after passing the nearest point.
            B += s * m;
            r = miss(J + static_cast<double>(B));
            if (std::fabs(B) > K) {
                // The step that crossed the limit went in direction s, so K * s keeps the sign of
                // the move.
                B = K * s;
                break;
            }
            s = direction(J + static_cast<double>(B));
        }
        probe = miss(J + static_cast<double>(B + s * m));
    }
    // CalcJDPosition refreshes the calculation's own orbit values: put the
    // body's back at its date.
    calc->CalcJDPosition(J);
    // A result that is not finite becomes no move, so it cannot reach the date.
    return std::isfinite(B) ? B : 0.0f;
}

}  // namespace CaelixControl
