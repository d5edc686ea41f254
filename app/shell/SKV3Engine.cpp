#include "app/shell/SKV3Engine.h"

#include "app/shell/SKV3Firebase.h"
#include "app/shell/SKV3IntroRole.h"
#include "app/shell/ViewPresets.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3ScreenHooks.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/shell/SKV3UIScreen_MainMenuLinks.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "engine/Body.h"
#include "engine/ElementGroup.h"
#include "engine/PointerEvents.h"
#include "orbits/CalcTle.h"
#include "platform/core/Application.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/input/Input.h"
#include "platform/services/Browser.h"
#include "sky/DSO.h"
#include "startup/base/ProjectSwitcher.h"
#include "sky/StarsGroup.h"
#include "view_addons/interact/BodyDrag.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractMove.h"
#include "view_addons/interact/ViewInteractOrbit.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

#include "engine/View.h"
#include "platform/core/Log.h"
#include "startup/base/FontBundleLoader.h"
#include "startup/content/TextureQuality.h"
#include "ui/search/SearchNames.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioSFX.h"
#include "ui/base/InterfaceSounds.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/CanvasUtils_Scaler.h"

#include <cmath>
#include <filesystem>

namespace Caelix::SKV3 {

void SKV3Engine::InitEngine(bool start)
{
    Engine::InitEngine(false);
    // The analytics leave the preloader and follow this engine.
    if (SKV3Firebase* analytics = SKV3Firebase::Instance()) analytics->UpdateAsEngine(this);
    UI::SKV3UIControl* u = ui.get();
    if (!u) {
        Plat::Log::Error("SKV3UIControl Missing!");
        return;
    }
    // The font of the current language (the Korean and Chinese packages).
    if (FontBundleLoader* fonts = FontBundleLoader::Instance()) {
        if (FontBundleLoader::AutoUpdater* updater = fonts->autoUpdater()) updater->LoadCurrent();
    } else {
        Plat::Log::Error("FontBundleLoader Missing!");
    }
    StartAudio();
    // Texture quality (its stored choice, or the automatic one), when the
    // program registered it.
    if (Plat::TemplateRegistry::Global().Has(TextureQuality::singletonTemplate)) TextureQuality::Instance();
    u->Init(this);
    // The main menu's outside links open through the engine's browser call
    // (unless the program handed it another).
    if (!UI::Screens::MainMenuLinks::opener)
        UI::Screens::MainMenuLinks::opener = [](std::string_view url) { return OpenURL(url); };
    // A date chosen on the body-dates screen goes on to the body.
    if (auto* dates = dynamic_cast<UI::Screens::BodyDatesOffer*>(u->bodyDates.get()))
        dates->onBodyChosen = [this](Body& b) { SearchActionFromUI(b.selfTarget()); };
    if (SKV3IntroRole* i = intro.get()) i->Init(this);
    // The look mode's offer to switch the device-orientation camera off.
    if (View* v = view.get()) {
        if (ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(v)) {
            if (auto* look = dynamic_cast<ViewAddons::ViewInteractLook*>(list->interactLook.get())) {
                look->cameraDeviceOrientationDisablePopup.Add([this] {
                    if (UI::SKV3UIControl* m = ui.get())
                        m->SetPopup(UI::Screens::PopupPreset::DisableDeviceOrientation);
                });
            }
        }
    }
    if (SKV3Options* o = options.get()) {
        o->engine = this;
        // The screen history is part of the restart snapshot once the
        // manager has the screen every history starts from.
        if (u->sceneView) o->screenHistory = u;
        o->Init();
        // The user's saved slot, then the text the program was started with;
        // the next pass applies them.
        if (SKV3Options::HasKeepsakeValuesSaved()) o->LoadKeepsakeValues();
        if (!SKV3Options::StartText().empty()) o->DeserializeString(SKV3Options::StartText());
    }
    // A close of the window is the back key: on the last screen it asks
    // before quitting.
    // An edition without the quit offer closes at once.
    Plat::Application::SetCloseHandler(this, [this] {
        const ProjectSwitcher* edition = ProjectSwitcher::InstanceIfExists();
        if (edition && edition->disableExit) {
            Plat::Application::Quit();
        } else {
            RequestBack();
        }
    });
    if (start) StartEngine();
}

void SKV3Engine::StartEngine()
{
    SKV3Options* o = options.get();
    if (o) o->UpdateStarsCountFromAutoAndLimits();
    UI::SKV3UIControl* u = ui.get();
    if (u) u->SetScreen(UI::SKV3UIControl::Managed::SceneView);
    // A restart's snapshot (view, clock, add-ons, screens, settings).
    const bool restored = o && SKV3Options::IsLoadAvalilable();
    if (restored) o->LoadAndApply();
    Engine::StartEngine();
    // The name search's list, so that the first search does not build it.
    if (View* v = view.get()) Caelix::UI::SearchNames::Init(*v);
    // The user, who restarted from the system settings, finds that page again.
    if (restored && u)
        if (auto* page = dynamic_cast<UI::Screens::OptionsPages*>(u->options.get())) page->ShowSystemSettings();
    // The intro plays at a start from nothing, not after a restart.
    if (SKV3IntroRole* i = intro.get()) {
        if (SKV3IntroRole::AutoStart() && !restored) {
            i->SetActiveAndBegin();
        } else {
            i->UnsetActiveAndStop();
        }
    }
}

bool SKV3Engine::BeginReload()
{
    if (reloadPending_) {
        Plat::Log::Info("SKV3Engine: a reload is already under way; the request is dropped");
        return false;
    }
    reloadPending_ = true;
    return true;
}

void SKV3Engine::RestartScene()
{
    if (!BeginReload()) return;
    if (SKV3Options* o = options.get()) o->SerializeAndSave();
    if (UI::SKV3UIControl* u = ui.get()) u->SetPopup(UI::Screens::PopupPreset::Loading);
    StartRoutine(ReloadAfter(RestartDelaySeconds));
}

Plat::Routine SKV3Engine::ReloadAfter(float seconds)
{
    co_await Plat::WaitSecondsRealtime{seconds};
    ReloadScene();
}

Plat::Routine SKV3Engine::QualityAfter(float seconds, int level)
{
    co_await Plat::WaitSecondsRealtime{seconds};
    Plat::QualitySettings::SetQualityLevel(level, true);
    ReloadScene();
}

void SKV3Engine::ReloadScene()
{
    // The start-up scene runs again and opens the main scene; content
    // without one (a scene built for a test) reloads the active scene.
    std::string name = StartupSceneName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(Plat::SceneManager::ScenePath(name), error)) {
        name = Plat::SceneManager::activeSceneName();
        Plat::Log::Info("SKV3Engine: no start-up scene [{}]; the scene [{}] is reloaded", StartupSceneName, name);
    }
    if (name.empty()) {
        Plat::Log::Error("SKV3Engine: restart without a named scene");
        reloadPending_ = false;
        return;
    }
    Plat::SceneManager::LoadSceneAsync(name);
}

