/*
 * Connects the options screen's widgets to the values they edit, in both directions. A click or
 * drag writes a value, and the value's change event (or, for switches, a call to
 * UpdateFromOptions) repaints the widgets, so the value stays the single source of truth. Start
 * wires a widget's own input once, guarded by wired_, while OnEnable and OnDisable attach and
 * detach the listeners on shared state such as the language, texture quality and star limit. The
 * sliders must tell a user's drag from their own repaint, and each does so in its own way. The
 * list screens build their buttons from data, and the language list also waits for fonts to load
 * before it shows the new choice.
 */
#include "control/frontend/options/OptionsUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "control/scene/CameraDeviceOrientation.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/ScrollAids.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Transform.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "startup/base/FontBundleLoader.h"
#include "startup/content/TextureQuality.h"

namespace CaelixControl {

namespace {

// Empty or expired references are skipped, so callers can pass optional widgets without checking
// them first.
void SetSel(const Plat::Ref<UI_Stats_Element>& element, bool on)
{
    if (UI_Stats_Element* e = element.get()) e->stats().sel.v(on);
}

Plat::Localization& Loc() { return Plat::Localization::Instance(); }

TextureQuality* Textures() { return TextureQuality::Instance(); }

FontBundleLoader::AutoUpdater* Fonts()
{
    // Asks the registry before touching Instance(), so a program without the font loader's
    // template gets null here. Callers take null to mean that there are no fonts to wait for.
    if (!Plat::TemplateRegistry::Global().Has(FontBundleLoader::singletonTemplate)) return nullptr;
    FontBundleLoader* loader = FontBundleLoader::Instance();
    return loader ? loader->autoUpdater() : nullptr;
}

}  // namespace

// ---- the toggle of one switch ----

void OptionsUI::OnEnable()
{
    Register();
    UpdateFromOptions();
}

void OptionsUI::OnDisable() { Unregister(); }

void OptionsUI::Register()
{
    // Starting from a clean slate makes a repeated call harmless; otherwise one click would run
    // the handler twice and a toggle would cancel itself out.
    Unregister();
    auto attach = [this](const Plat::Ref<UI_Stats_Element>& ref) {
        UI_Stats_Element* element = ref.get();
        if (!element) return;
        Plat::Ref<UI_Stats_Element> clicked = element;
        // The listener's key is this switch plus the element's address, so one switch can listen
        // to several elements and Unregister can remove each by rebuilding the same key. The
        // handler holds a Ref and checks it on the click rather than relying on a raw pointer.
        element->onClick.Add({this, reinterpret_cast<std::uintptr_t>(element), [this, clicked] {
                                  if (UI_Stats_Element* e = clicked.get()) OnClickElement(*e);
                              }});
        registeredElements_.push_back(clicked);
    };
    for (const auto& e : statsElements) attach(e);
    for (const auto& e : statsElementsInv) attach(e);
}

void OptionsUI::Unregister()
{
    // Walks the remembered elements rather than the two public lists, so listeners are removed
    // even if those lists were edited after Register. Removal goes by key, which is why an empty
    // callback is enough.
    for (const auto& ref : registeredElements_)
        if (UI_Stats_Element* e = ref.get())
            e->onClick.Remove({this, reinterpret_cast<std::uintptr_t>(e), [] {}});
    registeredElements_.clear();
}

void OptionsUI::UpdateFromOptions(Options::Value& value)
{
    // Only the address is kept, so the value must outlive this switch or be replaced before it
    // goes away.
    optionsValue_ = &value;
    UpdateFromOptions();
}

void OptionsUI::UpdateFromOptions()
{
    // OnEnable may run before a value has been bound; the elements then keep the look they have.
    if (!optionsValue_) return;
    const bool on = optionsValue_->v();
    for (const auto& e : statsElements) SetSel(e, on);
    for (const auto& e : statsElementsInv) SetSel(e, !on);
}

// Turns a click into a new option value. The element's sel is not changed here; it follows when
// UpdateFromOptions runs. Clicks from elements in neither list are ignored, and an element in both
// counts as direct.
void OptionsUI::OnClickElement(UI_Stats_Element& element)
{
    if (!optionsValue_) return;
    auto in = [&](const std::vector<Plat::Ref<UI_Stats_Element>>& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &element; });
    };
    const bool direct = in(statsElements);
    if (!direct && !in(statsElementsInv)) return;
    const bool sel = element.stats().sel.v();
    // With Actual, the element clicked names the result: a direct one sets true and an inverse one
    // false, however often it is clicked. Otherwise the click toggles. If the option is true, a
    // direct element is lit, so !sel gives false; an inverse element is unlit, so its sel gives
    // false as well.
    if (actionType == ActionType::Actual)
        optionsValue_->v(direct);
    else
        optionsValue_->v(direct ? !sel : sel);
}

