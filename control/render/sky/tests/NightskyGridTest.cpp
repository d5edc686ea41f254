// Night-sky grids: the lines, segments and colours of the five types, their
// names and extents, the cache shared by grids of one type, and the strip
// objects and materials each grid owns.

#include <gtest/gtest.h>

#include "control/render/sky/NightskyGrid.h"
#include "control/scene/tests/CameraRig.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Shader.h"

#include <cmath>
#include <string>

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;
using Type = NightskyGrid::Type;

// Compares the grid's line lists at two levels. The first tests read the static lists of a type
// straight from GetLinesOfType, with no scene, and check counts, colours and reach from the line
// records alone. The later ones put NightskyGrid components into a TestHost, where SetType only
// marks the lines as pending and the next Step turns them into child objects, so a Step comes
// before child counts are read. The line records belong to a cache per type and are shared between
// grids, while strip objects and materials belong to one grid.
int Segments(const NightskyGrid::TypeLines& t)
{
    int n = 0;
    for (const auto& line : t.lines) n += static_cast<int>(line->lineNormals.size());
    return n;
}

// Gives the sine of the highest latitude a line reaches, since its points lie on the unit sphere:
// an asin of the result is the angle. An empty line gives 0.
float MaxAbsY(const SphereGrid::LineMesh& line)
{
    float m = 0.0f;
    for (const Plat::Vector3& p : line.points) m = std::max(m, std::fabs(p.y));
    return m;
}

// The counts follow from the make-up of the grid. SphereTop has 9 circles (0 to 80 degrees) of 48
// segments, 24 meridians of 9 and 8 extensions of 1: 41 lines and 432 + 216 + 8 = 656 segments.
// SphereFull is both halves with the horizon counted once: 2 * 41 - 1 = 81 lines and 2 * 656 - 48
// = 1264 segments.
TEST(ControlNightskyGrid, EachTypeHasItsLinesAndSegments)
{
    struct Case {
        Type type;
        std::size_t lines;
        int segments;
    };
    const Case cases[] = {{Type::None, 0, 0},
                          {Type::CircleBase, 1, 48},
                          {Type::SphereTop, 41, 656},
                          {Type::SphereBottom, 41, 656},
                          {Type::SphereFull, 81, 1264}};
    for (const Case& c : cases) {
        const auto& t = NightskyGrid::GetLinesOfType(c.type);
        EXPECT_EQ(t.lines.size(), c.lines) << static_cast<int>(c.type);
        // mTypes runs parallel to lines, one colour index per line; the strips pick their material
        // through it.
        EXPECT_EQ(t.mTypes.size(), c.lines) << static_cast<int>(c.type);
        EXPECT_EQ(Segments(t), c.segments) << static_cast<int>(c.type);
        EXPECT_EQ(&NightskyGrid::GetLinesOfType(c.type), &t) << "built once";
    }
    const auto& top = NightskyGrid::GetLinesOfType(Type::SphereTop);
    // Four vertices per segment, and the closed ring has as many segments as points: 48 * 4 = 192.
    EXPECT_EQ(top.lines[0]->mesh->vertexCount(), 192u);  // 48 points, closed
    for (const auto& line : top.lines)
        for (const Plat::Vector3& p : line->points) EXPECT_GE(p.y, -1e-6f) << line->name;
    for (const auto& line : NightskyGrid::GetLinesOfType(Type::SphereBottom).lines)
        for (const Plat::Vector3& p : line->points) EXPECT_LE(p.y, 1e-6f) << line->name;
}

