/*
 * Builds a whole Control scene in memory, so that a test can flip a display switch and read back
 * what the scene was told. The constructor creates the bodies, fills the shared scene links and
 * the hooks of each view with recorders, then links the four sets and resets them. No set is
 * attached at that point: a test calls Attach, changes switches, and reads the results from seen,
 * cleared, Orbit or the bodies themselves. The recorders capture this fixture and the links are
 * reached through one global accessor, so the fixture built last receives the calls.
 */
#pragma once
// A small Control scene for the view option sets: a hub with a solar system
// of six bodies (Sun, Earth with its Moon, Mars, Pluto, a comet), each with
// an orbit line that records its state, the four sets with their shared
// settings reset to the defaults, and every hook of the scene and of the
// views recording what it was last told.

#include <map>
#include <string>
#include <vector>

#include "control/render/sky/NightskyGrid.h"
#include "control/scene/CameraDeviceOrientation.h"
#include "control/scene/Control.h"
#include "control/scene/OrbitalLineLook.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/viewoptions/OptionsScene.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace CaelixControl::Testing {

class RecordingLine : public OrbitalLineLook {
public:
    // Starts on, so reading false later proves that SetActive(false) arrived.
    bool on = true;
    OrbitalLineGraphicsType GetGraphicsType() const override { return OrbitalLineGraphicsType::Orbital; }
    void SetGraphicsType(OrbitalLineGraphicsType) override {}
    void SetColor(const Plat::Color&) override {}
    void SetActive(bool a) override { on = a; }
    // Ignored, so that selection cannot disturb the state the orbit switches are judged by.
    void SetActiveForceFromSelected(bool) override {}
};

struct OptionsScene {
    OptionsScene()
    {
        Plat::Scene& scene = host.scene();
        Plat::SceneObject* root = scene.CreateObject("Control");
        hub = root->AddComponent<Control>();
        Plat::SceneObject* systemObject = scene.CreateObject("SolarSystem", root);
        hub->solarSystem = systemObject->AddComponent<SCSolarSystem>();
        sun = Body(systemObject, "Sun", SolarBody::Type::Star);
        earth = Body(systemObject, "Earth", SolarBody::Type::Planet);
        moon = Body(&earth->sceneObject(), "Moon", SolarBody::Type::Moon);
        // The Moon is both a child object of Earth and an entry in its PlanetSystem; keep the two
        // in step when adding moons.
        earth->PlanetSystem.push_back(moon);
        mars = Body(systemObject, "Mars", SolarBody::Type::Planet);
        pluto = Body(systemObject, "Pluto", SolarBody::Type::Dwarf);
        comet = Body(systemObject, "Halley", SolarBody::Type::Comet);

        OptionsSceneLinks& l = OptionsSceneLinks::A();
        // Drops every hook an earlier fixture left in the shared links, so it must come before the
        // new ones are set.
        l = OptionsSceneLinks{};
        l.enableLabelKind = [this](OptionsSceneLinks::LabelKind k, bool v) {
            // Indexed by the number of the label kind, so the order must match the enum: kind 1 is
            // recorded as labels.planets.
            static const char* names[] = {"labels.sun", "labels.planets", "labels.moons", "labels.dwarfs",
                                          "labels.comets"};
            seen[names[static_cast<int>(k)]] = v;
        };
        l.forceBodyLabel = [this](const SolarBody& b, bool v) { seen["force." + b.sceneObject().name] = v; };
        l.disableAllLabels = [this] {
            // Writes an explicit false for each kind, which also overwrites a true recorded
            // earlier.
            for (const char* k : {"labels.sun", "labels.planets", "labels.moons", "labels.dwarfs", "labels.comets"})
                seen[k] = false;
        };
        Record(l.constellationLines, "constellationLines");
        Record(l.constellationNames, "constellationNames");
        Record(l.starNames, "starNames");
        Record(l.constellationNamesLatin, "latin");
        Record(l.starsPickable, "starsPickable");
        Record(l.constellationsPickable, "constellationsPickable");
        Record(l.belts, "belts");
        Record(l.bodiesSelectable, "bodiesSelectable");
        // Counts calls instead of storing a state, because a clear has no on or off; a missing key
        // starts from 0.
        l.clearStarPick = [this] { ++cleared["stars"]; };
        l.clearConstellationPick = [this] { ++cleared["constellations"]; };

        Plat::SceneObject* views = scene.CreateObject("Views");
        h = scene.CreateObject("Heliocentric", views)->AddComponent<Options_View_Heliocentric>();
        n = scene.CreateObject("Nightsky", views)->AddComponent<Options_View_Nightsky>();
        p = scene.CreateObject("PlanetSystem", views)->AddComponent<Options_View_PlanetSystem>();
        s = scene.CreateObject("StarsNear", views)->AddComponent<Options_View_StarsNear>();
        // The hook gets a number, not a bool: 1.0 is recorded as large, while 0.5 and below are
        // not.
        h->view.bodySizesLarge = [this](float v) { seen["h.sizes"] = v > 0.5f; };
        Record(h->view.groundGrid, "h.groundGrid");
        Record(h->view.screenTopics, "h.screenTopics");
        // Earth is the observer's body here, so the night sky treats it differently from Mars.
        n->view.body = [this] { return earth; };
        n->view.deviceOrientation = n->sceneObject().AddComponent<CameraDeviceOrientation>();
        n->view.gridAzimutal = scene.CreateObject("GridAz", &n->sceneObject())->AddComponent<NightskyGrid>();
        n->view.gridEquatorial = scene.CreateObject("GridEq", &n->sceneObject())->AddComponent<NightskyGrid>();
        n->view.gridEcliptic = scene.CreateObject("GridEc", &n->sceneObject())->AddComponent<NightskyGrid>();
        Record(n->view.groundAndAtmosphere, "n.ground");
        Record(n->view.screenTopics, "n.screenTopics");
        p->view.planet = [this] { return earth; };
        p->view.moonSizesLarge = [this](float v) { seen["p.sizes"] = v > 0.5f; };
        Record(p->view.groundGrid, "p.groundGrid");
        s->view.constellationLinesOverride = [this](bool global, bool local) {
            seen["s.linesGlobal"] = global;
            seen["s.linesLocal"] = local;
            // Holds while either kind of line is wanted: global false with local true records
            // true.
            seen["s.lines"] = global || local;
        };
        Record(s->view.starLinesTopics, "s.starLinesTopics");
        Record(s->view.starLinesLines, "s.starLinesLines");
        Record(s->view.groundGrid, "s.groundGrid");
        Record(s->view.screenTopics, "s.screenTopics");

        all = scene.CreateObject("Options")->AddComponent<OptionsSKV3>();
        all->Link(*h, *n, *p, *s);
        // Comes last, so the defaults are applied to four sets that already exist and are linked.
        all->ResetDefaults();
    }

    // Files the orbit line under the body's name, so names must be unique: a second body of the
    // same name would replace the first one's entry.
    SolarBody* Body(Plat::SceneObject* parent, const char* name, SolarBody::Type type)
    {
        Plat::SceneObject* object = host.scene().CreateObject(name, parent);
        SolarBody* body = object->AddComponent<SolarBody>();
        body->type = type;
        RecordingLine* line = host.scene().CreateObject("Orbit", object)->AddComponent<RecordingLine>();
        body->Orbit = line;
        lines[name] = line;
        return body;
    }

    void Record(std::function<void(bool)>& hook, std::string key)
    {
        // The key is captured by value because the hook outlives this call.
        hook = [this, key](bool v) { seen[key] = v; };
    }

    // Attaches one set as its view does when enabled; the others detached.
    void Attach(Options& set)
    {
        // Dereferences all four pointers, so a test that has destroyed a set and nulled its
        // pointer can't call Attach.
        for (Options* o : std::vector<Options*>{h, n, p, s}) o->RemoveListeners();
        set.RemoveListeners();
        set.AddListeners();
        // Sends the current values, so the scene agrees with the switches before the test changes
        // anything.
        set.UpdateValues();
    }

    // Throws for a body without a recorded line, so a mistyped name fails the test instead of
    // reading as off.
    bool Orbit(const char* name) { return lines.at(name)->on; }

    Plat::Testing::TestHost host;
    Control* hub = nullptr;
    SolarBody *sun = nullptr, *earth = nullptr, *moon = nullptr, *mars = nullptr, *pluto = nullptr,
              *comet = nullptr;
    std::map<std::string, RecordingLine*> lines;
    // A key is absent until its hook has been called once.
    std::map<std::string, bool> seen;
    std::map<std::string, int> cleared;
    Options_View_Heliocentric* h = nullptr;
    Options_View_Nightsky* n = nullptr;
    Options_View_PlanetSystem* p = nullptr;
    Options_View_StarsNear* s = nullptr;
    OptionsSKV3* all = nullptr;
};

}  // namespace CaelixControl::Testing