void OptionsUI::Bind(Options::Value& value)
{
    // Each call appends another entry without looking for an existing one, so bind a switch to a
    // given value once.
    value.ui.push_back(this);
    UpdateFromOptions(value);
}

// ---- sliders ----

StarsLimit& StarsLimit::A()
{
    // Built on the first call and shared by every caller from then on.
    static StarsLimit limit;
    return limit;
}

void OptionsUI_Slider::SetHandleText(const std::string& text)
{
    if (Plat::TextComponent* t = T_sliderHandleText.get()) t->text(text);
}

// The handle and the automatic button are always lit as opposites, so the user sees which of the
// two is in charge.
void OptionsUI_Slider::SetStates(bool automatic)
{
    SetSel(sliderHandle, !automatic);
    SetSel(buttonAuto, automatic);
}

void OptionsUI_SliderStarsCount::Start()
{
    if (wired_) return;
    wired_ = true;
    if (Plat::Slider* s = slider.get()) {
        s->minValue(float(StarsLimit::LimitCountMin));
        // Without a star source the range shrinks to the single minimum value, and OnSlider
        // ignores input.
        s->maxValue(float(stars ? stars->starsCount : StarsLimit::LimitCountMin));
        s->onValueChanged.Add({this, &OptionsUI_SliderStarsCount::OnSlider});
    }
    if (UI_Stats_Element* a = buttonAuto.get())
        a->onClick.Add({this, [this] {
                            if (stars) stars->LimitCountAuto.v(true);
                        }});
    Refresh();
}

void OptionsUI_SliderStarsCount::OnSlider(float value)
{
    // freeze is set while Refresh moves the slider. Without this test, showing a stored count
    // would count as a drag and switch automatic mode off.
    if (freeze || !stars) return;
    stars->LimitCountAuto.v(false);
    // The cast drops the fraction, so a slider value of 1500.9 stores 1500.
    stars->LimitCount.v(static_cast<int>(value));
}

void OptionsUI_SliderStarsCount::OnEnable()
{
    // stars has to be set before the component is enabled; otherwise nothing is subscribed until
    // the next enable.
    if (!stars) return;
    // Each Remove before an Add keeps a single subscription even if OnEnable runs twice without an
    // OnDisable between.
    stars->LimitCount.change.Remove({this, &OptionsUI_SliderStarsCount::Refresh});
    stars->LimitCount.change.Add({this, &OptionsUI_SliderStarsCount::Refresh});
    stars->LimitCountAuto.change.Remove({this, &OptionsUI_SliderStarsCount::UpdateState});
    stars->LimitCountAuto.change.Add({this, &OptionsUI_SliderStarsCount::UpdateState});
    Refresh();
    UpdateState();
}

void OptionsUI_SliderStarsCount::OnDisable()
{
    if (!stars) return;
    stars->LimitCount.change.Remove({this, &OptionsUI_SliderStarsCount::Refresh});
    stars->LimitCountAuto.change.Remove({this, &OptionsUI_SliderStarsCount::UpdateState});
}

