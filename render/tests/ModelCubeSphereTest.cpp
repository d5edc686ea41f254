// The cube-sphere model base: the level chosen from the size on screen and
// its cap, face objects built and cleared with the model, shared meshes
// swapped by level, layers, relief meshes, and the level following the
// camera in a running view.

#include "render/tests/RenderTestKit.h"

#include "engine/ModelCubeSphere.h"
#include "render/ModelCometNucleus.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"

#include <cmath>
#include <string>

namespace Caelix::RenderTests {
namespace {

TEST(CubeSphereLevel, ThresholdsBySizeOnScreen)
{
    struct Case {
        float px;
        int lod;
    };
    // The steps lie at 8, 16, 32 and 256 pixels, and a size on a step belongs to the higher level:
    // 7.9 gives 1, 8 gives 2. Negative sizes give 1. NaN gives the top level, since it compares
    // false with every threshold.
    const Case cases[] = {{0.0f, 1},   {7.9f, 1},   {8.0f, 2}, {15.9f, 2}, {16.0f, 3},         {31.9f, 3},   {32.0f, 4},
                          {255.9f, 4}, {256.0f, 5}, {1e9f, 5}, {-3.0f, 1}, {std::nanf(""), 5}, {INFINITY, 5}};
    for (const Case& c : cases) EXPECT_EQ(ModelCubeSphere::GetLODFromScreenSizePX(c.px), c.lod) << c.px;
}

// Holds a mesh store and a model that is not yet enabled, so a test can change either one before
// the faces are built.
class CubeModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store must exist before the model is enabled, because enabling looks it up.
        store = host.CreatePath("Store")->AddComponent<CubeSphereSource>();
        node = host.CreatePath("Body/Model");
        // Switched off before the component is added, so that building waits for the test's own
        // SetActive(true).
        node->SetActive(false);
        model = node->AddComponent<ModelCubeSphere>();
    }
    // Needs six entries in sides: the index is not checked, so it must not be called while the
    // model is disabled. A face whose object is gone gives null.
    Plat::MeshRef FaceMesh(int face)
    {
        Plat::SceneObject* o = model->sides[static_cast<std::size_t>(face)].get();
        return o ? o->GetComponent<Plat::MeshHolder>()->sharedMesh : nullptr;
    }
    // Compares the mesh references, not their contents, so a relief mesh or a copy of equal shape
    // does not pass for the store's level.
    bool ShowsLevel(int lod)
    {
        for (int f = 0; f < 6; ++f)
            if (FaceMesh(f) !=
                store->CubeSideMeshLODs[static_cast<std::size_t>(lod)].sides[static_cast<std::size_t>(f)])
                return false;
        return true;
    }

    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    CubeSphereSource* store = nullptr;
    Plat::SceneObject* node = nullptr;
    ModelCubeSphere* model = nullptr;
};

TEST_F(CubeModel, EnablingBuildsSixNamedFacesAtLevelThreeOnTheModelsLayer)
{
    // -1 stands for no level chosen yet.
    EXPECT_EQ(model->lod(), -1);
    EXPECT_FALSE(model->meshCreated);
    // Set before enabling, so the faces must take the layer while they are being created.
    node->layer(9);
    node->SetActive(true);
    ASSERT_TRUE(model->meshCreated);
    ASSERT_EQ(model->sides.size(), 6u);
    const char* names[6] = {"Side0_Top", "Side1_Left", "Side2_Front", "Side3_Right", "Side4_Bottom", "Side5_Back"};
    for (int f = 0; f < 6; ++f) {
        Plat::SceneObject* o = model->sides[static_cast<std::size_t>(f)].get();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name, names[f]);
        EXPECT_EQ(o->transform().parent(), &node->transform());
        EXPECT_EQ(o->layer(), 9);
        Plat::MeshRenderer* r = model->SideRenderer(f);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->castShadows);
        EXPECT_FALSE(r->receiveShadows);
        EXPECT_FALSE(r->useReflectionProbes);
        EXPECT_FALSE(r->material);
    }
    // No screen size has been given yet, so 3 is the starting level.
    EXPECT_EQ(model->lod(), 3);
    EXPECT_TRUE(ShowsLevel(3));
    EXPECT_EQ(model->mesh1LODs, store->CubeSingleMeshLODs);
    EXPECT_EQ(model->screenObject().type, ScreenObject::Type::Sphere);

    // A second create builds nothing more.
    model->CreateMesh();
    EXPECT_EQ(node->transform().childCount(), 6u);
}

