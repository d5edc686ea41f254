/*
 * Turns the state of the start-up scene or the running engine into one screen name and class, and
 * passes names and banner events on to the analytics service. UpdateNames works at most once per
 * period: it picks the rule that fits the top screen, stores the ids that rule compares and hands
 * the result to FirebaseSetCurrentScreen, which drops a pair equal to the last. Names and events
 * alike go through Init, which starts the dependency check once, and then Ready, which reads that
 * check's result.
 */
#include "app/shell/SKV3Firebase.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3ScreenHooks.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/shell/ViewPresets.h"
#include "engine/Body.h"
#include "engine/Element.h"
#include "engine/View.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Caelix::SKV3 {

void SKV3Firebase::UpdateAsPreloader()
{
    engine = nullptr;
    currentIsPreloader = true;
    currentPresetID.clear();
    currentElementID.clear();
    currentUIScreenID.clear();
    currentUIScreenSubID.clear();
    // With no last rule none of the early returns in UpdateNames can match, so the first pass
    // under the next engine names its screen whatever ids are stored.
    lastRule_ = Rule::None;
    Init();
    FirebaseSetCurrentScreen("Preloader", "");
}

void SKV3Firebase::UpdateAsEngine(SKV3Engine* running)
{
    currentIsPreloader = false;
    engine = running;
    // The engine's first names are made at once, not one period after the
    // start-up scene's last.
    updateTime = -1.0f;
    // The check runs while the first names are made, so the first is sent.
    Init();
}

void SKV3Firebase::AdShow(std::string_view id)
{
    // A banner reported repeatedly while it stays up is logged once. AdHide clears the stored id,
    // so the same banner counts again after it was hidden.
    if (id == adIDShow) return;
    adIDShow = id;
    FirebaseLogEvent("AdShow", "AdID", id);
}

void SKV3Firebase::AdClick(std::string_view id) { FirebaseLogEvent("AdClick", "AdID", id); }

bool SKV3Firebase::Ready()
{
    // False as long as Init has not made a check. Once the answer is yes, the check is not read
    // again.
    if (firebaseReady || !check_) return firebaseReady;
    const Plat::Analytics::DependencyStatus status = check_->load();
    if (status == Plat::Analytics::DependencyStatus::Available) {
        firebaseReady = true;
    } else if (status != Plat::Analytics::DependencyStatus::Pending && !failureLogged_) {
        // Only the message is limited to once; later calls still read the check. A pending result
        // is passed over silently and read again at the next call.
        failureLogged_ = true;
        // The result, then why: a data folder that takes no file is no fault
        // of the analytics service.
        const std::string why = Plat::Analytics::UnavailableReason();
        Plat::Log::Error(
            "Could not resolve all Firebase dependencies: " + std::string(Plat::Analytics::StatusName(status)) +
            (why.empty() ? std::string() : " (" + why + "; no analytics are kept)"));
    }
    return firebaseReady;
}

void SKV3Firebase::Init()
{
    // One check serves the whole life of the service, also across a later return to the start-up
    // scene.
    if (initDone) return;
    initDone = true;
    check_ = Plat::Analytics::CheckDependencies();
}

void SKV3Firebase::FirebaseSetCurrentScreen(std::string_view name, std::string_view screenClassName)
{
    if (name == screenName && screenClassName == screenClass) return;
    screenName = name;
    screenClass = screenClassName;
    if (traceLogs)
        Plat::Log::Info("____SetCurrentScreen(screenName[" + screenName + "], screenClass[" + screenClass + "])");
    Init();
    if (Ready()) Plat::Analytics::SetCurrentScreen(screenName, screenClass);
}

void SKV3Firebase::FirebaseLogEvent(std::string_view name, std::string_view parameterName,
                                    std::string_view parameterValue)
{
    if (traceLogs)
        Plat::Log::Info("____LogEvent(name[" + std::string(name) + "], parameterName[" + std::string(parameterName) +
                        "], parameterValue[" + std::string(parameterValue) + "])");
    Init();
    if (Ready()) Plat::Analytics::LogEvent(name, parameterName, parameterValue);
}

