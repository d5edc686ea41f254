// What the renderers hand to the graphics device for bodies and orbit paths,
// through the recording null device: sphere draws at the body's place and
// size on its group's layer, quads for distant bodies, line draws for paths,
// and device resources shared and given back.

#include "render/tests/RenderTestKit.h"

#include "engine/PathLine.h"
#include "orbits/CalcElliptic.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/math/Matrix4x4.h"
#include "render/BodyPalette.h"
#include "render/SharedGfx.h"

#include <cmath>
#include <vector>

namespace Caelix::RenderTests {
namespace {

using Plat::NullGfxDevice;

class BodyDraw : public RenderTest {
protected:
    // Every draw of the last frame with that mesh (any when none) and
    // material (any when none), with its camera pass.
    struct Found {
        const NullGfxDevice::RecordedCamera* camera;
        Plat::DrawCall draw;
    };
    std::vector<Found> DrawsOf(Plat::MeshHandle mesh, Plat::MaterialHandle material = {})
    {
        std::vector<Found> out;
        for (const auto& cam : host->gfx().lastFrame().cameras) {
            for (const Plat::DrawCall& d : cam.draws) {
                if ((!mesh || d.mesh == mesh) && (!material || d.material == material)) out.push_back({&cam, d});
            }
        }
        return out;
    }
    std::string Shader(Plat::MaterialHandle m)
    {
        const auto* rec = host->gfx().FindMaterial(m);
        return rec ? rec->shader : std::string("?");
    }

