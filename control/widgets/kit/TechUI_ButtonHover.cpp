/*
 * Repaints buttons and plays their sounds in response to changes of widget state. Start subscribes
 * handlers to the hover and selection values, the handlers read the current state rather than
 * receive it, and OnDestroy removes them again. The tinting and the rising button also pass clicks
 * to their base class before playing a sound. SimpleButton stands apart: it has no events to
 * follow and recolours its image when its flag is written.
 */
#include "control/widgets/kit/TechUI_ButtonHover.h"

#include "control/widgets/kit/KitColor.h"
#include "platform/canvas/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "ui/base/InterfaceSounds.h"

#include <algorithm>

namespace CaelixControl {

using Sounds = Caelix::UI::InterfaceSounds;

void PlayButtonOverSound(const void* caller)
{
    Sounds::Play(Sounds::Sound::ButtonOver, Sounds::kPriorityButtonOver, caller);
}

void PlayButtonClickSound(bool accepted, const void* caller)
{
    if (accepted) {
        Sounds::Play(Sounds::Sound::ButtonClick, Sounds::kPriorityButtonClick, caller);
    } else {
        Sounds::Play(Sounds::Sound::ButtonClickDisabled, Sounds::kPriorityButtonClickDisabled, caller);
    }
}

// ---- TechUI_ButtonHover ----

void TechUI_ButtonHover::Start()
{
    UI_Stats_Element_Tween::Start();
    Plat::SceneObject* own = &sceneObject();
    const bool ownImage = own->GetComponent<Plat::Image>() != nullptr;
    // Colours pair with objects by index, so the button falls back to tinting itself only when it
    // has an image and exactly one colour is given.
    if (HoverColorObjects.empty() && ownImage && HoverColor.size() == 1) HoverColorObjects.emplace_back(own);
    if (SelColorObjects.empty() && ownImage && SelColor.size() == 1) SelColorObjects.emplace_back(own);
    // The eased value notifies on each step of the fade, the plain boolean once per flip. The
    // choice of event is made here only, while UpdateStats reads `tween` on every call, so the
    // flag should be set before Start.
    if (tween) {
        statsTween().over.change += {this, &TechUI_ButtonHover::UpdateStats};
    } else {
        stats().over.change += {this, &TechUI_ButtonHover::UpdateStats};
    }
    // Start colours have to be read before the first UpdateStats, which paints these same objects;
    // read later, an already tinted colour would become the base of every blend.
    HoverColorStart.clear();
    for (const auto& o : HoverColorObjects) HoverColorStart.push_back(GetObjectColor(o.get()));
    stats().sel.change += {this, &TechUI_ButtonHover::UpdateStats};
    SelColorStart.clear();
    for (const auto& o : SelColorObjects) SelColorStart.push_back(GetObjectColor(o.get()));
    stats().over.change += {this, &TechUI_ButtonHover::TriggerSoundOver};
    UpdateStats();
}

void TechUI_ButtonHover::OnDestroy()
{
    // Both hover subscriptions are removed whatever `tween` says now, since the flag may have
    // changed after Start chose one.
    statsTween().over.change -= {this, &TechUI_ButtonHover::UpdateStats};
    stats().over.change -= {this, &TechUI_ButtonHover::UpdateStats};
    stats().sel.change -= {this, &TechUI_ButtonHover::UpdateStats};
    stats().over.change -= {this, &TechUI_ButtonHover::TriggerSoundOver};
}

void TechUI_ButtonHover::UpdateStats()
{
    const float h = tween ? statsTween().over.v() : (stats().over.v() ? 1.0f : 0.0f);
    // Scene data must give one colour per object; extra objects stay as they are.
    const std::size_t nh = std::min({HoverColorObjects.size(), HoverColor.size(), HoverColorStart.size()});
    for (std::size_t i = 0; i < nh; ++i)
        SetObjectColor(HoverColorObjects[i].get(), LerpColor(HoverColorStart[i], HoverColor[i], h));
    const bool selected = stats().sel.v();
    const float s = selected ? 1.0f : 0.0f;
    const std::size_t ns = std::min({SelColorObjects.size(), SelColor.size(), SelColorStart.size()});
    // Selection is painted after hover, so it wins on an object in both lists. While unselected
    // such an object is skipped: s is 0, and writing the start colour would wipe the hover tint
    // just applied.
    for (std::size_t i = 0; i < ns; ++i) {
        Plat::SceneObject* o = SelColorObjects[i].get();
        if (!selected && std::any_of(HoverColorObjects.begin(), HoverColorObjects.end(),
                                     [o](const Plat::Ref<Plat::SceneObject>& r) { return r.get() == o; }))
            continue;
        SetObjectColor(o, LerpColor(SelColorStart[i], SelColor[i], s));
    }
}

void TechUI_ButtonHover::ClickTrigger()
{
    // Sampled before the base handles the click, so the sound matches the state the click met even
    // if that handling disables the button.
    const bool accepted = isActiveAndEnabled();
    UI_Stats_Element_Tween::ClickTrigger();
    PlayButtonClickSound(accepted, this);
}

void TechUI_ButtonHover::TriggerSoundOver()
{
    // The event also fires when the pointer leaves; only the change to true sounds.
    if (stats().over.v()) PlayButtonOverSound(this);
}

void TechUI_ButtonHover::LateUpdate()
{
    UI_Stats_Element_Tween::LateUpdate();
    // `sel` is a copy refreshed each frame: writing it does not select the button and is
    // overwritten here.
    sel = stats().sel.v();
}

// ---- UI_Button ----

void UI_Button::Start()
{
    CreateEvents();
    stats().sel.change += {this, &UI_Button::OnStatsSel};
    statsTween().over.change += {this, &UI_Button::OnStatsTween};
    statsTween().down.change += {this, &UI_Button::OnStatsTween};
    // Subscriptions report later changes only, so both handlers run once to bring content and
    // image in line with the present state.
    OnStatsSel();
    OnStatsTween();
}

void UI_Button::OnDestroy()
{
    stats().sel.change -= {this, &UI_Button::OnStatsSel};
    statsTween().over.change -= {this, &UI_Button::OnStatsTween};
    statsTween().down.change -= {this, &UI_Button::OnStatsTween};
}

void UI_Button::OnStatsSel()
{
    const bool s = stats().sel.v();
    for (const auto& o : ContentDef)
        if (o) o->SetActive(!s);
    for (const auto& o : ContentSel)
        if (o) o->SetActive(s);
    // Snaps the eased values to their booleans, so the newly shown content does not inherit a
    // half-finished fade. With the pointer over and the fade at 0.4, hover jumps to 1 and
    // OnStatsTween runs from inside this call.
    statsTween().Stop(true);
}

void UI_Button::OnStatsTween()
{
    Plat::Image* image = ImageOver.get();
    if (!image) return;
    // The image's object is kept active and hidden by alpha alone; an eased hover of 0.3 draws it
    // at 30 percent. Changes of `down` also lead here but do not affect the result.
    image->sceneObject().SetActive(true);
    image->color({1.0f, 1.0f, 1.0f, statsTween().over.v()});
}

// ---- TechUI_25D_ButtonHover ----

void TechUI_25D_ButtonHover::Start()
{
    UI_Stats_Element_Tween::Start();
    statsTween().over.change += {this, &TechUI_25D_ButtonHover::UpdateStats};
    stats().over.change += {this, &TechUI_25D_ButtonHover::TriggerSoundOver};
    // The first image supplies the base colour for the whole list; if it is missing, ColorStart
    // keeps its preset value.
    if (!ColorObjects.empty() && ColorObjects.front()) ColorStart = ColorObjects.front()->color();
}

void TechUI_25D_ButtonHover::OnDestroy()
{
    statsTween().over.change -= {this, &TechUI_25D_ButtonHover::UpdateStats};
    stats().over.change -= {this, &TechUI_25D_ButtonHover::TriggerSoundOver};
}

void TechUI_25D_ButtonHover::UpdateStats()
{
    const float v = statsTween().over.v();
    for (const auto& o : HoverObjects) {
        if (!o) continue;
        Plat::Transform& t = o->transform();
        Plat::Vector3 p = t.localPosition();
        // Depth is set outright, while x and y are kept: with HoverZ -20 a half-eased hover gives
        // -10 and no hover gives 0.
        p.z = v * HoverZ;
        t.localPosition(p);
    }
    const Plat::Color c = LerpColor(ColorStart, HoverColor, v);
    for (const auto& image : ColorObjects)
        if (image) image->color(c);
}

void TechUI_25D_ButtonHover::ClickTrigger()
{
    const bool accepted = isActiveAndEnabled();
    UI_Stats_Element_Tween::ClickTrigger();
    PlayButtonClickSound(accepted, this);
}

void TechUI_25D_ButtonHover::TriggerSoundOver()
{
    if (stats().over.v()) PlayButtonOverSound(this);
}

// ---- SimpleButton ----

void SimpleButton::Awake()
{
    image = GetComponent<Plat::Image>();
    if (Plat::Image* i = image.get()) i->raycastTarget(true);
}

void SimpleButton::over(bool o)
{
    // `_over` begins false, so a first over(false) leaves the image in its scene colour instead of
    // applying colorOut.
    if (o == _over) return;
    _over = o;
    if (Plat::Image* i = image.get()) i->color(o ? colorOver : colorOut);
}

}  // namespace CaelixControl
