// The light passes of the view groups: intensities carried from group to
// group in both directions, the choice of point or directional light, the
// point light's range and the pooling of lights and sources.

#include "engine/tests/ViewTestKit.h"

#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"

namespace Caelix::Tests {
namespace {

class Lamp : public Element {
public:
    bool isLightSource() override { return true; }
};

class Blocker : public Element {
public:
    float occlusion = 0.0f;
    float CalculateLightOcclusionIntensity(const MSpace&) override { return occlusion; }
};

class GroupLights : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        for (int k = 0; k < 3; ++k) {
            groups[k] = Plat::SceneObject::Create("Group" + std::to_string(k))->AddComponent<ViewGroup>();
            groups[k]->Init(*view, k, 11.0f - static_cast<float>(k));
        }
    }
    template <class T = Element>
    T* At(const std::string& id, const Plat::Vector3& viewPosition, float radius = 1.0f, bool useLight = false)
    {
        T* e = Plat::SceneObject::Create(id)->AddComponent<T>();
        e->id = id;
        e->viewPosition().SetVector(viewPosition.x, viewPosition.y, viewPosition.z);
        e->viewPosition().space(0);
        e->radius() = MDist(radius, 0);
        e->_useLight = useLight;
        e->view = view;
        return e;
    }
    // The passes in the view's order, group 0 nearest.
    void RunPasses()
    {
        for (ViewGroup* g : groups) g->InitLights();
        groups[2]->ProcessLightsFromFarToNear(nullptr);
        groups[1]->ProcessLightsFromFarToNear(groups[2]);
        groups[0]->ProcessLightsFromFarToNear(groups[1]);
        groups[1]->ProcessLightsFromNearToFar(groups[0]);
        groups[2]->ProcessLightsFromNearToFar(groups[1]);
        for (ViewGroup* g : groups) g->FinalizeLights();
    }
    ViewGroup* groups[3] = {};
};

TEST_F(GroupLights, IntensityFallsThroughOccludersTowardsTheCameraAndFarGroupsKeepTheSource)
{
    Lamp* lamp = At<Lamp>("lamp", {0.0f, 0.0f, -100.0f});
    Blocker* blocker = At<Blocker>("blocker", {0.0f, 0.0f, -50.0f});
    blocker->occlusion = 0.4f;
    Element* receiver = At("receiver", {0.0f, 0.0f, -5.0f}, 1e-6f, true);
    groups[2]->elements = {lamp};
    groups[1]->elements = {blocker};
    groups[0]->elements = {receiver};
    RunPasses();

    ViewGroup::LightSource* far = groups[2]->FindLightSourceByElement(lamp);
    ViewGroup::LightSource* middle = groups[1]->FindLightSourceByElement(lamp);
    ViewGroup::LightSource* near = groups[0]->FindLightSourceByElement(lamp);
    ASSERT_TRUE(far && middle && near);
    EXPECT_FLOAT_EQ(far->intensityInGroup, 1.0f);
    EXPECT_FLOAT_EQ(far->intensityOnCamera, 1.0f);
    EXPECT_FLOAT_EQ(middle->intensityInGroup, 1.0f);
    EXPECT_FLOAT_EQ(middle->intensityOnCamera, 0.6f);
    EXPECT_FLOAT_EQ(near->intensityInGroup, 0.6f);
    EXPECT_FLOAT_EQ(near->intensityOnCamera, 0.6f);
    // Only the group with a receiver lights: one light at the dimmed strength.
    ASSERT_EQ(groups[0]->lights.size(), 1u);
    EXPECT_TRUE(groups[1]->lights.empty());
    EXPECT_TRUE(groups[2]->lights.empty());
    Plat::Light* light = groups[0]->lights[0];
    EXPECT_FLOAT_EQ(light->intensity, 0.6f);
    EXPECT_EQ(light->sceneObject().name, "Light_lamp");
    EXPECT_EQ(light->cullingMask, groups[0]->camera->cullingMask);
    // A tiny receiver far from the light: directional, along the light's
    // view position.
    EXPECT_EQ(light->type, Plat::LightType::Directional);
    const Plat::Vector3 forward = light->sceneObject().transform().rotation() * Plat::Vector3::forward;
    EXPECT_LT((forward - Plat::Vector3(0.0f, 0.0f, -1.0f)).magnitude(), 1e-5f);
}