void OptionsUI_SliderStarsCount::Refresh()
{
    if (!stars) return;
    // The flag must enclose the slider assignment, since that is the write OnSlider has to ignore.
    freeze = true;
    if (Plat::Slider* s = slider.get()) s->value(float(stars->LimitCount.v()));
    freeze = false;
    SetHandleText(std::to_string(stars->LimitCount.v()));
}

void OptionsUI_SliderStarsCount::UpdateState()
{
    if (stars) SetStates(stars->LimitCountAuto.v());
}

void OptionsUI_SliderTextureQuality::Start()
{
    if (wired_) return;
    wired_ = true;
    if (Plat::Slider* s = slider.get()) {
        s->minValue(0.0f);
        s->maxValue(2.0f);
        s->wholeNumbers(true);
        // Moving the slider changes only the label. The texture type is written on release, so
        // dragging across the middle position does not request that quality on the way.
        s->onValueChanged.Add({this, [this](float) { UpdateHandleText(); }});
        s->onPointerDown.Add({this, [this](Plat::PointerEventData&) { PointerDown(); }});
        s->onPointerUp.Add({this, [this](Plat::PointerEventData&) { PointerUp(); }});
    }
    if (UI_Stats_Element* a = buttonAuto.get())
        a->onClick.Add({this, [] {
                            if (TextureQuality* t = Textures()) t->auto_.v(true);
                        }});
    RefreshType();
    UpdateHandleText();
}

void OptionsUI_SliderTextureQuality::PointerDown() { isDragging = true; }

void OptionsUI_SliderTextureQuality::PointerUp()
{
    isDragging = false;
    Apply();
}

void OptionsUI_SliderTextureQuality::Apply()
{
    // Nothing is applied during a drag; PointerUp clears the flag first so that its own call gets
    // through.
    if (isDragging) return;
    TextureQuality* t = Textures();
    Plat::Slider* s = slider.get();
    if (!t || !s) return;
    // Choosing a quality by hand ends automatic mode before the chosen type is stored.
    t->auto_.v(false);
    t->type.v(static_cast<TextureQuality::Type>(static_cast<int>(s->value())));
}

void OptionsUI_SliderTextureQuality::OnEnable()
{
    Loc().OnLocalizeEvent.Remove({this, &OptionsUI_SliderTextureQuality::UpdateHandleText});
    Loc().OnLocalizeEvent.Add({this, &OptionsUI_SliderTextureQuality::UpdateHandleText});
    if (TextureQuality* t = Textures()) {
        t->type.change.Remove({this, &OptionsUI_SliderTextureQuality::RefreshType});
        t->type.change.Add({this, &OptionsUI_SliderTextureQuality::RefreshType});
        t->auto_.change.Remove({this, &OptionsUI_SliderTextureQuality::UpdateState});
        t->auto_.change.Add({this, &OptionsUI_SliderTextureQuality::UpdateState});
    }
    UpdateHandleText();
    RefreshType();
    UpdateState();
}

void OptionsUI_SliderTextureQuality::OnDisable()
{
    Loc().OnLocalizeEvent.Remove({this, &OptionsUI_SliderTextureQuality::UpdateHandleText});
    if (TextureQuality* t = Textures()) {
        t->type.change.Remove({this, &OptionsUI_SliderTextureQuality::RefreshType});
        t->auto_.change.Remove({this, &OptionsUI_SliderTextureQuality::UpdateState});
    }
}

void OptionsUI_SliderTextureQuality::UpdateHandleText()
{
    Plat::Slider* s = slider.get();
    if (!s) return;
    // The order must match the slider's positions, which are also the numeric values cast to and
    // from TextureQuality::Type: 0 shows the best maps and 2 the small ones.
    static const char* terms[] = {"ui/options/system/planetMapsBest", "ui/options/system/planetMapsMedium",
                                  "ui/options/system/planetMapsSmall"};
    const float v = s->value();
    // Exact float comparison works because Start restricts the slider to whole numbers. A value
    // that matches no position leaves the previous text in place.
    for (int i = 0; i < 3; ++i)
        if (v == float(i)) SetHandleText(Loc().GetTranslation(terms[i]));
}

