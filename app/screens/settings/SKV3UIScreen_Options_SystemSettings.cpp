/*
 * Creates the widgets of the system page, connects them to the services they control, and copies
 * the state of those services back onto the widgets. Build makes the rows and fills texts_ with
 * pairs of label and translation term; Init then attaches the click handlers; Refresh, run from
 * LateUpdate, redraws captions and selection marks. A click does not mark its own button: the
 * action writes to the engine, the unit system or the display, and the next Refresh shows the
 * value found there. Build has to run before Init, because Init skips null widgets and runs its
 * body once, so buttons made later would have no handlers.
 */
#include "app/screens/settings/SKV3UIScreen_Options_SystemSettings.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Languages.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Resolutions.h"
#include "app/screens/settings/SKV3UIScreen_Options_Sliders.h"
#include "engine/location/MetricSystem.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/gfx/DisplayModes.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "startup/base/ProjectSwitcher.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::Options {

namespace Kit = Caelix::UI::Kit;

namespace {

// Has is asked first so that Instance() is not reached while no unit template is registered.
// Callers take null to mean that there are no units to read or write.
MetricSystem* Units()
{
    if (!Plat::TemplateRegistry::Global().Has(MetricSystem::singletonTemplate)) return nullptr;
    return MetricSystem::Instance();
}

// Puts a name below the page's own translation branch: "audio" becomes "ui/options/system/audio",
// and a name with a slash such as "resolution/screen" goes one level deeper.
std::string SystemTerm(std::string_view name) { return "ui/options/system/" + std::string(name); }

}  // namespace

// Labels are made with a single space as text; the real words arrive with the first Refresh, which
// finds textsLanguage_ still empty and translates everything in texts_.
void SystemSettings::Build(Plat::RectTransform& page)
{
    // A second run would add another set of rows to the page and point the members at the new
    // widgets.
    if (built_) return;
    built_ = true;
    namespace R = Rows;
    // Makes a labelled row and records its label for translation. texts_ holds plain pointers that
    // Refresh writes through, so the labels must live as long as the page is refreshed.
    const auto row = [&](std::string name, std::string term, float h = R::RowHeight) {
        Plat::RectTransform* r = R::Row(page, std::move(name), " ", h);
        texts_.emplace_back(R::LabelOf(r), std::move(term));
        return r;
    };
    // An empty term keeps the caption out of texts_. The language and screen mode buttons rely on
    // this, since Refresh composes their text from two parts and the translation pass must not
    // overwrite it.
    const auto button = [&](Plat::RectTransform& parent, std::string name, std::string term) {
        Button* b = R::ChoiceButton(parent, std::move(name), " ");
        if (!term.empty()) texts_.emplace_back(Kit::LabelOf(b), std::move(term));
        return b;
    };

    // Language and sound: two wide buttons.
    Plat::RectTransform* general = R::Row(page, "generalHolder", {});
    buttonLanguage = button(*general, "buttonLanguage", {});
    buttonLanguageField = Kit::LabelOf(buttonLanguage);
    buttonAudio = button(*general, "buttonAudio", SystemTerm("audio"));
    // x picks the half of the row. For x = 0 the anchors run from 0 to 0.5 with Margin on the left
    // and Step on the right; for x = 1 they run from 0.5 to 1 with Step on the left and Margin on
    // the right. The gap in the middle is therefore two Steps wide, and both buttons are Touch
    // high around the row's centre line.
    for (auto [b, x] : {std::pair{buttonLanguage, 0.0f}, std::pair{buttonAudio, 1.0f}}) {
        auto* rt = b->sceneObject().GetComponent<Plat::RectTransform>();
        rt->Set({x * 0.5f, 0.5f}, {x * 0.5f + 0.5f, 0.5f},
                {Kit::Margin * (1.0f - x) + Kit::Step * x, -Kit::Touch * 0.5f},
                {-Kit::Step * (1.0f - x) - Kit::Margin * x, Kit::Touch * 0.5f});
    }

    Plat::RectTransform* quality = row("qualityHolder", SystemTerm("quality"));
    buttonQualityBest = button(*quality, "buttonQualityBest", SystemTerm("qualityBest"));
    buttonQualityGood = button(*quality, "buttonQualityGood", SystemTerm("qualityGood"));
    buttonQualityFast = button(*quality, "buttonQualityFast", SystemTerm("qualityFast"));
    R::PlaceRight({buttonQualityBest, buttonQualityGood, buttonQualityFast});

    Plat::RectTransform* distance = row("metricDistanceHolder", SystemTerm("distance"));
    // The distance captions use shared terms outside the page's branch, so they are given in full
    // instead of through SystemTerm.
    buttonMetricMi = button(*distance, "buttonMetricMi", "basics/dist/mile_plural");
    buttonMetricKm = button(*distance, "buttonMetricKm", "basics/dist/km_plural");
    R::PlaceRight({buttonMetricMi, buttonMetricKm});
    Plat::RectTransform* temperature = row("metricTemperatureHolder", SystemTerm("temperature"));
    buttonMetricDegF = button(*temperature, "buttonMetricDegF", SystemTerm("degF"));
    buttonMetricDegC = button(*temperature, "buttonMetricDegC", SystemTerm("degC"));
    R::PlaceRight({buttonMetricDegF, buttonMetricDegC});

    // A slider row: the label, the value text and the automatic button on
    // the first line, the slider across the second.
    const auto sliderRow = [&](std::string name, std::string term, auto*& addon) {
        Plat::RectTransform* r = row(std::move(name), std::move(term), R::RowHeight * 2.0f);
        Button* automatic = button(*r, "buttonAuto", SystemTerm("auto"));
        R::PlaceRight({automatic});
        // The value text covers only the upper line, from 45% of the width to the automatic
        // button. The right offset adds up the button's width and a margin on both sides of it, so
        // the text cannot run under the button.
        Plat::TextComponent* value =
            Kit::Label(*r, "fieldSlider", "", Kit::Body, Plat::TextAlignment::Right, Kit::TextSecondary);
        value->sceneObject().GetComponent<Plat::RectTransform>()->Set(
            {0.45f, 1.0f}, {1.0f, 1.0f}, {0.0f, -R::RowHeight}, {-(Kit::Margin + R::ButtonWidth + Kit::Margin), 0.0f});
        Plat::Slider* s = R::Slider(*r, "Slider", 0.0f, -R::RowHeight);
        auto* rt = s->sceneObject().GetComponent<Plat::RectTransform>();
        // Only the x parts are replaced, which stretches the slider to the row's left margin while
        // the vertical placement from R::Slider stays.
        rt->anchorMin({0.0f, rt->anchorMin().y});
        rt->offsetMin({Kit::Margin, rt->offsetMin().y});
        using Addon = std::remove_reference_t<decltype(*addon)>;
        // The component type is deduced from the member passed in by reference, so one lambda
        // serves three different slider classes. The button and the value text are set here so
        // that they are in place when Init calls the component's own Init.
        addon = s->sceneObject().AddComponent<Addon>();
        addon->buttonAuto = automatic;
        addon->fieldSlider = value;
    };
    sliderRow("planetMapsHolder", SystemTerm("planetMaps"), planetMapsSlider);
    sliderRow("starsCountHolder", SystemTerm("starsCount"), starsCountSlider);
    sliderRow("uiSizeHolder", SystemTerm("uiSize"), uiSizeSlider);

    // The screen: the mode (opening the list of the display's modes) and a
    // full-screen switch, two wide buttons.
    Plat::RectTransform* desktop = R::Row(page, "desktopHolder", {});
    buttonDesktopResolution = button(*desktop, "buttonDesktopResolution", {});
    buttonDesktopResolutionField = Kit::LabelOf(buttonDesktopResolution);
    buttonWebglFullscreen = button(*desktop, "buttonWebglFullscreen", SystemTerm("resolution/fullScreen"));
    for (auto [b, x] : {std::pair{buttonDesktopResolution, 0.0f}, std::pair{buttonWebglFullscreen, 1.0f}}) {
        auto* rt = b->sceneObject().GetComponent<Plat::RectTransform>();
        rt->Set({x * 0.5f, 0.5f}, {x * 0.5f + 0.5f, 0.5f},
                {Kit::Margin * (1.0f - x) + Kit::Step * x, -Kit::Touch * 0.5f},
                {-Kit::Step * (1.0f - x) - Kit::Margin * x, Kit::Touch * 0.5f});
    }
    Rows::Stack(page);
}

