// The schematic size factors of the planets list's grids.

#include "app/explore/ViewSelectListPlanetsList.h"

#include "engine/Body.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList {
namespace {

using Content = PlanetsList::ContentType;
using BodyType = Body::BodyType;

// Runs one table through PlanetsList::GetSchemSize: each row builds a body, asks for its factor in
// one grid and destroys it again. The last check passes a target that holds no element.
TEST(PlanetsListSchematicSize, FactorsByGridAndBody)
{
    // Declared before the lambda, which captures it by reference and creates every body's scene
    // object through it.
    Plat::Testing::TestHost host;
    const auto make = [&](const char* id, BodyType type) {
        Body* b = host.CreatePath(std::string("Bodies/") + id)->AddComponent<Body>();
        b->id = id;
        b->type = type;
        return b;
    };
    struct Case {
        Content content;
        const char* id;
        BodyType type;
        float factor;
    };
    // The same id can give different factors in different grids, so a row tests the pair and not
    // the body alone: pluto is 1.0 in the dwarfs grid but 0.6 in the root grid, and mercury is 0.5
    // in the root grid but 1.0 with None.
    const Case cases[] = {
        {Content::PlanetExplore_Moons, "moon", BodyType::Moon, 0.6f},
        {Content::PlanetExplore_Moons, "europa", BodyType::Moon, 0.6f},
        {Content::PlanetExplore_Moons, "enceladus", BodyType::Moon, 0.4f},
        {Content::PlanetExplore_Moons, "deimos", BodyType::Moon, 0.3f},
        {Content::PlanetExplore_Moons, "protheus", BodyType::Moon, 0.5f},
        {Content::PlanetExplore_Moons, "proteus", BodyType::Moon, 1.0f},
        {Content::PlanetExplore_Moons, "callisto", BodyType::Moon, 0.8f},
        {Content::PlanetExplore_Moons, "rhea", BodyType::Moon, 0.85f},
        {Content::PlanetExplore_Moons, "oberon", BodyType::Moon, 0.9f},
        {Content::PlanetExplore_Moons, "titan", BodyType::Moon, 1.0f},
        // The planet at the head of its moons grid keeps its size.
        {Content::PlanetExplore_Moons, "mars", BodyType::Planet, 1.0f},
        {Content::PlanetExplore_Dwarfs, "pluto", BodyType::Dwarf, 1.0f},
        {Content::PlanetExplore_Root, "pluto", BodyType::Dwarf, 0.6f},
        {Content::PlanetSystem, "eris", BodyType::Dwarf, 0.6f},
        {Content::PlanetExplore_Root, "mercury", BodyType::Planet, 0.5f},
        {Content::PlanetExplore_Root, "earth", BodyType::Planet, 0.98f},
        {Content::PlanetSystem, "mars", BodyType::Planet, 0.8f},
        {Content::PlanetSystem, "saturn", BodyType::Planet, 0.92f},
        {Content::PlanetExplore_Root, "neptune", BodyType::Planet, 0.7f},
        {Content::PlanetExplore_Root, "jupiter", BodyType::Planet, 1.0f},
        // A moon in the solar-system grid (the Earth's companion).
        {Content::PlanetExplore_Root, "deimos", BodyType::Moon, 1.0f},
        {Content::None, "mercury", BodyType::Planet, 1.0f},
    };
    for (const Case& c : cases) {
        // All rows fail at the same EXPECT, so the trace tells which one it was; the grid appears
        // as its enum number.
        SCOPED_TRACE(std::string(c.id) + " in grid " + std::to_string(static_cast<int>(c.content)));
        Body* b = make(c.id, c.type);
        // EXPECT rather than ASSERT: a mismatch must not leave the loop before the body is
        // destroyed, and the remaining rows still run.
        EXPECT_FLOAT_EQ(PlanetsList::GetSchemSize(c.content, b->selfTarget()), c.factor);
        // Ids such as mars and deimos occur in more than one row, so the object goes at once,
        // before a later row builds under the same path.
        Plat::Object::DestroyImmediate(&b->sceneObject());
    }
    // No element target: 1.
    EXPECT_FLOAT_EQ(PlanetsList::GetSchemSize(Content::PlanetExplore_Root, Element::Target()), 1.0f);
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList
