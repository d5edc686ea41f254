/*
 * Plays a looping tour of camera steps over the program's views, with four timed texts, until the
 * pointer is released. Run clears the interface, switches on the heliocentric view and waits some
 * frames before the first step starts; Update then runs the registered step updates, watches the
 * pointer and brings up the texts. Finish undoes what Register set up and hands control back
 * through onInteract. The intro reaches picking, switches, stars and cameras through the shared
 * Hooks, which AddControlIntro fills before it builds the intro and ties it to the controller's
 * link.
 */
#include "control/frontend/intro/ControlSKV3Intro.h"

#include <algorithm>
#include <limits>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/UILoadingTopic.h"
#include "control/frontend/intro/IntroSteps.h"
#include "control/scene/Control.h"
#include "control/scene/GeoControl.h"
#include "control/scene/ViewConstruct.h"
#include "control/scene/CameraOrbitMotionFinder.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/render/overlays/GroundGrid.h"
#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/render/solar/SunFlare.h"
#include "control/viewoptions/Options.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewScene.h"
#include "control/views/ViewStarsNear.h"
#include "orbits/control/CalcOrbital.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/StarsParticles.h"
#include "control/render/sky/StarsSelection.h"
#include "control/views/ViewHeliocentric.h"
#include "control/widgets/kit/Panels.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"

namespace CaelixControl {

// The due times are fixed sums (2 + 4, 6 + 8, 14 + 8), not measured from
// when a text actually appeared; the last text never hides.
const ControlSKV3Intro::TopicEntry ControlSKV3Intro::Topics[4] = {
    {"ui/intro/v1/text1", 2.0f, 26.0f, true, Plat::Color(1.0f, 1.0f, 1.0f, 1.0f), 2.0f, 6.0f},
    {"ui/intro/v1/text2", 6.0f, 26.0f, false, {}, 6.0f, 14.0f},
    {"ui/intro/v1/text3", 14.0f, 26.0f, false, {}, 6.0f, 22.0f},
    {"ui/intro/tapToStart", 22.0f, 20.0f, true, Plat::Color(100.0f / 255.0f, 190.0f / 255.0f, 1.0f, 1.0f),
     std::numeric_limits<float>::max(), -1.0f},
};

// One set of hooks for the whole program, empty until HookSceneParts fills it; Register and
// Unregister therefore test each hook before they call it.
ControlSKV3Intro::SceneHooks& ControlSKV3Intro::Hooks()
{
    static SceneHooks hooks;
    return hooks;
}

// The clock behind both the steps and the text times. It is handed out by reference, so replacing
// the function moves all of them together.
std::function<float()>& ControlSKV3Intro::Now()
{
    static std::function<float()> now = [] { return Plat::Time::time(); };
    return now;
}

bool& ControlSKV3Intro::AutoStart()
{
    static bool on = true;
    return on;
}

// The down edge and touches count as held as well as the button itself; Update acts on the change
// from held to not held.
std::function<bool()>& ControlSKV3Intro::PointerHeld()
{
    static std::function<bool()> held = [] {
        return Plat::Input::GetMouseButton(0) || Plat::Input::GetMouseButtonDown(0) || Plat::Input::touchCount() > 0;
    };
    return held;
}

// ---- steps ----

float ControlSKV3Intro::IntroStep::Elapsed() const { return timeStart < 0.0f ? 0.0f : Now()() - timeStart; }

// The step's own address is the key, so a step has at most one live update entry and Unregister
// finds it without a token.
void ControlSKV3Intro::IntroStep::Register()
{
    intro->AddUpdate(this, [this] { Update(); });
}

void ControlSKV3Intro::IntroStep::Unregister() { intro->RemoveUpdate(this); }

// The first Update is called directly. When a step starts from inside the intro's update loop, its
// new entry waits for the next frame, so without this call the step would do nothing in the frame
// it starts.
void ControlSKV3Intro::IntroStep::Run(int)
{
    isPlaying = true;
    timeStart = Now()();
    Register();
    Update();
}

void ControlSKV3Intro::IntroStep::Stop()
{
    isPlaying = false;
    // A negative start time marks the step as stopped, and Elapsed then returns 0.
    timeStart = -1.0f;
    Unregister();
}

// ---- the intro ----

ControlSKV3Intro::ControlSKV3Intro() = default;
ControlSKV3Intro::~ControlSKV3Intro()
{
    if (languageHooked_) Plat::Localization::Instance().OnLocalizeEvent.Remove(languageToken_);
}

ControlSKV3* ControlSKV3Intro::Controller() const
{
    if (ControlSKV3* c = controller.get()) return c;
    return ControlSKV3::A;
}

// Any earlier entry under the same key is dropped first, so adding twice replaces the action
// instead of running both.
void ControlSKV3Intro::AddUpdate(const void* key, Action action)
{
    RemoveUpdate(key);
    onUpdate.emplace_back(key, std::move(action));
}

void ControlSKV3Intro::RemoveUpdate(const void* key)
{
    // Entries are blanked rather than erased, because an action may remove itself or others while
    // Update walks the list by index. Outside that walk the blanks are erased at once; during it,
    // Update erases them at the end.
    for (auto& entry : onUpdate)
        if (entry.first == key) entry.first = nullptr, entry.second = nullptr;
    if (!runningUpdates_)
        std::erase_if(onUpdate, [](const auto& e) { return e.first == nullptr; });
}

void ControlSKV3Intro::Init()
{
    if (initDone) return;
    initDone = true;
    ControlSKV3* c = Controller();
    if (!c) return;
    // The order here is the order of play, since Next goes through the list by index. The steps
    // are built once and keep the views the controller has at this moment.
    steps.clear();
    steps.push_back(std::make_unique<IntroSteps::StepFromStarsToHelio>(*this, c->view_starsNear.get(),
                                                                       c->view_heliocentric.get()));
    steps.push_back(std::make_unique<IntroSteps::StepEarthDawn>(*this, c->view_planetSystem.get()));
    steps.push_back(std::make_unique<IntroSteps::StepNightskyDawn>(*this, c->view_nightsky.get()));
    steps.push_back(std::make_unique<IntroSteps::StepMoonZoomInOut>(*this, c->view_planetSystem.get()));
    steps.push_back(std::make_unique<IntroSteps::StepHelioNearToFar>(*this, c->view_heliocentric.get()));
    steps.push_back(std::make_unique<IntroSteps::StepSaturnSystemToBody>(*this, c->view_planetSystem.get(),
                                                                         c->view_planetStructure.get()));
}

// Starts the intro only from Status::None, so a call while it is loading or running changes
// nothing, and its callback is not kept. onInteractAction is called by Finish.
void ControlSKV3Intro::Run(OnInteractDelegate onInteractAction)
{
    if (status != Status::None) return;
    // Update runs the registered actions only while loading or running, so this must be set for
    // the preload's frame count to advance. ControlFrameGate also draws every frame while the
    // status is not None.
    status = Status::Loading;
    ControlSKV3* c = Controller();
    ControlUI* ui = c ? c->ui.get() : nullptr;
    if (ui && ui->loadingTopic)
        ui->loadingTopic->ShowLocalized(this, StartingTerm, UILoadingTopic::PositionType::OnBottom);
    onInteract = std::move(onInteractAction);
    // Back to before the first text, so a second run shows all the texts again.
    topicKey = -1;
    timeTopicNext = -1.0f;
    topicLocalizedText.clear();
    if (TechUI_HideOnTime* t = topicTimer.get()) t->Hide(true);
    enabled(true);
    Register();
    StopSteps();
    PreloadHeliocentric([this] {
        status = Status::Running;
        // The texts are timed from here, not from the call to Run, so a slow preparation takes
        // nothing off their times.
        timeStart = Now()();
        if (!steps.empty()) steps.front()->Run();
        ControlSKV3* ctl = Controller();
        // The loading topic is shown and hidden with this intro as its key. Finish hides it too,
        // because the intro can end before this callback has run.
        if (ControlUI* u = ctl ? ctl->ui.get() : nullptr; u && u->loadingTopic) u->loadingTopic->Hide(this);
        Plat::Log::Info("ControlSKV3Intro: running");
    });
    Plat::Log::Info("ControlSKV3Intro: preparing");
}

void ControlSKV3Intro::Register()
{
    Init();
    sceneObject().SetActive(true);
    ControlSKV3* c = Controller();
    if (ControlUI* ui = c ? c->ui.get() : nullptr) {
        // Written directly: no navigation, no back-stack entry.
        ui->Screen.v(UIScreen::None);
        ui->HideUIElements();
        ui->SavedScreenAndViews->clear();
    }
    if (Hooks().setPicking) Hooks().setPicking(false);
}

// The counterpart of Register: picking comes back on and the switches the steps changed return to
// their defaults. Removing the preload entry matters when the intro ends while still loading, as
// its callback would otherwise set the status to Running.
void ControlSKV3Intro::Unregister()
{
    if (Hooks().setPicking) Hooks().setPicking(true);
    if (Hooks().resetSwitches) Hooks().resetSwitches();
    if (Control* hub = Control::A; hub && hub->geo) hub->geo->SetFirst();
    RemoveUpdate(&preloadHeliocentricFrame);
}

void ControlSKV3Intro::StopSteps()
{
    for (auto& s : steps) s->Stop();
}

ControlSKV3Intro::IntroStep* ControlSKV3Intro::PlayingStep() const
{
    for (const auto& s : steps)
        if (s->isPlaying) return s.get();
    return nullptr;
}

void ControlSKV3Intro::Next()
{
    if (steps.empty()) return;
    std::size_t next = 0;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i]->isPlaying) {
            // Wraps from the last step to the first: with six steps and index 5 playing, (5 + 1) %
            // 6 gives 0. When no step is playing, next stays 0 and the tour begins at its start.
            next = (i + 1) % steps.size();
            break;
        }
    enabled(true);
    // The playing index is read before this call, which clears isPlaying on every step.
    StopSteps();
    steps[next]->Run();
}