void SKV3Engine::CheckAvailableAndSetTextureQuality(int type)
{
    TextureQuality* quality = TextureQuality::Instance();
    if (!quality) {
        Plat::Log::Error("TextureQuality Missing!");
        return;
    }
    if (type < 0 || type > 2) {
        Plat::Log::Error("SKV3Engine: texture quality [{}] is none of 0, 1, 2", type);
        return;
    }
    quality->auto_.v(false);
    quality->type.v(static_cast<TextureQuality::Type>(type));
}

int SKV3Engine::GetCurrentQuality()
{
    const int level = Plat::QualitySettings::GetQualityLevel();
    if (level == 0 || level == 1) return 0;
    if (level == 2 || level == 3) return 1;
    if (level == 4 || level == 5) return 2;
    return -1;
}

void SKV3Engine::CheckAvailableAndSetQuality(int quality, bool restartScene)
{
    const int level = quality == 2 ? 5 : quality == 1 ? 2 : 0;
    if (level != Plat::QualitySettings::GetQualityLevel()) {
        if (!BeginReload()) return;
        if (SKV3Options* o = options.get()) o->SerializeAndSave();
        if (UI::SKV3UIControl* u = ui.get()) u->SetPopup(UI::Screens::PopupPreset::Loading);
        StartRoutine(QualityAfter(RestartDelaySeconds, level));
        return;
    }
    if (restartScene) RestartScene();
}

void SKV3Engine::StartAudio()
{
    // The sound services, when the program registered them: loading starts
    // (once per run) and both players are enabled, so the music plays as the
    // stored choice says.
    if (!Plat::TemplateRegistry::Global().Has(AudioManager::singletonTemplate)) return;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->InitAndLoad();
        audio->SetEnabled();
    }
    // The widgets' sounds play through the interface sound effects.
    static_assert(static_cast<int>(Caelix::UI::InterfaceSounds::Sound::Notification) ==
                      static_cast<int>(AudioSFX::SoundType::Notification),
                  "the widgets' sound kinds are the sound effects' kinds, in order");
    Caelix::UI::InterfaceSounds::player = [](Caelix::UI::InterfaceSounds::Sound sound, int priority,
                                             const void* caller) {
        AudioManager* audio = AudioManager::Instance();
        if (audio && audio->sfx) audio->sfx->Play(static_cast<AudioSFX::SoundType>(sound), priority, caller);
    };
}

bool SKV3Engine::CheckFrameGate()
{
    clockOnlyPass_ = false;
    // The back key (or a close of the window) in this frame: read by the
    // gated step, and a press is a change, so that it is never lost.
    backThisFrame_ = backRequested_ || Plat::Input::GetKeyDown(Plat::KeyCode::Escape);
    backRequested_ = false;
    // The intro steps here, in every frame it is active, so that a screen
    // holding the view back (a popup over it) does not freeze it; it moves
    // the view before the core step, which then shows it in this frame.
    bool force = autoUpdate && !autoUpdateOnlyOnChange;
    if (SKV3IntroRole* i = intro.get(); autoUpdate && i && i->sceneObject().activeInHierarchy()) {
        i->Frame();
        force = true;
    }
    // The settings step once a frame, whether or not the gate is forced.
    SKV3Options* o = options.get();
    // The core step recognises the preset after the settings have stepped:
    // before the first one, recognise it here, or the first frame shows the
    // settings of no preset (the bodies at real size, schematic a frame on).
    if (ViewPresets* presets = viewPresets.get(); presets && coreSteps_ == 0) presets->UpdateCurrentPreset();
    if (o && autoUpdate && o->initDone) o->Frame();
    if (force) return true;
    View* v = view.get();
    Date* d = date.get();
    // The clock only moves in a stepped frame, and its change is what opens
    // the gate: step it here (once per frame; the core step's call is then
    // free), else a playing clock would never open a closed gate.
    if (d && autoUpdate && isActiveAndEnabled() && Instance() == this && d->playType != Date::PlayType::Pause)
        d->Frame();
    const bool optionsChanged = o && o->changed;
    const bool viewChanged = v && v->GetAndResetChanged();
    const bool dateChanged = d && d->GetAndResetChanged();
    const float now = Plat::Time::time();
    if (viewChanged || optionsChanged) changedFlagTime = now;
    // Before any change (-1) the window is closed; a time that is not a
    // number never holds the gate open.
    const bool inWindow =
        changedFlagTime >= 0.0f && std::isfinite(changedFlagTime) && now < changedFlagTime + ChangeWindowSeconds;
    clockOnlyPass_ = dateChanged && !viewChanged && !optionsChanged && !inWindow && !backThisFrame_;
    return viewChanged || dateChanged || optionsChanged || inWindow || backThisFrame_;
}

bool SKV3Engine::StepView()
{
    View* v = view.get();
    // A double tap acts on what was under the pointer at touch-down.
    if (PointerEvents* pointer = v ? v->pointerEvents.get() : nullptr; pointer && pointer->doubleClick) {
        const Element::Target down(pointer->GetElementDown());
        ActionElementTarget(down, GetTargetDoubleClickActionType(down));
    }
    Engine::Update();
    ++coreSteps_;
    if (ViewPresets* presets = viewPresets.get()) presets->UpdateCurrentPreset();
    // A long flight hides the screens and keeps the pointer from picking.
    bool hide = false;
    ViewAddons::ViewAddonsList* list = v ? ViewAddons::ViewAddonsList::ForView(v) : nullptr;
    if (auto* move = list ? dynamic_cast<ViewAddons::ViewInteractMove*>(list->interactMove.get()) : nullptr)
        hide = move->moving() && move->moveLogDistanceFull() > 10.0f && !move->easeReached();
    UI::SKV3UIControl* u = ui.get();
    if (u) u->HideScreens(hide);
    if (PointerEvents* pointer = v ? v->pointerEvents.get() : nullptr) pointer->BlockRaycast(hide, this);
    if (u && u->screen() && u->screen() == u->Get(UI::SKV3UIControl::Managed::Ads)) u->SetScreenBack();
    return true;
}

void SKV3Engine::Update()
{
    // The orbit mode's farthest distance, until set: three Milky Way radii.
    if (View* v = view.get(); v && v->elementsAll.milkyWay) {
        ViewAddons::ViewAddonsList* list = ViewAddons::ViewAddonsList::ForView(v);
        if (ViewAddons::ViewInteractOrbit* orbit = list ? list->interactOrbit.get() : nullptr;
            orbit && orbit->distMax.size() == 0.0f) {
            const MDist& r = v->elementsAll.milkyWay->radius();
            orbit->distMax = MDist(r.size() * 3.0f, r.space());
        }
    }
    const bool pass = CheckFrameGate();
    const bool live = isActiveAndEnabled() && Instance() == this;
    // The live engine stepping change-only decides which frames are drawn:
    // those its gate lets through.
    if (live && autoUpdate && autoUpdateOnlyOnChange) {
        Plat::Redraw::Claim(this);
    } else {
        Plat::Redraw::Release(this);
    }
    if (!pass || !live) {
        if (pass) Plat::Redraw::Request();
        return;
    }
    UI::SKV3UIControl* u = ui.get();
    Caelix::UI::CanvasUtils* c = u && u->canvasUtils ? u->canvasUtils.get() : canvasUtils.get();
    if (c)
        if (Caelix::UI::CanvasUtils_Scaler* s = c->canvasScaler.get()) s->UpdateCanvasScale();
    if (SKV3Options* o = options.get()) o->UpdateStarsCountFromAutoAndLimits();
    // The current screen may hold the view back (never in the frame of the
    // core set-up).
    const bool viewAllowed = !u || u->CheckViewUpdateAllowedByUI() || Plat::Time::frameCount() == initFrame;
    bool stepped = false;
    if (viewAllowed) stepped = StepView();
    if (backThisFrame_ && u) {
        u->CheckScreenBack();
        Plat::Log::Info("SKV3UIControl: back, history [{}]", u->HistoryLog());
        Plat::Redraw::Request();
    }
    if (!stepped) return;
    // A step the clock alone opened is drawn only when it moved something by
    // a visible amount (at real time, mostly not); every other pass is drawn.
    View* v = view.get();
    if (clockOnlyPass_ && v && !motion_.Moved(*v)) return;
    Plat::Redraw::Request();
    if (v) {
        motion_.Capture(*v);
    } else {
        motion_.Clear();
    }
}

void SKV3Engine::OnDisable() { Plat::Redraw::Release(this); }

void SKV3Engine::OnDestroy()
{
    Plat::Redraw::Release(this);
    Plat::Application::ClearCloseHandler(this);
}

bool SKV3Engine::ValidateDate(Plat::DateTime dt)
{
    const Element::Target* found = FindUnavailableJDateTarget(Date::CalcJDDateFromDate(dt));
    if (!found) return true;
    // Copied first: the offer may change the focus or the selection.
    const Element::Target refused(*found);
    ShowBodyDatesOnJDUnavailable(refused);
    return false;
}

// ---- Actions on targets ------------------------------------------------------

namespace {

using Action = SKV3Engine::TargetActionType;

bool OnStarField(const Element::Target& t)
{
    return t.GetTypeValue() == Element::Target::Type::Group &&
           dynamic_cast<Stars::StarsGroup*>(t.GetElementGroup()) != nullptr;
}

bool HasMessierEntry(Element* e)
{
    DeepSpace::DSO* d = e ? e->dso() : nullptr;
    return d && d->messier();
}

bool OnTwoLineElements(Body* b) { return b && dynamic_cast<CalcTle*>(b->calc()) != nullptr; }

UI::Screens::BodyDatesOffer* BodyDatesOf(UI::SKV3UIControl* u)
{
    return u ? dynamic_cast<UI::Screens::BodyDatesOffer*>(u->Get(UI::SKV3UIControl::Managed::BodyDates)) : nullptr;
}

}  // namespace

SKV3Engine::TargetActionType SKV3Engine::GetTargetSelPanelActionType(const Element::Target& target)
{
    if (target.IsEmpty()) return Action::None;
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    if (!e) return OnStarField(target) ? Action::Info : Action::None;
    Body* b = e->body();
    if (!b) return HasMessierEntry(e) ? Action::Info : Action::None;
    switch (b->type) {
    case Body::BodyType::Planet:
    case Body::BodyType::Moon:
    case Body::BodyType::Dwarf:
    case Body::BodyType::Star: return Action::Info;
    case Body::BodyType::Other: return Action::None;
    default: break;
    }
    if (b->type == Body::BodyType::Spacecraft && OnTwoLineElements(b)) {
        const ViewPresets* presets = viewPresets.get();
        View* v = view.get();
        PointerEvents* pointer = v ? v->pointerEvents.get() : nullptr;
        const bool shownAsFocus = presets &&
                                  const_cast<ViewPresets*>(presets)->current() == ViewPresets::Type::ObjectOnOrbit &&
                                  pointer && target.Equals(&pointer->elementFocus);
        if (!shownAsFocus) return Action::Visit;
    }
    UI::Screens::BodyDatesOffer* dates = BodyDatesOf(ui.get());
    return dates && dates->OfferHasDates(b, false) ? Action::SetTime : Action::None;
}

SKV3Engine::TargetActionType SKV3Engine::GetTargetDoubleClickActionType(const Element::Target& target)
{
    if (target.IsEmpty()) return Action::None;
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    if (!e) return OnStarField(target) ? Action::Visit : Action::None;
    Body* b = e->body();
    if (!b) return HasMessierEntry(e) ? Action::Info : Action::None;
    switch (b->type) {
    case Body::BodyType::Planet:
    case Body::BodyType::Moon:
    case Body::BodyType::Dwarf:
    case Body::BodyType::Star: return Action::Visit;
    default: break;
    }
    // Spacecraft, comets and others: as the selection panel has them.
    return GetTargetSelPanelActionType(target);
}

void SKV3Engine::ActionElementTarget(const Element::Target& given, TargetActionType action)
{
    const Element::Target target(given);
    if (target.IsEmpty()) return;
    View* v = view.get();
    ViewAddons::ViewAddonsList* list = v ? ViewAddons::ViewAddonsList::ForView(v) : nullptr;
    if (auto* drag = list ? dynamic_cast<ViewAddons::BodyDrag*>(list->bodyDrag.get()) : nullptr) drag->ClearDrag();
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    UI::SKV3UIControl* u = ui.get();
    ViewPresets* presets = viewPresets.get();
    const auto select = [&] {
        if (!v) return;
        v->Select(target);
        if (auto* menu = u ? dynamic_cast<UI::Screens::ExploreMenuOwner*>(u->Get(UI::SKV3UIControl::Managed::SceneView))
                           : nullptr)
            menu->OpenExploreMenu(target);
    };
    switch (action) {
    case Action::Info:
    case Action::InfoAndVisit:
    case Action::Visit: {
        const bool info = action != Action::Visit;
        const bool visit = action != Action::Info;
        if (b && (b->type == Body::BodyType::Comet || b->type == Body::BodyType::Spacecraft ||
                  b->type == Body::BodyType::Other)) {
            if (b->type == Body::BodyType::Spacecraft && OnTwoLineElements(b) && visit && presets)
                presets->ScreenTweenToObjectOnOrbit(target);
            return;
        }
        if (!b && e && HasMessierEntry(e)) {
            if (info) select();
            if (u) u->SetScreen(UI::SKV3UIControl::Managed::SceneView);
            return;
        }
        if ((!e && OnStarField(target)) || b) {
            if (info) select();
            if (visit && presets) presets->ScreenTweenToPlanetOrbit(target);
            if (u) u->SetScreen(UI::SKV3UIControl::Managed::SceneView);
        }
        return;
    }
    case Action::LookAt:
        if (v) v->SelectAndLookAt(target, true, true);
        return;
    case Action::SetTime:
        if (UI::Screens::BodyDatesOffer* dates = BodyDatesOf(u); dates && b && dates->OfferHasDates(b, false)) {
            dates->OfferBody(b, false);
            u->SetScreen(UI::SKV3UIControl::Managed::BodyDates);
        }
        return;
    case Action::None:
    case Action::Center: return;
    }
}