TEST_F(CubeModel, LevelFollowsTheSizeCappedAtMaxLODAndSwapsOnlyOnChange)
{
    node->SetActive(true);
    // 300 is past the step at 256 and gives level 5; the 10 below lies between 8 and 16 and gives
    // level 2.
    model->UpdateLODFromScreenSizePX(300.0f);
    EXPECT_EQ(model->lod(), 5);
    EXPECT_TRUE(ShowsLevel(5));
    model->UpdateLODFromScreenSizePX(10.0f);
    EXPECT_EQ(model->lod(), 2);
    EXPECT_TRUE(ShowsLevel(2));
    // Unchanged level: nothing swapped (a mesh set by hand stays).
    model->sides[0]->GetComponent<Plat::MeshHolder>()->sharedMesh = nullptr;
    // 12 pixels is still level 2. The null mesh set by hand would be replaced if the update
    // swapped without comparing levels first.
    model->UpdateLODFromScreenSizePX(12.0f);
    EXPECT_EQ(FaceMesh(0), nullptr);

    struct Case {
        int maxLOD;
        float px;
        int lod;
    };
    for (const Case c :
         {Case{4, 256.0f, 4}, Case{4, 5000.0f, 4}, Case{3, 32.0f, 3}, Case{3, 31.0f, 3}, Case{3, 5.0f, 1}}) {
        // The cap is read at each update, so it takes effect without enabling the model again.
        // With a cap of 3, 32 pixels asks for 4 and gets 3, while 5 pixels still gets 1: the cap
        // lowers a level but does not raise it.
        store->MaxLOD = c.maxLOD;
        model->UpdateLODFromScreenSizePX(c.px);
        EXPECT_EQ(model->lod(), c.lod) << c.maxLOD << " " << c.px;
    }
}

TEST_F(CubeModel, SetLODKeepsTheLevelWithinTheArrays)
{
    node->SetActive(true);
    model->SetLOD(4);
    EXPECT_TRUE(ShowsLevel(4));
    // 99 ends at 5, the last level of the arrays, and -7 at 0, a level that the screen sizes do
    // not choose by themselves.
    for (const int asked : {99, -7}) {
        model->SetLOD(asked);
        EXPECT_EQ(model->lod(), asked < 0 ? 0 : 5);
        EXPECT_TRUE(ShowsLevel(model->lod()));
    }
    // A store whose MaxLOD claims more levels than its arrays hold still
    // shows an existing level.
    store->MaxLOD = 5;
    // The model's list now has levels 0 and 1 only, so asking for 5 shows index 1 instead of
    // reading past the end.
    model->mesh6LODs.resize(2);
    model->SetLOD(5);
    EXPECT_EQ(FaceMesh(0), store->CubeSideMeshLODs[1].sides[0]);
}

TEST_F(CubeModel, DisablingDestroysTheFacesAndKeepsTheLevelForTheNextEnable)
{
    node->SetActive(true);
    model->SetLOD(5);
    node->SetActive(false);
    EXPECT_FALSE(model->meshCreated);
    EXPECT_TRUE(model->sides.empty());
    EXPECT_EQ(node->transform().childCount(), 0u);  // at once, not at the end of the frame
    EXPECT_EQ(model->lod(), 5);
    model->UpdateLODMesh();  // nothing to swap
    // With sides empty, this call and the one before it must do nothing.
    model->EnableSphereMesh(false);
    node->SetActive(true);
    // A model enabled for the first time would show level 3; the 5 set before disabling was kept.
    EXPECT_TRUE(ShowsLevel(5));
    // This only switches the face objects on or off; they stay in sides and are not built again.
    model->EnableSphereMesh(false);
    for (auto& s : model->sides) EXPECT_FALSE(s->activeSelf());
    model->EnableSphereMesh(true);
    for (auto& s : model->sides) EXPECT_TRUE(s->activeSelf());
}