// The handlers capture this, so the component must outlive any click on its buttons.
void SystemSettings::Init(SKV3UIControl* manager)
{
    if (initDone) return;
    initDone = true;
    ui = manager;
    const ProjectSwitcher* edition = ProjectSwitcher::Instance();
    // A forced language hides the language button, while no ProjectSwitcher at all counts as free
    // choice. The sound button keeps its right half of the row either way, as its anchors are
    // fixed in Build.
    const bool single = edition && !edition->forceSingleLanguageCode.empty();
    if (buttonLanguage) {
        buttonLanguage->onClick.Add([this] { ActionButtonLanguage(); });
        buttonLanguage->sceneObject().SetActive(!single);
    }
    if (buttonAudio) buttonAudio->onClick.Add([this] { ActionButtonAudio(); });
    if (buttonDesktopResolution) buttonDesktopResolution->onClick.Add([this] { ActionButtonDesktopResolution(); });
    if (buttonWebglFullscreen) buttonWebglFullscreen->onClick.Add([this] { ActionButtonFullscreen(); });
    // Pairing buttons with member functions lets the quality and unit buttons share one loop.
    const std::pair<Button*, void (SystemSettings::*)()> actions[] = {
        {buttonQualityFast, &SystemSettings::ActionButtonQualityFast},
        {buttonQualityGood, &SystemSettings::ActionButtonQualityGood},
        {buttonQualityBest, &SystemSettings::ActionButtonQualityBest},
        {buttonMetricKm, &SystemSettings::ActionButtonMetricKm},
        {buttonMetricMi, &SystemSettings::ActionButtonMetricMi},
        {buttonMetricDegC, &SystemSettings::ActionButtonMetricDegC},
        {buttonMetricDegF, &SystemSettings::ActionButtonMetricDegF}};
    for (const auto& [b, action] : actions) {
        if (!b) continue;
        // A plain local is used because older language rules do not let a lambda capture a
        // structured binding. The capture is by value, so the handler stays usable after the table
        // is gone.
        const auto a = action;
        b->onClick.Add([this, a] { (this->*a)(); });
    }
    if (planetMapsSlider) planetMapsSlider->Init(manager);
    if (starsCountSlider) starsCountSlider->Init(manager);
    if (uiSizeSlider) uiSizeSlider->Init(manager);
}

// One list screen serves languages and screen modes, so its content is chosen before it is shown.
// If the manager is gone or the screen is of another type, the click does nothing.
void SystemSettings::ActionButtonLanguage()
{
    SKV3UIControl* m = ui.get();
    if (!m) return;
    if (auto* list = dynamic_cast<SKV3UIScreen_OptionsVList*>(m->optionsVList.get())) {
        list->SetContent(SKV3UIScreen_OptionsVList::ContentType::SelectLanguage);
        m->SetScreen(list);
    }
}

void SystemSettings::ActionButtonDesktopResolution()
{
    SKV3UIControl* m = ui.get();
    if (!m) return;
    if (auto* list = dynamic_cast<SKV3UIScreen_OptionsVList*>(m->optionsVList.get())) {
        list->SetContent(SKV3UIScreen_OptionsVList::ContentType::SelectDesktopResolution);
        m->SetScreen(list);
    }
}

void SystemSettings::ActionButtonFullscreen()
{
    using OptionsVList::SelectResolution::Resolution;
    using OptionsVList::SelectResolution::ResolutionsList;
    // The current size serves both directions: leaving full screen keeps it, entering full screen
    // looks for a mode equal to it.
    const int w = Plat::DisplayModes::width();
    const int h = Plat::DisplayModes::height();
    if (Plat::DisplayModes::fullScreen()) {
        ResolutionsList::Apply(w, h, false);
        return;
    }
    // Full screen at the window's size when the display offers it, else at
    // the display's largest size.
    const std::vector<Resolution> kept = ResolutionsList::KeptResolutions();
    // With no modes to choose from the display is left alone; back() on an empty vector would be
    // undefined.
    if (kept.empty()) return;
    // Taking the last entry as the fallback depends on the list ending with the largest size. With
    // 1280x720 and 1920x1080 in the list, a 1280x720 window keeps its size, while a 1300x700
    // window matches neither and goes to 1920x1080.
    Resolution target = kept.back();
    for (const Resolution& r : kept)
        if (r.width == w && r.height == h) target = r;
    ResolutionsList::Apply(target.width, target.height, true);
}

void SystemSettings::ActionButtonAudio()
{
    if (SKV3UIControl* m = ui.get()) m->SetScreen(SKV3UIControl::Managed::AudioPlayer);
}

