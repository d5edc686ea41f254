#include "app/SKV3Engine.h"

#include "app/SKV3Firebase.h"
#include "app/SKV3Intro.h"
#include "app/ViewPresets.h"
#include "app/SKV3Options.h"
#include "app/SKV3UIControl.h"
#include "app/SKV3UIScreen_Options.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

#include "engine/View.h"
#include "platform/core/Log.h"
#include "startup/base/FontBundleLoader.h"
#include "ui/search/SearchNames.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"
#include "platform/gfx/QualitySettings.h"
#include "startup/content/TextureQuality.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioSFX.h"
#include "ui/base/InterfaceSounds.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/CanvasUtils_Scaler.h"

#include <cmath>

namespace Caelix::SKV3 {

void SKV3Engine::InitEngine(bool start)
{
    Engine::InitEngine(false);
    if (SKV3Options* o = options.get()) {
        o->engine = this;
        uiHistory_.engine = this;
        if (!o->screenHistory && ui) o->screenHistory = &uiHistory_;
        o->Init();
        // The user's saved slot, then the text the program was started with;
        // the next pass applies them.
        if (SKV3Options::HasKeepsakeValuesSaved()) o->LoadKeepsakeValues();
        if (!SKV3Options::StartText().empty()) o->DeserializeString(SKV3Options::StartText());
    }
    if (UI::SKV3UIControl* u = ui.get()) u->Init(this);
    if (SKV3Intro* i = intro.get()) i->Init(this);
    if (start) StartEngine();
}

void SKV3Engine::StartEngine()
{
    bool restored = false;
    if (SKV3Options* o = options.get()) {
        o->UpdateStarsCountFromAutoAndLimits();
        if (SKV3Options::IsLoadAvalilable()) {
            o->LoadAndApply();
            restored = true;
        }
    }
    Engine::StartEngine();
    if (SKV3Firebase* analytics = SKV3Firebase::Instance()) analytics->UpdateAsEngine(this);
    // The font of the current language (the Korean and Chinese packages).
    if (FontBundleLoader* fonts = FontBundleLoader::Instance()) {
        if (FontBundleLoader::AutoUpdater* updater = fonts->autoUpdater()) updater->LoadCurrent();
    } else {
        Plat::Log::Error("FontBundleLoader Missing!");
    }
    // The name search's list, so that the first search does not build it.
    if (View* v = view.get()) Caelix::UI::SearchNames::Init(*v);
    StartAudio();
    if (UI::SKV3UIControl* u = ui.get()) {
        // A restored history keeps its screens; the user, who restarted
        // from the system settings, finds that page again.
        if (!u->screen()) u->SetScreen(UI::SKV3UIControl::Managed::SceneView);
        if (restored)
            if (auto* o = dynamic_cast<UI::Screens::SKV3UIScreen_Options*>(u->options.get()))
                o->SetContent(UI::Screens::SKV3UIScreen_Options::ContentType::SystemSettings);
    }
    // The intro plays at a start from nothing, not after a restart.
    if (SKV3Intro* i = intro.get()) {
        if (SKV3Intro::AutoStart() && !restored) {
            i->SetActiveAndBegin();
        } else {
            i->UnsetActiveAndStop();
        }
    }
}

std::string SKV3Engine::UiHistory::SerializeString() const
{
    const UI::SKV3UIControl* u = engine ? engine->ui.get() : nullptr;
    return u ? u->SerializeString() : std::string();
}

void SKV3Engine::UiHistory::DeserializeString(std::string_view text)
{
    UI::SKV3UIControl* u = engine ? engine->ui.get() : nullptr;
    if (u && !text.empty()) u->DeserializeString(text);
}

void SKV3Engine::RestartScene()
{
    if (SKV3Options* o = options.get()) o->SerializeAndSave();
    StartRoutine(ReloadAfter(RestartDelaySeconds));
}

Plat::Routine SKV3Engine::ReloadAfter(float seconds, int qualityLevel)
{
    co_await Plat::WaitSecondsRealtime{seconds};
    if (qualityLevel >= 0) Plat::QualitySettings::SetQualityLevel(qualityLevel, true);
    const std::string name = Plat::SceneManager::activeSceneName();
    if (name.empty()) {
        Plat::Log::Error("SKV3Engine: restart without a named scene");
        co_return;
    }
    Plat::SceneManager::LoadSceneAsync(name);
}

int SKV3Engine::GetCurrentQuality() const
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
        if (SKV3Options* o = options.get()) o->SerializeAndSave();
        StartRoutine(ReloadAfter(RestartDelaySeconds, level));
        return;
    }
    if (restartScene) RestartScene();
}

