// The explore menu's position: where it slides in and out, its tweens and
// its right edge on the screen.
#include "app/explore/PlanetMenu.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/ViewPresets.h"
#include "app/explore/SceneView.h"
#include "app/explore/SceneViewActions.h"
#include "app/explore/SceneViewKit.h"
#include "app/explore/TitleButtonMessier.h"
#include "app/explore/TitleButtonPlanet.h"
#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/ElementKinds.h"
#include "engine/View.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/text/TextComponent.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "render/ModelPlanetVariants.h"
#include "sky/DSO.h"
#include "sky/StarsGroup.h"
#include "ui/base/CanvasUtils_Scaler.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/UITweenOpener.h"
#include "ui/base/TermText.h"

#include <algorithm>
#include <cmath>

namespace Caelix::SKV3::UI::Screens::Components::SceneView {

namespace UIKit = Caelix::UI::Kit;
using Caelix::UI::UIButton;
using Preset = ViewPresets::Type;

// ---- Position ------------------------------------------------------------------

PlanetMenu::FinalStatus PlanetMenu::finalStatus() const
{
    // Opening counts as Opened and Closing as Closed, so callers learn where the menu is heading,
    // not whether it has arrived.
    return status_ == TweenStatus::Opening || status_ == TweenStatus::Opened ? FinalStatus::Opened
                                                                             : FinalStatus::Closed;
}

// Build must run first, since the forced pass below works on the panel it makes. Force is needed
// to place the panel even at 0, where an ordinary pass stops early for a closed menu.
void PlanetMenu::InitTweenScreen()
{
    Build();
    sceneObject().SetActive(false);
    status_ = TweenStatus::Closed;
    openedPercent = 0.0f;
    UpdateTweenStatus(true);
    if (Caelix::UI::UITweenOpener* o = shortOpener.get()) o->ManualOpen(false);
}

// Changes only the target and the value. status_, the panel's place and its alpha follow at the
// next UpdateTweenStatus.
void PlanetMenu::SetPositionType(PositionType type, bool tween)
{
    float end = 0.0f;
    switch (type) {
    case PositionType::Opened:
        end = 1.0f;
        openedTypeLast = PositionType::Opened;
        break;
    // openedTypeLast stays as it is here, so a later TweenOpen returns to the position held before
    // closing.
    case PositionType::Closed: end = 0.0f; break;
    case PositionType::Shortcut:
        end = shortcutOpenedPercent;
        openedTypeLast = PositionType::Shortcut;
        break;
    }
    // Already at the target value, so any running slide is dropped and no new one starts. The
    // exact comparison works because finished slides and jumps store the target value itself.
    if (end == openedPercent) {
        StopSlide();
        positionType = type;
        return;
    }
    if (tween) {
        // A slide already heading there keeps its progress instead of starting again.
        if (type == positionType) return;
        positionType = type;
        // The slide steps with the menu's own frames.
        if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
        StopSlide();
        const bool grows = end > openedPercent;
        const float d = grows ? tweenDurationOpen : tweenDurationClose;
        slideFrom_ = openedPercent;
        slideTo_ = end;
        // The time shrinks with the distance but not below the minimum. With the header's
        // defaults, 0 to 1 takes 1 s, while 0.1 to 0 would take 0.1 s and is raised to 0.3 s.
        slideDuration_ = std::max(tweenDurationMin, d * std::fabs(end - openedPercent));
        slideTime_ = 0.0f;
        // easeCloseToShortcut serves only the way down from a wider position; growing from closed
        // to the strip uses easeOpen.
        slideEase_ = grows ? easeOpen : (type == PositionType::Closed ? easeClose : easeCloseToShortcut);
        slideActive_ = true;
        // The slide moves from the next frame on.
        slideFrame_ = Plat::Time::frameCount();
        return;
    }
    StopSlide();
    positionType = type;
    openedPercent = end;
}

void PlanetMenu::StepSlide()
{
    if (!slideActive_) return;
    // UpdateTweenStatus can run several times in one frame, so the frame stamp keeps deltaTime
    // from being added twice.
    if (slideFrame_ == Plat::Time::frameCount()) return;
    slideFrame_ = Plat::Time::frameCount();
    slideTime_ += Plat::Time::deltaTime();
    // A duration of zero counts as finished, which also avoids dividing by it.
    const float p = slideDuration_ > 0.0f ? std::clamp(slideTime_ / slideDuration_, 0.0f, 1.0f) : 1.0f;
    ::EaseOne::Func f = ::EaseOne::GetFunc(slideEase_);
    const float e = f ? f(p) : p;
    // From 0.1 to 1 with an eased 0.5 this gives 0.55. The last step stores slideTo_ itself,
    // because UpdateTweenStatus tests for arrival with exact equality.
    openedPercent = p >= 1.0f ? slideTo_ : slideFrom_ + (slideTo_ - slideFrom_) * e;
    if (p >= 1.0f) slideActive_ = false;
}

void PlanetMenu::TweenOpen()
{
    if (positionType == PositionType::Closed) SetPositionType(openedTypeLast, true);
    UpdateTweenStatus(false);
}

void PlanetMenu::TweenClose()
{
    if (positionType != PositionType::Closed) SetPositionType(PositionType::Closed, true);
    UpdateTweenStatus(false);
}

void PlanetMenu::TweenOpenShort()
{
    // The value jumps straight to 1 without a slide, so any motion comes from shortOpener alone.
    SetPositionType(PositionType::Opened, false);
    UpdateTweenStatus(false);
    if (Caelix::UI::UITweenOpener* o = shortOpener.get()) {
        o->ManualClose(false);
        o->ManualOpen(true);
    }
}

void PlanetMenu::SwitchOpenedPositionType()
{
    if (positionType == PositionType::Shortcut)
        SetPositionType(PositionType::Opened, true);
    else if (positionType == PositionType::Opened)
        SetPositionType(PositionType::Shortcut, true);
}

// While the menu is closed or closing, only the memory changes, and the next TweenOpen goes to the
// full width.
void PlanetMenu::ResetLastOpenedShortcutOrOpenIfShortcut()
{
    if (openedTypeLast == PositionType::Shortcut) openedTypeLast = PositionType::Opened;
    if (finalStatus() == FinalStatus::Opened && positionType == PositionType::Shortcut)
        SetPositionType(PositionType::Opened, true);
}

void PlanetMenu::TweenFinish()
{
    if (status_ == TweenStatus::Opened || status_ == TweenStatus::Closed) return;
    StopSlide();
    // finalStatus reads status_, so the direction has to be taken before status_ is overwritten.
    // Stopped at 0.4 while closing, the value becomes 0.
    if (finalStatus() == FinalStatus::Closed) {
        status_ = TweenStatus::Closed;
        openedPercent = 0.0f;
    } else {
        status_ = TweenStatus::Opened;
        openedPercent = positionType == PositionType::Shortcut ? shortcutOpenedPercent : 1.0f;
    }
    if (Caelix::UI::UITweenOpener* o = shortOpener.get()) o->Finish();
    UpdateTweenStatus(false);
}

void PlanetMenu::PlacePanel()
{
    // Fully open sits at 0 and closed lies one panelWidth_ to the left. With a width of 500, a
    // value of 0.1 gives -450.
    if (Plat::RectTransform* p = panel.get()) p->anchoredPosition({-panelWidth_ * (1.0f - openedPercent), 0.0f});
}

void PlanetMenu::UpdateTweenStatus(bool force)
{
    if (Caelix::UI::UITweenOpener* o = shortOpener.get()) o->Frame();
    // The step comes before the switch, so the status matches this frame's value and a slide that
    // has just ended reports Opened or Closed at once.
    StepSlide();
    switch (positionType) {
    case PositionType::Shortcut:
        status_ = openedPercent == shortcutOpenedPercent ? TweenStatus::Opened : TweenStatus::Opening;
        break;
    case PositionType::Closed: status_ = openedPercent == 0.0f ? TweenStatus::Closed : TweenStatus::Closing; break;
    case PositionType::Opened: status_ = openedPercent == 1.0f ? TweenStatus::Opened : TweenStatus::Opening; break;
    }
    // openedPercentLast starts at -1, so the first pass gets through. Later, whatever follows is
    // refreshed only when the value moves or the caller forces it, including the scrollbar's
    // visibility.
    if (!force && openedPercent == openedPercentLast) return;
    openedPercentLast = openedPercent;
    if (openedPercent == 0.0f && positionType == PositionType::Closed) {
        if (sceneObject().activeSelf()) sceneObject().SetActive(false);
        if (!force) return;
    }
    PlacePanel();
    if (Plat::CanvasGroup* g = UIKit::Group(panel.get())) {
        bool interactable = false;
        if (positionType == PositionType::Shortcut)
            interactable = openedPercent >= shortcutOpenedPercent - 0.99f;
        else if (positionType == PositionType::Opened)
            interactable = openedPercent > 0.99f;
        // With Closed as the target the flag stays false, so a panel sliding out takes no input.
        g->interactable(interactable);
        g->blocksRaycasts(interactable);
        // The fade is over once the strip's width is reached: with 0.1, a value of 0.05 gives
        // alpha 0.5 and anything from 0.1 up is opaque.
        g->alpha(shortcutOpenedPercent > 0.0f ? std::clamp(openedPercent / shortcutOpenedPercent, 0.0f, 1.0f) : 1.0f);
    }
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    const bool withBar = openedPercent > 0.9f;
    if (Plat::ScrollRect* s = scrollRect.get()) s->verticalScrollbar = withBar ? scrollbar.get() : nullptr;
    if (scrollbar) Kit::Show(&scrollbar->sceneObject(), withBar && ContentOverflows());
}

bool PlanetMenu::ContentOverflows() const
{
    // The bar shows only when the content is taller than its view.
    const Plat::ScrollRect* s = scrollRect.get();
    if (!s || !s->content) return false;
    const Plat::RectTransform* viewport = s->viewport();
    // Half a unit of slack keeps rounding from showing the bar: in a view of 600, content of 600.4
    // does not count as taller, 601 does.
    return viewport && s->content->rect().height > viewport->rect().height + 0.5f;
}

float PlanetMenu::GetRightCornerScreenPercentPosition()
{
    if (!sceneObject().activeInHierarchy()) return 0.0f;
    Plat::RectTransform* p = panel.get();
    if (!p) return 0.0f;
    // The value may have changed since the last UpdateTweenStatus, so the panel is placed before
    // its corners are read.
    PlacePanel();
    Plat::Canvas* canvas = p->canvas();
    // Made this frame: laid out once first.
    if (!canvas && p->rect().empty()) {
        Plat::Canvas::ForceUpdateCanvases();
        canvas = p->canvas();
    }
    if (!canvas) {
        Plat::Log::Error("SKV3UIScreen_PlanetMenu needs to be inside canvas with known worldCamera");
        return 0.0f;
    }
    // The corners of the last layout, moved by the slide since then.
    p->GetWorldCorners(panelCorners);
    const float x = (panelCorners[2].x + panelCorners[3].x) * 0.5f;
    const float w = Caelix::UI::CanvasUtils_Scaler::ScreenWidth();
    // The result is a share of the screen width, 0 to 1: an edge at 480 on a 1920 screen gives
    // 0.25, and an edge beyond the left side gives 0.
    return w > 0.0f ? std::clamp(x / w, 0.0f, 1.0f) : 0.0f;
}

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView
