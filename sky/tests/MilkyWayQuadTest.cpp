// The Milky Way's image quad: switched and faded by the camera's distance
// from the galaxy's plane, its picture's plane quads, and its placement in
// the main scene (the picture's Sun on the Sun, the picture seen from the
// north galactic pole with longitude 90 degrees on its left).

#include "engine/ViewGroup.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/storage/PackedData.h"
#include "sky/DSO.h"
#include "sky/DSOPictures.h"
#include "sky/StarsData.h"
#include "sky/StarsGroup.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>
#include "sky/SkyComponents.h"

namespace Caelix::DeepSpace {
namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

class MilkyWayQuad : public ::testing::Test {
protected:
    void SetUp() override
    {
        Stars::RegisterSkyComponents(host.registry());
        group = Plat::SceneObject::Create("Group")->AddComponent<ViewGroup>();
        group->space = 20;
        group->layer = 3;
        Plat::SceneObject* o = Plat::SceneObject::Create("MilkyWay");
        galaxy = o->AddComponent<Galaxy>();
        galaxy->id = "milkyWay";
        galaxy->_radius = MDist{4.6285f, 20};
        galaxy->viewGroup = group;
        galaxy->viewPlaneSpace = 20;
        Plat::SceneObject* q = Plat::SceneObject::Create("Quad", o);
        quad = q->AddComponent<Plat::MeshRenderer>();
        quad->material = host.gfx().CreateMaterial(Plat::BuiltinShaders::kUnlitTint);
        galaxy->quad = &q->transform();
    }

    // The camera at `radii` radii above (below, when negative) the plane.
    void CameraAt(float radii)
    {
        galaxy->viewPlane = Plat::Plane(Plat::Vector3(0.0f, 1.0f, 0.0f), radii * 4.6285f);
        galaxy->FinalizeView_Transform();
    }

    float QuadAlpha()
    {
        const auto* m = host.gfx().FindMaterial(quad->material);
        if (!m) return NAN;
        const auto c = m->colors.find(Plat::Shader::PropertyToID("_TintColor"));
        return c == m->colors.end() ? NAN : c->second.a;
    }