TEST(ControlNightskyGrid, ColoursAndExtentsOfTheLines)
{
    const auto& t = NightskyGrid::GetLinesOfType(Type::SphereFull);
    EXPECT_EQ(t.lines[0]->name, "GridLine_H : angleY[0]");
    EXPECT_EQ(t.mTypes[0], 0);
    EXPECT_EQ(t.lines[1]->name, "GridLine_H : angleY[10]");  // upper before lower
    EXPECT_EQ(t.lines[2]->name, "GridLine_H : angleY[-10]");

    int meridians = 0, extensions = 0;
    // Starts at 1 because the horizon has colour 0, which the minor and major rule below doesn't
    // cover.
    for (std::size_t i = 1; i < t.lines.size(); ++i) {
        const SphereGrid::LineMesh& line = *t.lines[i];
        // The min keeps rounding just above 1 from making asin return NaN.
        const float reach = std::asin(std::min(1.0f, MaxAbsY(line))) * 180.0f / 3.14159265f;
        if (line.name.rfind("GridLine_H", 0) == 0) {
            // stof stops at the closing bracket, and fabs lets the circles at 10 and -10 degrees
            // share one expectation.
            const float a = std::fabs(std::stof(line.name.substr(line.name.find('[') + 1)));
            EXPECT_NEAR(reach, a, 0.01f) << line.name;
            // 80 degrees counts as major though it is no multiple of 30: it is the last circle,
            // where the extended meridians end.
            const bool major = a == 30.0f || a == 60.0f || a == 80.0f;
            EXPECT_EQ(t.mTypes[i], major ? 1 : 2) << line.name;
            EXPECT_EQ(line.points.size(), 48u);
            continue;
        }
        const float phi = std::stof(line.name.substr(line.name.find('[') + 1));
        const bool every45 = std::fmod(phi, 45.0f) == 0.0f;
        EXPECT_EQ(t.mTypes[i], every45 ? 1 : 2) << line.name;
        // The latitude of the first point tells the two kinds of vertical line apart: meridians
        // start on the horizon, extensions at 70 degrees.
        const float start = std::asin(std::min(1.0f, std::fabs(line.points.front().y))) * 180.0f / 3.14159265f;
        if (start > 1.0f) {
            ++extensions;  // 70 to 80 degrees, on the 45-degree meridians only
            EXPECT_TRUE(every45) << line.name;
            EXPECT_NEAR(reach, 80.0f, 0.01f) << line.name;
            EXPECT_EQ(line.lineNormals.size(), 1u) << line.name;
        } else {
            ++meridians;
            EXPECT_NEAR(reach, 70.0f, 0.01f) << line.name;
            EXPECT_EQ(line.lineNormals.size(), 9u) << line.name;
        }
        EXPECT_LT(reach, 89.0f) << "no line reaches the pole";
    }
    // Two halves of 24 meridians give 48, and the 8 meridians at multiples of 45 degrees give 2 *
    // 8 = 16 extensions. With the 17 circles that makes 81 lines.
    EXPECT_EQ(meridians, 48);
    EXPECT_EQ(extensions, 16);

    // Turning by 90 degrees takes +x to -z; a run shorter than two steps
    // still has one segment, a zero-length one a zero side direction.
    const auto east = NightskyGrid::CreateLineVertical(90.0f, 0.0f, 0.0f);
    EXPECT_EQ(east->name, "GridLine_V : angleX[90]");
    ASSERT_EQ(east->lineNormals.size(), 1u);
    // Both end points coincide here, so there is no direction to take a side from; the result must
    // be exactly zero and not NaN.
    EXPECT_EQ(east->lineNormals[0], Plat::Vector3::zero);
    EXPECT_EQ(east->points.size(), 2u);
    EXPECT_NEAR(east->points[0].z, -1.0f, 1e-6f);
    EXPECT_EQ(NightskyGrid::CreateLineVertical(0.0f, 0.0f, 3.0f)->points.size(), 2u);
}

// Holds a camera rig and a base material made by the host's graphics, so the host must be declared
// before it and outlive it.
struct GridScene {
    explicit GridScene(Plat::Testing::TestHost& host) : rig(host), host_(host)
    {
        base = host.gfx().CreateMaterial("Unlit/Tint");
    }
    // Material and colour are set before SetType and so are in place when the next Step builds the
    // strips. The object's name matters too, as the material names contain it.
    NightskyGrid* Add(const char* name, Type type)
    {
        Plat::SceneObject* o = rig.Object(host_, name, CameraRig::kLayerA);
        auto* g = o->AddComponent<NightskyGrid>();
        g->material = base;
        g->color0 = {1.0f, 0.0f, 0.0f, 1.0f};
        g->SetType(type);
        return g;
    }
    CameraRig rig;
    Plat::Testing::TestHost& host_;
    Plat::MaterialHandle base;
};

