/*
 * Builds a front end in memory and lets a test see what it asked for. Shell creates the scene, the
 * views and the ControlUI, and hands the ControlUI a RecordingLink in place of a real connection
 * to the views. Calls that order something are stored in the link's public fields, and queries are
 * answered from fields the test fills in beforehand. A test drives the ControlUI, then reads the
 * link, the panels' visibility or the saved stack as text.
 */
#pragma once
// A Control scene for the shell's tests: the hub, six plain views with the
// ids the front end uses, a screen state machine with one scene object per
// panel, and a link that records what the machine asks of the views and
// answers for a few bodies.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/frontend/ControlShellLink.h"
#include "control/frontend/ControlUI.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace ShellTest {

using namespace CaelixControl;

// Vectors keep each call in order, while maps keyed by view keep just the latest value for that
// view. An empty optional means that there is nothing to report, such as no selected body.
class RecordingLink : public ControlShellLink {
public:
    std::set<std::string> bodies{"Sun", "Earth", "Moon", "Mars", "Phobos", "Jupiter", "Io", "Halley"};
    // Maps a moon to its planet. A body without an entry counts as its own planet, so Halley
    // yields "Halley".
    std::map<std::string, std::string> planets{{"Moon", "Earth"}, {"Phobos", "Mars"}, {"Io", "Jupiter"}};
    std::set<std::string> interiors{"Earth", "Mars", "Jupiter"};
    std::map<ViewConstruct*, std::string> body;
    // True from a change of body until ApplyPlanetCamera runs for that view.
    std::map<ViewConstruct*, bool> bodyUpdated;
    std::vector<PlanetCameraPrep> planetPreps;
    std::vector<HeliocentricCameraPrep> helioPreps;
    std::vector<NightskyCameraPrep> nightPreps;
    std::map<ViewConstruct*, float> zoomFinal;
    std::optional<HeliocentricZoom> helioZoom;
    std::optional<SelectedBody> selected;
    PlanetListChoice listChoice;
    std::vector<PlanetMenuType> menuTypes;
    std::vector<UIScreen> optionTypes;
    std::vector<std::pair<UIScreen, std::string>> viewSelects;
    std::vector<std::pair<std::string, std::string>> searchViews;
    int windowOpen = 0;
    int flareForced = 0;
    int exitQuestions = 0;
    // Stored even when hasIntro is false, so a test can still end the intro by hand.
    std::function<void()> introEnd;
    bool hasIntro = false;
    int introFinished = 0;
    int startSceneLoads = 0;
    // One answer serves whichever view asks. Cameras that get set go to camerasSet and do not
    // change this value.
    std::optional<OrbitCameraState> camera;
    std::map<ViewConstruct*, OrbitCameraState> camerasSet;
    std::optional<float> uiScale;
    std::optional<FindTarget> selBody, selConst, selStar;
    std::vector<std::string> finds;
    std::function<void(const FindTarget&)> findAction;
    std::map<std::string, std::string> viewIds;

    // Nothing plays here. The caller learns from hasIntro whether to wait, and the end comes when
    // FinishIntro or the test runs the stored callback.
    bool RunIntro(std::function<void()> onEnd) override
    {
        introEnd = std::move(onEnd);
        return hasIntro;
    }
    void FinishIntro() override
    {
        // Counted before the callback, so code run by the callback already sees the new number.
        // The callback stays stored, and a second call runs it again.
        ++introFinished;
        if (introEnd) introEnd();
    }
    void LoadStartScene() override { ++startSceneLoads; }
    std::optional<OrbitCameraState> GetOrbitCamera(ViewConstruct&) override { return camera; }
    void SetOrbitCamera(ViewConstruct& v, const OrbitCameraState& s) override { camerasSet[&v] = s; }
    std::optional<float> GetUIManualScale() override { return uiScale; }
    void SetUIManualScale(float s) override { uiScale = s; }
    // The owner is ignored here and in ClearFindAction: a later action replaces the earlier one,
    // and a clear by anyone removes it.
    void SetFindAction(std::function<void(const FindTarget&)> a, const void*) override { findAction = std::move(a); }
    void ClearFindAction(const void*) override { findAction = nullptr; }
    std::optional<FindTarget> SelectedBodyTarget() override { return selBody; }
    std::optional<FindTarget> SelectedConstellationTarget() override { return selConst; }
    std::optional<FindTarget> SelectedStarTarget() override { return selStar; }
    static std::string Name(const FindTarget& t)
    {
        // For a target that is not a body, record must point to a living std::string. Tests that
        // build such targets have to keep that string alive until the call is recorded.
        return t.kind == FindTarget::Kind::Body ? t.bodyName : *static_cast<const std::string*>(t.record);
    }
    void Select(const FindTarget& t) override { finds.push_back("select " + Name(t)); }
    void FollowInNightsky(ViewConstruct&, const FindTarget& t) override { finds.push_back("follow " + Name(t)); }
    void FindInView(ViewConstruct& v, const FindTarget& t) override { finds.push_back(v.id + " finds " + Name(t)); }