// Switches the heliocentric view on and calls onLoad some frames later. The camera action is set
// and marked as pending before Enable, so the view already has its framing request when it comes
// on.
void ControlSKV3Intro::PreloadHeliocentric(Action onLoad)
{
    ControlSKV3* c = Controller();
    if (auto* helio = dynamic_cast<ViewHeliocentric*>(c ? c->view_heliocentric.get() : nullptr)) {
        helio->cameraAction = ViewHeliocentric::CameraAction::InnerPlanets;
        helio->cameraActionMotion = ViewHeliocentric::CameraActionMotion::None;
        helio->updatePending = true;
        helio->Enable();
    } else if (ViewConstruct* v = c ? c->view_heliocentric.get() : nullptr) {
        v->Enable();
    }
    preloadHeliocentricAction = std::move(onLoad);
    preloadHeliocentricFrame = 0;
    AddUpdate(&preloadHeliocentricFrame, [this] {
        ++preloadHeliocentricFrame;
        // The comparison is strict, so the callback comes on update number PreloadFrames + 1.
        if (preloadHeliocentricFrame > PreloadFrames) {
            RemoveUpdate(&preloadHeliocentricFrame);
            // The callback is moved out and the member cleared before the call, so it runs once,
            // and an action that starts another preload does not have its own callback wiped.
            Action action = std::move(preloadHeliocentricAction);
            preloadHeliocentricAction = nullptr;
            if (action) action();
        }
    });
}

