/*
 * Passes drags and wheel events from a button up to the scroll view around it, and keeps hover
 * still while something is dragged. Enabled buttons sit in a shared static list. SetDragging
 * records one button's drag, CheckDraggingAny combines all buttons and scrollbars into the shared
 * draggingAny flag, and a change of that flag runs UpdateDraggingAny on every listed button. Init
 * must have found the scroll view before events can be passed on, so it is retried each frame and
 * on each use.
 */
#include "ui/UIButtonScrollRect.h"

#include "engine/View.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "ui/UIScrollbarAddon.h"

#include <algorithm>

namespace Caelix::UI {

bool UIButtonScrollRect::Init()
{
    // A scroll view destroyed since is looked for again.
    if (initDone && scrollRect_) return true;
    initDone = false;
    Plat::ScrollRect* found = GetComponentInParent<Plat::ScrollRect>(true);
    scrollRect_ = found;
    if (!found) return false;
    initDone = true;
    // The bars need the companion because CheckDraggingAny learns of scrollbar drags only from the
    // list of UIScrollbarAddon objects.
    for (Plat::Scrollbar* bar : {found->horizontalScrollbar.get(), found->verticalScrollbar.get()})
        if (bar && !bar->GetComponent<UIScrollbarAddon>()) bar->sceneObject().AddComponent<UIScrollbarAddon>();
    view = GetComponentInParent<View>(true);
    return true;
}

Plat::ScrollRect* UIButtonScrollRect::scrollRect()
{
    if (!Init()) {
        Plat::Log::Error("ScrollRect not found for UIButtonScrollRect");
        return nullptr;
    }
    return scrollRect_.get();
}

void UIButtonScrollRect::LateUpdate()
{
    Init();
    UpdateStatObjects();
}

void UIButtonScrollRect::OnEnable()
{
    if (std::find(buttons.begin(), buttons.end(), this) == buttons.end()) buttons.push_back(this);
    // A button enabled in the middle of a drag starts without hover; pendingOver supplies the
    // state when the drag ends.
    if (draggingAny) over().v(false);
}

void UIButtonScrollRect::OnDisable()
{
    UIButton::OnDisable();
    // The button leaves the list before the check, so its own drag no longer counts and
    // UpdateDraggingAny is not run on it.
    std::erase(buttons, this);
    if (dragging) {
        dragging = false;
        CheckDraggingAny();
    }
}

void UIButtonScrollRect::SetDragging(bool b, Plat::Vector2 pointer)
{
    if (dragging == b) return;
    dragging = b;
    if (b) draggingStartPosition = pointer;
    CheckDraggingAny();
}

void UIButtonScrollRect::CheckDraggingAny()
{
    bool any = std::any_of(buttons.begin(), buttons.end(), [](const UIButtonScrollRect* b) { return b->dragging; });
    if (!any)
        any = std::any_of(UIScrollbarAddon::scrollbars.begin(), UIScrollbarAddon::scrollbars.end(),
                          [](const UIScrollbarAddon* s) { return s->dragging; });
    // Only a change goes on to the buttons. Running UpdateDraggingAny again during a drag would
    // overwrite the pendingOver gathered by enter and exit events with the frozen hover.
    if (any == draggingAny) return;
    draggingAny = any;
    for (UIButtonScrollRect* b : buttons) b->UpdateDraggingAny();
}

void UIButtonScrollRect::UpdateDraggingAny()
{
    if (draggingAny)
        pendingOver = over().v();
    else
        over().v(pendingOver);
}

void UIButtonScrollRect::OnPointerEnter(Plat::PointerEventData& e)
{
    if (!draggingAny) UIButton::OnPointerEnter(e);
    pendingOver = true;
}

void UIButtonScrollRect::OnPointerExit(Plat::PointerEventData& e)
{
    if (!draggingAny) UIButton::OnPointerExit(e);
    pendingOver = false;
}

void UIButtonScrollRect::OnPointerClick(Plat::PointerEventData& e)
{
    // The release of a drag this button began comes before its end: a click
    // only when the pointer stayed near the drag's start, as the view says.
    if (dragging) {
        // The height is at least 1 to avoid dividing by zero. With a height of 1000 and a
        // hitScreenPercent of 0.01 the limit is 0.02: a move of 15 pixels still clicks, one of 25
        // does not.
        const float height = static_cast<float>(std::max(1, Plat::Screen::height()));
        const float moved = (e.position - draggingStartPosition).magnitude() / height;
        if (!view || moved > 2.0f * view->hitScreenPercent) return;
    }
    if (clickType == ClickType::Click) ClickTrigger();
}

void UIButtonScrollRect::OnBeginDrag(Plat::PointerEventData& e)
{
    if (Plat::ScrollRect* s = scrollRect()) {
        s->OnInitializePotentialDrag(e);
        s->OnBeginDrag(e);
    }
    // The drag is recorded even when no scroll view was found, so the hover freeze and the click's
    // distance test still apply.
    SetDragging(true, e.position);
}

void UIButtonScrollRect::OnDrag(Plat::PointerEventData& e)
{
    if (Plat::ScrollRect* s = scrollRect()) s->OnDrag(e);
}

void UIButtonScrollRect::OnEndDrag(Plat::PointerEventData& e)
{
    if (Plat::ScrollRect* s = scrollRect()) s->OnEndDrag(e);
    SetDragging(false);
}

void UIButtonScrollRect::OnScroll(Plat::PointerEventData& e)
{
    if (Plat::ScrollRect* s = scrollRect()) s->OnScroll(e);
}

}  // namespace Caelix::UI