void SKV3Firebase::FirebaseLogEvent(std::string_view name)
{
    if (traceLogs) Plat::Log::Info("____LogEvent(name[" + std::string(name) + "])");
    Init();
    if (Ready()) Plat::Analytics::LogEvent(name);
}

void SKV3Firebase::UpdateNames()
{
    const float now = Plat::Time::time();
    // A negative updateTime skips the wait. After a pass at 10.0 s, a frame at 10.4 s returns here
    // and one at 10.5 s makes a name.
    if (updateTime >= 0.0f && now < updateTime + UpdatePeriodSeconds) return;
    updateTime = now;
    if (currentIsPreloader) {
        FirebaseSetCurrentScreen("Preloader", "");
        return;
    }
    SKV3Engine* e = engine.get();
    View* view = e ? e->view.get() : nullptr;
    ViewPresets* presets = e ? e->viewPresets.get() : nullptr;
    // The time is already noted, so an engine still without view or presets is looked at again one
    // period later, not in the next frame.
    if (!view || !presets) return;
    const ViewPresets::Type preset = presets->current();
    const std::string presetName(ViewPresets::TypeName(preset));
    Element* focus = view->target().focus().GetElementOrCreatedGroupKeyElement();
    if (preset == ViewPresets::Type::Nightsky && focus) {
        // The body the observer stands on, not the observer itself.
        if (Body* ground = focus->selfTarget().GetNearestSphereBodyUpwards()) focus = ground;
    }
    const std::string elementID = focus ? focus->id : std::string();
    UI::SKV3UIControl* ui = e->ui.get();
    UI::Screens::SKV3UIScreen* top = ui ? ui->screen() : nullptr;
    // Without the test of top, a missing screen and a missing scene view, both null, would compare
    // equal.
    const bool sceneViewOnTop = top && top == ui->sceneView.get();
    // Each rule compares its own ids, and only while it named the last
    // screen: a return to a screen named before is reported again.
    if (top && !sceneViewOnTop) {
        std::string id = top->GetScreenID(), sub = top->GetSubScreenID();
        if (lastRule_ == Rule::Screen && id == currentUIScreenID && sub == currentUIScreenSubID) return;
        lastRule_ = Rule::Screen;
        currentUIScreenID = std::move(id);
        currentUIScreenSubID = std::move(sub);
        // Ids A and B give the name "UI-A-B" with the class "UI-A"; without a sub-screen both are
        // "UI-A".
        const std::string screen = "UI-" + currentUIScreenID;
        FirebaseSetCurrentScreen(currentUIScreenSubID.empty() ? screen : screen + "-" + currentUIScreenSubID, screen);
        return;
    }
    const auto* explore = dynamic_cast<const UI::Screens::ExploreMenuOwner*>(top);
    // Also taken with no screen at all, or when the top screen has no explore menu to ask.
    if (!top || !explore || !explore->ExploreMenuOpened()) {
        if (lastRule_ == Rule::Preset && presetName == currentPresetID && elementID == currentElementID) return;
        lastRule_ = Rule::Preset;
        currentPresetID = presetName;
        currentElementID = elementID;
        FirebaseSetCurrentScreen(PresetScreenName(), presetName);
        return;
    }
    std::string id = top->GetScreenID(), sub = top->GetSubScreenID();
    // The preset is not compared, so changing it under an open menu makes no new name.
    if (lastRule_ == Rule::PlanetMenu && elementID == currentElementID && id == currentUIScreenID &&
        sub == currentUIScreenSubID)
        return;
    lastRule_ = Rule::PlanetMenu;
    currentElementID = elementID;
    currentUIScreenID = std::move(id);
    currentUIScreenSubID = std::move(sub);
    std::string name = "UI-PlanetMenu-" + currentUIScreenSubID;
    if (!currentElementID.empty()) name += "-" + currentElementID;
    FirebaseSetCurrentScreen(name, "UI-PlanetMenu");
}

std::string SKV3Firebase::PresetScreenName() const
{
    // Reads the stored ids, so the caller must set currentPresetID and currentElementID first.
    return currentElementID.empty() ? currentPresetID : currentPresetID + "-" + currentElementID;
}

void SKV3Firebase::Describe(Plat::FieldList& f) { f.Add("traceLogs", &SKV3Firebase::traceLogs); }

}  // namespace Caelix::SKV3