void OptionsUI_SliderTextureQuality::RefreshType()
{
    TextureQuality* t = Textures();
    // Needs no freeze flag: the slider's change handler only rewrites the label and never stores a
    // type.
    if (Plat::Slider* s = slider.get(); s && t) s->value(float(static_cast<int>(t->type.v())));
}

void OptionsUI_SliderTextureQuality::UpdateState()
{
    if (TextureQuality* t = Textures()) SetStates(t->auto_.v());
}

void OptionsUI_SliderUISize::Start()
{
    if (wired_) return;
    wired_ = true;
    if (UI_Stats_Element* a = buttonAuto.get())
        a->onClick.Add({this, [this] {
                            // Automatic means a manual scale of exactly 1, the same number
                            // UpdateState compares with. There is no separate automatic flag.
                            if (manualScale) manualScale->v(1.0f);
                        }});
    if (Plat::Slider* s = slider.get()) {
        s->onValueChanged.Add({this, [this](float v) {
                                   // Only a drag may write the scale. When Refresh moves the
                                   // slider, dragging is false and the value is not written back.
                                   if (dragging && manualScale) manualScale->v(v);
                               }});
        s->onPointerDown.Add({this, [this](Plat::PointerEventData&) { BeginDrag(); }});
        s->onPointerUp.Add({this, [this](Plat::PointerEventData&) { EndDrag(); }});
    }
}

void OptionsUI_SliderUISize::BeginDrag() { dragging = true; }

void OptionsUI_SliderUISize::EndDrag()
{
    dragging = false;
    // Stores the final position once more on release, which also covers a press that produced no
    // change event while dragging was set.
    if (Plat::Slider* s = slider.get(); s && manualScale) manualScale->v(s->value());
}

// Finds the largest manual scale at which the canvas still measures at least minCanvas in both
// directions. For a 1920 by 1080 screen, a scale factor of 1.5 at manual scale 1 and a minimum
// canvas of 800 by 600, the width allows 1920 / 1200 = 1.6 and the height 1080 / 900 = 1.2, so the
// result is 1.2. It never goes below floor.
float OptionsUI_SliderUISize::FittingScale(float widthPx, float heightPx, float dpi, const Plat::Vector2& minCanvas,
                                           float baseScale, float baseReferenceDPI, float floor)
{
    // The canvas's scale factor grows in proportion to the manual scale.
    const CanvasScalerAdvanced::Result one =
        CanvasScalerAdvanced::Compute(heightPx, dpi, 1.0f, baseScale, baseReferenceDPI);
    // Written as !(x > 0) so that NaN is rejected along with zero and negative sizes, before
    // anything is divided.
    if (!(one.scaleFactor > 0.0f) || !(minCanvas.x > 0.0f) || !(minCanvas.y > 0.0f) || !(widthPx > 0.0f) ||
        !(heightPx > 0.0f))
        return floor;
    const float fit = std::min(widthPx / (one.scaleFactor * minCanvas.x), heightPx / (one.scaleFactor * minCanvas.y));
    return std::isfinite(fit) ? std::max(fit, floor) : floor;
}

// Caps the slider at what the current screen can hold. With a minimum of 0.5, scaleMax 2 and a fit
// of 1.2, the maximum becomes 1.2, and a stored scale of 1.5 is lowered to 1.2. A smaller stored
// scale is left alone. It runs on enable, so a later change of screen size counts from the next
// enable.
void OptionsUI_SliderUISize::FitRange()
{
    Plat::Slider* s = slider.get();
    const CanvasScalerAdvanced* c = scaler.get();
    if (!s || !c) return;
    const float low = s->minValue();
    const float fit = FittingScale(float(Plat::Screen::width()), float(Plat::Screen::height()), Plat::Screen::dpi(),
                                   minCanvasSize, c->baseScale, c->baseReferenceDPI, low);
    // The outer max keeps the range from turning inside out when scaleMax or the fit lies below
    // the slider's minimum.
    const float high = std::max(low, std::min(scaleMax, fit));
    if (s->maxValue() != high) s->maxValue(high);
    if (manualScale && manualScale->v() > high) {
        Plat::Log::Info("options: interface size {} does not fit the screen; {} instead", manualScale->v(), high);
        manualScale->v(high);
    }
}

