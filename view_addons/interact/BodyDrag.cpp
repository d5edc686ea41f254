/*
 * Lets the user drag a body along its orbit by changing the date instead of moving the body. After
 * each view update CheckDragFrame reads the pointer: a press on a suitable body pauses the clock
 * and switches off the active orbit or look mode, and later movement starts a search for the date
 * at which the body projects closest to the pointer. That date is then set on the clock. Releasing
 * the pointer or losing the body runs ClearDrag, which switches the mode back on.
 */
#include "view_addons/interact/BodyDrag.h"

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "engine/base/Date.h"
#include "orbits/Calc.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcParabolic.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Camera.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractOrbit.h"
#include "view_addons/interact/ViewAddonsList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Caelix::ViewAddons {

// Scratch value shared by all instances and overwritten by every screen position computed, so it
// holds nothing worth keeping between calls.
MSpace BodyDrag::viewPosition;

namespace {

// Bound of the upward walks: deeper trees than this do not occur.
constexpr int kMaxDepth = 256;

Body* BodyOf(const Element::Target* target)
{
    if (!target) return nullptr;
    Element* e = target->GetElementOrCreatedGroupKeyElement();
    return e ? e->body() : nullptr;
}

Date* ClockOf(View* v)
{
    Engine* e = v ? v->engine.get() : nullptr;
    return e ? e->date.get() : nullptr;
}

}  // namespace

void BodyDrag::Register()
{
    ViewAddon::Register();
    if (View* v = view.get()) {
        v->onUpdateView_Finish -= {this, &BodyDrag::CheckDragFrame};
        v->onUpdateView_Finish += {this, &BodyDrag::CheckDragFrame};
    }
}

void BodyDrag::Unregister()
{
    ViewAddon::Unregister();
    if (View* v = view.get()) v->onUpdateView_Finish -= {this, &BodyDrag::CheckDragFrame};
}

void BodyDrag::ClearDrag()
{
    // The clock is left as it is, so it stays paused after a drag until something else starts it.
    dragBody = nullptr;
    dragPhase = DragPhase::None;
    if (ViewInteract* mode = interactDisabledOnDrag.get()) {
        // Forgotten before the mode is reactivated, so a nested call would find nothing left to
        // restore.
        interactDisabledOnDrag = nullptr;
        mode->sceneObject().SetActive(true);
    }
}

// ---- Hierarchy tests -----------------------------------------------------------------------

bool BodyDrag::CheckIfBodyIsChildInHierarchyUpwardsButNotFocus(const Body& body, const Element::Target* target)
{
    // Climbs from the focus through its parents. With the focus on a planet whose parent is the
    // star, a moon of that planet matches at the first step and a sibling planet at the second.
    // The focus itself and its ancestors are refused, because the walk meets them as elements
    // before it finds them in a child list.
    for (int depth = 0; target && depth < kMaxDepth; ++depth, target = target->GetParent()) {
        if (target->IsEmpty()) return false;
        Element* e = target->GetElementOrCreatedGroupKeyElement();
        if (e == &body) return false;
        if (Body* b = e ? e->body() : nullptr) {
            for (const Plat::Ref<Element>& child : b->childs)
                if (child && child->id == body.id) return true;
        }
    }
    return false;
}

Body* BodyDrag::FindFirstValidDraggableParent()
{
    View* v = view.get();
    return v ? FindFirstValidDraggableParent(&v->target().focus()) : nullptr;
}

Body* BodyDrag::FindFirstValidDraggableParent(const Element::Target* target)
{
    // The focus itself is the first candidate. A body qualifies once one of its children is also a
    // body and has a view.
    for (int depth = 0; target && depth < kMaxDepth; ++depth, target = target->GetParent()) {
        if (target->IsEmpty()) return nullptr;
        if (Body* b = BodyOf(target)) {
            for (const Plat::Ref<Element>& child : b->childs)
                if (child && child->body() && child->view) return b;
        }
    }
    return nullptr;
}

