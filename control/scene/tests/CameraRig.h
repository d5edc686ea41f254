/*
 * Builds one hub, a camera set and three cameras in a test host's scene, so that a camera test
 * starts from known layers and depths. The constructor makes the cameras first, then the set, and
 * links the set into the hub last. The rig keeps raw pointers and frees nothing, so it must not be
 * used after the host's scene is gone.
 */
#pragma once
// A small Control scene for the camera tests: the hub with its camera set,
// two base cameras (layers 8 and 9) and a secondary camera (layer 10) under
// it, all active.

#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "testing/TestHost.h"

namespace CaelixControl::Testing {

struct CameraRig {
    static constexpr int kLayerA = 8;
    static constexpr int kLayerB = 9;
    static constexpr int kLayerSec = 10;

    // With withBase false, CamerasBase stays as the new component has it. The secondary camera is
    // never put into the set here; a test that needs it there must do so itself.
    explicit CameraRig(Plat::Testing::TestHost& host, bool withBase = true)
    {
        Plat::SceneObject* root = host.scene().CreateObject("Control");
        hub = root->AddComponent<Control>();
        a = AddCamera(host, root, "CameraA", kLayerA, 0.0f);
        b = AddCamera(host, root, "CameraB", kLayerB, 1.0f);
        sec = AddCamera(host, root, "CameraSec", kLayerSec, 2.0f);
        set = root->AddComponent<CameraControl>();
        if (withBase) set->CamerasBase = {a, b};
        hub->camera = set;
    }

    static Plat::Camera* AddCamera(Plat::Testing::TestHost& host, Plat::SceneObject* parent, const char* name,
                                   int layer, float depth)
    {
        Plat::SceneObject* object = host.scene().CreateObject(name, parent);
        Plat::Camera* camera = object->AddComponent<Plat::Camera>();
        // One bit for one layer, so the camera draws that layer alone: layer 8 gives 1 << 8 = 256.
        // The layer must lie in 0 to 31.
        camera->cullingMask = 1u << static_cast<unsigned>(layer);
        camera->depth(depth);
        return camera;
    }

    // Takes a layer number, not a mask, and makes the object without a parent, so it stands
    // outside the Control object.
    Plat::SceneObject* Object(Plat::Testing::TestHost& host, const char* name, int layer)
    {
        Plat::SceneObject* object = host.scene().CreateObject(name);
        object->layer(layer);
        return object;
    }

    Control* hub = nullptr;
    CameraControl* set = nullptr;
    Plat::Camera* a = nullptr;
    Plat::Camera* b = nullptr;
    Plat::Camera* sec = nullptr;
};

}  // namespace CaelixControl::Testing