void SKV3Engine::CheckAvailableAndSetTextureQuality(int type)
{
    if (!Plat::TemplateRegistry::Global().Has(TextureQuality::singletonTemplate)) return;
    TextureQuality* quality = TextureQuality::Instance();
    if (!quality) return;
    quality->auto_.v(false);
    quality->SetTypeInt(type);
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
    Caelix::UI::InterfaceSounds::player = [](Caelix::UI::InterfaceSounds::Sound sound, int priority, const void* caller) {
        AudioManager* audio = AudioManager::Instance();
        if (audio && audio->sfx) audio->sfx->Play(static_cast<AudioSFX::SoundType>(sound), priority, caller);
    };
}

bool SKV3Engine::CheckFrameGate()
{
    clockOnlyPass_ = false;
    // The settings step once a frame, whether or not the gate is forced.
    SKV3Options* o = options.get();
    if (o && autoUpdate && o->initDone) o->Frame();
    if (autoUpdate && !autoUpdateOnlyOnChange) return true;
    if (SKV3Intro* i = intro.get(); i && i->running) return true;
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
    clockOnlyPass_ = dateChanged && !viewChanged && !optionsChanged && !inWindow;
    return viewChanged || dateChanged || optionsChanged || inWindow;
}

void SKV3Engine::Update()
{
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
    if (Caelix::UI::CanvasUtils* c = canvasUtils.get())
        if (Caelix::UI::CanvasUtils_Scaler* s = c->canvasScaler.get()) s->UpdateCanvasScale();
    // The current screen may hold the view back.
    if (UI::SKV3UIControl* u = ui.get(); u && !u->CheckViewUpdateAllowedByUI()) return;
    if (SKV3Options* o = options.get()) o->UpdateStarsCountFromAutoAndLimits();
    if (SKV3Intro* i = intro.get(); i && i->sceneObject().activeInHierarchy()) i->Frame();
    Engine::Update();
    if (ViewPresets* presets = viewPresets.get()) presets->UpdateCurrentPreset();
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

void SKV3Engine::OnDestroy() { Plat::Redraw::Release(this); }

bool SKV3Engine::ValidateDate(Plat::DateTime dt)
{
    const Element::Target* found = FindUnavailableJDateTarget(Date::CalcJDDateFromDate(dt));
    if (!found) return true;
    // Copied first: the offer may change the focus or the selection.
    const Element::Target refused(*found);
    ShowBodyDatesOnJDUnavailable(refused);
    return false;
}

void SKV3Engine::ShowBodyDatesOnJDUnavailable(const Element::Target& target) { (void)target; }

void SKV3Engine::Describe(Plat::FieldList& f)
{
    Engine::Describe(f);
    f.Add("autoUpdateOnlyOnChange", &SKV3Engine::autoUpdateOnlyOnChange);
    f.Add("viewPresets", &SKV3Engine::viewPresets);
    f.Add("options", &SKV3Engine::options);
    f.Add("canvasUtils", &SKV3Engine::canvasUtils);
    f.Add("ui", &SKV3Engine::ui);
    f.Add("intro", &SKV3Engine::intro);
}

}  // namespace Caelix::SKV3
