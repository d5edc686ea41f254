/*
 * The fixture works in stages that depend on each other. SetUp makes the engine, clock, view and
 * focus body; BuildList then makes the add-on list and its modes; Start initialises view and list
 * and switches a mode on; Frame advances them. The raw pointers kept in the fixture are the shared
 * state, and those set by BuildList are null before it runs. A derived fixture that overrides
 * SetUp has to call this one first.
 */
#pragma once
// Shared set-up of the add-on tests: a test host on a 1000 x 1000 screen, an
// engine with a clock, a view with its pointer (read from the host's scripted
// input), an Earth-sized focus body, and an add-on list whose twenty members
// sit on scene objects of their own (the modes and add-ons built here, and
// placeholders for the rest).

#include "engine/Body.h"
#include "engine/EngineComponents.h"
#include "engine/Engine.h"
#include "engine/PointerEvents.h"
#include "engine/PointerInput.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "engine/tests/ViewTestKit.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "testing/SceneTestKit.h"
#include "view_addons/interact/AutoAmbient.h"
#include "view_addons/ViewAddonsComponents.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <gtest/gtest.h>

#include <string>

namespace Caelix::ViewAddons::Tests {

// Stand-ins for add-ons built elsewhere, each with its own type name.
template <int N>
class PlaceholderAddon : public ViewAddon {
public:
    std::string_view FullTypeName() const override { return name; }
    // One string for each value of N, shared by all instances of that type. It is empty until a
    // name is assigned, and FullTypeName returns a view into it, so a later assignment can
    // invalidate views already handed out.
    static inline std::string name;
};
template <int N>
class PlaceholderInteract : public ViewInteract {
public:
    std::string_view FullTypeName() const override { return name; }
    static inline std::string name;
};

class AddonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engineObject = kit.CreatePath("Engine");
        engine = engineObject->AddComponent<Engine>();
        date = engineObject->AddComponent<Date>();
        engine->date = date;
        view = kit.Add<View>("View");
        pointer = kit.Add<PointerEvents>("View");
        view->pointerEvents = pointer;
        view->backgroundCamera = kit.Add<Plat::Camera>("Camera");
        engine->view = view;
        earth = MakeBody("earth", nullptr, 0.0f, 6, 6.371f);
        view->target().focus().SetElement(earth);
        // Vector and exponent belong together: 3.0 x 10^7 m is 30,000 km from the Earth's centre,
        // about 4.7 times its radius of 6.371 x 10^6 m.
        view->target().position().SetVector(0.0f, 0.0f, -3.0f);
        view->target().position().space(7);
        // Has to follow the position, because the direction to the centre depends on where the
        // camera stands.
        view->target().SetRotationTowardsCenter();
    }

    // Distance and radius share the power of ten given by `space`: 3.844 and 0.01737 with space 8
    // are 3.844 x 10^8 m and 1.737 x 10^6 m. A null parent gives a body without one.
    Body* MakeBody(const std::string& id, Element* parent, float distance, int space, float radius)
    {
        return Caelix::Tests::MakeAhead<Body>(id, parent, distance, space, radius);
    }

    // Gives each component a new scene object, so that switching one object off, as a body drag
    // does with the orbit mode, leaves the other add-ons active.
    template <class T>
    T* Addon(const char* name)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name);
        return o->AddComponent<T>();
    }

    // Builds the list; `skip` names references to leave missing.
    void BuildList(std::initializer_list<std::string_view> skip = {})
    {
        // Compares with the exact field names passed below. A misspelt name in `skip` matches
        // nothing and is silently ignored, and so is the name of a mode or of autoAmbient, which
        // are built without this test.
        auto missing = [&](std::string_view n) {
            for (auto s : skip)
                if (s == n) return true;
            return false;
        };
        Plat::SceneObject* o = Plat::SceneObject::Create("Addons");
        list = o->AddComponent<ViewAddonsList>();
        list->view = view;
        look = Addon<ViewInteractLook>("Look");
        orbit = Addon<ViewInteractOrbit>("Orbit");
        ambient = Addon<AutoAmbient>("AutoAmbient");
        list->interactLook = look;
        list->interactOrbit = orbit;
        // Set before the components are created, so FullTypeName gives the full name from the
        // start.
        PlaceholderInteract<0>::name = "Caelix.ViewAddons.ViewInteractFirstPerson";
        PlaceholderInteract<1>::name = "Caelix.ViewAddons.ViewInteractMove";
        list->interactFirstPerson = Addon<PlaceholderInteract<0>>("FirstPerson");
        list->interactMove = Addon<PlaceholderInteract<1>>("Move");
        list->autoAmbient = ambient;
        // Each of these calls needs an index of its own. Two fields with the same index would
        // share one static name, and the later call would rename the earlier component as well.
        Placeholder<0>(list->bodiesEnabler, "Caelix.ViewAddons.BodiesEnabler", missing("bodiesEnabler"));
        Placeholder<1>(list->dsoEnabler, "Caelix.ViewAddons.DSOEnabler", missing("dsoEnabler"));
        Placeholder<2>(list->schematizer, "Caelix.ViewAddons.Schematizer", missing("schematizer"));
        Placeholder<3>(list->sphereGrid, "Caelix.ViewAddons.SphereGrid.SphereGridAddon", missing("sphereGrid"));
        Placeholder<4>(list->groundGrid, "Caelix.ViewAddons.GroundGrid.GroundGridAddon", missing("groundGrid"));
        Placeholder<5>(list->positionLines, "Caelix.ViewAddons.PositionLines.PositionLinesAddon",
                       missing("positionLines"));
        Placeholder<6>(list->screenTopics, "Caelix.ViewAddons.ScreenTopics.ScreenTopicsAddon", missing("screenTopics"));
        Placeholder<7>(list->selectionBox, "Caelix.ViewAddons.SelectionBox.SelectionBoxAddon", missing("selectionBox"));
        Placeholder<8>(list->searchPointer, "Caelix.ViewAddons.SearchPointer.SearchPointerAddon",
                       missing("searchPointer"));
        Placeholder<9>(list->lensFlares, "Caelix.ViewAddons.LensFlares.LensFlaresAddon", missing("lensFlares"));
        Placeholder<10>(list->fastOptions, "Caelix.ViewAddons.FastOptions", missing("fastOptions"));
        Placeholder<11>(list->pathLineVisibility, "Caelix.ViewAddons.PathLineVisibility",
                        missing("pathLineVisibility"));
        Placeholder<12>(list->bodyTopicsVisibility, "Caelix.ViewAddons.BodyTopicsVisibility",
                        missing("bodyTopicsVisibility"));
        Placeholder<13>(list->planetStructure, "Caelix.ViewAddons.PlanetStructure.PlanetStructureAddon",
                        missing("planetStructure"));
        Placeholder<14>(list->bodyDrag, "Caelix.ViewAddons.BodyDrag", missing("bodyDrag"));
    }

    template <int N>
    void Placeholder(Plat::Ref<ViewAddon>& field, const char* name, bool skip)
    {
        // The name is set even for a skipped field; just the component is left out, and the field
        // stays as the new list had it.
        PlaceholderAddon<N>::name = name;
        if (!skip) field = Addon<PlaceholderAddon<N>>(name);
    }

    // View set-up, list preparation and one mode on.
    void Start(ViewInteract* mode)
    {
        // Needs BuildList to have run, since `list` is null until then. The mode is switched on
        // last, when view and list are both initialised.
        view->InitView(*engine);
        list->Init();
        list->SetInteract(mode);
    }

    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            // The host steps before the view updates, so input scripted before the call, such as a
            // mouse press, takes effect within the same frame.
            host.Step(1);
            view->UpdateView();
        }
    }

    float CameraLog() const { return view->target().position().GetLogSize(); }

    // Declared ahead of `host` and `logs`, which are bound to parts of it: members are initialised
    // in order of declaration, so moving it below them would bind them to an object not yet
    // constructed.
    Plat::Testing::SceneTestKit kit{Plat::Testing::SceneTestKit::Options()
                                        .Host()
                                        .CaptureLogs()
                                        .Screen(1000, 1000, 96.0f)
                                        .Register(RegisterEngineComponents, RegisterViewAddonsComponents)
                                        .Set(PointerEvents::overUITest(), nullptr)
                                        .Set(PointerInput::source(), nullptr)};
    Plat::Testing::TestHost& host = kit.host();
    Plat::Testing::LogCapture& logs = kit.log();
    // GoogleTest constructs a new fixture for each test, so these pointers start null every time
    // and carry nothing over from the test before.
    Plat::SceneObject* engineObject = nullptr;
    Engine* engine = nullptr;
    Date* date = nullptr;
    View* view = nullptr;
    PointerEvents* pointer = nullptr;
    Body* earth = nullptr;
    ViewAddonsList* list = nullptr;
    ViewInteractLook* look = nullptr;
    ViewInteractOrbit* orbit = nullptr;
    AutoAmbient* ambient = nullptr;
};

}  // namespace Caelix::ViewAddons::Tests
