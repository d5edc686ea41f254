// Change-driven scene objects: a redraw on a transform, layer or camera
// change, nothing when all stands still, and a change kept while the
// object's camera is inactive.

#include <gtest/gtest.h>

#include "control/scene/ObjectViewUpdater.h"
#include "control/scene/tests/CameraRig.h"

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

// Records its redraws and the camera it measured itself with.
class Probe : public ObjectViewUpdater {
public:
    int draws = 0;
    Plat::Camera* drawnWith = nullptr;

protected:
    // Reads camera() at the moment of the redraw, so drawnWith holds the camera of the latest
    // redraw and stays null until the first one.
    void UpdateOnChange() override
    {
        ++draws;
        drawnWith = camera();
    }
};

struct Scene {
    explicit Scene(Plat::Testing::TestHost& host) : rig(host)
    {
        // Layer A makes rig.a the object's camera, which the tests below take as their starting
        // point.
        object = rig.Object(host, "Probe", CameraRig::kLayerA);
        probe = object->AddComponent<Probe>();
    }
    // Draws in the next frame.
    int DrawsIn(Plat::Testing::TestHost& host, int frames = 1)
    {
        // Counts by difference, so redraws from earlier frames don't matter. The change under test
        // has to be made before the call, because the frames run inside it.
        const int before = probe->draws;
        host.Step(frames);
        return probe->draws - before;
    }
    CameraRig rig;
    Plat::SceneObject* object = nullptr;
    Probe* probe = nullptr;
};

TEST(ObjectViewUpdater, RedrawsOnceForEachChangeOfItsTransformLayerOrCamera)
{
    Plat::Testing::TestHost host;
    Scene s(host);
    int events = 0;
    // The handler writes to a local of this test. Its total is compared with draws at the end,
    // which proves one event per redraw.
    s.probe->OnUpdateView += {&s, [&events] { ++events; }};
    EXPECT_EQ(s.DrawsIn(host), 1);  // its first frame
    EXPECT_EQ(s.probe->drawnWith, s.rig.a);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(s.DrawsIn(host, 5), 0);  // all still

    // The rows run in order on one scene, and each builds on the state the earlier ones left.
    // Moving camera b gives 0 while the object is on layer A and 1 after the row that puts it on
    // layer B, so reordering rows changes the expected counts.
    struct Case {
        const char* what;
        void (*change)(Scene&);
        int draws;
    };
    const Case cases[] = {
        {"its transform moved", [](Scene& x) { x.object->transform().position({1.0f, 0.0f, 0.0f}); }, 1},
        {"its parent moved", [](Scene& x) {
             // Joining the hub and moving it happen before the same frame, so both together must
             // cost one redraw, not two.
             if (x.object->parent() == nullptr) x.object->transform().SetParent(&x.rig.hub->transform());
             x.rig.hub->transform().position({0.0f, 1.0f, 0.0f});
         }, 1},
        {"the same position written again", [](Scene& x) { x.object->transform().position(x.object->transform().position()); }, 0},
        {"its camera moved", [](Scene& x) { x.rig.a->transform().localPosition({0.0f, 0.0f, -5.0f}); }, 1},
        {"its camera zoomed", [](Scene& x) { x.rig.a->fieldOfView(20.0f); }, 1},
        {"a base camera that does not see it moved", [](Scene& x) { x.rig.b->transform().localPosition({3.0f, 0.0f, 0.0f}); }, 0},
        {"it moved to the other base camera's layer", [](Scene& x) { x.object->layer(CameraRig::kLayerB); }, 1},
        {"that camera moved", [](Scene& x) { x.rig.b->transform().localPosition({4.0f, 0.0f, 0.0f}); }, 1},
    };
    for (const Case& c : cases) {
        c.change(s);
        EXPECT_EQ(s.DrawsIn(host), c.draws) << c.what;
        // Two more still frames show that the change was used up and does not redraw again.
        EXPECT_EQ(s.DrawsIn(host, 2), 0) << "after " << c.what;
    }
    EXPECT_EQ(s.probe->drawnWith, s.rig.b);
    EXPECT_EQ(events, s.probe->draws);
}