    bool SetPlanetViewBody(ViewConstruct& view, const std::string& name) override
    {
        // A view not seen before has an empty name, so a first call with "Mars" marks a change. A
        // second call with "Mars" still returns true until ApplyPlanetCamera resets the mark, and
        // after that it returns false.
        if (body[&view] != name) bodyUpdated[&view] = true;
        body[&view] = name;
        return bodyUpdated[&view];
    }
    std::string PlanetViewBody(ViewConstruct& view) override { return body[&view]; }
    void ApplyPlanetCamera(ViewConstruct& view, const PlanetCameraPrep& prep) override
    {
        planetPreps.push_back(prep);
        bodyUpdated[&view] = false;  // the view carries out its moves
    }
    void ApplyHeliocentricCamera(ViewConstruct&, const HeliocentricCameraPrep& prep) override
    {
        helioPreps.push_back(prep);
    }
    void ApplyNightskyCamera(ViewConstruct&, const NightskyCameraPrep& prep) override { nightPreps.push_back(prep); }
    std::optional<HeliocentricZoom> GetHeliocentricZoom(ViewConstruct&) override { return helioZoom; }
    void SetOrbitZoomFinal(ViewConstruct& view, float z) override { zoomFinal[&view] = z; }
    PlanetListChoice PlanetListBody() override { return listChoice; }
    bool HasBody(const std::string& name) override { return bodies.count(name) > 0; }
    std::string PlanetOfBody(const std::string& name) override
    {
        // An unknown name gives an empty string. Known ones resolve through the map: Moon gives
        // Earth, and Earth, having no entry, gives Earth.
        if (!HasBody(name)) return {};
        auto it = planets.find(name);
        return it == planets.end() ? name : it->second;
    }
    bool HasInterior(const std::string& name) override { return interiors.count(name) > 0; }
    std::optional<SelectedBody> GetSelectedBody() override { return selected; }
    void ForceFlareOccludedByUI() override { ++flareForced; }
    void ShowPlanetMenu(PlanetMenuType t) override { menuTypes.push_back(t); }
    void SetOptionsContentType(UIScreen s) override { optionTypes.push_back(s); }
    void SetViewSelect(UIScreen s, const std::string& b) override { viewSelects.emplace_back(s, b); }
    void SetSearchView(const std::string& id, const std::string& b) override { searchViews.emplace_back(id, b); }
    void PlayWindowOpen(const void*) override { ++windowOpen; }
    void ShowExitQuestion(ControlUI&) override { ++exitQuestions; }
};

// Owns the host, the pointers into its scene and the link. The constructor leaves everything
// ready, so a test can use ui at once.
class Shell {
public:
    Shell() { Build(); }

    // Builds the hub (with the clock, the place and the bodies), the six
    // views and the machine; again after a restart.
    void Build()
    {
        Plat::SceneObject* hubObject = BuildControlScene(host.scene());
        hub = hubObject->GetComponent<Control>();
        // Views start disabled, so one found enabled was switched on after Build. The same object
        // goes into the hub's list and into views, which lets the hub and the front end work on
        // the same set.
        auto makeView = [&](const char* id) {
            ViewConstruct* v = host.scene().CreateObject(std::string("View_") + id)->AddComponent<ViewConstruct>();
            v->id = id;
            v->enabled(false);
            hub->views.push_back(v);
            return Plat::Ref<ViewConstruct>(v);
        };
        views.heliocentric = makeView("heliocentric");
        views.nightsky = makeView("nightsky");
        views.planetSystem = makeView("planetSystem");
        views.planetStructure = makeView("planetStructure");
        views.planetList = makeView("planetList");
        views.starsNear = makeView("starsNear");
        Plat::SceneObject* uiObject = host.scene().CreateObject("UI");
        ui = uiObject->AddComponent<ControlUI>();
        // The link belongs to Shell and not to the scene, so its records and prepared answers
        // carry over into a second Build.
        ui->link = &link;
        ui->views = views;
        // Panel i is stored at the index that its enum value casts to, which is how Shown and the
        // tests look it up.
        for (std::size_t i = 0; i < ControlUI::PanelCount; ++i)
            ui->panels[i] = host.scene().CreateObject("Panel" + std::to_string(i), uiObject);
    }

    // Reads the panel's own switch, so the state of its parent object plays no part.
    bool Shown(ControlUI::Panel p) const { return ui->panels[static_cast<std::size_t>(p)]->activeSelf(); }

    // The stack as "screen:viewId:body" lines.
    std::vector<std::string> StackText() const
    {
        std::vector<std::string> out;
        // An entry without a body still ends in a colon, so a line always has both separators.
        for (const auto& e : *ui->SavedScreenAndViews)
            out.push_back(std::to_string(static_cast<int>(e->screen)) + ":" + e->viewID + ":" + e->bodyName());
        return out;
    }

    Plat::Testing::TestHost host;
    Control* hub = nullptr;
    ControlViews views;
    ControlUI* ui = nullptr;
    RecordingLink link;
};

// Builds the line StackText gives for one entry, so expected stacks can be written with enum
// names. E(UIScreen::Search, "nightsky", "Mars") gives the number of Search followed by
// ":nightsky:Mars".
inline std::string E(UIScreen s, const char* view, const char* body = "")
{
    return std::to_string(static_cast<int>(s)) + ":" + view + ":" + body;
}

}  // namespace ShellTest
