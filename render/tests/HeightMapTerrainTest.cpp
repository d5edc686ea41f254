// The ground of a landscape: its height picture, its mesh and collider, the
// flush that applies new heights; and the terrain parts that use it (the
// flush when the proxy light turns, the proxy light's shadow resolution, the
// terrain's fields read from a scene).

#include "render/HeightMapTerrain.h"

#include "engine/EngineComponents.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/storage/PackedData.h"
#include "render/RenderComponents.h"
#include "render/Terrain.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Caelix {
namespace {

// The length comes from the string, so a zero sample byte is kept as long as the string itself was
// built with an explicit length.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(HeightMapTerrainPgm, ReadsEightAndSixteenBitsWithTheTopRowFarAndRefusesBadPictures)
{
    int w = 0, h = 0;
    std::vector<float> out;
    std::string error;
    // 8 bits, 2 x 2: the first row of the picture is the far edge (z max).
    ASSERT_TRUE(HeightMapTerrain::ParsePgm(Bytes(std::string("P5\n2 2\n255\n") + std::string("\xff\x00\x33\x66", 4)), w,
                                           h, out, error));
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    ASSERT_EQ(out.size(), 4u);
    // The bytes are 255, 0 in the first picture row and 51, 102 in the second. Rows come out near
    // edge first, so out[0] is 51 / 255 = 0.2 and out[2] is 255 / 255 = 1.
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);  // near row
    EXPECT_NEAR(out[1], 0.4f, 1e-6f);
    EXPECT_NEAR(out[2], 1.0f, 1e-6f);  // far row
    EXPECT_NEAR(out[3], 0.0f, 1e-6f);
    // 16 bits big-endian, with a comment in the header.
    std::string sixteen = "P5\n# lunar\n2 2 65535\n";
    // Four samples, high byte first: 0x8000, 0xffff, then 0x0000, 0x4000. Read low byte first,
    // 0x8000 would become 128 and miss the 32768 expected at out[2]. The explicit length 8 is
    // needed because the data holds zero bytes.
    sixteen += std::string("\x80\x00\xff\xff\x00\x00\x40\x00", 8);
    ASSERT_TRUE(HeightMapTerrain::ParsePgm(Bytes(sixteen), w, h, out, error));
    EXPECT_NEAR(out[2], 32768.0f / 65535.0f, 1e-6f);
    EXPECT_NEAR(out[3], 1.0f, 1e-6f);
    EXPECT_NEAR(out[1], 16384.0f / 65535.0f, 1e-6f);

    // These are C strings and end at their first zero byte, so the sample bytes used here start at
    // 1. 70000 is beyond the 65535 that two bytes can hold.
    const char* bad[] = {
        "",
        "P2\n2 2\n255\n0 0 0 0",         // text form
        "P5\n1 2\n255\n\x01\x02",        // too narrow
        "P5\n2 2\n255\n\x01\x02\x03",    // truncated
        "P5\n2 2\n0\n\x01\x02\x03\x04",  // no depth
        "P5\n2 2\n70000\n\x01\x02\x03\x04",
        "P5\n2000 2\n255\n",               // too wide
        "P5\n2 x\n255\n\x01\x02\x03\x04",  // not a number
        "P5\n99999999 2\n255\n",
    };
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(HeightMapTerrain::ParsePgm(Bytes(b), w, h, out, error));
        EXPECT_FALSE(error.empty());
    }
}

// Gives each test a host that knows the component types and a picture directory on disk, both
// ready before a scene is loaded.
class HeightMapTerrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before LoadSceneText: the scenes below name their components by type string,
        // such as "Caelix.HeightMapTerrain".
        RegisterEngineComponents(host.registry());
        RegisterRenderComponents(host.registry());
        // The process id keeps test processes that run side by side from removing each other's
        // pictures.
        dir = std::filesystem::temp_directory_path() / ("heightmap_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Landscapes");
        // A 3 x 3 picture that is black except for its middle sample. The temporary stream closes
        // at the end of the statement, so the file is complete before a scene reads it.
        std::ofstream(dir / "Landscapes/hill.pgm", std::ios::binary)
            << std::string("P5\n3 3\n255\n") << std::string("\x00\x00\x00\x00\xff\x00\x00\x00\x00", 9);
        // The scenes give heightsFile relative to this root.
        Plat::PackedData::SetRoot(dir);
    }
    void TearDown() override
    {
        // The root is static and outlives the fixture, so it is set back before the directory it
        // points to is removed.
        Plat::PackedData::SetRoot({});
        std::filesystem::remove_all(dir);
    }
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture logs;
    std::filesystem::path dir;
};