void SKV3Engine::SearchActionFromUI(const Element::TargetIncludingConstellation& target)
{
    if (SearchedTargetAvailable(target))
        if (View* v = view.get()) v->SelectAndLookAt(target, true, true);
}

void SKV3Engine::SearchActionFromUI(const Element::Target& target)
{
    if (SearchedTargetAvailable(target))
        if (View* v = view.get()) v->SelectAndLookAt(target, true, true);
}

bool SKV3Engine::SearchedTargetAvailable(const Element::Target& target)
{
    if (UI::SKV3UIControl* u = ui.get()) u->SetScreen(UI::SKV3UIControl::Managed::SceneView);
    if (target.IsEmpty()) return false;
    const Date* d = date.get();
    const double jd = d ? d->jd : 0.0;
    if (const Element::Target* unavailable = d ? FindUnavailableJDateTargetInHierarchy(jd, &target) : nullptr) {
        const Element::Target copy(*unavailable);
        ShowBodyDatesOnJDUnavailable(copy);
        return false;
    }
    return true;
}

void SKV3Engine::ShowBodyDatesOnJDUnavailable(const Element::Target& target)
{
    if (target.GetTypeValue() == Element::Target::Type::None) return;
    Element* e = target.GetElementOrCreatedGroupKeyElement();
    Body* b = e ? e->body() : nullptr;
    UI::SKV3UIControl* u = ui.get();
    UI::Screens::BodyDatesOffer* dates = BodyDatesOf(u);
    if (!b || !dates || !dates->OfferHasDates(b, true)) return;
    dates->OfferBody(b, true);
    u->SetScreen(UI::SKV3UIControl::Managed::BodyDates);
}

// ---- Links -------------------------------------------------------------------

bool SKV3Engine::OpenURL(std::string_view url) { return Plat::Browser::Open(url); }

namespace {

std::string Below(const std::string& root, std::string_view path)
{
    std::string out = root;
    while (!out.empty() && out.back() == '/') out.pop_back();
    out += path;
    return out;
}

}  // namespace

bool SKV3Engine::OpenHomepage() const { return OpenURL(Below(homepageUrl, "/")); }
bool SKV3Engine::OpenHomepageRegister() const { return OpenURL(Below(homepageUrl, "/account/register")); }
bool SKV3Engine::OpenHomepageDesktopDownload() const { return OpenURL(Below(homepageUrl, "/download")); }
bool SKV3Engine::OpenHomepageLab() const { return OpenURL(Below(homepageUrl, "/lab")); }
bool SKV3Engine::OpenHomepageNewsletter() const { return OpenURL(newsletterUrl); }
bool SKV3Engine::OpenContactEmail() const { return OpenURL("mailto:" + contactEmail); }
bool SKV3Engine::OpenOnGooglePlay() const { return OpenURL(googlePlayUrl); }
bool SKV3Engine::OpenOnAppStore() const { return OpenURL(appStoreUrl); }
bool SKV3Engine::OpenSocialPage() const { return OpenURL(socialUrl); }

void SKV3Engine::Describe(Plat::FieldList& f)
{
    Engine::Describe(f);
    f.Add("autoUpdateOnlyOnChange", &SKV3Engine::autoUpdateOnlyOnChange);
    f.Add("viewPresets", &SKV3Engine::viewPresets);
    f.Add("options", &SKV3Engine::options);
    f.Add("canvasUtils", &SKV3Engine::canvasUtils);
    f.Add("ui", &SKV3Engine::ui);
    f.Add("intro", &SKV3Engine::intro);
    f.Add("homepageUrl", &SKV3Engine::homepageUrl);
    f.Add("newsletterUrl", &SKV3Engine::newsletterUrl);
    f.Add("contactEmail", &SKV3Engine::contactEmail);
    f.Add("googlePlayUrl", &SKV3Engine::googlePlayUrl);
    f.Add("appStoreUrl", &SKV3Engine::appStoreUrl);
    f.Add("socialUrl", &SKV3Engine::socialUrl);
}

}  // namespace Caelix::SKV3