void ControlSKV3Intro::Finish()
{
    if (status != Status::Loading && status != Status::Running) return;
    // Set before any of the clean-up, so a second Finish reached from a hook or from the callback
    // returns at the guard above.
    status = Status::None;
    ControlSKV3* c = Controller();
    if (ControlUI* u = c ? c->ui.get() : nullptr; u && u->loadingTopic) u->loadingTopic->Hide(this);
    StopSteps();
    Unregister();
    sceneObject().SetActive(false);
    if (TechUI_HideOnTime* t = topicTimer.get()) t->Hide(true);
    Plat::Log::Info("ControlSKV3Intro: finished");
    if (onInteract) {
        // Moved out and cleared first, because the callback may call Run again and store a new
        // one. It is called last, when the intro is already fully shut down.
        OnInteractDelegate action = std::move(onInteract);
        onInteract = nullptr;
        action();
    }
}

void ControlSKV3Intro::UpdateTopicLocalizedText()
{
    // No term means that no text has come up yet, and the label is left as it is.
    if (topicLocalizedText.empty()) return;
    if (Plat::TextComponent* t = topic.get())
        t->text(Plat::Localization::Instance().GetTranslation(topicLocalizedText));
}

// The flag keeps it to one language subscription however often the component is enabled. The text
// is looked up again because the language may have changed while nothing was listening.
void ControlSKV3Intro::OnEnable()
{
    if (!languageHooked_) {
        languageToken_ = Plat::Localization::Instance().OnLocalizeEvent.Add([this] { OnLanguage(); });
        languageHooked_ = true;
    }
    UpdateTopicLocalizedText();
}

void ControlSKV3Intro::OnDisable()
{
    if (languageHooked_) Plat::Localization::Instance().OnLocalizeEvent.Remove(languageToken_);
    languageHooked_ = false;
}

// Puts one entry on the label and starts its display time.
void ControlSKV3Intro::ShowTopic(const TopicEntry& entry)
{
    topicLocalizedText = entry.term;
    if (Plat::TextComponent* t = topic.get()) {
        t->fontSize(entry.fontSize);
        // The second and third texts set no colour and keep the white of the first; the last one
        // sets its own, and the first sets white again on the next run.
        if (entry.setColor) t->color(entry.color);
    }
    UpdateTopicLocalizedText();
    timeTopicNext = entry.nextAt;
    if (TechUI_HideOnTime* panel = topicTimer.get()) {
        // The display time is set before Recreate and Show, so the panel is rebuilt and shown with
        // this entry's value.
        panel->HideOnTime = entry.displaySeconds;
        panel->Recreate();
        panel->Show(false);
    }
    Plat::Log::Info("ControlSKV3Intro: text [{}]", entry.term);
}

void ControlSKV3Intro::Update()
{
    if (status == Status::Loading || status == Status::Running) {
        runningUpdates_ = true;
        // Entries added while running wait for the next frame.
        const std::size_t count = onUpdate.size();
        for (std::size_t i = 0; i < count && i < onUpdate.size(); ++i) {
            if (!onUpdate[i].first || !onUpdate[i].second) continue;
            // Called through a copy: the action may blank its own entry, or add one and so make
            // the vector move its storage, and either would destroy the function while it runs.
            Action a = onUpdate[i].second;
            a();
            // An action may have ended the intro, and the actions after it must not touch the
            // scene that Unregister has just restored.
            if (status == Status::None) break;
        }
        runningUpdates_ = false;
        std::erase_if(onUpdate, [](const auto& e) { return e.first == nullptr; });
    }
    const bool held = PointerHeld()();
    if (held != mouseDown) {
        mouseDown = held;
        // The release ends the intro, not the press, so the pointer is already up when onInteract
        // runs.
        if (!held) {
            Finish();
            return;
        }
    }
    if (status != Status::Running) return;
    const float t = Now()() - timeStart;
    // At most one text comes up per frame, in order. topicKey starts at -1, so the first is entry
    // 0 at 2 seconds; after entry 3, next is 4 and nothing more follows.
    const int next = topicKey + 1;
    if (next < 0 || next > 3) return;
    const TopicEntry& e = Topics[next];
    if (t < e.at) return;
    // The third text belongs to the Earth dawn, so being due at 14 seconds is not enough: it waits
    // until that step plays. The step is matched by its Name() string, and changing that string
    // would hold back this text and the one after it.
    if (next == 2) {
        IntroStep* playing = PlayingStep();
        if (!playing || std::string_view(playing->Name()) != "StepEarthDawn") return;
    }
    topicKey = next;
    ShowTopic(e);
}