TEST_F(HeightMapTerrainTest, GroundFromItsPictureIsOneLitMeshAndTheSameColliderAndFlushAppliesNewHeights)
{
    ASSERT_TRUE(host.LoadSceneText(R"({"objects":[{"name":"Hill","components":[{"type":"Caelix.HeightMapTerrain",
        "fields":{"heightsFile":"Landscapes/hill.pgm","size":[20,5,20],"color":[0.5,0.5,0.5,1]}}]}]})"));
    Plat::SceneObject* hill = host.scene().Find("Hill");
    ASSERT_NE(hill, nullptr);
    HeightMapTerrain* t = hill->GetComponent<HeightMapTerrain>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->resolutionX(), 3);
    EXPECT_EQ(t->resolutionZ(), 3);
    // The middle sample is the peak: 5 units at (10, 10), half way on the slope.
    EXPECT_NEAR(t->LocalHeight(10.0f, 10.0f), 5.0f, 1e-4f);
    // Three samples over 20 units stand 10 apart. x = 5 lies midway between a sample of height 0
    // and the peak of 5, which gives 2.5.
    EXPECT_NEAR(t->LocalHeight(5.0f, 10.0f), 2.5f, 1e-4f);
    // Outside the ground the height is exactly 0, not the height of the nearest edge carried on.
    EXPECT_EQ(t->LocalHeight(-1.0f, 10.0f), 0.0f);

    auto* holder = hill->GetComponent<Plat::MeshHolder>();
    auto* renderer = hill->GetComponent<Plat::MeshRenderer>();
    auto* collider = hill->GetComponent<Plat::HeightFieldCollider>();
    ASSERT_TRUE(holder && renderer && collider && holder->sharedMesh);
    // One vertex for each sample, 3 x 3, with no vertices split between triangles.
    EXPECT_EQ(holder->sharedMesh->vertexCount(), 9u);
    // The peak's normal looks up; the ground faces up (clockwise from above).
    const auto& normals = holder->sharedMesh->normals();
    // Vertex 4 is the middle one (row 1 * 3 + column 1). The slopes around it are equal on all
    // sides and cancel, so its normal is vertical.
    EXPECT_GT(normals[4].y, 0.99f);
    EXPECT_GT(normals[0].y, 0.0f);
    const auto* material = host.gfx().FindMaterial(renderer->material);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader, "Lit/Diffuse");
    float h = 0.0f;
    // The collider must agree with LocalHeight at the peak, or bodies would rest above or below
    // the drawn ground.
    ASSERT_TRUE(collider->SampleLocalHeight(10.0f, 10.0f, h));
    EXPECT_NEAR(h, 5.0f, 1e-4f);

    // New heights wait for the flush.
    const std::vector<float> flat(9, 0.2f);
    // Heights are fractions of the size's y: 0.2 * 5 gives the height of 1 expected after the
    // flush.
    ASSERT_TRUE(t->SetHeights(3, 3, flat));
    ASSERT_TRUE(collider->SampleLocalHeight(10.0f, 10.0f, h));
    EXPECT_NEAR(h, 5.0f, 1e-4f);
    // One flush moves both the collider and the mesh, and returns true because heights were
    // waiting.
    EXPECT_TRUE(t->Flush());
    ASSERT_TRUE(collider->SampleLocalHeight(10.0f, 10.0f, h));
    EXPECT_NEAR(h, 1.0f, 1e-4f);
    EXPECT_NEAR(holder->sharedMesh->vertices()[4].y, 1.0f, 1e-4f);
    EXPECT_FALSE(t->Flush());  // nothing new
    // Loading the scene made the first flush and the call above the second. The call that found
    // nothing new is not counted.
    EXPECT_EQ(t->flushCount(), 2);
    // A wrong count is refused and changes nothing.
    EXPECT_FALSE(t->SetHeights(3, 3, std::vector<float>(8, 0.0f)));
    // The refused heights must not be left waiting, or this flush would apply them.
    EXPECT_FALSE(t->Flush());
}

TEST_F(HeightMapTerrainTest, MissingPictureIsLoggedAndLeavesFlatGround)
{
    ASSERT_TRUE(host.LoadSceneText(R"({"objects":[{"name":"G","components":[{"type":"Caelix.HeightMapTerrain",
        "fields":{"heightsFile":"Landscapes/none.pgm","size":[4,4,4]}}]}]})"));
    HeightMapTerrain* t = host.scene().Find("G")->GetComponent<HeightMapTerrain>();
    // Without a picture the ground falls back to 2 x 2 samples, a single flat cell.
    EXPECT_EQ(t->resolutionX(), 2);
    EXPECT_EQ(t->LocalHeight(2.0f, 2.0f), 0.0f);
    EXPECT_TRUE(logs.Contains("[HeightMapTerrain] Cannot read [Landscapes/none.pgm]"));
}

TEST_F(HeightMapTerrainTest, TerrainFlushesItsGroundWhenTheLightTurnsAndReadsItsFieldsFromTheScene)
{
    // The lists refer to scene objects by path, and those objects stand later in the same text, so
    // references can be resolved only once the whole tree exists.
    ASSERT_TRUE(host.LoadSceneText(R"({"objects":[{"name":"Land","components":[{"type":"Caelix.TerrainAdvanced",
        "fields":{"id":"land","createProxyCameras":false,
          "nativeTerrainsFlushOnLightDirectionChange":["Land/Ground"],
          "nativeTerrainFlushOnLightIntensityChange":["Land/Ground"],
          "ignoreCollidersInLightOccluson":["Land/Rock"],
          "fogColorSave":[0.1,0.2,0.3,1],"multiplyLightIntensity":2.5}}],
        "children":[{"name":"Ground","components":[{"type":"Caelix.HeightMapTerrain",
          "fields":{"heightsFile":"Landscapes/hill.pgm","size":[20,5,20]}}]},
          {"name":"Rock"}]}]})"));
    auto* land = host.scene().Find("Land")->GetComponent<TerrainAdvanced>();
    ASSERT_NE(land, nullptr);
    HeightMapTerrain* ground = host.scene().Find("Land/Ground")->GetComponent<HeightMapTerrain>();
    ASSERT_EQ(land->nativeTerrainsFlushOnLightDirectionChange.size(), 1u);
    // The same kind of path yields a component here and the scene object itself in the collider
    // list below, according to the field's type.
    EXPECT_EQ(land->nativeTerrainsFlushOnLightDirectionChange[0].get(), ground);
    EXPECT_EQ(land->nativeTerrainFlushOnLightIntensityChange.size(), 1u);
    ASSERT_EQ(land->ignoreCollidersInLightOccluson.size(), 1u);
    EXPECT_EQ(land->ignoreCollidersInLightOccluson[0].get(), host.scene().Find("Land/Rock"));
    EXPECT_NEAR(land->fogColorSave.g, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(land->multiplyLightIntensity, 2.5f);

    // Loading has already flushed the ground, so the count is compared with its value here.
    const int before = ground->flushCount();
    land->OnProxyLightDirectionChange();
    // No heights were set, yet the flush counts, unlike a bare Flush() with nothing waiting.
    // Ground is in the intensity list too, but a change of direction flushes it just once.
    EXPECT_EQ(ground->flushCount(), before + 1);

    // The proxy light's shadows at the very high resolution, once it exists.
    land->UpdateProxyLight();
    // The call above ran with no light assigned and must pass quietly. A new light starts at the
    // resolution of the quality settings, so the later change is the model's doing.
    Plat::Light* l = Plat::SceneObject::Create("ProxyLight", &land->sceneObject())->AddComponent<Plat::Light>();
    EXPECT_EQ(l->shadowResolution, Plat::LightShadowResolution::FromQualitySettings);
    land->light = l;
    land->UpdateProxyLight();
    EXPECT_EQ(l->shadowResolution, Plat::LightShadowResolution::VeryHigh);
    // Covers the whole test, including the update made without a light.
    EXPECT_EQ(logs.Count(Plat::LogLevel::Error), 0u) << logs.Dump();
}

}  // namespace
}  // namespace Caelix