    Plat::Testing::TestHost host;
    ViewGroup* group = nullptr;
    Galaxy* galaxy = nullptr;
    Plat::MeshRenderer* quad = nullptr;
};

TEST_F(MilkyWayQuad, IsOffNearThePlaneAndFadesInOverThreeToTwentyThousandthsOfARadius)
{
    struct Case {
        float radii;
        bool on;
        float alpha;  // the tint's alpha while on
    };
    for (const Case c : {Case{0.0f, false, 0.0f}, Case{0.002f, false, 0.0f}, Case{0.003f, false, 0.0f},
                         Case{0.01f, true, (0.01f - 0.003f) / 0.017f}, Case{-0.01f, true, (0.01f - 0.003f) / 0.017f},
                         Case{0.05f, true, 1.0f}, Case{3.0f, true, 1.0f}, Case{0.0004f, false, 0.0f}}) {
        CameraAt(c.radii);
        EXPECT_EQ(quad->sceneObject().activeSelf(), c.on) << c.radii;
        if (c.on) {
            EXPECT_NEAR(QuadAlpha(), c.alpha, 1e-5f) << c.radii;
        }
    }
    // Off again when the camera comes back to the plane, on with the same
    // tint when it leaves it again.
    CameraAt(0.05f);
    CameraAt(0.001f);
    EXPECT_FALSE(quad->sceneObject().activeSelf());
    CameraAt(0.05f);
    EXPECT_TRUE(quad->sceneObject().activeSelf());
    EXPECT_EQ(QuadAlpha(), 1.0f);
}

TEST_F(MilkyWayQuad, PictureIsReadOnlyWhenTheQuadIsFirstSwitchedOn)
{
    Plat::Testing::LogCapture log;
    Plat::SceneObject* o = Plat::SceneObject::Create("Picture", &galaxy->sceneObject());
    o->SetActive(false);
    auto* picture = o->AddComponent<GalaxyPicture>();
    picture->package = "DSO/none.bundle";
    galaxy->quad = &o->transform();
    CameraAt(0.0f);
    host.Step(2);
    EXPECT_EQ(log.CountContaining("Deep-sky pictures"), 0u) << log.Dump();
    CameraAt(0.05f);
    host.Step(2);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Deep-sky pictures not found [DSO/none.bundle]")) << log.Dump();
    EXPECT_EQ(picture->quadCount(), 0);
    EXPECT_EQ(picture->renderer(), nullptr);
}

TEST_F(MilkyWayQuad, PlaneQuadsLieInTheGalaxysPlaneOnTheirAtlasCells)
{
    const std::string list = R"({"cellsX": 2, "cellsY": 2, "quads": [)"
                             R"({"cell": 3, "plane": [[-1, -1], [1, -1], [1, 1], [-1, 1]]},)"
                             R"({"cell": 4, "plane": [[-1, -1], [1, -1], [1, 1], [-1, 1]]},)"
                             R"({"cell": 0, "plane": [[-1, -1], [1, -1], [1, 1]]},)"
                             R"({"cell": 0, "plane": [[-1, -1], [1, "x"], [1, 1], [-1, 1]]},)"
                             R"({"plane": [[-1, -1], [1, -1], [1, 1], [-1, 1]]},)"
                             R"({"cell": 1, "corners": [[10, 10], [11, 10], [11, 11], [10, 11]]},)"
                             R"({"cell": 0, "plane": [[0, -0.5], [0.5, 0], [0, 0.5], [-0.5, 0]]}]})";
    Plat::MeshData mesh;
    ASSERT_TRUE(GalaxyPicture::BuildMesh({list.begin(), list.end()}, mesh));
    // The first and the last: a cell outside the atlas, three corners, a
    // corner that is no number, no cell and sky corners are skipped.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.indices.size(), 12u);
    EXPECT_EQ(mesh.vertices[0], Plat::Vector3(-1.0f, 0.0f, -1.0f));
    EXPECT_EQ(mesh.vertices[2], Plat::Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(mesh.vertices[5], Plat::Vector3(0.5f, 0.0f, 0.0f));
    // Cell 3 of 2 x 2: the top right quarter.
    EXPECT_EQ(mesh.uv[0], Plat::Vector2(0.5f, 0.5f));
    EXPECT_EQ(mesh.uv[2], Plat::Vector2(1.0f, 1.0f));
    EXPECT_EQ(mesh.uv[6], Plat::Vector2(0.5f, 0.5f));
    EXPECT_EQ(mesh.indices[6], 4u);
    for (const std::string bad : {R"({"cellsX": 1, "quads": []})", R"({"cellsX": 1, "cellsY": 1})", "[1, 2]", "{"}) {
        EXPECT_FALSE(GalaxyPicture::BuildMesh({bad.begin(), bad.end()}, mesh)) << bad;
    }
}

// The main scene's Milky Way object, its quad child and the picture's Sun.
struct MainSceneMilkyWay {
    Plat::Quaternion rotation, quadRotation;
    Plat::Vector3 position17;  // metres x 10^17 from the Sun
    float radius17 = 0.0f;
    std::string quadPath;
    float sunX = NAN, sunZ = NAN;  // picture coordinates, radii
};

bool ReadMainScene(MainSceneMilkyWay& out)
{
    std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/main.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded()) return false;
    const nlohmann::json* found = nullptr;
    auto walk = [&](auto&& self, const nlohmann::json& o) -> void {
        if (found || !o.is_object()) return;
        if (o.value("name", "") == "MilkyWay") found = &o;
        if (o.contains("children"))
            for (const nlohmann::json& c : o["children"]) self(self, c);
    };
    for (const nlohmann::json& o : scene["objects"]) walk(walk, o);
    if (!found) return false;
    const nlohmann::json& f = (*found)["components"][0]["fields"];
    const auto r = f["_rotation"].get<std::vector<float>>();
    out.rotation = Plat::Quaternion(r[0], r[1], r[2], r[3]);
    const auto p = f["_position"]["_vector"].get<std::vector<float>>();
    out.position17 = Plat::Vector3(p[0], p[1], p[2]) * std::pow(10.0f, f["_position"]["_space"].get<float>() - 17.0f);
    out.radius17 = f["_radius"]["_size"].get<float>() * std::pow(10.0f, f["_radius"]["_space"].get<float>() - 17.0f);
    out.quadPath = f.value("quad", "");
    for (const nlohmann::json& c : (*found)["children"]) {
        if (c.value("name", "") != "Quad") continue;
        const auto q = c["transform"]["rotation"].get<std::vector<float>>();
        out.quadRotation = Plat::Quaternion(q[0], q[1], q[2], q[3]);
        const std::string package = c["components"][0]["fields"].value("package", "");
        // The picture is generated into the build tree's packed data.
        Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
        const std::optional<std::filesystem::path> file = Plat::PackedData::Resolve(package);
        Plat::PackedData::SetRoot({});
        if (!file) return false;
        const PictureDrawing::Loaded loaded = PictureDrawing::Load(file->string());
        if (!loaded.ok) return false;
        const nlohmann::json list = nlohmann::json::parse(loaded.list.begin(), loaded.list.end(), nullptr, false);
        if (list.is_discarded() || !list.contains("sun")) return false;
        out.sunX = list["sun"][0].get<float>();
        out.sunZ = list["sun"][1].get<float>();
    }
    return true;
}

float AngleDegrees(const Plat::Vector3& a, const Plat::Vector3& b)
{
    const float c = Plat::Vector3::Dot(a.normalized(), b.normalized());
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, c))) / kDegree;
}