// ---- building ----

void ControlSKV3Intro::BuildTextPanel()
{
    namespace Kit = Caelix::UI::Kit;
    Plat::SceneObject& root = sceneObject();
    // Components already on the object are kept, and only those it lacks are added.
    if (!root.GetComponent<Plat::RectTransform>()) root.AddComponent<Plat::RectTransform>();
    if (!root.GetComponent<Plat::Canvas>()) root.AddComponent<Plat::Canvas>();
    if (!root.GetComponent<Plat::CanvasScaler>()) root.AddComponent<Plat::CanvasScaler>();
    Plat::RectTransform* rect = root.GetComponent<Plat::RectTransform>();
    rect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Plat::RectTransform* panel = Kit::Rect(*rect, "IntroTopic");
    Kit::Place(panel, Kit::Anchor::Bottom, {0.0f, 160.0f}, {1200.0f, 60.0f});
    Plat::TextComponent* label = Kit::Label(*panel, "Topic", "", 26.0f, Plat::TextAlignment::Center);
    auto* timer = panel->sceneObject().AddComponent<TechUI_HideOnTime>();
    // The timer sits on the panel but is given the label's rectangle to work on, with an offset of
    // 20 units downwards.
    timer->HidePositionObjects.push_back(label->sceneObject().GetComponent<Plat::RectTransform>());
    timer->HideVector = {0.0f, -20.0f};
    topic = label;
    topicTimer = timer;
}

