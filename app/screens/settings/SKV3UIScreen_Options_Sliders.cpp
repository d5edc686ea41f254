/*
 * Ties three settings sliders to the texture quality service, the settings model and the screen
 * manager. `Init` sets handlers and, where it can, the range once; from then on each late update
 * copies the service's state into thumb, text and automatic button, so a change made elsewhere
 * shows without any notice. Input goes the other way, through the handlers, and the next refresh
 * shows what the service made of it. Refreshes must not look like input, so they write the thumb
 * without notification or with the handler detached.
 */
#include "app/screens/settings/SKV3UIScreen_Options_Sliders.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "platform/canvas/Slider.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "startup/content/TextureQuality.h"
#include "ui/base/UIButton.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Caelix::SKV3::UI::Screens::Components::Options {

namespace {

// Null where no template is registered; the planet maps slider then leaves its controls as they
// are.
TextureQuality* Quality()
{
    if (!Plat::TemplateRegistry::Global().Has(TextureQuality::singletonTemplate)) return nullptr;
    return TextureQuality::Instance();
}

SKV3Engine* EngineOf(const Plat::Ref<SKV3UIControl>& ui)
{
    SKV3UIControl* m = ui.get();
    return m ? m->engine.get() : nullptr;
}

// The chain from manager to engine to model is followed anew at each use, so a part that is not
// there yet is picked up once it exists.
SKV3Options* OptionsOf(const Plat::Ref<SKV3UIControl>& ui)
{
    SKV3Engine* e = EngineOf(ui);
    return e ? e->options.get() : nullptr;
}

void SetText(Plat::TextComponent* field, const std::string& text)
{
    if (field && field->text() != text) field->text(text);
}

// Steps of the interface scale per unit.
constexpr float kScaleSteps = 1.0f / UISizeSlider::StepScale;

}  // namespace

// ---- Planet maps ---------------------------------------------------------------

void PlanetMapsSlider::Init(SKV3UIControl* manager)
{
    if (initDone) return;
    initDone = true;
    ui = manager;
    if (Plat::Slider* s = slider()) {
        s->minValue(0.0f);
        s->maxValue(2.0f);
        s->wholeNumbers(true);
    }
    if (buttonAuto) buttonAuto->onClick.Add([this] { ActionButtonAuto(); });
}

void PlanetMapsSlider::ActionButtonAuto()
{
    if (TextureQuality* q = Quality()) q->auto_.v(true);
}

void PlanetMapsSlider::OnPointerUp(Plat::PointerEventData& e)
{
    // Read before the base handler runs, as that may end the drag and clear the state.
    const bool wasDragging = dragging();
    UISliderAddon::OnPointerUp(e);
    if (!wasDragging) return;
    Plat::Slider* s = slider();
    // The value is handed to the engine and not kept here; the next refresh shows the type then in
    // force.
    if (SKV3Engine* engine = EngineOf(ui); engine && s) engine->CheckAvailableAndSetTextureQuality(int(s->value()));
}

void PlanetMapsSlider::Refresh()
{
    TextureQuality* q = Quality();
    Plat::Slider* s = slider();
    if (!q || !s) return;
    int value = static_cast<int>(q->type.v());
    // During a drag the thumb is only read. Writing the service's type would pull it back at every
    // update, because the type changes only on release.
    if (dragging())
        value = static_cast<int>(s->value());
    else
        s->SetValueWithoutNotify(float(value));
    static constexpr const char* kTerms[] = {"ui/options/system/planetMapsBest", "ui/options/system/planetMapsMedium",
                                            "ui/options/system/planetMapsSmall"};
    // The check guards the three-term table; for another value the former text stays.
    if (value >= 0 && value <= 2) SetText(fieldSlider, Plat::Localization::Instance().GetTranslation(kTerms[value]));
    Rows::Select(buttonAuto, q->auto_.v());
}

// ---- Star count ------------------------------------------------------------------

void StarsCountSlider::Init(SKV3UIControl* manager)
{
    if (initDone) return;
    initDone = true;
    ui = manager;
    if (buttonAuto) buttonAuto->onClick.Add([this] { ActionButtonAuto(); });
    Plat::Slider* s = slider();
    if (!s) return;
    s->wholeNumbers(true);
    // Without a model the range is left alone, and `Refresh` sets it later.
    if (SKV3Options* o = OptionsOf(ui)) {
        s->minValue(float(o->GetStarsCountMin()));
        s->maxValue(float(o->GetStarsCountMax()));
    }
    // Attached after the limits are set, so a value moved by them is not taken for the user's
    // choice.
    s->onValueChanged += {this, &StarsCountSlider::UpdateFromSlider};
}