void OptionsUI_SliderUISize::OnEnable()
{
    if (!manualScale) return;
    manualScale->change.Remove({this, &OptionsUI_SliderUISize::Refresh});
    manualScale->change.Add({this, &OptionsUI_SliderUISize::Refresh});
    // The range is settled before Refresh places the handle, so the handle is set against the new
    // maximum.
    FitRange();
    Refresh();
}

void OptionsUI_SliderUISize::OnDisable()
{
    if (manualScale) manualScale->change.Remove({this, &OptionsUI_SliderUISize::Refresh});
}

void OptionsUI_SliderUISize::Refresh()
{
    if (!manualScale) return;
    const float scale = manualScale->v();
    if (Plat::Slider* s = slider.get()) s->value(scale);
    UpdateState();
    SetHandleText(ScaleText(scale));
}

void OptionsUI_SliderUISize::UpdateState()
{
    // The exact comparison suits the automatic button, which writes exactly 1. A drag that ends on
    // exactly 1 shows as automatic too.
    if (manualScale) SetStates(manualScale->v() == 1.0f);
}

std::string OptionsUI_SliderUISize::ScaleText(float scale)
{
    const double percent = std::nearbyint(double(scale) * 100.0);  // halves to even
    char text[32];
    // Pads to at least two digits: 0.05 gives "05%", 1.125 is 112.5 before rounding and gives
    // "112%".
    std::snprintf(text, sizeof text, "%02.0f%%", percent);
    return text;
}

// ---- the system page ----

void Options_System::Start()
{
    if (wired_) return;
    wired_ = true;
    auto quality = [this](const Plat::Ref<UI_Stats_Element>& button, int q) {
        // The quality number doubles as the listener's key, which keeps the three buttons'
        // listeners distinct under one owner.
        if (UI_Stats_Element* b = button.get())
            b->onClick.Add({this, static_cast<std::uintptr_t>(q), [this, q] {
                                // setQuality is looked up on the click, so it may be assigned
                                // after Start; until then the buttons do nothing.
                                if (setQuality) setQuality(q);
                            }});
    };
    quality(ButtonQualityFast, 0);
    quality(ButtonQualityGood, 1);
    quality(ButtonQualityBest, 2);
}

void Options_System::OnEnable()
{
    Loc().OnLocalizeEvent.Remove({this, &Options_System::UpdateLanguageText});
    Loc().OnLocalizeEvent.Add({this, &Options_System::UpdateLanguageText});
    UpdateLanguageText();
}

void Options_System::OnDisable() { Loc().OnLocalizeEvent.Remove({this, &Options_System::UpdateLanguageText}); }

void Options_System::UpdateLanguageText()
{
    UI_Stats_Element* button = ButtonLanguage.get();
    if (!button) return;
    // Joins the translated word and the current language's name, as in "Language : English", so it
    // has to be rebuilt on each localization event.
    if (auto* text = button->sceneObject().GetComponentInChildren<Plat::TextComponent>(true))
        text->text(Loc().GetTranslation("ui/options/system/language") + " : " + Loc().CurrentLanguage());
}

void Options_System::Update()
{
    // Polls the level instead of listening for it, so changes made elsewhere show up too. The
    // buttons are repainted only when the level differs from the last one shown.
    const int level = Plat::QualitySettings::GetQualityLevel();
    if (level != qualityLevel) ShowQuality(level);
}

// Sorts the levels into three ranges so that exactly one button is lit: 0 and 1 light Fast, 2 and
// 3 Good, 4 and above Best. These are raw quality levels, not the 0 to 2 that the buttons hand to
// setQuality.
void Options_System::ShowQuality(int level)
{
    qualityLevel = level;
    SetSel(ButtonQualityFast, level < 2);
    SetSel(ButtonQualityGood, level == 2 || level == 3);
    SetSel(ButtonQualityBest, level > 3);
}