TEST(MilkyWayPlacement, PicturesSunLandsOnTheSunSeenFromTheNorthGalacticPole)
{
    MainSceneMilkyWay mw;
    ASSERT_TRUE(ReadMainScene(mw)) << "main scene or the built Milky Way picture package not read";
    EXPECT_EQ(mw.quadPath, "Main/Elements/MilkyWay/Quad");
    const Plat::Quaternion turn = mw.rotation * mw.quadRotation;
    // The picture's Sun, from the Sun: no farther than the Sun stands above
    // the plane (about 7 pc; 1 pc = 0.30857 x 10^17 m).
    const Plat::Vector3 sun = mw.position17 + turn * Plat::Vector3(mw.sunX, 0.0f, mw.sunZ) * mw.radius17;
    EXPECT_LT(sun.magnitude(), 20.0f * 0.30857f) << sun.magnitude() / 0.30857f << " pc";
    EXPECT_NEAR(mw.sunZ * 15.0f, -8.178f, 1e-3f);
    EXPECT_EQ(mw.sunX, 0.0f);
    // Up is the north galactic pole; the picture's left (-x) is galactic
    // longitude 90 degrees and its top (+z) the far side beyond the centre.
    const auto sky = [](double raHours, double deDegrees) {
        return Stars::StarsData::ConvertRaDeToPosition3D(raHours, deDegrees);
    };
    EXPECT_LT(AngleDegrees(turn * Plat::Vector3(0.0f, 1.0f, 0.0f), sky(12.857306, 27.128333)), 0.01f);
    EXPECT_LT(AngleDegrees(turn * Plat::Vector3(-1.0f, 0.0f, 0.0f), sky(21.200292, 48.329642)), 0.2f);
    EXPECT_LT(AngleDegrees(turn * Plat::Vector3(0.0f, 0.0f, 1.0f), sky(17.761122, -29.007833)), 0.2f);
}

// Read for a device that keeps compact maps, the galaxy's atlas (a glow
// whose alpha is its brightness) comes with every level in blocks with alpha
// made on the reading thread and no pixels; a device that keeps no blocks
// is given the picture decoded, close to the atlas read whole.
TEST(MilkyWayPlacement, TheAtlasReadForBlocksComesInBlocksAndGoesWholeToADeviceWithout)
{
    Plat::PackedData::SetRoots(Plat::PackedData::BuildRoots());
    const std::optional<std::filesystem::path> file = Plat::PackedData::Resolve("DSO/milky_way.bundle");
    Plat::PackedData::SetRoot({});
    ASSERT_TRUE(file) << "the built Milky Way picture package";
    const PictureDrawing::Loaded whole = PictureDrawing::Load(file->string());
    const PictureDrawing::Loaded blocks = PictureDrawing::Load(file->string(), true);
    ASSERT_TRUE(whole.ok);
    ASSERT_TRUE(blocks.ok);
    EXPECT_TRUE(whole.atlas.blocks.empty());
    ASSERT_EQ(blocks.atlas.blocks.size(),
              static_cast<std::size_t>(Plat::MipLevelCount(blocks.atlas.width, blocks.atlas.height)));
    EXPECT_TRUE(blocks.atlas.rgba.empty());
    EXPECT_EQ(blocks.list, whole.list);

    Plat::Testing::TestHost host;
    Plat::TextureDesc desc;
    desc.width = blocks.atlas.width;
    desc.height = blocks.atlas.height;
    desc.mipmaps = true;
    const Plat::TextureHandle t = PictureDrawing::MakeTexture(host.gfx(), desc, blocks.atlas);
    ASSERT_TRUE(t);
    const auto* level0 = host.gfx().TextureLevel(t, 0);
    ASSERT_NE(level0, nullptr);
    ASSERT_EQ(level0->size(), whole.atlas.rgba.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < level0->size(); ++i) sum += std::abs(int{(*level0)[i]} - int{whole.atlas.rgba[i]});
    EXPECT_LT(sum / static_cast<double>(level0->size()), 4.0) << "mean difference of a channel";
}

}  // namespace
}  // namespace Caelix::DeepSpace
