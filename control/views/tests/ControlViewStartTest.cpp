// The start view asked for at the program's start: the planet views take
// the body the user names in any letter case, and an unknown name is logged
// and gives the Earth instead of a view without a body.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/ViewConstruct.h"
#include "control/views/ControlViewsBuild.h"
#include "control/views/ViewHeliocentric.h"
#include "control/views/ViewPlanetList.h"
#include "control/views/ViewPlanetStructure.h"
#include "control/views/ViewPlanetSystem.h"
#include "control/views/ViewScene.h"
#include "engine/location/LocationComponents.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/SceneObject.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

struct StartCase {
    const char* startView;
    const char* viewId;
    // The body the view shows (its object name).
    const char* body;
    bool errorLogged;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.startView; }

class ControlViewStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ControlViewStart, ThePlanetViewsTakeTheNamedBodyInAnyCaseAndTheEarthForAnUnknownOne)
{
    const StartCase& c = GetParam();
    Plat::Testing::LogCapture log;
    Plat::Testing::TestHost host;
    ViewFrontEnd::Get() = ViewFrontEnd{};
    Caelix::RegisterLocationTemplates(host.templates());
    RegisterControlTemplates(host.templates());
    BuildControlScene(host.scene());
    ASSERT_NE(BuildControlViews(host.scene(), c.startView), nullptr);
    std::vector<ViewConstruct*> views;
    host.scene().FindObjectsOfType(views, true);
    const auto byId = [&](const char* id) -> ViewConstruct* {
        for (ViewConstruct* v : views)
            if (v->id == id) return v;
        return nullptr;
    };
    // The shell registers the views with the hub.
    for (ViewConstruct* v : views) Control::A->views.emplace_back(v);
    ViewConstruct* first = byId(ViewHeliocentric::ID);
    ASSERT_NE(first, nullptr);
    // The shell's first view; the start view follows it.
    first->Enable();
    ViewConstruct* shown = nullptr;
    for (int frame = 0; frame < 100 && (!shown || shown == first); ++frame) {
        host.Step();
        shown = ViewConstruct::Current.v().get();
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->id, c.viewId);
    if (dynamic_cast<ViewPlanetList*>(shown)) {
        // The list shows the body's kind; the planet-system view behind it
        // holds the body.
        ViewConstruct* system = Control::GetViewFromID(ViewPlanetSystem::ID);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->BodyName(), c.body);
    } else {
        EXPECT_EQ(shown->BodyName(), c.body);
    }
    bool logged = false;
    for (const Plat::Testing::LogLine& line : log.Lines())
        if (line.level == Plat::LogLevel::Error && line.message.find("Control views: no body") != std::string::npos) {
            logged = true;
            // The message names what was asked and the accepted form.
            const std::string start = c.startView;
            const std::string asked = "[" + start.substr(start.find(':') + 1) + "]";
            EXPECT_NE(line.message.find(asked), std::string::npos) << line.message;
            EXPECT_NE(line.message.find("planetSystem:Mars"), std::string::npos) << line.message;
        }
    EXPECT_EQ(logged, c.errorLogged);
    for (ViewConstruct* v : views) v->Disable();
}

INSTANTIATE_TEST_SUITE_P(Names, ControlViewStart,
                         ::testing::Values(StartCase{"planetSystem:Saturn", "planetSystem", "Saturn", false},
                                           StartCase{"planetSystem:saturn", "planetSystem", "Saturn", false},
                                           StartCase{"planetSystem:MARS", "planetSystem", "Mars", false},
                                           StartCase{"planetSystem:moon", "planetSystem", "Moon", false},
                                           StartCase{"planetStructure:earth", "planetStructure", "Earth", false},
                                           StartCase{"planetStructure:jUpItEr", "planetStructure", "Jupiter", false},
                                           StartCase{"planetList:titan", "planetList", "Titan", false},
                                           StartCase{"planetSystem", "planetSystem", "Earth", false},
                                           StartCase{"planetSystem:Vulcan", "planetSystem", "Earth", true},
                                           StartCase{"planetStructure:", "planetStructure", "Earth", true},
                                           StartCase{"planetSystem:mars ", "planetSystem", "Earth", true}));

}  // namespace