// ---- list screens ----

void OptionsUI_VListScreen::Start()
{
    // The buttons must exist before the next two steps, which work on what this call has made.
    CreateButtons();
    // The new buttons join the list's drag (a drag from a button scrolls).
    if (auto* list = GetComponentInParent<UI_ScrollRect_InteractableItemControl>(true)) list->CreateItemsOnAwake();
    // AddButton already sets this action; the loop also covers buttons a derived screen put into
    // the list by other means.
    for (const auto& ref : buttons)
        if (OptionsUI_VListButton* b = ref.get())
            b->buttonAction = [this](OptionsUI_VListButton& button) { ButtonClick(button); };
}

void OptionsUI_VListScreen::CreateButtons() {}
void OptionsUI_VListScreen::ButtonClick(OptionsUI_VListButton&) {}

void OptionsUI_VListScreen::ClearButtons()
{
    // References whose button is already gone are skipped, and the list is emptied afterwards so
    // that no dead entries remain for later loops.
    for (const auto& ref : buttons)
        if (OptionsUI_VListButton* b = ref.get()) Plat::Object::DestroyImmediate(&b->sceneObject());
    buttons.clear();
}

// Clones the protoform if there is one and falls back to makeButton if that yields no button.
// Returns null, with nothing added to the list, when there is no parent or neither way works.
OptionsUI_VListButton* OptionsUI_VListScreen::AddButton(const std::string& topic, const std::string& id)
{
    Plat::SceneObject* proto = buttonProtoform.get();
    Plat::SceneObject* parent = buttonsParent.get();
    if (!parent) return nullptr;
    Plat::SceneObject* made = proto ? proto->Instantiate(parent) : nullptr;
    OptionsUI_VListButton* button = made ? made->GetComponent<OptionsUI_VListButton>() : nullptr;
    // A clone without the button component is of no use and would stay behind in the list as a
    // stray object.
    if (!button && made) Plat::Object::DestroyImmediate(made);
    if (!button && makeButton) button = makeButton(*parent);
    if (!button) return nullptr;
    // The fallback path leaves made null or pointing at the destroyed clone, so it is taken again
    // from the button that was really obtained.
    made = &button->sceneObject();
    button->buttonAction = [this](OptionsUI_VListButton& b) { ButtonClick(b); };
    buttons.push_back(button);
    // Placing each button last keeps the screen order equal to the order of the AddButton calls.
    made->transform().SetAsLastSibling();
    made->SetActive(true);
    if (Plat::TextComponent* t = button->T_Name.get()) t->text(topic);
    // An empty id falls back to the visible topic, so ButtonClick can still tell the buttons apart
    // as long as the topics differ.
    button->id = id.empty() ? topic : id;
    made->name = "Button_" + button->id;
    return button;
}

UI_Stats_Element* OptionsUI_VListButton::statsElement()
{
    // Looked up on first use and then kept; while nothing is found, each call tries again.
    if (!statsElement_) statsElement_ = GetComponent<UI_Stats_Element>();
    return statsElement_.get();
}

void OptionsUI_VListButton::Start()
{
    if (wired_) return;
    wired_ = true;
    if (UI_Stats_Element* e = statsElement()) e->onClick.Add({this, &OptionsUI_VListButton::ActionClick});
}

void OptionsUI_VListButton::ActionClick()
{
    // The action is read at click time, so replacing buttonAction needs no new wiring.
    if (buttonAction) buttonAction(*this);
}

void Options_System_Language::CreateButtons()
{
    // Clearing first lets the list be rebuilt without doubling its entries.
    ClearButtons();
    languages = Loc().GetAllLanguages();
    // The language name serves as label and id, and the id is what UpdateContent compares and
    // ButtonClick passes on.
    for (const std::string& name : languages) AddButton(name, name);
    UpdateContent();
}