TEST_F(GroupLights, SourceOfANearGroupReachesTheFartherGroups)
{
    Lamp* lamp = At<Lamp>("lamp", {0.0f, 0.0f, -2.0f});
    Element* farReceiver = At("farReceiver", {0.0f, 0.0f, -500.0f}, 1e-6f, true);
    groups[0]->elements = {lamp};
    groups[2]->elements = {farReceiver};
    RunPasses();
    ViewGroup::LightSource* middle = groups[1]->FindLightSourceByElement(lamp);
    ViewGroup::LightSource* far = groups[2]->FindLightSourceByElement(lamp);
    ASSERT_TRUE(middle && far);
    EXPECT_FLOAT_EQ(middle->intensityInGroup, 1.0f);
    EXPECT_FLOAT_EQ(far->intensityOnCamera, 1.0f);
    ASSERT_EQ(groups[2]->lights.size(), 1u);
    EXPECT_FLOAT_EQ(groups[2]->lights[0]->intensity, 1.0f);
}

TEST_F(GroupLights, SpreadOrCloseReceiversGetAPointLightReachingTenTimesTheFarthestLitChild)
{
    struct Case {
        const char* name;
        Plat::Vector3 second;  // the second receiver's view position
        float radius;          // of both receivers
        Plat::LightType type;
    };
    const Case cases[] = {
        // Spread: 20 apart seen from 100 away, 20 x 0.866 / 100 > 0.1.
        {"spread", {20.0f, 0.0f, -100.0f}, 1e-6f, Plat::LightType::Point},
        // Together and small: directional.
        {"together", {0.1f, 0.0f, -100.0f}, 1e-6f, Plat::LightType::Directional},
        // Together but the light within 1000 radii: point.
        {"close", {0.1f, 0.0f, -100.0f}, 0.2f, Plat::LightType::Point},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lamp* lamp = At<Lamp>(std::string("lamp_") + c.name, {0.0f, 0.0f, -200.0f});
        Element* a = At(std::string("a_") + c.name, {0.0f, 0.0f, -100.0f}, c.radius, true);
        Element* b = At(std::string("b_") + c.name, c.second, c.radius, true);
        // Lit children of the light: the farthest is 30 from it.
        Element* child = At(std::string("child_") + c.name, {0.0f, 30.0f, -200.0f}, 1.0f, true);
        Element* nearChild = At(std::string("nearChild_") + c.name, {0.0f, 10.0f, -200.0f}, 1.0f, true);
        lamp->AddChild(child->selfTarget());
        child->AddChild(nearChild->selfTarget());
        groups[0]->elements = {lamp, a, b};
        groups[1]->elements.clear();
        groups[2]->elements.clear();
        RunPasses();
        RunPasses();  // the children are found from the sources of the last update
        ASSERT_EQ(groups[0]->lights.size(), 1u);
        Plat::Light* light = groups[0]->lights[0];
        EXPECT_EQ(light->type, c.type);
        if (c.type == Plat::LightType::Point) {
            EXPECT_NEAR(light->range, 300.0f, 1e-2f);
            EXPECT_LT((light->sceneObject().transform().position() - Plat::Vector3(0.0f, 0.0f, 200.0f)).magnitude(),
                      1e-3f);
        }
        lamp->view = nullptr;
        a->view = nullptr;
        b->view = nullptr;
    }
}

TEST_F(GroupLights, UnusedSourceGivesItsLightToThePoolAndIsPooled)
{
    Lamp* lamp = At<Lamp>("lamp", {0.0f, 0.0f, -100.0f});
    Element* receiver = At("receiver", {0.0f, 0.0f, -5.0f}, 1e-6f, true);
    groups[0]->elements = {lamp, receiver};
    RunPasses();
    ASSERT_EQ(groups[0]->lights.size(), 1u);
    Plat::Light* light = groups[0]->lights[0];
    // The lamp leaves the view: no pass marks its source any more.
    lamp->view = nullptr;
    groups[0]->elements = {receiver};
    RunPasses();
    EXPECT_TRUE(groups[0]->lights.empty());
    EXPECT_EQ(groups[0]->FindLightSourceByElement(lamp), nullptr);
    ASSERT_EQ(groups[0]->lightsPool.size(), 1u);
    EXPECT_EQ(groups[0]->lightsPool.back(), light);
    EXPECT_EQ(light->sceneObject().name, "LightPool");
    EXPECT_FALSE(light->sceneObject().activeSelf());
    EXPECT_EQ(groups[0]->lightSourcesPool.size(), 1u);
    // Back in view: the pooled light and source are taken again.
    lamp->view = view;
    groups[0]->elements = {lamp, receiver};
    RunPasses();
    ASSERT_EQ(groups[0]->lights.size(), 1u);
    EXPECT_EQ(groups[0]->lights[0], light);
    EXPECT_TRUE(light->sceneObject().activeSelf());
    EXPECT_TRUE(groups[0]->lightsPool.empty());
    EXPECT_TRUE(groups[0]->lightSourcesPool.empty());
}

}  // namespace
}  // namespace Caelix::Tests