// No copy of the level is kept here. The button marks follow GetCurrentQuality, so they show the
// engine's level even where it differs from the one clicked.
void SystemSettings::SetQuality(int quality)
{
    SKV3UIControl* m = ui.get();
    if (SKV3Engine* e = m ? m->engine.get() : nullptr) e->CheckAvailableAndSetQuality(quality, false);
}

// The levels 0, 1 and 2 must agree with the comparisons in Refresh, or the wrong button would be
// marked.
void SystemSettings::ActionButtonQualityFast() { SetQuality(0); }
void SystemSettings::ActionButtonQualityGood() { SetQuality(1); }
void SystemSettings::ActionButtonQualityBest() { SetQuality(2); }

// Distance and temperature are written separately, so kilometres can be combined with Fahrenheit.
void SystemSettings::ActionButtonMetricKm()
{
    if (MetricSystem* u = Units()) u->distance.SetMetricTypeManual(MetricSystem::DistanceUnit::Km);
}
void SystemSettings::ActionButtonMetricMi()
{
    if (MetricSystem* u = Units()) u->distance.SetMetricTypeManual(MetricSystem::DistanceUnit::Mi);
}
void SystemSettings::ActionButtonMetricDegC()
{
    if (MetricSystem* u = Units()) u->temperature.SetMetricTypeManual(MetricSystem::TemperatureUnit::DegC);
}
void SystemSettings::ActionButtonMetricDegF()
{
    if (MetricSystem* u = Units()) u->temperature.SetMetricTypeManual(MetricSystem::TemperatureUnit::DegF);
}

void SystemSettings::UpdateButtonLanguage()
{
    if (!buttonLanguageField) return;
    const Plat::Localization& loc = Plat::Localization::Instance();
    // The language by its own name ("Deutsch", not "German").
    buttonLanguageField->text(loc.GetTranslation(SystemTerm("language")) + ": " +
                              OptionsVList::SelectLanguage::LanguagesList::OwnName(loc.CurrentLanguage()));
}

void SystemSettings::Refresh()
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    // The flag covers the first pass: localizedLang starts empty, and an empty current code would
    // compare equal and leave the button without its text.
    if (!languageShown_ || loc.CurrentLanguageCode() != localizedLang) {
        languageShown_ = true;
        localizedLang = loc.CurrentLanguageCode();
        UpdateButtonLanguage();
    }
    // This pass keeps its own stamp, compared with the language name and not the code. While that
    // name is empty the pass repeats on each Refresh.
    if (textsLanguage_.empty() || textsLanguage_ != loc.CurrentLanguage()) {
        textsLanguage_ = loc.CurrentLanguage();
        for (const auto& [text, term] : texts_)
            if (text) text->text(loc.GetTranslation(term));
    }
    // The mode can change without a click on this page, so the caption is rebuilt each time, but
    // it is written only when it differs from the text already shown.
    if (buttonDesktopResolutionField) {
        const std::string shown = loc.GetTranslation(SystemTerm("resolution/screen")) + ": " +
                                  OptionsVList::SelectResolution::ResolutionsList::CurrentName();
        if (buttonDesktopResolutionField->text() != shown) buttonDesktopResolutionField->text(shown);
    }
    Rows::Select(buttonWebglFullscreen, Plat::DisplayModes::fullScreen());
    SKV3UIControl* m = ui.get();
    const SKV3Engine* e = m ? m->engine.get() : nullptr;
    // Without an engine the level is -1, which matches none of the three buttons and leaves them
    // all unmarked.
    const int quality = e ? e->GetCurrentQuality() : -1;
    Rows::Select(buttonQualityFast, quality == 0);
    Rows::Select(buttonQualityGood, quality == 1);
    Rows::Select(buttonQualityBest, quality == 2);
    // Without a unit system the four unit buttons keep the marks they had.
    if (const MetricSystem* u = Units()) {
        Rows::Select(buttonMetricKm, u->distance.metricType() == MetricSystem::DistanceUnit::Km);
        Rows::Select(buttonMetricMi, u->distance.metricType() == MetricSystem::DistanceUnit::Mi);
        Rows::Select(buttonMetricDegC, u->temperature.metricType() == MetricSystem::TemperatureUnit::DegC);
        Rows::Select(buttonMetricDegF, u->temperature.metricType() == MetricSystem::TemperatureUnit::DegF);
    }
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Options