    static Plat::Vector3 ColumnLengths(const Plat::Matrix4x4& m)
    {
        return {Plat::Vector3(m.m00, m.m10, m.m20).magnitude(), Plat::Vector3(m.m01, m.m11, m.m21).magnitude(),
                Plat::Vector3(m.m02, m.m12, m.m22).magnitude()};
    }
};

TEST_F(BodyDraw, PlanetIsSixFaceDrawsOnItsGroupLayerAtItsPlaceAndRadius)
{
    // A planet of 2e10 m radius, 1.5e11 m along +x, seen from 3e11 m.
    Body* planet = world->Planet("big", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    world->LookFrom(3.0f, 11);
    world->Start();
    world->Frame();

    ASSERT_TRUE(planet->displayType() == Body::DisplayType::Model ||
                planet->displayType() == Body::DisplayType::ModelAndParticle);
    auto* model = static_cast<ModelPlanetSphere*>(planet->modelPlanet.get());
    for (const Plat::MaterialRef& m : model->materials) {
        ASSERT_TRUE(m && m->handle());
        EXPECT_EQ(Shader(m->handle()), "Space/Planet");
    }
    ViewGroup* group = RenderScene::GroupOf(*planet);
    ASSERT_NE(group, nullptr);

    // One draw per face, each showing the store's face mesh of the level
    // with the face's own material.
    const int lod = model->lod();
    ASSERT_GE(lod, 1);
    const float r = planet->radius().GetSize(group->space);
    const Plat::Vector3 want = -planet->viewPosition().GetVector(group->space);
    for (int i = 0; i < 6; ++i) {
        const Plat::MeshHandle face =
            world->store->CubeSideMeshLODs[static_cast<std::size_t>(lod)].sides[static_cast<std::size_t>(i)]->handle();
        const auto faceDraws = DrawsOf(face, model->materials[static_cast<std::size_t>(i)]->handle());
        ASSERT_EQ(faceDraws.size(), 1u) << "face " << i;
        const Found& f = faceDraws[0];
        EXPECT_EQ(f.draw.layer, group->layer);
        EXPECT_TRUE(Plat::Layers::Contains(f.camera->pass.cullingMask, group->layer));
        ASSERT_TRUE(group->camera);
        EXPECT_EQ(f.camera->pass.cameraId, group->camera->instanceId());
        // Scale: the radius in the group's unit; place: minus the view position.
        const Plat::Vector3 s = ColumnLengths(f.draw.localToWorld);
        EXPECT_NEAR(s.x, r, 1e-4f * r);
        EXPECT_NEAR(s.y, r, 1e-4f * r);
        EXPECT_NEAR(s.z, r, 1e-4f * r);
        const Plat::Vector3 got(f.draw.localToWorld.m03, f.draw.localToWorld.m13, f.draw.localToWorld.m23);
        EXPECT_LT((got - want).magnitude(), 1e-4f * want.magnitude());
    }
}

TEST_F(BodyDraw, StarIsAnEmissiveSphereAndLightsTheGroupsOfItsPlanets)
{
    Body* planet = world->Planet("big", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    world->LookFrom(3.0f, 11);
    world->Start();
    world->Frame();

    auto* star = static_cast<ModelPlanetSphere*>(world->sun->modelPlanet.get());
    for (const Plat::MaterialRef& m : star->materials) {
        ASSERT_TRUE(m && m->handle());
        EXPECT_EQ(Shader(m->handle()), "Space/Star");
        EXPECT_EQ(DrawsOf({}, m->handle()).size(), 1u);
    }
    // Both spheres show the store's meshes of their levels, not copies.
    auto* model = static_cast<ModelPlanetSphere*>(planet->modelPlanet.get());
    for (auto* m : {model, static_cast<ModelPlanetSphere*>(star)}) {
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(m->SideRenderer(i), nullptr);
            EXPECT_EQ(m->SideRenderer(i)->DrawnMesh(),
                      world->store->CubeSideMeshLODs[static_cast<std::size_t>(m->lod())]
                          .sides[static_cast<std::size_t>(i)]
                          ->handle());
        }
    }

    // The view lends a light for the sun to the planet's group.
    ViewGroup* group = RenderScene::GroupOf(*planet);
    ASSERT_NE(group, nullptr);
    bool lit = false;
    for (const Plat::LightState& l : host->gfx().lastFrame().lights) {
        if (Plat::Layers::Contains(l.cullingMask, group->layer) && l.intensity > 0.0f) lit = true;
    }
    EXPECT_TRUE(lit);
}

TEST_F(BodyDraw, BodiesWithoutMapsShowTheColourOfTheFieldElseThePaletteByIdOrKind)
{
    struct Case {
        const char* id;
        Body::BodyType type;
        Plat::Color field;
        Plat::Color want;
    };
    const Case cases[] = {
        {"earth", Body::BodyType::Planet, {}, BodyPalette::ColorFor("earth", Body::BodyType::Planet)},
        {"rock", Body::BodyType::Moon, {}, BodyPalette::ColorOfType(Body::BodyType::Moon)},
        {"rock2", Body::BodyType::Dwarf, {0.1f, 0.2f, 0.3f, 1.0f}, {0.1f, 0.2f, 0.3f, 1.0f}},
    };
    static const int colorId = Plat::Shader::PropertyToID("_Color");
    float x = 1.0f;
    for (const Case& c : cases) {
        Body* b = world->Planet(c.id, Plat::Vector3(x, 0.0f, 0.0f), 11, MDist(2.0f, 10));
        b->type = c.type;
        static_cast<ModelPlanetSphere*>(b->modelPlanet.get())->color = c.field;
        x += 0.5f;
    }
    EXPECT_NE(BodyPalette::ColorFor("earth", Body::BodyType::Planet).b,
              BodyPalette::ColorOfType(Body::BodyType::Planet).b);
    world->LookFrom(3.0f, 11);
    world->Start();
    world->Frame();
    for (const Case& c : cases) {
        Element* e = nullptr;
        for (const auto& ref : world->view->elementsAll.elements)
            if (ref && ref->id == c.id) e = ref.get();
        ASSERT_NE(e, nullptr) << c.id;
        auto* model = static_cast<ModelPlanetSphere*>(static_cast<Body*>(e)->modelPlanet.get());
        ASSERT_TRUE(model->materials[0]) << c.id;
        const auto* rec = host->gfx().FindMaterial(model->materials[0]->handle());
        ASSERT_NE(rec, nullptr);
        const Plat::Color got = rec->colors.at(colorId);
        EXPECT_FLOAT_EQ(got.r, c.want.r) << c.id;
        EXPECT_FLOAT_EQ(got.g, c.want.g) << c.id;
        EXPECT_FLOAT_EQ(got.b, c.want.b) << c.id;
    }
}

TEST_F(BodyDraw, DistantBodyIsAnAdditiveQuadFacingItsGroupCamera)
{
    // Earth-sized at 1.5e11 m: far below a pixel, so drawn as a quad.
    Body* planet = world->Planet("small", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(6.371f, 6));
    world->LookFrom(3.0f, 11);
    world->Start();
    world->Frame();

    ASSERT_EQ(planet->displayType(), Body::DisplayType::Particle);
    auto* quad = dynamic_cast<ModelParticleQuad*>(planet->particle.get());
    ASSERT_NE(quad, nullptr);
    ASSERT_TRUE(quad->material());
    EXPECT_EQ(Shader(quad->material()), "Additive");
    ViewGroup* group = RenderScene::GroupOf(*planet);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(quad->renderer(), nullptr);
    const auto draws = DrawsOf(quad->renderer()->mesh, quad->material());
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].draw.layer, group->layer);
    EXPECT_EQ(draws[0].camera->pass.cameraId, group->camera->instanceId());
    // The planet model is not drawn.
    auto* model = static_cast<ModelPlanetSphere*>(planet->modelPlanet.get());
    EXPECT_FALSE(model->sceneObject().activeInHierarchy());

