// The cube satellite's scene objects: the cube redraws on the clock's date
// changes only (a still clock costs nothing) and stands 1.1 Earth radii from
// the Earth; the marker stands on the cube where the camera shows it and
// the pointer points from the border toward a cube behind the camera; the
// model's panels fold and unfold with the cube's open state.

#include <gtest/gtest.h>

#include "control/render/cubesat/TessorCalc.h"
#include "control/render/cubesat/TessorGraphics.h"
#include "control/render/cubesat/TessorMarks.h"
#include "control/render/cubesat/TessorObject.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/DateControl.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

TEST(TessorCube, RedrawsOnDateChangesOnlyBesideTheEarth)
{
    Plat::Testing::TestHost host;
    Control* hub = BuildControlScene(host.scene())->GetComponent<Control>();
    ASSERT_TRUE(hub && hub->date);
    Plat::SceneObject* earthObject = host.scene().CreateObject("Earth");
    earthObject->transform().position({5.0f, 1.0f, -2.0f});
    auto* earth = earthObject->AddComponent<CalcOrbital>();
    Plat::SceneObject* root = host.scene().CreateObject("Tessor");
    root->SetActive(false);
    auto* calc = root->AddComponent<TessorCalc>();
    calc->earth = earth;
    auto* cube = root->AddComponent<TessorObject>();
    cube->calc = calc;
    cube->earth = &earthObject->transform();
    root->SetActive(true);
    host.Step();
    const int first = cube->redraws;
    EXPECT_GE(first, 1) << "placed when enabled";
    for (int i = 0; i < 5; ++i) host.Step();
    hub->date->SetJDate(0.05);
    const int afterDate = cube->redraws;
    EXPECT_GT(afterDate, first) << "a date change redraws";
    const Plat::Vector3 p = cube->transform().position();
    EXPECT_NEAR((p - earthObject->transform().position()).magnitude(), 1.1f, 1e-4f);
    EXPECT_NEAR(p.y, earthObject->transform().position().y, 1e-4f) << "in the equator at the orbit's start";
    // Disabled, the cube no longer follows the clock.
    root->SetActive(false);
    hub->date->SetJDate(0.05 + TessorCalc::Period * 365.25 / 4.0);
    EXPECT_EQ(cube->redraws, afterDate);
}

struct MarksFixture {
    Plat::Testing::TestHost host;
    Plat::Camera* camera = nullptr;
    Plat::SceneObject* object = nullptr;
    TessorSelMarker* marker = nullptr;
    TessorSelPointer* pointer = nullptr;
    Plat::RectTransform* markerRect = nullptr;
    Plat::RectTransform* pointerRect = nullptr;
    Plat::RectTransform* canvasRect = nullptr;
    // The canvas's size (the screen's, a screen-space canvas).
    Plat::Vector2 size;

    MarksFixture()
    {
        Plat::SceneObject* eye = host.scene().CreateObject("Camera");
        camera = eye->AddComponent<Plat::Camera>();
        camera->fieldOfView(60.0f);
        object = host.scene().CreateObject("Cube");
        Plat::SceneObject* canvas = host.scene().CreateObject("Canvas");
        canvasRect = canvas->AddComponent<Plat::RectTransform>();
        canvas->AddComponent<Plat::Canvas>();
        markerRect = host.scene().CreateObject("Marker", canvas)->AddComponent<Plat::RectTransform>();
        marker = markerRect->sceneObject().AddComponent<TessorSelMarker>();
        marker->camera = camera;
        marker->Object3D = &object->transform();
        pointerRect = host.scene().CreateObject("Pointer", canvas)->AddComponent<Plat::RectTransform>();
        pointer = pointerRect->sceneObject().AddComponent<TessorSelPointer>();
        pointer->camera = camera;
        pointer->Object3D = &object->transform();
        host.Step();
        Plat::Canvas::ForceUpdateCanvases();
        size = canvasRect->rect().size();
    }
};

TEST(TessorMarksOnScreen, TheMarkerStandsOnTheCubeAheadAndThePointerPointsBehind)
{
    MarksFixture f;
    ASSERT_GT(f.size.x, 0.0f);
    ASSERT_GT(f.size.y, 0.0f);
    // Straight ahead: the marker on the canvas's centre, the pointer idle.
    f.object->transform().position({0.0f, 0.0f, 10.0f});
    f.marker->Redraw();
    f.pointer->Redraw();
    EXPECT_TRUE(f.marker->onScreen);
    EXPECT_FALSE(f.marker->occluded);
    EXPECT_NEAR(f.markerRect->anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(f.markerRect->anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_TRUE(f.pointer->onScreen);
    // Straight behind: no marker; the pointer at the lower left corner of
    // the border 5 % inside the canvas.
    f.object->transform().position({0.0f, 0.0f, -10.0f});
    f.marker->Redraw();
    f.pointer->Redraw();
    EXPECT_FALSE(f.marker->onScreen);
    EXPECT_FALSE(f.pointer->onScreen);
    EXPECT_NEAR(f.pointerRect->anchoredPosition().x, -0.45f * f.size.x, 1e-2f);
    EXPECT_NEAR(f.pointerRect->anchoredPosition().y, -0.45f * f.size.y, 1e-2f);
    // Far to the right, ahead: the pointer on the right border, pointing
    // right (a quarter turn clockwise).
    f.object->transform().position({100.0f, 0.0f, 10.0f});
    f.marker->Redraw();
    f.pointer->Redraw();
    EXPECT_FALSE(f.marker->onScreen);
    EXPECT_NEAR(f.pointerRect->anchoredPosition().x, 0.45f * f.size.x, 1e-2f);
    EXPECT_NEAR(f.pointer->angle, -90.0f, 1.0f);
}

TEST(TessorModel, ThePanelsUnfoldAndFoldWithTheCubesOpenState)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* root = host.scene().CreateObject("Tessor");
    auto* cube = root->AddComponent<TessorObject>();
    cube->calc = root->AddComponent<TessorCalc>();
    cube->orbit = host.scene().CreateObject("Orbit");
    auto* graphics = root->AddComponent<TessorGraphics>();
    graphics->Build(*cube, 21, 22, nullptr);
    ASSERT_TRUE(cube->mesh && cube->quad);
    EXPECT_EQ(cube->mesh->layer(), 21);
    EXPECT_EQ(cube->quad->layer(), 22);
    EXPECT_EQ(cube->orbit->layer(), 22);
    EXPECT_FALSE(graphics->panelsOpened());
    cube->OpenCube(true);
    EXPECT_TRUE(graphics->panelsOpened());
    cube->OpenCube(false);
    EXPECT_FALSE(graphics->panelsOpened());
    // The model's far form and near form switch as the cube asks.
    cube->SetActiveMesh(false);
    EXPECT_TRUE(cube->quad->activeSelf());
    EXPECT_FALSE(cube->mesh->activeSelf());
    host.Step();
}

}  // namespace
