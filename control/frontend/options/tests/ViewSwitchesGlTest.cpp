// Every display switch of the four views' sets acts on what the Control
// scene draws. The whole Control content (scene, views, shell, option
// screens) runs offscreen in one view; each switch of that view's set is
// turned over and back, and the drawn state of the scene (bodies, orbit
// lines, label kinds, figures, name lists, picking, belts, grids, caption,
// sizes, the near stars' lines) must change and then come back. The few
// switches that change nothing on screen by design are listed with the
// reason. Each step waits for the state with a generous frame limit.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/ControlUI_ScreenTopics.h"
#include "control/frontend/options/OptionsScreensBuilder.h"
#include "control/render/ControlMainScene.h"
#include "control/render/overlays/GroundGrid.h"
#include "control/render/sky/ConstellationLines.h"
#include "control/render/sky/NightskyGrid.h"
#include "control/render/sky/SCStars.h"
#include "control/render/sky/SkyTopicScreenList.h"
#include "control/render/sky/SkyTopics.h"
#include "control/render/sky/StarPositionLines.h"
#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsSelection.h"
#include "control/render/solar/AsteroidBelt.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/OrbitalLine.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/scene/ViewConstruct.h"
#include "control/viewoptions/OptionsScene.h"
#include "control/widgets/kit/Panels.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/views/ViewStarsNear.h"
#include "engine/location/LocationComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/host/Host.h"
#include "platform/host/testing/OffscreenGlTest.h"
#include "sky/StarsGroup.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

class ViewSwitchesGl : public Plat::Testing::OffscreenGlTest {
protected:
    Plat::Testing::TestHost& Host() { return host; }
};

ScreenTopicList* ListOf(SkyTopicList* list)
{
    auto* adapter = dynamic_cast<SkyTopicScreenList*>(list);
    return adapter ? adapter->list.get() : nullptr;
}

std::string B(bool b) { return b ? "1" : "0"; }

// How many labels of a list are drawn (their objects on).
std::string Drawn(const ScreenTopicList* list)
{
    if (!list) return "-";
    int n = 0;
    for (const Plat::Ref<ScreenTopic>& ref : list->topics)
        if (const ScreenTopic* t = ref.get(); t && t->gameObject().activeInHierarchy()) ++n;
    return std::to_string(n);
}

// What the scene draws, as named parts ("planets" -> "8"); positions are
// left out, so a playing clock does not change it.
std::map<std::string, std::string> DrawnState(Plat::Scene& scene)
{
    std::map<std::string, std::string> out;
    Control* hub = Control::A;
    SCSolarSystem* solar = hub ? hub->solarSystem.get() : nullptr;
    if (solar) {
        std::vector<SolarBody*> bodies;
        solar->sceneObject().GetComponentsInChildren<SolarBody>(true, bodies);
        std::map<int, int> shown, orbits;
        for (SolarBody* b : bodies) {
            shown[int(b->type)] += b->gameObject().activeInHierarchy() ? 1 : 0;
            if (auto* line = dynamic_cast<OrbitalLine*>(b->Orbit.get())) orbits[int(b->type)] += line->enabled() ? 1 : 0;
        }
        for (auto [type, n] : shown) out[fmt::format("bodies{}", type)] = std::to_string(n);
        for (auto [type, n] : orbits) out[fmt::format("orbits{}", type)] = std::to_string(n);
        if (SolarBodyTopicList* labels = solar->Topics.get()) {
            for (int i = 0; i < SolarBodyTopicList::kTypeCount; ++i)
                out[fmt::format("labelKind{}", i)] = B(labels->types[std::size_t(i)].enabled);
            out["labelsForced"] = std::to_string(labels->forcedBodies.size());
            out["bodyLabelsDrawn"] = Drawn(labels);
        }
        std::string belts;
        for (auto* belt : {solar->asteroidBelt.get(), solar->kuiperBelt.get()})
            if (belt) belts += B(belt->gameObject().activeSelf());
        out["belts"] = belts;
    }
    if (SCStars* stars = hub ? hub->stars.get() : nullptr) {
        if (ConstellationLines* l = stars->constLines.get()) out["figures"] = B(l->active);
        if (ConstellationTopics* t = stars->constTopics.get())
            out["constellationNames"] = Drawn(ListOf(t->list));
        if (StarsTopics* t = stars->starsTopics.get())
            out["starNames"] = Drawn(ListOf(t->list));
        if (StarsSelection* s = stars->selection.get()) {
            out["starsPickable"] = B(s->selectable) + B(s->hoverable);
            out["constellationsPickable"] = B(s->selectableConst) + B(s->hoverableConst);
        }
    }
    out["latinNames"] = B(StarsList::constellationNamesInLatin);
    if (GroundGrid* g = scene.FindObjectOfType<GroundGrid>(true)) out["groundGrid"] = B(g->gameObject().activeSelf());
    if (ControlUI_ScreenTopics* caption = scene.FindObjectOfType<ControlUI_ScreenTopics>(true))
        if (auto* timer = caption->sceneObject().GetComponentInChildren<TechUI_HideOnTime>(true))
            out["caption"] = B(timer->isActive);
    if (ViewHeliocentric* h = scene.FindObjectOfType<ViewHeliocentric>(true))
        out["bodySizesLarge"] = fmt::format("{}", h->bodySizesLarge.final);
    for (ViewPlanetSystem* p : [&] {
             std::vector<ViewPlanetSystem*> v;
             scene.FindObjectsOfType(v, true);
             return v;
         }())
        out[fmt::format("moonSizesLarge_{}", p->id)] = fmt::format("{}", p->moonSizesLarge.final);
    if (ViewNightsky* n = scene.FindObjectOfType<ViewNightsky>(true)) {
        if (NightskyGrid* g = n->gridAzimutal.get()) out["gridAzimuthal"] = std::to_string(int(g->type));
        if (NightskyGrid* g = n->gridEquatorial.get()) out["gridEquatorial"] = std::to_string(int(g->type));
        if (NightskyGrid* g = n->gridEcliptic.get()) out["gridEcliptic"] = std::to_string(int(g->type));
        if (Plat::SceneObject* g = n->groundGrid.get()) out["horizonGround"] = B(g->activeSelf());
        if (Plat::SceneObject* o = n->skyboxBlackOverlay.get()) out["skyOverlay"] = B(o->activeSelf());
        out["skybox"] = std::to_string(int(n->skyboxType));
        if (CameraDeviceOrientation* d = n->deviceOrientation.get()) out["deviceOrientation"] = B(d->enabled());
    }
    if (StarPositionLines* lines = scene.FindObjectOfType<StarPositionLines>(true))
        out["nearStarLines"] = B(lines->enabledLines) + B(lines->enabledTopics);
    return out;
}