TEST(ControlNightskyGrid, TypeSwitchesRebuildStripsFromTheSharedLines)
{
    Plat::Testing::TestHost host;
    GridScene s(host);
    NightskyGrid* g = s.Add("Horizon", Type::SphereTop);
    host.Step(1);
    EXPECT_EQ(g->sceneObject().childCount(), 41u);
    // A plain pointer is enough to recognise the record later, because the type's cache keeps it
    // alive while the grid shows another type.
    const SphereGrid::LineMesh* first = g->lines[0].get();

    g->SetType(Type::SphereFull);
    EXPECT_TRUE(g->linesCreatePending);
    host.Step(1);
    EXPECT_EQ(g->sceneObject().childCount(), 81u);
    g->SetType(Type::SphereTop);
    host.Step(1);
    EXPECT_EQ(g->sceneObject().childCount(), 41u);
    EXPECT_EQ(g->lines[0].get(), first) << "the cached lines of the type come back";
    EXPECT_EQ(g->sceneObject().GetChild(0)->layer(), CameraRig::kLayerA);
    // Records are built at width 1, so a value below 0.1 shows that the camera's width has been
    // written.
    EXPECT_GT(g->lines[0]->lineScale, 0.0f);
    EXPECT_LT(g->lines[0]->lineScale, 0.1f) << "widened for the camera";

    g->SetType(Type::SphereTop);
    EXPECT_FALSE(g->linesCreatePending) << "the same type changes nothing";
    g->SetType(Type::None);
    host.Step(1);
    EXPECT_EQ(g->sceneObject().childCount(), 0u);
    EXPECT_TRUE(g->lineObjects.empty());
}

TEST(ControlNightskyGrid, GridsOfOneTypeShareMeshesButOwnStripsAndMaterials)
{
    Plat::Testing::TestHost host;
    GridScene s(host);
    NightskyGrid* a = s.Add("Equatorial", Type::SphereFull);
    NightskyGrid* b = s.Add("Ecliptic", Type::SphereFull);
    host.Step(1);
    ASSERT_EQ(a->lineObjects.size(), 81u);
    ASSERT_EQ(b->lineObjects.size(), 81u);
    // The mesh is one shared object, while each grid has its own strip objects to draw it.
    EXPECT_EQ(a->lines[5]->mesh, b->lines[5]->mesh);
    EXPECT_NE(a->lineObjects[5].get(), b->lineObjects[5].get());
    EXPECT_EQ(a->materialNames[0], "SphereGrid_Equatorial_Color0");
    EXPECT_EQ(b->materialNames[2], "SphereGrid_Ecliptic_Color2");
    // Three materials per grid, one for each colour index 0 to 2.
    for (std::size_t m = 0; m < 3; ++m) {
        EXPECT_TRUE(host.gfx().IsAlive(a->materials[m]));
        EXPECT_NE(a->materials[m], b->materials[m]);
    }
    const int tint = Plat::Shader::PropertyToID("_TintColor");
    const auto* rec = host.gfx().FindMaterial(a->materials[0]);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->colors.at(tint), Plat::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Each strip draws with the material of its line's colour.
    for (std::size_t i = 0; i < a->lineObjects.size(); ++i)
        EXPECT_EQ(a->lineObjects[i]->renderer->material,
                  a->materials[static_cast<std::size_t>(a->mTypes[i])]) << i;

    // The handle is copied before clearing, so the destroyed material can still be asked about
    // afterwards.
    const Plat::MaterialHandle gone = a->materials[1];
    a->ClearLines();
    EXPECT_FALSE(host.gfx().IsAlive(gone));
    EXPECT_EQ(a->sceneObject().childCount(), 0u);
    EXPECT_EQ(NightskyGrid::GetLinesOfType(Type::SphereFull).lines.size(), 81u) << "the cache stays";
    // Clearing one grid must leave the strips of the other alone, though both draw the same
    // meshes.
    EXPECT_EQ(b->sceneObject().childCount(), 81u);
}

// The order is part of the contract: north, east, south, west, with north along +z and east along
// +x.
TEST(ControlNightskyCompass, FourLabelsOnTheHorizon)
{
    const auto& labels = NightskyCompass::Labels();
    const Plat::Vector3 want[4] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 0.0f}};
    const char* terms[4] = {"basics/dirs/north", "basics/dirs/east", "basics/dirs/south", "basics/dirs/west"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(labels[i].direction, want[i]) << terms[i];
        EXPECT_STREQ(labels[i].term, terms[i]);
    }
}

}  // namespace
