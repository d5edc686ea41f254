/*
 * Turns the canvas's pointer callbacks into writes on observable booleans, and keeps groups of
 * such booleans in step. The pointer handlers do nothing until Start has run, and both ways of
 * clicking meet in ClickTrigger, which makes the active check for them. A widget enabled while it
 * is still the shared hovered one sets over at once, and its next LateUpdate raycasts to confirm
 * or clear that. The managers attach one handler per member in OnEnable, route each change through
 * the virtual UpdateFromValue, and take the handlers off again in OnDisable.
 */
#include "control/widgets/kit/UI_Stats_Element.h"

#include "platform/canvas/EventSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <vector>

namespace CaelixControl {

namespace {

Plat::Ref<UI_Stats_Element>& OverElementRef()
{
    // Never destroyed: widgets may still read it while the program ends.
    static auto* ref = new Plat::Ref<UI_Stats_Element>();
    return *ref;
}

}  // namespace

UI_Stats_Element::~UI_Stats_Element() = default;

UI_Stats& UI_Stats_Element::stats()
{
    // Made on first use and never replaced, so the reference stays good for the widget's life; the
    // tween follower is built on it.
    if (!_stats) _stats = std::make_unique<UI_Stats>();
    return *_stats;
}

UI_Stats_Element* UI_Stats_Element::overElement() { return OverElementRef().get(); }

void UI_Stats_Element::overElement(UI_Stats_Element* element) { OverElementRef() = element; }

void UI_Stats_Element::Start() { CreateEvents(); }

void UI_Stats_Element::CreateEvents() { eventsCreated_ = true; }

void UI_Stats_Element::OnPointerEnter(Plat::PointerEventData&)
{
    if (!eventsCreated_ || !isActiveAndEnabled()) return;
    overElement(this);
    stats().over.v(true);
}

void UI_Stats_Element::OnPointerExit(Plat::PointerEventData&)
{
    if (!eventsCreated_) return;
    // The identity test keeps a late exit from erasing another widget that was entered in the
    // meantime.
    if (isActiveAndEnabled() && overElement() == this) overElement(nullptr);
    stats().over.v(false);
}

void UI_Stats_Element::OnPointerDown(Plat::PointerEventData&)
{
    if (!eventsCreated_) return;
    if (isActiveAndEnabled()) stats().down.v(true);
    // In press mode the click happens here and OnPointerClick returns early, so one press and
    // release gives one click, not two.
    if (onClickType == OnClickType::OnPointerDown) ClickTrigger();
}

void UI_Stats_Element::OnPointerUp(Plat::PointerEventData&)
{
    if (!eventsCreated_ || !isActiveAndEnabled()) return;
    stats().down.v(false);
}

void UI_Stats_Element::OnPointerClick(Plat::PointerEventData&)
{
    if (!eventsCreated_ || onClickType != OnClickType::OnClick) return;
    ClickTrigger();
}

void UI_Stats_Element::ClickTrigger()
{
    if (!isActiveAndEnabled()) return;
    UI_Stats& s = stats();
    if (s.selectable) s.sel.v(!s.sel.v());
    onClick();
}

void UI_Stats_Element::OnEnable()
{
    // OnDisable clears over but leaves overElement alone, and that is how a widget hidden under
    // the pointer is recognised when it comes back.
    if (overElement() != this) return;
    stats().over.v(true);
    pointerCheckPending_ = true;
}

void UI_Stats_Element::OnDisable()
{
    pointerCheckPending_ = false;
    if (!clearStatsOnDisable) return;
    stats().over.v(false);
    stats().down.v(false);
}

void UI_Stats_Element::LateUpdate()
{
    if (!pointerCheckPending_) return;
    // Cleared before the check, so one enable costs one raycast, and an enable caused by the check
    // itself can still ask for another.
    pointerCheckPending_ = false;
    TimedPointerCheck();
}

void UI_Stats_Element::TimedPointerCheck()
{
    UI_Stats_Element* e = nullptr;
    if (Plat::EventSystem::IsPointerOverObject()) {
        // Kept between calls to reuse its memory; this relies on main-thread use.
        static std::vector<Plat::CanvasHit> hits;
        hits.clear();
        Plat::EventSystem::RaycastAll(Plat::Input::mousePosition(), hits);
        if (!hits.empty() && hits.front().object) e = hits.front().object->GetComponent<UI_Stats_Element>();
    }
    stats().over.v(e == this);
    if (overElement() == this && !e) overElement(nullptr);
}

UI_StatsTween& UI_Stats_Element_Tween::statsTween()
{
    if (!_statsTween) {
        _statsTween = std::make_unique<UI_StatsTween>(stats(), this);
        // A new follower starts where its boolean stands.
        _statsTween->Stop(true);
    }
    return *_statsTween;
}

void UI_Stats_Element_Tween::OnEnable()
{
    // The base runs first because it may write over; Stop(true) then makes the followers jump to
    // that value instead of easing towards it.
    UI_Stats_Element::OnEnable();
    statsTween().Stop(true);
}

void UI_Stats_Element_Tween::OnDisable()
{
    UI_Stats_Element::OnDisable();
    statsTween().Stop(true);
}

void UI_Stats_ValueManager::OnEnable()
{
    // Old handlers go first so none is attached twice, and the master is copied before the new
    // ones are attached, so the copying does not set them off.
    Unregister();
    UpdateFromValue(master);
    Register();
}

void UI_Stats_ValueManager::OnDisable() { Unregister(); }

void UI_Stats_ValueManager::UpdateFromValue(UI_Stats_Value* value)
{
    if (!value) return;
    const bool b = value->v();
    // Each write can land here again through the member's handler. There is no guard, so the
    // spread ends only because writing an equal value fires no change.
    for (UI_Stats_Value* m : all)
        if (m && m != value) m->v(b);
}

void UI_Stats_ValueManager::Register()
{
    for (UI_Stats_Value* m : all) {
        if (!m) continue;
        Plat::Event<>::Handler h(m, [this, m] { UpdateFromValue(m); });
        // The same handler object is stored below, since Unregister needs it for the removal. The
        // two lists run in parallel and skip null members, so their indexes need not match those
        // of all.
        m->change += h;
        RegisteredStats.push_back(m);
        RegisteredUpdates.push_back(h);
    }
}

void UI_Stats_ValueManager::Unregister()
{
    for (std::size_t i = 0; i < RegisteredStats.size() && i < RegisteredUpdates.size(); ++i)
        RegisteredStats[i]->change -= RegisteredUpdates[i];
    RegisteredStats.clear();
    RegisteredUpdates.clear();
}

void UI_Stats_ValueManager_2Switch::Register()
{
    // Rebuilt on each enable, so the list does not grow and edits to either side made while
    // disabled are picked up.
    all.clear();
    all.insert(all.end(), values0.begin(), values0.end());
    all.insert(all.end(), values1.begin(), values1.end());
    UI_Stats_ValueManager::Register();
}

void UI_Stats_ValueManager_2Switch::UpdateFromValue(UI_Stats_Value* value)
{
    // The writes below fire the members' own handlers, which land here
    // again: they find the relation already being restored and stop.
    if (!value || updating_) return;
    updating_ = true;
    const bool b = value->v();
    // The side the change came from takes its value, the other side the
    // inverse; the master (in neither list) counts as the values1 side.
    const bool fromValues0 = std::find(values0.begin(), values0.end(), value) != values0.end();
    // A values0 member turning true gives v0 = true: the rest of values0 become true and values1
    // false. The master turning true gives v0 = false, with the same rule read from the other
    // side.
    const bool v0 = fromValues0 ? b : !b;
    for (UI_Stats_Value* m : values0)
        if (m && m != value) m->v(v0);
    for (UI_Stats_Value* m : values1)
        if (m && m != value) m->v(!v0);
    updating_ = false;
}

}  // namespace CaelixControl