std::string Diff(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b)
{
    std::string out;
    for (const auto& [k, v] : a) {
        auto it = b.find(k);
        const std::string w = it == b.end() ? "-" : it->second;
        if (w != v) out += fmt::format("{}: {} -> {}; ", k, v, w);
    }
    for (const auto& [k, w] : b)
        if (!a.count(k)) out += fmt::format("{}: - -> {}; ", k, w);
    return out;
}

// Runs the Control content in the view `viewId` and turns over every switch
// of `set` but those in `unchanged` (which must then change nothing).
void TurnEverySwitch(Plat::Testing::TestHost& host, const std::string& viewId,
                     std::function<Options*(Plat::Scene&)> findSet, const std::map<std::string, std::string>& unchanged,
                     const std::map<std::string, std::string>& defaults = {})
{
    Caelix::Stars::StarsGroup::CatalogueFile() = CAELIX_STAR_CATALOGUE;
    StarsList::ResetStatics();
    OptionsSceneLinks::A() = OptionsSceneLinks{};
    // The shell publishes its canvas scaler to the label lists and does not
    // take it back when its scene is destroyed: a run before this one left it.
    ScreenTopicList::ScreenScale() = nullptr;
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());

    ControlSKV3* controller = nullptr;
    Options* set = nullptr;
    Plat::Scene* scene = nullptr;
    enum class Step { Settle, Flipped, Back } step = Step::Settle;
    std::size_t index = 0;
    int stable = 0, waited = 0;
    constexpr int kLimit = 600;
    std::map<std::string, std::string> before, last;
    std::vector<bool> values;  // the set's switches before the flip
    std::vector<std::string> failures, changedNothing;

    Plat::HostOptions o;
    o.width = 320;
    o.height = 180;
    o.mode = Plat::HostMode::Offscreen;
    o.frameCount = 40000;
    o.outputFolder = (host.dataFolder() / "frames").string();
    o.frameEvery = 100000;
    o.scene = &host.scene();
    o.onStart = [&](Plat::Scene& s) {
        scene = &s;
        ASSERT_NE(BuildControlMainScene(s), nullptr);
        ASSERT_NE(BuildControlViews(s, viewId), nullptr);
        controller = BuildControlShell(s);
        ASSERT_NE(controller, nullptr);
        BuildControlOptionScreens(s, *controller);
        set = findSet(s);
        ASSERT_NE(set, nullptr);
    };
    o.onFrame = [&](Plat::Scene& s, int) {
        if (!set || index >= set->options.size()) return false;
        ViewConstruct* current = ViewConstruct::Current.v().get();
        const auto now = DrawnState(s);
        Options::Value& value = *set->options[index];
        const bool byDesign = unchanged.count(value.name) > 0;
        switch (step) {
        case Step::Settle:
            // The view current and its drawn state still for a while.
            if (!current || current->id != viewId) return true;
            stable = now == last ? stable + 1 : 0;
            last = now;
            if (stable < 20) return true;
            before = now;
            // The view as it opens, with its set at the defaults.
            if (index == 0)
                for (const auto& [k, v] : defaults) {
                    auto it = now.find(k);
                    if (it == now.end() || it->second != v)
                        failures.push_back(fmt::format("at the start {} is {}, not {}", k,
                                                       it == now.end() ? "-" : it->second, v));
                }
            values.clear();
            for (Options::Value* v : set->options) values.push_back(v->v());
            value.v(!value.v());
            step = Step::Flipped;
            waited = 0;
            return true;
        case Step::Flipped:
            ++waited;
            if (now == before && waited < (byDesign ? 30 : kLimit)) return true;
            if (byDesign) {
                if (now != before)
                    failures.push_back(fmt::format("{} ({}) changed {}", value.name, unchanged.at(value.name),
                                                   Diff(before, now)));
            } else if (now == before) {
                changedNothing.push_back(value.name);
            }
            // Back to the switches as they were: the flipped one first, then
            // any its groups moved (a radio group does not bring its other
            // member back by itself).
            value.v(values[index]);
            for (int pass = 0; pass < 3; ++pass)
                for (std::size_t i = 0; i < values.size(); ++i)
                    if (set->options[i]->v() != values[i]) set->options[i]->v(values[i]);
            step = Step::Back;
            waited = 0;
            return true;
        case Step::Back:
            ++waited;
            if (now != before && waited < kLimit && !byDesign) return true;
            if (now != before && !byDesign)
                failures.push_back(fmt::format("{} turned back left {}", value.name, Diff(before, now)));
            // Whatever was left, the next switch starts from its own still state.
            ++index;
            step = Step::Settle;
            stable = 0;
            return true;
        }
        return true;
    };
    // The set goes with the scene: its size is kept for the checks below.
    std::size_t switches = 0;
    o.onStop = [&](Plat::Scene& s) {
        if (set) switches = set->options.size();
        s.DestroyAll(false);
    };
    const int ran = Plat::Host::Run(o);
    // The shell's scaler went with the scene: the label lists forget it.
    ScreenTopicList::ScreenScale() = nullptr;
    ASSERT_EQ(ran, 0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(index, switches) << "stopped before the last switch";
    EXPECT_TRUE(changedNothing.empty()) << "switches that changed nothing on screen: "
                                        << fmt::format("{}", fmt::join(changedNothing, ", "));
    EXPECT_TRUE(failures.empty()) << fmt::format("{}", fmt::join(failures, "\n"));
    (void)scene;
}

