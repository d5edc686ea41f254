// The stand-alone orbit circle and the placeholder components.

#include "engine/BodyComponents.h"
#include "engine/Orbit2.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/draw/Line3D.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::Tests {
namespace {

TEST(Orbit2, StartMakesACircleThroughItsObjectAboutTheUpAxisAndDrawsItEachFrame)
{
    Plat::Testing::TestHost host;
    RegisterBodyComponents(host.registry());
    Plat::SceneObject* eye = host.CreatePath("Eye");
    auto* camera = eye->AddComponent<Plat::Camera>();
    Plat::SceneObject* object = host.CreatePath("Circle");
    // With a height of 2, the full distance sqrt(9 + 4 + 16) = 5.385 differs from the distance in
    // the plane, sqrt(9 + 16) = 5, so the radius check below can tell the two apart.
    object->transform().position(Plat::Vector3(3.0f, 2.0f, 4.0f));
    object->layer(5);
    auto* orbit = object->AddComponent<Orbit2>();
    // Camera and layer are both set before the first step, so they are in place when the line is
    // made and can be compared with what it took over.
    orbit->camera = camera;
    EXPECT_EQ(orbit->resolution, 36);
    host.Step(1);
    ASSERT_NE(orbit->orbitLine, nullptr);
    const Plat::Line3D& line = *orbit->orbitLine;
    EXPECT_EQ(line.name(), "OrbitLine");
    EXPECT_EQ(line.lineType(), Plat::Line3D::LineType::Continuous);
    EXPECT_FLOAT_EQ(line.lineWidth(), 2.0f);
    ASSERT_EQ(line.points().size(), 36u);
    // The radius is the object's distance from the origin, in the plane y = 0.
    const float radius = std::sqrt(29.0f);
    for (const Plat::Vector3& p : line.points()) {
        EXPECT_NEAR(p.y, 0.0f, 1e-6f);
        EXPECT_NEAR(p.magnitude(), radius, 1e-4f);
    }
    // The first and last of the 36 points coincide, which closes the ring with 35 segments.
    EXPECT_LT((line.points().front() - line.points().back()).magnitude(), 1e-4f);
    EXPECT_EQ(Plat::Line3D::camera3D(), camera);
    EXPECT_EQ(line.layer, 5);
}

TEST(Orbit2, PlaceholdersAreRegisteredComponentsThatDoNothing)
{
    Plat::Testing::TestHost host;
    RegisterBodyComponents(host.registry());
    // The scene text names the types as strings while the lookups below use the C++ types, so a
    // wrong name fails here. Registering comes first because loading has to resolve the names.
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [{"name": "Builder", "components": [
        {"type": "Caelix.Builder.Calc"}, {"type": "Caelix.Builder.Elements"},
        {"type": "Caelix.Builder.ElementsHierarchy"}, {"type": "Caelix.Builder.GetUnicodeCharacters"}]}]})"));
    Plat::SceneObject* o = host.scene().Find("Builder");
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->GetComponent<Builder::Calc>(), nullptr);
    EXPECT_NE(o->GetComponent<Builder::Elements>(), nullptr);
    EXPECT_NE(o->GetComponent<Builder::ElementsHierarchy>(), nullptr);
    EXPECT_NE(o->GetComponent<Builder::GetUnicodeCharacters>(), nullptr);
    // No result is read after these two frames; they only run the components through updates.
    host.Step(2);
}

}  // namespace
}  // namespace Caelix::Tests