TEST_F(CubeModel, SetLayerLeavesChildrenAloneWhenTheModelIsAlreadyOnIt)
{
    node->SetActive(true);
    model->SetLayer(4);
    for (auto& s : model->sides) EXPECT_EQ(s->layer(), 4);
    // Face 2 is marked with another layer. The next SetLayer(4) finds the model already on 4 and
    // stops there, so the mark stays; SetLayer(5) is a real change and overwrites it.
    model->sides[2]->layer(7);
    model->SetLayer(4);
    EXPECT_EQ(model->sides[2]->layer(), 7);
    model->SetLayer(5);
    for (auto& s : model->sides) EXPECT_EQ(s->layer(), 5);
}

TEST_F(CubeModel, WithoutAStoreTheModelLogsAndBuildsNoFaces)
{
    // Destroyed at once, so that the store is already gone when the model is enabled on the next
    // line.
    Plat::Object::DestroyImmediate(&store->sceneObject());
    node->SetActive(true);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Cannot attach : Cube6 meshes not found"));
    EXPECT_TRUE(model->sides.empty());
    // With no mesh lists there is no level to pick; both calls must return without indexing them.
    model->SetLOD(3);
    model->UpdateLODFromScreenSizePX(100.0f);
}

TEST_F(CubeModel, EmptyFirstLevelIsReportedAsADeserializationFault)
{
    node->SetActive(false);
    // Two levels are present but their meshes are null. This is a different case from a missing
    // store and has its own message.
    store->CubeSideMeshLODs.assign(2, CubeMeshSides{});
    node->SetActive(true);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "cube mesh missing - deserialization error ?"));
    EXPECT_TRUE(model->sides.empty());
}

TEST_F(CubeModel, ReliefMeshesAreBuiltOncePerModelAndGoWithIt)
{
    // The mesh type, the height maps and the ratio are set while the model is off, because
    // enabling is what reads them.
    model->meshType = ModelCubeSphere::MeshType::CustomHeight;
    for (int f = 0; f < 6; ++f) {
        Plat::Texture2DRef t = Plat::Texture2D::Make(4, 4, Plat::TextureFormat::RGB24, false);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                t->SetPixel32(x, y, Plat::Color32(static_cast<std::uint8_t>(60 + 20 * x), 0, 0, 255));
        model->meshHeightMap.push_back(t);
    }
    node->SetActive(true);
    // Relief is built for each level the store has, so a change of level needs no further
    // building.
    ASSERT_EQ(model->mesh6LODs.size(), store->CubeSideMeshLODs.size());
    Plat::MeshRef relief = FaceMesh(0);
    ASSERT_NE(relief, nullptr);
    EXPECT_EQ(relief->name, "CubeSideMeshCustomHeight0_LOD3");
    EXPECT_EQ(model->mesh1LODs, store->CubeSingleMeshLODs);
    // A weak reference watches the mesh without keeping it alive.
    std::weak_ptr<Plat::Mesh> watch = relief;

    // Enabled again with the same maps: the same meshes, nothing rebuilt.
    node->SetActive(false);
    node->SetActive(true);
    // The test still holds the first mesh, so a new one could not reuse its address: equal
    // pointers mean the same mesh.
    EXPECT_EQ(FaceMesh(0), relief);

    // A ratio of 0 shows the shared meshes.
    node->SetActive(false);
    model->meshHeightRatio = 0.0f;
    node->SetActive(true);
    EXPECT_TRUE(ShowsLevel(3));

    // The model going releases its relief meshes.
    relief.reset();
    // The test's own reference was dropped first; otherwise the mesh would outlive the model and
    // the check below would fail.
    Plat::Object::DestroyImmediate(node);
    EXPECT_TRUE(watch.expired());
}

