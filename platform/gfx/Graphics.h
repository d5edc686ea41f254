#pragma once
// Plat::Graphics: renders a frame through the current GfxDevice, and queues
// immediate draws (meshes drawn for one frame without a scene object, such as
// 3D lines and camera-facing quads built each frame).
//
// RenderFrame, called by the host once per frame after the scene's updates
// and before its end-of-frame step:
//   1. device BeginFrame with the screen size; SetLights with every enabled
//      light on an active object, in the order they were enabled;
//   2. for each enabled camera on an active object, in ascending depth
//      (equal depths in the order they were enabled): the scene's
//      before-cull call for the camera's object, then, if the camera is still
//      alive and enabled, BeginCamera, a draw for every enabled mesh renderer
//      on an active object whose layer is in the camera's culling mask
//      (renderer order), the queued immediate draws for that camera whose
//      layer is in the mask, EndCamera, and the after-render call;
//   3. EndFrame; the immediate queue is emptied.
// While stereo() is on, every camera that draws to the screen draws twice,
// once per eye: the left eye into the left half of the screen, the right
// eye into the right half, each from its camera moved by half the eye
// separation along the camera's own x axis (camera-local units, so a scaled
// camera holder scales the separation with it). Cameras then report the
// eye's size as their pixel rect (Camera::pixelRect). Cameras that draw into
// a texture draw once, as without stereo. The leading screen passes whose
// eyes stand at one place (no separation left at the camera's scale: the
// sky) are drawn by the left eye only and copied into the right half when
// the device can copy within the screen (GfxDevice::CopyScreenRect); a
// left eye's clear covers both halves.
// Without a current device nothing happens but the queue is emptied.
// The steady frame does not allocate once its buffers have grown.
// Main thread only.

#include "platform/core/Event.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

#include <cstddef>

namespace Plat {

class Camera;
class GfxDevice;
class Scene;

class Graphics {
public:
    static void RenderFrame(Scene& scene);
    // Renders one camera now, outside the frame (a camera rendering on
    // request, Camera::Render): a frame of its own on the device with the
    // lights of the scene and the camera's single pass, its target texture's
    // size as the frame size. The immediate queue is drawn (for the camera's
    // mask) but kept for the coming RenderFrame. Refused (logged) while
    // RenderFrame runs; nothing happens without a device.
    static void RenderCamera(Camera& camera);
    // A frame or an on-request camera is rendering now.
    static bool rendering();

    // Draws the mesh with the material at the placement in this frame, on
    // the layer (0..31; others are logged and dropped); only for `camera`
    // when it is given.
    static void DrawMesh(MeshHandle mesh, const Matrix4x4& localToWorld, MaterialHandle material, int layer,
                         const Camera* camera = nullptr);
    // Immediate draws queued for the coming RenderFrame.
    static std::size_t queuedDrawCount();
    // A frame that is stepped but not rendered (a window that draws only
    // what changed) keeps its queued draws for the next rendered frame; a
    // later frame that queues the same mesh, material, layer and camera
    // again replaces that earlier draw, so that skipped frames never pile up
    // copies of one object (an additive glow or a line drawn N times over).
    // Draws queued twice within one frame are both kept.
    // Drops the queued draws of a mesh that is being destroyed, so that a
    // draw queued earlier (an update that drew a mesh which a later update of
    // the same frame destroyed) never reaches the device. Every device calls
    // it from its DestroyMesh; a none handle does nothing.
    static void MeshDestroyed(MeshHandle mesh);

    // The scene's ambient light colour (white at start). Lit materials take
    // their own ambient term ("_Ambient") times this colour.
    static Color& ambientLight();

    // The stereo drawing switch, set by the stereo display layer.
    struct Stereo {
        bool on = false;
        // Distance between the eyes, in the cameras' local units.
        float eyeSeparation = 0.064f;
    };
    static Stereo& stereo();

    // Fired once every camera of a RenderFrame has rendered, before the
    // device ends the frame.
    static Event<>& onAfterCameras();

    // Back to the starting state of the graphics globals: empty queue, the
    // fixed layer names, the default screen and quality level, a white
    // ambient light. The test host calls it between tests.
    static void ResetGlobals();

private:
    static void SendLights(GfxDevice& device);
    // eye: 0 for the camera itself, -1 the left eye, +1 the right eye.
    static void DrawPass(GfxDevice& device, const Camera& camera, int eye = 0);
};

}  // namespace Plat
