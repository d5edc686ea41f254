// The world-space canvas under the eye: the ray cast from the centre of the
// eye view finds the graphics it meets, nearest and top-most first, skips
// what is not a target or sits under a group that stops ray casts, and
// tells whether an open menu keeps the gaze; the canvas is half its size
// while the stereo display is on.

#include "vr/ui/VRUIControl.h"
#include "vr/ui/VRUIScreens.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/xr/XRDisplay.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Caelix::VR::UI {
namespace {

class VRWorldCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::XRDisplay::Reset();
        // The eye at the origin looking along +z; the canvas 3.5 m ahead,
        // 3 mm a unit, as the stereo edition places it.
        Plat::SceneObject* eye = Plat::SceneObject::Create("Eye");
        camera = eye->AddComponent<Plat::Camera>();
        canvasObject = Plat::SceneObject::Create("Canvas");
        canvasObject->AddComponent<Plat::RectTransform>()->sizeDelta({1000.0f, 700.0f});
        canvas = canvasObject->AddComponent<Plat::Canvas>();
        canvas->renderMode = Plat::Canvas::RenderMode::WorldSpace;
        canvas->worldCamera = camera;
        canvasObject->transform().position({0.0f, 0.0f, 3.5f});
        canvasObject->transform().localScale({0.003f, 0.003f, 0.003f});
        menu = Plat::SceneObject::Create("Menu", canvasObject);
        Rect(menu, {0.0f, 0.0f}, {1000.0f, 700.0f});
        panel = Image(menu, "Panel", {0.0f, 0.0f}, {600.0f, 400.0f});
        button = Image(panel, "Button", {0.0f, 0.0f}, {200.0f, 60.0f});
        // Off to the right: a graphic that is no target, and one under a
        // group that lets the rays through.
        Image(canvasObject, "Label", {350.0f, 0.0f}, {100.0f, 100.0f})->GetComponent<Plat::Image>()->raycastTarget(false);
        Plat::SceneObject* passing = Image(canvasObject, "Passing", {-400.0f, 0.0f}, {100.0f, 100.0f});
        passing->AddComponent<Plat::CanvasGroup>()->blocksRaycasts(false);
        Image(passing, "Inside", {0.0f, 0.0f}, {50.0f, 50.0f});
        Plat::XRDisplay::LoadDevice(Plat::XRDisplay::Cardboard);
        Plat::XRDisplay::SetEnabled(true);
    }
    void TearDown() override { Plat::XRDisplay::Reset(); }

    static Plat::RectTransform* Rect(Plat::SceneObject* o, Plat::Vector2 at, Plat::Vector2 size)
    {
        Plat::RectTransform* r = o->AddComponent<Plat::RectTransform>();
        r->anchorMin({0.5f, 0.5f});
        r->anchorMax({0.5f, 0.5f});
        r->anchoredPosition(at);
        r->sizeDelta(size);
        return r;
    }
    static Plat::SceneObject* Image(Plat::SceneObject* parent, const char* name, Plat::Vector2 at, Plat::Vector2 size)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, parent);
        Rect(o, at, size);
        o->AddComponent<Plat::Image>();
        return o;
    }
    // Turns the eye to look at a canvas point (canvas units from its centre).
    void LookAt(Plat::Vector2 p)
    {
        const Plat::Vector3 target{p.x * 0.003f, p.y * 0.003f, 3.5f};
        camera->transform().rotation(Plat::Quaternion::LookRotation(target));
        Plat::Canvas::ForceUpdateCanvases();
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        VRScreenKit::RaycastWorldCanvas(camera, canvas, hits);
        for (const Plat::CanvasHit& h : hits) names.push_back(h.object ? h.object->name : "?");
        return names;
    }

    Plat::Testing::TestHost host;
    Plat::Camera* camera = nullptr;
    Plat::SceneObject* canvasObject = nullptr;
    Plat::Canvas* canvas = nullptr;
    Plat::SceneObject* menu = nullptr;
    Plat::SceneObject* panel = nullptr;
    Plat::SceneObject* button = nullptr;
    std::vector<Plat::CanvasHit> hits;
};

