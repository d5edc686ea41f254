#pragma once
// Caelix::SKV3::SKV3Firebase: names the screen the user is looking at for the
// analytics service (Plat::Analytics, a local log), and logs the promotional
// banners' "AdShow" and "AdClick" events with their "AdID". A single-instance
// service made from its persistent template on first use. While the start-up
// scene runs it reports "Preloader"; once the application engine is up it
// derives a name every 0.5 s of frame time: "UI-" and the screen's id (and
// "-" and its sub-screen id) for a screen other than the scene view on top;
// "UI-PlanetMenu-", the explore menu's content and "-" the element's id
// while the scene view's explore menu is open; else the view preset's name,
// then "-" and the focused element's id when there is one (on the night
// sky, the body the observer stands on). A return to a screen named before
// is reported again.
//
// The service is ready once its dependency check reports every dependency
// available; until then names and events are stored and traced but not sent
// (nothing is queued). A failed check is logged once as "Could not resolve
// all Firebase dependencies: <status>". With `traceLogs` every call is also
// written to the log, as "____SetCurrentScreen(screenName[..], screenClass[..])"
// and "____LogEvent(name[..], ...)". Main thread only.

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/services/Analytics.h"

#include <memory>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix::SKV3 {

class SKV3Engine;

class SKV3Firebase : public Plat::Singleton<SKV3Firebase> {
public:
    static constexpr const char* singletonTemplate = "SKV3Firebase";
    static constexpr float UpdatePeriodSeconds = 0.5f;

    bool traceLogs = false;
    bool currentIsPreloader = false;
    Plat::Ref<SKV3Engine> engine;
    std::string currentPresetID;
    std::string currentElementID;
    std::string currentUIScreenID;
    std::string currentUIScreenSubID;
    float updateTime = -1.0f;
    std::string adIDShow;
    std::string screenName;
    std::string screenClass;
    bool firebaseReady = false;
    bool initDone = false;

    void UpdateAsPreloader();
    void UpdateAsEngine(SKV3Engine* running);
    void AdShow(std::string_view id);
    void AdHide() { adIDShow.clear(); }
    void AdClick(std::string_view id);
    void FirebaseSetCurrentScreen(std::string_view name, std::string_view screenClassName);
    void FirebaseLogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);
    void FirebaseLogEvent(std::string_view name);
    void Init();
    // The naming pass; runs after each frame's updates.
    void UpdateNames();

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override { UpdateNames(); }

private:
    // Reads the dependency check's result once it has arrived.
    bool Ready();
    // The preset rule's name: the preset, then "-" and the element id.
    std::string PresetScreenName() const;

    // The rule of the naming pass that named the last screen.
    enum class Rule { None, Preset, Screen, PlanetMenu };
    Rule lastRule_ = Rule::None;
    std::shared_ptr<const Plat::Analytics::CheckState> check_;
    bool failureLogged_ = false;
};

}  // namespace Caelix::SKV3