void StarsCountSlider::ActionButtonAuto()
{
    if (SKV3Options* o = OptionsOf(ui)) o->starsCountAuto.v(true);
}

void StarsCountSlider::UpdateFromSlider(float value)
{
    // Unmarks the button at once; the next refresh sets it from the model's own flag.
    Rows::Select(buttonAuto, false);
    if (SKV3Options* o = OptionsOf(ui)) o->CheckAvailableAndSetStarsCount(static_cast<int>(value));
}

void StarsCountSlider::Refresh()
{
    SKV3Options* o = OptionsOf(ui);
    Plat::Slider* s = slider();
    if (!o || !s) return;
    const int count = o->GetStarsCount();
    // The handler is off for the limits as well as the value: a new limit can move the thumb, and
    // the handler would send that on as a chosen count.
    s->onValueChanged -= {this, &StarsCountSlider::UpdateFromSlider};
    // The catalogue may load after the set-up: the range follows it.
    const float lo = float(o->GetStarsCountMin()), hi = float(o->GetStarsCountMax());
    if (s->minValue() != lo) s->minValue(lo);
    if (s->maxValue() != hi) s->maxValue(hi);
    s->value(float(count));
    s->onValueChanged += {this, &StarsCountSlider::UpdateFromSlider};
    // Spares building the number's text at every refresh; the initial -1 lets the first count
    // through.
    if (count != shownCount_) {
        shownCount_ = count;
        SetText(fieldSlider, std::to_string(count));
    }
    Rows::Select(buttonAuto, o->starsCountAuto.v());
}

// ---- Interface size --------------------------------------------------------------

void UISizeSlider::Init(SKV3UIControl* manager)
{
    if (initDone) return;
    initDone = true;
    ui = manager;
    if (buttonAuto) buttonAuto->onClick.Add([this] { ActionButtonAuto(); });
    Plat::Slider* s = slider();
    if (!s) return;
    s->wholeNumbers(true);
    // The slider counts whole steps, not scale: 1 / 0.05 = 20 steps per unit, so 0.5 to 1.5
    // becomes 10 to 30.
    s->minValue(MinScale * kScaleSteps);
    s->maxValue(MaxScale * kScaleSteps);
    s->onValueChanged += {this, &UISizeSlider::UpdateFromSlider};
}

void UISizeSlider::ActionButtonAuto()
{
    // Automatic is no separate flag here, just the scale `autoValue`.
    if (SKV3UIControl* m = ui.get()) m->SetManualUIScale(autoValue);
}

void UISizeSlider::UpdateFromSlider(float value)
{
    // Back from steps to scale: step 21 gives 21 / 20 = 1.05.
    if (SKV3UIControl* m = ui.get()) m->SetManualUIScale(value / kScaleSteps);
}

std::string UISizeSlider::PercentText(float scale)
{
    char buffer[32];
    // Rounded, not cut off: 0.35 as a float is slightly below 0.35, and cutting would show 34%.
    std::snprintf(buffer, sizeof buffer, "%02ld%%", std::lround(double(scale) * 100.0));
    return buffer;
}

void UISizeSlider::Refresh()
{
    SKV3UIControl* m = ui.get();
    Plat::Slider* s = slider();
    if (!m || !s) return;
    const float scale = m->GetManualUIScale();
    s->onValueChanged -= {this, &UISizeSlider::UpdateFromSlider};
    // A scale between two steps, such as 1.02 (step 20.4), can only be shown at a whole step; with
    // the handler detached the manager keeps its 1.02, and the text says 102%.
    s->value(scale * kScaleSteps);
    s->onValueChanged += {this, &UISizeSlider::UpdateFromSlider};
    if (scale != shownScale_) {
        shownScale_ = scale;
        SetText(fieldSlider, PercentText(scale));
    }
    // Exact comparison works for the default of 1, as step 20 gives 20 / 20 = 1; dragging there
    // marks the button as well.
    Rows::Select(buttonAuto, scale == autoValue);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Options