TEST_F(VRWorldCanvasTest, TheEyeCentreRayFindsTheTopMostGraphicsItMeetsAndSkipsTheRest)
{
    struct Case {
        Plat::Vector2 look;
        std::vector<std::string> expected;
    } cases[] = {
        {{0.0f, 0.0f}, {"Button", "Panel"}},  // the button drawn over its panel
        {{250.0f, 150.0f}, {"Panel"}},
        {{350.0f, 0.0f}, {}},   // not a ray-cast target
        {{-400.0f, 0.0f}, {}},  // under a group that lets rays through
        {{0.0f, 340.0f}, {}},   // above the panel: the menu itself draws nothing
    };
    for (const Case& c : cases) {
        LookAt(c.look);
        EXPECT_EQ(Names(), c.expected) << c.look.x << ", " << c.look.y;
    }
    LookAt({0.0f, 0.0f});
    ASSERT_EQ(VRScreenKit::RaycastWorldCanvas(camera, canvas, hits), 2);
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    EXPECT_EQ(hits[0].canvas, canvas);
    // Looking away, or behind the eye: nothing.
    camera->transform().rotation(Plat::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    EXPECT_TRUE(Names().empty());
    // An inactive button is not met.
    LookAt({0.0f, 0.0f});
    button->SetActive(false);
    EXPECT_EQ(Names(), std::vector<std::string>{"Panel"});
}

TEST_F(VRWorldCanvasTest, AnOpenMenuKeepsTheGazeWhileTheRayMeetsItOrAChild)
{
    LookAt({0.0f, 0.0f});
    EXPECT_TRUE(VRScreenKit::PointerHitsUnder(camera, canvas, menu));
    EXPECT_TRUE(VRScreenKit::PointerHitsUnder(camera, canvas, panel));
    LookAt({0.0f, 340.0f});
    EXPECT_FALSE(VRScreenKit::PointerHitsUnder(camera, canvas, menu));
    LookAt({0.0f, 0.0f});
    menu->SetActive(false);
    EXPECT_FALSE(VRScreenKit::PointerHitsUnder(camera, canvas, menu));
    EXPECT_FALSE(VRScreenKit::PointerHitsUnder(camera, nullptr, menu));
    // A screen canvas is not cast here.
    menu->SetActive(true);
    canvas->renderMode = Plat::Canvas::RenderMode::ScreenSpaceOverlay;
    EXPECT_FALSE(VRScreenKit::PointerHitsUnder(camera, canvas, menu));
}

TEST_F(VRWorldCanvasTest, TheCanvasIsHalfItsSizeWhileTheStereoDisplayIsOn)
{
    Plat::XRDisplay::SetEnabled(false);
    VRUIControl* ui = canvasObject->AddComponent<VRUIControl>();
    ui->worldSpaceCanvas = &canvasObject->transform();
    ui->canvasCamera = camera;
    ui->Init();
    EXPECT_FLOAT_EQ(ui->originalUIScale, 0.003f);
    ui->Frame();
    EXPECT_FLOAT_EQ(canvasObject->transform().localScale().x, 0.003f);
    Plat::XRDisplay::SetEnabled(true);
    ui->Frame();
    EXPECT_FLOAT_EQ(canvasObject->transform().localScale().x, 0.0015f);
    EXPECT_FLOAT_EQ(canvasObject->transform().localScale().z, 0.0015f);
    // Half as large, the button still sits where the eye looks.
    LookAt({0.0f, 0.0f});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Button", "Panel"}));
    Plat::XRDisplay::SetEnabled(false);
    ui->Frame();
    EXPECT_FLOAT_EQ(canvasObject->transform().localScale().x, 0.003f);
}

}  // namespace
}  // namespace Caelix::VR::UI