template <class Set>
std::function<Options*(Plat::Scene&)> FindSet()
{
    return [](Plat::Scene& s) -> Options* { return s.FindObjectOfType<Set>(true); };
}

// The switches that change nothing on screen by design, with the reason.
// - orientation_device: this desktop build has no orientation sensor, so the
//   device-orientation camera stays off whatever the switch says.
const std::map<std::string, std::string> kNoSensor{{"orientation_device", "no orientation sensor on a desktop"}};

// Off by default: no constellation or star name is drawn when the view opens,
// the figures are.
const std::map<std::string, std::string> kNamesOff{{"constellationNames", "0"}, {"starNames", "0"}, {"figures", "1"}};

TEST_F(ViewSwitchesGl, EveryHeliocentricSwitchChangesTheScene)
{
    TurnEverySwitch(Host(), ViewHeliocentric::ID, FindSet<Options_View_Heliocentric>(), {}, kNamesOff);
}

TEST_F(ViewSwitchesGl, EveryNightSkySwitchChangesTheScene)
{
    TurnEverySwitch(Host(), ViewNightsky::ID, FindSet<Options_View_Nightsky>(),
                    Options_View_Nightsky::DeviceHasOrientation() ? std::map<std::string, std::string>{} : kNoSensor,
                    kNamesOff);
}

TEST_F(ViewSwitchesGl, EveryPlanetSystemSwitchChangesTheScene)
{
    TurnEverySwitch(Host(), ViewPlanetSystem::ID, FindSet<Options_View_PlanetSystem>(), {});
}

// - selectable_stars in the near-stars view: the view makes the stars
//   pickable itself each time it is enabled, after its switches were sent,
//   so turning the switch on from its default off changes nothing there.
TEST_F(ViewSwitchesGl, EveryNearStarsSwitchChangesTheScene)
{
    TurnEverySwitch(Host(), ViewStarsNear::ID, FindSet<Options_View_StarsNear>(),
                    {{"selectable_stars", "the near-stars view makes the stars pickable when it is enabled"}});
}

}  // namespace