void Options_System_Language::OnEnable()
{
    Loc().OnLocalizeEvent.Remove({this, &Options_System_Language::UpdateContent});
    Loc().OnLocalizeEvent.Add({this, &Options_System_Language::UpdateContent});
    UpdateContent();
}

void Options_System_Language::OnDisable()
{
    Loc().OnLocalizeEvent.Remove({this, &Options_System_Language::UpdateContent});
}

// Serves as the localization handler, the font loader's finish handler and a plain repaint. While
// fonts are still loading it leaves the popup and the subscription alone and only updates the
// selection, which follows the language in force, not the one clicked.
void Options_System_Language::UpdateContent()
{
    FontBundleLoader::AutoUpdater* fonts = Fonts();
    if (!fonts || fonts->loadFinished()) {
        if (fonts) fonts->onFinish.Remove({this, &Options_System_Language::UpdateContent});
        ControlUI_PopupScreen* p = popup.get();
        // Closes the popup only if this screen opened it and it still shows the loading preset, so
        // a popup put to another use in the meantime stays open.
        if (popupShown_ && p && p->preset == ControlUI_PopupScreen::Preset::LoadingWithCancel) {
            popupShown_ = false;
            p->Close();
        }
    }
    const std::string& current = Loc().CurrentLanguage();
    for (const auto& ref : buttons)
        if (OptionsUI_VListButton* b = ref.get())
            if (UI_Stats_Element* e = b->statsElement()) e->stats().sel.v(b->id == current);
}

void Options_System_Language::ButtonClick(OptionsUI_VListButton& button)
{
    // A copy, so the name stays valid even if the button is destroyed by what the calls below set
    // off.
    const std::string language = button.id;
    FontBundleLoader::AutoUpdater* fonts = Fonts();
    if (!fonts) {
        // No font packages: the language switches at once.
        Loc().CurrentLanguage(language);
        UpdateContent();
        return;
    }
    fonts->onFinish.Remove({this, &Options_System_Language::UpdateContent});
    // Subscribed before the load starts, so a finish reported from within PreloadAndChange is not
    // missed.
    fonts->onFinish.Add({this, &Options_System_Language::UpdateContent});
    fonts->PreloadAndChange(language);
    ControlUI_PopupScreen* p = popup.get();
    // Checked after the request: fonts that are ready at once need no loading popup.
    if (!fonts->loadFinished() && p) {
        p->ShowPreset(ControlUI_PopupScreen::Preset::LoadingWithCancel);
        p->backgroundCloseEnabled = false;
        popupShown_ = true;
        if (ControlUI_Popup_CntLoadingWithCancel* content = p->cntLoadingWithCancel.get()) {
            // The cancel action can outlive this call, so it holds a Ref and does nothing if the
            // updater is gone by the time it runs.
            Plat::Ref<FontBundleLoader::AutoUpdater> f(fonts);
            content->ButtonCancelAction = [f] {
                if (FontBundleLoader::AutoUpdater* u = f.get()) u->CancelPreload();
            };
        }
    }
}

// ---- visibility ----

void OptionsUI_PlatformDependent::Start()
{
    // The platform is fixed here, not detected: mobile and WebGL objects are hidden and standalone
    // ones shown. An object listed in several groups ends up as the last loop leaves it.
    for (const auto& o : forMobileOnly)
        if (Plat::SceneObject* s = o.get()) s->SetActive(false);
    for (const auto& o : forWebGLOnly)
        if (Plat::SceneObject* s = o.get()) s->SetActive(false);
    for (const auto& o : forStandaloneOnly)
        if (Plat::SceneObject* s = o.get()) s->SetActive(true);
}

void Options_DeviceOrientationSupported::Start()
{
    // Tested once at start; the two objects get opposite states, so the user sees either the
    // control or its replacement.
    const bool supported = CameraDeviceOrientation::inputDefault() != CameraDeviceOrientation::InputType::None;
    if (Plat::SceneObject* s = showObjectIfSupported.get()) s->SetActive(supported);
    if (Plat::SceneObject* s = showObjectIfNotSupported.get()) s->SetActive(!supported);
}

}  // namespace CaelixControl