TEST_F(CubeModel, BlackHeightMapsLeaveTheSharedMeshesAndAreLoggedOnce)
{
    model->meshType = ModelCubeSphere::MeshType::CustomHeight;
    // One map for each face, as relief needs, but with no height in them to raise.
    for (int f = 0; f < 6; ++f) model->meshHeightMap.push_back(Plat::Texture2D::Make(4, 4));
    node->SetActive(true);
    EXPECT_TRUE(ShowsLevel(3));
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_TRUE(ShowsLevel(3));
    // The model was enabled twice, so it must remember that these maps gave nothing instead of
    // trying and logging again.
    EXPECT_EQ(log.CountContaining("give no relief"), 1u) << log.Dump();
}

TEST_F(CubeModel, CometNucleusShowsTheStoresMergedSphere)
{
    Plat::SceneObject* o = host.CreatePath("Comet/Model");
    o->SetActive(false);
    auto* nucleus = o->AddComponent<ModelCometNucleus>();
    o->SetActive(true);
    Plat::MeshRenderer* r = nucleus->drawing().childRenderer();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->material);
    EXPECT_EQ(r->sceneObject().name, "Sphere");
    // The nucleus draws one merged mesh at level 3, not six separate faces.
    EXPECT_EQ(r->sceneObject().GetComponent<Plat::MeshHolder>()->sharedMesh, store->CubeSingleMeshLODs[3]);
    o->SetActive(false);
    EXPECT_FALSE(r->material);
    // The material belongs to the enabled state. The count covers the whole host, so nothing else
    // made here may hold one either.
    EXPECT_EQ(host.gfx().liveMaterials(), 0u);
}

// Runs the model in a full view with a fixed square screen, so that its size in pixels comes from
// the camera and not from the test.
class CubeModelInView : public RenderTest {
protected:
    CubeModelInView() : RenderTest(Options().Host().Screen(1000, 1000)) {}
};

TEST_F(CubeModelInView, LevelFollowsTheCameraAsItComesCloser)
{
    // A planet of 2e8 m radius at 1.5e11 m; the view's focus stays on the
    // sun, the camera walks towards the planet.
    Body* planet = world->Planet("p", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 8));
    planet->enableParticle = false;
    world->view->target().focus().SetElement(planet);
    // The cast is unchecked and relies on Planet() making a model of this type.
    auto* model = static_cast<ModelPlanetSphere*>(planet->modelPlanet.get());
    world->LookFrom(3.0f, 11);
    world->Start();
    world->Frame();
    // 0 means that no distance has shown the model yet.
    int last = 0;
    bool rose = false;
    // From far to near, the size on screen and the level only grow.
    for (const float distance : {1.0e11f, 2.0e10f, 5.0e9f, 1.0e9f, 3.0e8f}) {
        // Space 0 makes the numbers below plain metres. The distances run from 500 planet radii
        // down to 1.5.
        world->view->target().position().space(0);
        world->view->target().position().SetVector(0.0f, 0.0f, -distance);
        world->Frame();
        world->Frame();
        // Far off, the model may be switched off and has no level to check. The two checks after
        // the loop keep the test from passing if it is skipped at all distances.
        if (!model->sceneObject().activeInHierarchy()) continue;
        const float px = model->screenObject().screenSizePX();
        // This equality holds only while the store's MaxLOD does not cut the level, since the
        // update caps what the size asks for.
        EXPECT_EQ(model->lod(), ModelCubeSphere::GetLODFromScreenSizePX(px)) << distance;
        EXPECT_GE(model->lod(), last) << distance;
        // The first level seen does not count as a rise; a second, higher one is needed.
        rose = rose || (last != 0 && model->lod() > last);
        last = model->lod();
        // The faces drawn show the store's meshes of that level.
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(model->SideRenderer(f)->DrawnMesh(),
                      world->store->CubeSideMeshLODs[static_cast<std::size_t>(last)]
                          .sides[static_cast<std::size_t>(f)]
                          ->handle());
    }
    EXPECT_EQ(last, 5);
    EXPECT_TRUE(rose);
}

}  // namespace
}  // namespace Caelix::RenderTests