namespace {
SCSolarSystem* SolarRoot() { return Control::A ? Control::A->solarSystem.get() : nullptr; }

// What the intro drives in the scene the program builds: the body and star
// picking, the views' switch sets (the set beside each view), the
// solar-system selection, the sun flare, the star field with the near-stars
// sky box, the near-stars ground grid and the night-sky camera finder.
// Every hook finds its part when it runs, so a rebuilt scene (a restart)
// is reached the same way.
void HookSceneParts()
{
    ControlSKV3Intro::SceneHooks& h = ControlSKV3Intro::Hooks();
    h.setPicking = [](bool on) {
        if (SCSolarSystem* root = SolarRoot())
            if (SCSolarSystemSelection* s = root->Selection.get()) s->enabled(on);
        Control* hub = Control::A;
        if (StarsSelection* s = hub && hub->stars ? hub->stars->selection.get() : nullptr) s->enabled(on);
    };
    // Switches are looked up by name in the Options component on the view's own object. An unknown
    // name only logs a warning, so a step goes on without it.
    h.setSwitch = [](ViewConstruct& view, const std::string& name, bool on) {
        Options* set = view.sceneObject().GetComponent<Options>();
        Options::Value* value = set ? set->Find(name) : nullptr;
        if (!value) {
            Plat::Log::Warning("ControlSKV3Intro: view [{}] has no switch [{}]", view.id, name);
            return;
        }
        value->v(on);
    };
    h.resetSwitches = [] {
        if (OptionsSKV3* all = OptionsSKV3::A) all->ResetDefaults();
    };
    h.selectBody = [](const std::string& name) {
        SCSolarSystem* root = SolarRoot();
        SCSolarSystemSelection* s = root ? root->Selection.get() : nullptr;
        // A selection can only have come from a root, so this one test also covers the use of root
        // below. An empty name clears the selection.
        if (!s) return;
        s->bodySel.v(Plat::Ref<SolarBody>(name.empty() ? nullptr : root->GetBodyFromName(name)));
    };
    h.flareOcclusionImmediate = [] {
        if (SCSolarSystem* root = SolarRoot())
            if (SunFlare* f = root->sunFlare.get()) f->SetOcclusionImmediate(true);
    };
    h.starsOpacity = [](float v) {
        Control* hub = Control::A;
        if (StarsParticles* p = hub && hub->stars ? hub->stars->particles.get() : nullptr) p->opacity(v);
        ControlSKV3* c = ControlSKV3::A;
        // The sky box gets the square of the opacity and so stays behind the stars in a fade: at
        // 0.5 the stars have 0.5 and the sky box 0.25.
        if (auto* near = dynamic_cast<ViewStarsNear*>(c ? c->view_starsNear.get() : nullptr))
            near->skyboxOpacity(v * v);
    };
    h.groundFade = [](float v) {
        ControlSKV3* c = ControlSKV3::A;
        auto* near = dynamic_cast<ViewStarsNear*>(c ? c->view_starsNear.get() : nullptr);
        Plat::SceneObject* grid = near ? near->groundGrid.get() : nullptr;
        // The fade starts below 0 so that the grid waits before it shows.
        if (GroundGrid* g = grid ? grid->GetComponent<GroundGrid>() : nullptr)
            g->tweenOpacity(std::clamp(v, 0.0f, 1.0f));
    };
    // True when the finder is on and aimed at the selected body's model, and also when there is
    // nothing to follow, so that a caller waiting for it is not held up by a missing body.
    h.nightskyFollowsSelection = [](ViewConstruct& view) {
        auto* sky = dynamic_cast<ViewNightsky*>(&view);
        CameraOrbitMotionFinder* finder = sky ? sky->orbitMotionFinder.get() : nullptr;
        SelControl* sel = Control::A ? Control::A->sel.get() : nullptr;
        SolarBody* body = sel ? sel->selBody.v().get() : nullptr;
        if (!finder || !body || !body->Calc) return true;  // nothing to follow
        return finder->enabled() && finder->FindObject.get() == &ViewBodies::ModelTransform(*body->Calc);
    };
    h.nightskyFollowSelection = [](ViewConstruct& view) {
        auto* sky = dynamic_cast<ViewNightsky*>(&view);
        SelControl* sel = Control::A ? Control::A->sel.get() : nullptr;
        SolarBody* body = sel ? sel->selBody.v().get() : nullptr;
        if (sky && body && body->Calc) sky->FollowObject(*body->Calc);
    };
    // With the finder off, nightskyFollowsSelection reports false for a selected body until the
    // finder is on and aimed at it again.
    h.nightskyFinderOff = [](ViewConstruct& view) {
        auto* sky = dynamic_cast<ViewNightsky*>(&view);
        if (CameraOrbitMotionFinder* finder = sky ? sky->orbitMotionFinder.get() : nullptr) finder->enabled(false);
    };
}
}  // namespace

ControlSKV3Intro* AddControlIntro(Plat::Scene& scene, ControlSKV3& controller)
{
    HookSceneParts();
    Plat::SceneObject* object = scene.CreateObject("ControlSKV3Intro");
    auto* intro = object->AddComponent<ControlSKV3Intro>();
    intro->controller = &controller;
    intro->BuildTextPanel();
    if (TechUI_HideOnTime* t = intro->topicTimer.get()) t->Hide(true);
    // The object stays inactive until the link's runIntro or Register activates it.
    object->SetActive(false);
    if (auto* link = dynamic_cast<ControlMainLink*>(controller.link.get())) {
        const Plat::Ref<ControlSKV3Intro> ref = intro;
        link->runIntro = [ref](std::function<void()> onEnd) {
            ControlSKV3Intro* i = ref.get();
            // False tells the link that no intro was started; onEnd is not called in that case.
            if (!i || !ControlSKV3Intro::AutoStart()) return false;
            i->sceneObject().SetActive(true);
            i->Run(std::move(onEnd));
            return true;
        };
        link->finishIntro = [ref] {
            if (ControlSKV3Intro* i = ref.get()) i->Finish();
        };
    }
    return intro;
}

}  // namespace CaelixControl