    // Its size is the fixed share of the view height at its distance:
    // scale x 0.014 x density x (2 tan 30 deg) x distance, facing the group
    // camera.
    const float d = quad->transform().position().magnitude();
    const float want = quad->scale * 0.014f * world->view->particleDPIScale * 2.0f * 0.57735026f * d;
    const Plat::Vector3 s = ColumnLengths(draws[0].draw.localToWorld);
    EXPECT_NEAR(s.x, want, 1e-3f * want);
    EXPECT_NEAR(s.y, want, 1e-3f * want);
    const Plat::Quaternion q = quad->transform().rotation();
    const Plat::Quaternion c = group->camera->transform().rotation();
    EXPECT_GT(std::fabs(Plat::Quaternion::Dot(q, c)), 0.9999f);
}

TEST_F(BodyDraw, OrbitPathIsALineDrawOfPixelWidthSegmentsOnItsGroupLayer)
{
    Plat::SceneObject* pathTemplate = Plat::SceneObject::Create("PathLine", &world->protoforms->sceneObject());
    pathTemplate->SetActive(false);
    world->protoforms->pathLine = pathTemplate->AddComponent<PathLine>();
    Body* planet = world->MakeBody("orbiter", &world->sun->sceneObject(), Body::BodyType::Planet, MDist(6.371f, 6));
    planet->parentTarget().SetElement(static_cast<Element*>(world->sun));
    auto* c = planet->sceneObject().AddComponent<CalcElliptic>();
    c->a0 = 1.0f;
    c->smAxis = MDist::CreateAU(1.0f);
    c->orbitalPeriod = 1.0f;
    c->M1 = 360.0f / 365.25f;
    c->radius = MDist(6.371f, 6);
    c->calcMetrics = MDist::MType::AU;
    world->LookFrom(4.0f, 11);
    world->Start();
    world->Frame();
    world->Frame();

    PathLine* path = planet->pathLine.get();
    ASSERT_NE(path, nullptr);
    ASSERT_TRUE(path->line);
    ASSERT_TRUE(path->material);
    EXPECT_EQ(Shader(path->material), "Line");
    const auto draws = DrawsOf(path->line, path->material);
    ASSERT_EQ(draws.size(), 1u);
    ViewGroup* group = path->viewGroup.get();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(draws[0].draw.layer, group->layer);

    // Four corners and two triangles per segment, each corner carrying the
    // width in pixels.
    std::size_t vertices = 0, indices = 0;
    ASSERT_TRUE(host->gfx().GetMeshCounts(path->line, vertices, indices));
    ASSERT_NE(path->datePoints, nullptr);
    const std::size_t segments = path->datePoints->linePoints.size() / 2;
    EXPECT_GT(segments, 10u);
    EXPECT_EQ(vertices, 4 * segments);
    EXPECT_EQ(indices, 6 * segments);
}

TEST_F(BodyDraw, DeviceResourcesAreSharedAndGivenBackWhenModelsGo)
{
    Body* a = world->Planet("a", Plat::Vector3(1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    Body* b = world->Planet("b", Plat::Vector3(-1.5f, 0.0f, 0.0f), 11, MDist(2.0f, 10));
    world->Planet("c", Plat::Vector3(0.0f, 1.5f, 0.0f), 11, MDist(6.371f, 6));
    world->LookFrom(3.0f, 11);
    world->Start();
    world->Frame();
    // a and b, alike in size and distance, show the very same face meshes.
    auto* ma = static_cast<ModelPlanetSphere*>(a->modelPlanet.get());
    auto* mb = static_cast<ModelPlanetSphere*>(b->modelPlanet.get());
    ASSERT_EQ(ma->lod(), mb->lod());
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(ma->SideRenderer(i), nullptr);
        ASSERT_NE(mb->SideRenderer(i), nullptr);
        EXPECT_TRUE(ma->SideRenderer(i)->DrawnMesh());
        EXPECT_EQ(ma->SideRenderer(i)->DrawnMesh(), mb->SideRenderer(i)->DrawnMesh());
    }
    EXPECT_GE(SharedGfx::dotUsers(), 1);  // c at least

    // The models and the store going give every device resource back.
    const std::size_t before = host->gfx().liveMaterials();
    Plat::Object::DestroyImmediate(host->scene().Find("Main"));
    host->gfx().ClearFaults();
    EXPECT_EQ(SharedGfx::dotUsers(), 0);
    EXPECT_LT(host->gfx().liveMaterials(), before);
    EXPECT_EQ(host->gfx().liveMeshes(), 0u) << "meshes left";
    EXPECT_EQ(host->gfx().liveTextures(), 0u);
    EXPECT_TRUE(host->gfx().faults().empty());
}

}  // namespace
}  // namespace Caelix::RenderTests