TEST(ObjectViewUpdater, SeesACameraMovedInThisFrameWhateverTheSceneOrder)
{
    Plat::Testing::TestHost host;
    // The object comes first in scene order, before the hub and its camera set.
    Plat::SceneObject* first = host.scene().CreateObject("First");
    first->layer(CameraRig::kLayerA);
    Probe* probe = first->AddComponent<Probe>();
    CameraRig rig(host);
    // Gets the first draw out of the way, so that the count below holds just the camera's move.
    host.Step(2);
    const int before = probe->draws;
    rig.a->transform().position({0.0f, 0.0f, 2.0f});
    host.Step();
    // The redraw must come in the very frame that follows the move, although the object precedes
    // the camera in scene order. One that came a frame late would leave the count at before.
    EXPECT_EQ(probe->draws, before + 1);
}

TEST(ObjectViewUpdater, AChangeWaitsForAnInactiveCameraAndIsDrawnOnce)
{
    Plat::Testing::TestHost host;
    Scene s(host);
    // Switched off before any frame has run, so even the object's first draw is held back.
    s.rig.a->enabled(false);
    EXPECT_EQ(s.DrawsIn(host, 3), 0);
    EXPECT_TRUE(s.probe->updatePending);
    EXPECT_EQ(s.probe->camera(), s.rig.a);  // the first camera, even inactive
    // A second change on top of the pending first draw. Once the camera is back, the two together
    // give one redraw.
    s.object->transform().position({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(s.DrawsIn(host, 2), 0);
    EXPECT_TRUE(s.probe->updatePending);
    s.rig.a->enabled(true);
    EXPECT_EQ(s.DrawsIn(host), 1);
    EXPECT_FALSE(s.probe->updatePending);
    EXPECT_EQ(s.DrawsIn(host, 3), 0);
}

TEST(ObjectViewUpdater, AnObjectNoCameraSeesNeverDrawsAndStaysPending)
{
    Plat::Testing::TestHost host;
    Scene s(host);
    s.object->layer(25);
    EXPECT_EQ(s.DrawsIn(host, 3), 0);
    EXPECT_EQ(s.probe->camera(), nullptr);
    EXPECT_TRUE(s.probe->updatePending);
    EXPECT_EQ(s.probe->cameraNearestClipPlane.get(), nullptr);
}

TEST(ObjectViewUpdater, AnExplicitCameraJoinsTheListAndBecomesTheObjectsCamera)
{
    Plat::Testing::TestHost host;
    Scene s(host);
    // Uses up the first draw, so the counts below come from what follows.
    host.Step();
    s.probe->camera(s.rig.sec);  // it does not see layer A
    ASSERT_EQ(s.probe->cameras.size(), 2u);
    EXPECT_EQ(s.probe->cameras[0].get(), s.rig.a);
    EXPECT_EQ(s.probe->cameras[1].get(), s.rig.sec);
    EXPECT_EQ(s.probe->camera(), s.rig.sec);
    // A secondary camera is never in the change list: its moves draw nothing.
    s.rig.sec->transform().position({0.0f, 9.0f, 0.0f});
    // The zero also covers the call to camera() above: choosing another camera does not by itself
    // cause a redraw in this frame.
    EXPECT_EQ(s.DrawsIn(host), 0);
    // The base camera of its layer still does.
    s.rig.a->transform().position({0.0f, 9.0f, 0.0f});
    EXPECT_EQ(s.DrawsIn(host), 1);
    EXPECT_EQ(s.probe->drawnWith, s.rig.sec);
}

TEST(ObjectViewUpdater, TheNearestClipCameraIsTheFirstOfEquals)
{
    Plat::Testing::TestHost host;
    Scene s(host);
    // Adds the layer's bit and keeps the others, so that sec becomes a second candidate beside
    // rig.a.
    s.rig.sec->cullingMask |= 1u << CameraRig::kLayerA;
    s.rig.a->nearClipPlane(0.5f);
    s.rig.sec->nearClipPlane(0.5f);
    s.probe->UpdateCameras();
    // Both planes are at 0.5, so the earlier camera wins. At 0.1 below, sec is strictly nearer and
    // takes over.
    EXPECT_EQ(s.probe->cameraNearestClipPlane.get(), s.rig.a);
    s.rig.sec->nearClipPlane(0.1f);
    s.probe->UpdateCameras();
    EXPECT_EQ(s.probe->cameraNearestClipPlane.get(), s.rig.sec);
}

}  // namespace
