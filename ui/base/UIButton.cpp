/*
 * Turns pointer events into hover, press and selection states, and those states into sounds,
 * clicks and colours. The event handlers only change state and trigger clicks; LateUpdate then
 * calls UpdateStatObjects, which blends the colours of every stat object from a hover and a
 * selection amount. Hover can pass through a tween, while selection switches at once. Enabling and
 * disabling bring hover back in line, since pointer events may not cover those moments.
 */
#include "ui/base/UIButton.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/InterfaceSounds.h"

#include <algorithm>

namespace Caelix::UI {
namespace {

Plat::Color Blend(const Plat::Color& a, const Plat::Color& b, float t)
{
    // The clamp stops an amount outside 0..1 from pushing colours past either end.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

float UIButton::StatsTween::Frame(ActionValue<bool>& value)
{
    // The tween is built on the first frame that needs it, with the eases and durations set by
    // then.
    if (!tween) tween = std::make_unique<BoolValueTween>(value, easeIn, easeOut, durationIn, durationOut);
    tween->Frame();
    return tween->v();
}

Plat::Color UIButton::StatObject::GetColor(const Plat::SceneObject* object)
{
    if (!object) return Plat::Color::white;
    // SetColor must look for components in this same order, so that the colour read and the colour
    // written belong to one component.
    if (const auto* g = object->GetComponent<Plat::Graphic>()) return g->color();
    if (const auto* t = object->GetComponent<Plat::TextComponent>()) return t->color();
    return Plat::Color::white;
}

void UIButton::StatObject::SetColor(Plat::SceneObject* object, Plat::Color c)
{
    if (!object) return;
    if (auto* g = object->GetComponent<Plat::Graphic>()) {
        g->color(c);
        return;
    }
    if (auto* t = object->GetComponent<Plat::TextComponent>()) t->color(c);
}

Plat::Color UIButton::StatObject::ColorFor(float vOver, float vSel) const
{
    switch (statType) {
    case StatType::OverOnly: return Blend(colorBase, colorStat1, vOver);
    case StatType::SelOnly: return Blend(colorBase, colorStat1, vSel);
    case StatType::OverAndSelSame: return Blend(colorBase, colorStat1, std::max(vOver, vSel));
    // The blend applied last wins: with both amounts at 1 this shows colorStat2, while OverThenSel
    // shows colorStat1. Selected and half hovered, it lies midway between the two.
    case StatType::SelThenOver: return Blend(Blend(colorBase, colorStat1, vSel), colorStat2, vOver);
    case StatType::OverThenSel: return Blend(Blend(colorBase, colorStat2, vOver), colorStat1, vSel);
    case StatType::None: break;
    }
    return colorBase;
}

void UIButton::StatObject::UpdateStats(float vOver, float vSel) const { SetColor(ColorFor(vOver, vSel)); }

float UIButton::overPercent() const
{
    if (enableOver && overTween.enable) return overTween.v();
    return over_.v() ? 1.0f : 0.0f;
}

void UIButton::PlayOverOutSound()
{
    if (!enableAudio) return;
    // The sound is chosen from the current hover state, so callers must update over_ first.
    if (over_.v() && enableAudioOver)
        InterfaceSounds::Play(InterfaceSounds::Sound::ButtonOver, InterfaceSounds::kPriorityButtonOver, this);
    else if (!over_.v() && enableAudioOut)
        InterfaceSounds::Play(InterfaceSounds::Sound::ButtonOut, InterfaceSounds::kPriorityButtonOut, this);
}

void UIButton::OnPointerEnter(Plat::PointerEventData&)
{
    if (!enableOver) return;
    over_.v(true);
    PlayOverOutSound();
}

void UIButton::OnPointerExit(Plat::PointerEventData&)
{
    // An exit still counts when hover was switched off in the meantime, so over_ cannot stay stuck
    // on true.
    if (!enableOver && !over_.v()) return;
    over_.v(false);
    PlayOverOutSound();
}

void UIButton::OnPointerDown(Plat::PointerEventData&)
{
    if (!Plat::CanvasGroup::Interactable(sceneObject())) return;
    if (enableDown) down_.v(true);
    if (enableSel && selOnDown) sel_.v(true);
    if (clickType == ClickType::Down) ClickTrigger();
}

void UIButton::OnPointerUp(Plat::PointerEventData&)
{
    // There is no interactable test here, unlike on press, so a button blocked while held is still
    // released.
    down_.v(false);
    if (selOnDown) sel_.v(false);
}

void UIButton::OnPointerClick(Plat::PointerEventData&)
{
    if (!Plat::CanvasGroup::Interactable(sceneObject())) return;
    if (clickType == ClickType::Click) ClickTrigger();
}

void UIButton::ClickTrigger()
{
    // Selection flips before onClick, so handlers already see the new state.
    if (enableSel && selOnClick) sel_.v(!sel_.v());
    onClick();
    if (enableAudio && enableAudioClick)
        InterfaceSounds::Play(InterfaceSounds::Sound::ButtonClick, InterfaceSounds::kPriorityButtonClick, this);
}

void UIButton::UpdateStatObjects()
{
    float vOver = enableOver && over_.v() ? 1.0f : 0.0f;
    const float vSel = enableSel && sel_.v() ? 1.0f : 0.0f;
    // The tweened amount replaces the plain 0 or 1, and this call is also what advances the tween.
    if (enableOver && overTween.enable) vOver = overTween.Frame(over_);
    // With both features off the colours are left untouched, so other code may set them.
    if (!enableOver && !enableSel) return;
    for (const StatObject& s : statObjects) s.UpdateStats(vOver, vSel);
}

void UIButton::ResetStatBaseColors()
{
    for (StatObject& s : statObjects) s.ResetBaseColor();
}

// The hover test waits for the next LateUpdate instead of running during activation.
void UIButton::OnEnable() { pointerCheckPending_ = true; }

void UIButton::OnDisable()
{
    pointerCheckPending_ = false;
    // Cleared directly, without PlayOverOutSound, so hiding a hovered button stays silent.
    over_.v(false);
    down_.v(false);
    if (enableOver && overTween.enable) overTween.GotoAndStop(false);
    // Selection outlives disabling, so its colour is kept while hover drops to 0. The colours are
    // written here because no LateUpdate follows while the button is disabled.
    const float vSel = enableSel && sel_.v() ? 1.0f : 0.0f;
    if (enableOver || enableSel)
        for (const StatObject& s : statObjects) s.UpdateStats(0.0f, vSel);
}

void UIButton::LateUpdate()
{
    if (pointerCheckPending_) {
        // Enabled under a resting pointer: hovered without an enter event.
        pointerCheckPending_ = false;
        // The result is stored either way, so a stale hover is cleared as well, and no sound
        // plays.
        over_.v(CanvasUtils::GetPointerSceneNode<UIButton>() == this);
    }
    UpdateStatObjects();
}

// Registers the switches, click type and audio flags under their field names; stat objects and
// tween settings are not listed here.
void UIButton::Describe(Plat::FieldList& f)
{
    f.Add("enableSel", &UIButton::enableSel);
    f.Add("enableDown", &UIButton::enableDown);
    f.Add("enableOver", &UIButton::enableOver);
    f.Add("selOnClick", &UIButton::selOnClick);
    f.Add("selOnDown", &UIButton::selOnDown);
    f.Enum("clickType", &UIButton::clickType,
           {{"None", UIButton::ClickType::None},
            {"Click", UIButton::ClickType::Click},
            {"Down", UIButton::ClickType::Down}});
    f.Add("enableAudio", &UIButton::enableAudio);
    f.Add("enableAudioClick", &UIButton::enableAudioClick);
    f.Add("enableAudioOver", &UIButton::enableAudioOver);
    f.Add("enableAudioOut", &UIButton::enableAudioOut);
}

}  // namespace Caelix::UI