// ---- Screen positions ------------------------------------------------------------------------

Plat::Vector2 BodyDrag::CalculateBodyScreenPosition(Body& body, double jd)
{
    View* v = view.get();
    if (!v) return {};
    ViewGroup* group = body.viewGroup.get();
    if (!group && !v->groups.empty()) group = v->groups.front();
    Plat::Camera* camera = group ? group->camera.get() : nullptr;
    // Without a camera every date yields the same point, so both probes in CheckDragFrame tie and
    // the clock is left alone.
    if (!camera) return {};
    Plat::Quaternion rotation;
    v->target().FindElementViewPositonAndRotation(body.selfTarget(), viewPosition, rotation, jd);
    const Plat::Vector3 point = -viewPosition.GetVector(group->space);
    const Plat::Vector3 screen = camera->WorldToScreenPoint(point);
    return {screen.x, screen.y};
}

float BodyDrag::ScreenDistance(Body& body, double jd, const Plat::Vector2& wanted)
{
    const float d = (CalculateBodyScreenPosition(body, jd) - wanted).magnitude();
    // A point that cannot be projected counts as infinitely far.
    return std::isfinite(d) ? d : std::numeric_limits<float>::infinity();
}

// ---- Frame ---------------------------------------------------------------------------------------

void BodyDrag::CheckDragFrame()
{
    View* v = view.get();
    PointerEvents* p = v ? v->pointerEvents.get() : nullptr;
    if (!p) return;

    // 1. Beginning a drag.
    if (!dragBody && p->down && p->downChange) {
        Body* body = BodyOf(&p->GetElementDown());
        if (body && CheckIfBodyIsChildInHierarchyUpwardsButNotFocus(*body, &v->target().focus())) {
            dragBody = body;
            dragPhase = DragPhase::Init;
            pointerPosition = p->position;
            Plat::Vector2 bodyScreen;
            ViewGroup* group = body->viewGroup.get();
            if (Plat::Camera* camera = group ? group->camera.get() : nullptr) {
                const Plat::Vector3 s = camera->WorldToScreenPoint(body->transform().position());
                bodyScreen = {s.x, s.y};
            } else {
                bodyScreen = CalculateBodyScreenPosition(*body, std::numeric_limits<double>::quiet_NaN());
            }
            // Keeps the grabbed spot under the pointer. Pressing at (400, 300) on a body centred
            // at (410, 296) stores (10, -4), so a pointer at (500, 300) later asks for (510, 296).
            pointerBodyOffset = bodyScreen - pointerPosition;
            ViewAddonsList* list = ViewAddonsList::ForView(v);
            ViewInteractOrbit* orbit = list ? list->interactOrbit.get() : nullptr;
            ViewInteractLook* look = list ? list->interactLook.get() : nullptr;
            // Only a mode that was running is switched off and remembered, so ending the drag
            // cannot turn on one that was already off.
            if (orbit && orbit->isActiveAndEnabled()) {
                orbit->Stop();
                orbit->sceneObject().SetActive(false);
                interactDisabledOnDrag = orbit;
            } else if (look && look->isActiveAndEnabled()) {
                look->Stop();
                look->sceneObject().SetActive(false);
                interactDisabledOnDrag = look;
            }
            // The clock holds from the press on.
            if (Date* date = ClockOf(v); date && date->playType != Date::PlayType::Pause)
                date->SetPlayType(Date::PlayType::Pause);
            return;
        }
    }
    // 2. End.
    if (dragBody && !p->down) {
        ClearDrag();
        return;
    }
    // 3. Nothing more without a drag (a body destroyed mid-drag ends it too).
    Body* body = dragBody.get();
    if (!body) {
        // The body reference is gone but the phase is not None: the mode disabled at the press
        // still has to be restored.
        if (dragPhase != DragPhase::None) ClearDrag();
        return;
    }
    // 4. The clock is held.
    Date* date = ClockOf(v);
    if (!date) return;
    // Repeated every frame, so a clock started by something else during the drag is paused again.
    if (date->playType != Date::PlayType::Pause) date->SetPlayType(Date::PlayType::Pause);

    // 5. Enough movement?
    const float moved = (pointerPosition - p->position).magnitude();
    // Until the drag starts, pointerPosition is still the press point, so the 3 units count from
    // there and a plain click leaves the date unchanged. Afterwards it is the last handled
    // position, so slow movement adds up over frames until it reaches 0.1.
    if (dragPhase == DragPhase::Init) {
        if (!(moved >= 3.0f)) return;
        dragPhase = DragPhase::Drag;
    } else if (!(moved >= 0.1f)) {
        return;
    }

    // 6. The period that sizes the search.
    double period = 2922.0;
    // The default above remains for bodies without an elliptic orbit or with an unusable period.
    // orbitalPeriod is converted from years to days.
    Calc* calc = body->calc();
    if (calc) {
        if (CalcElliptic* el = calc->elliptic(); el && el->orbitalPeriod > 0.0f && std::isfinite(el->orbitalPeriod))
            period = static_cast<double>(el->orbitalPeriod) * 365.25;
        calc->SetJD(date->jd);
    }

    // 7. The wanted point and the probe width.
    pointerPosition = p->position;
    const Plat::Vector2 wanted = p->position + pointerBodyOffset;
    const double J = date->jd;
    // The probe offset scales with the orbit and the frame time: a period of 365.25 days at 0.02 s
    // per frame gives about 0.0146 days. A zero frame time gives no offset, hence no direction,
    // and the frame is skipped.
    const double w = period * static_cast<double>(Plat::Time::deltaTime()) * 2.0 * 0.001;
    if (!std::isfinite(J) || !(w > 0.0)) return;

    // 8. Direction from two probes.
    const float dMinus = ScreenDistance(*body, J - w, wanted);
    const float dPlus = ScreenDistance(*body, J + w, wanted);
    // Equal distances, including two infinite ones, give no direction to search in. Past this line
    // the smaller distance f is finite.
    if (dMinus == dPlus) return;
    double e = dPlus < dMinus ? J + w : J - w;
    float f = std::min(dPlus, dMinus);
    double g = dPlus < dMinus ? 1.0 : -1.0;
    // The first step is a tenth of the period, so ten full steps span about one orbit.
    double d = period / 10.0;

    // 9. Ten rounds of search.
    for (int round = 0; round < 10; ++round) {
        // e is the best date so far, f its distance, g the direction and d the step. A closer
        // candidate is probed on both sides to choose the next direction and keeps the step
        // length.
        const double j = e + d * g;
        const float delta = ScreenDistance(*body, j, wanted);
        if (delta == f) break;
        if (delta < f) {
            const float m = ScreenDistance(*body, j - w, wanted);
            const float q = ScreenDistance(*body, j + w, wanted);
            // Both sides are equally far, so j is taken as the closest date.
            if (m == q) {
                e = j;
                break;
            }
            if (q < m) {
                e = j + w;
                f = q;
                g = 1.0;
            } else {
                e = j - w;
                f = m;
                g = -1.0;
            }
        } else {
            // The step overshot or led away: e and the direction stay and only the step shrinks.
            // From 36.5 days it becomes 18.3, then 9.1.
            d *= 0.5;
        }
    }

    // 10. A near-parabolic comet stays within the dates it can show.
    if (calc) {
        if (CalcParabolic* par = calc->parabolic()) {
            // Applied after the search, whose steps may have left the available range.
            e = std::clamp(e, static_cast<double>(par->jd_available_min), static_cast<double>(par->jd_available_max));
        }
    }
    // 11. The clock follows.
    date->SetJDate(e);
}

void BodyDrag::Describe(Plat::FieldList& f) { ViewAddon::Describe(f); }

}  // namespace Caelix::ViewAddons
