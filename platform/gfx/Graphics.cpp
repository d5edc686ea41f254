#include "platform/gfx/Graphics.h"
#include "platform/gfx/RenderSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Plat {

namespace {
struct QueuedDraw {
    DrawCall draw;
    std::uint64_t cameraId = 0;  // 0: every camera
};

struct FrameBuffers {
    std::vector<QueuedDraw> queue;
    // The frame the last draw was queued in, and the end of the draws
    // queued in earlier frames (a prefix of the queue).
    std::int64_t queuedFrame = -1;
    std::size_t staleEnd = 0;
    std::vector<LightState> lights;
    std::vector<Ref<Camera>> cameras;
    CameraPass pass;
};

FrameBuffers& Buffers()
{
    static FrameBuffers buffers;
    return buffers;
}

bool& Rendering()
{
    static bool rendering = false;
    return rendering;
}

}  // namespace

void Graphics::SendLights(GfxDevice& device)
{
    FrameBuffers& b = Buffers();
    const auto& lights = Light::Registry();
    if (b.lights.size() < lights.size()) b.lights.resize(lights.size());
    std::size_t lightCount = 0;
    for (Light* l : lights) {
        if (!l->isActiveAndEnabled()) continue;
        l->FillState(b.lights[lightCount++]);
    }
    device.SetLights(std::span<const LightState>(b.lights.data(), lightCount));
}

// One camera pass: the renderers and queued draws on the camera's layers.
void Graphics::DrawPass(GfxDevice& device, const Camera& cam, int eye)
{
    FrameBuffers& b = Buffers();
    cam.FillPass(b.pass);
    if (eye != 0) {
        // The eye sits at eye * separation / 2 on the camera's x axis, in
        // the camera's scaled units (a holder scaled by the eye scale spreads
        // the eyes); in view space the world moves the other way.
        const float half = 0.5f * stereo().eyeSeparation * b.pass.eyeSeparationScale * static_cast<float>(eye);
        b.pass.worldToCamera = Matrix4x4::Translate(Vector3{-half, 0.0f, 0.0f}) * b.pass.worldToCamera;
        if (eye > 0) b.pass.pixelRect.x += b.pass.pixelRect.width;
    }
    b.pass.stereoEye = eye;
    device.BeginCamera(b.pass);
    const std::uint32_t mask = cam.cullingMask;
    for (MeshRenderer* r : MeshRenderer::Registry()) {
        if (!r->isActiveAndEnabled() || !r->material) continue;
        const int layer = r->sceneObject().layer();
        if (!Layers::Contains(mask, layer)) continue;
        const MeshHandle mesh = r->DrawnMesh();
        if (!mesh) continue;
        DrawCall d;
        d.mesh = mesh;
        d.material = r->material;
        d.layer = layer;
        d.localToWorld = r->transform().localToWorldMatrix();
        d.objectId = r->sceneObject().instanceId();
        device.Draw(d);
    }
    for (const QueuedDraw& q : b.queue) {
        if (q.cameraId != 0 && q.cameraId != cam.instanceId()) continue;
        if (!Layers::Contains(mask, q.draw.layer)) continue;
        device.Draw(q.draw);
    }
    device.EndCamera();
}

void Graphics::DrawMesh(MeshHandle mesh, const Matrix4x4& localToWorld, MaterialHandle material, int layer,
                        const Camera* camera)
{
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("[Graphics] DrawMesh on layer {} out of range 0..31 dropped", layer);
        return;
    }
    FrameBuffers& b = Buffers();
    const std::uint64_t cameraId = camera ? camera->instanceId() : 0;
    if (Time::frameCount() != b.queuedFrame) {
        b.queuedFrame = Time::frameCount();
        b.staleEnd = b.queue.size();
    }
    // The same object queued in an earlier frame that was not rendered.
    for (std::size_t i = 0; i < b.staleEnd; ++i) {
        const QueuedDraw& old = b.queue[i];
        if (old.draw.mesh == mesh && old.draw.material == material && old.draw.layer == layer &&
            old.cameraId == cameraId) {
            b.queue.erase(b.queue.begin() + static_cast<std::ptrdiff_t>(i));
            --b.staleEnd;
            break;
        }
    }
    QueuedDraw q;
    q.draw.mesh = mesh;
    q.draw.material = material;
    q.draw.layer = layer;
    q.draw.localToWorld = localToWorld;
    q.cameraId = cameraId;
    b.queue.push_back(q);
}

std::size_t Graphics::queuedDrawCount() { return Buffers().queue.size(); }

void Graphics::MeshDestroyed(MeshHandle mesh)
{
    if (!mesh) return;
    FrameBuffers& b = Buffers();
    const auto stale = static_cast<std::ptrdiff_t>(std::min(b.staleEnd, b.queue.size()));
    b.staleEnd -= static_cast<std::size_t>(std::count_if(b.queue.begin(), b.queue.begin() + stale,
                                                         [mesh](const QueuedDraw& q) { return q.draw.mesh == mesh; }));
    std::erase_if(b.queue, [mesh](const QueuedDraw& q) { return q.draw.mesh == mesh; });
}

void Graphics::RenderFrame(Scene& scene)
{
    FrameBuffers& b = Buffers();
    GfxDevice* device = GfxDevice::Current();
    if (!device) {
        b.queue.clear();
        b.staleEnd = 0;
        return;
    }
    device->BeginFrame(Screen::width(), Screen::height());

    SendLights(*device);
    Rendering() = true;

    b.cameras.clear();
    for (Camera* c : Camera::Registry()) b.cameras.emplace_back(c);
    // Depth is never NaN (the setter refuses it), so < is a strict weak order.
    std::stable_sort(b.cameras.begin(), b.cameras.end(),
                     [](const Ref<Camera>& x, const Ref<Camera>& y) { return x->depth() < y->depth(); });

    // The leading screen passes whose eyes stand at one place (cameras whose
    // world scale leaves no eye separation: the sky, far away) draw the same
    // picture in both eyes: the left eye alone draws them, and the right
    // eye's half is a copy of the left's, made before the first pass whose
    // eyes differ.
    bool eyesAlike = stereo().on && device->CanCopyScreenRect();
    bool copyOwed = false;
    ViewRect leftEye;
    const auto copyEye = [&] {
        if (!copyOwed) return;
        copyOwed = false;
        ViewRect rightEye = leftEye;
        rightEye.x += leftEye.width;
        device->CopyScreenRect(leftEye, rightEye);
    };
    for (const Ref<Camera>& ref : b.cameras) {
        Camera* cam = ref.get();
        if (!cam || !cam->isActiveAndEnabled()) continue;
        Camera::current_ = cam;
        scene.CallBeforeCull(cam->sceneObject());
        cam = ref.get();
        if (!cam || !cam->isActiveAndEnabled()) {
            Camera::current_ = nullptr;
            continue;
        }
        if (stereo().on && !cam->targetTexture) {
            if (eyesAlike && cam->eyeSeparationScale() * stereo().eyeSeparation != 0.0f) {
                // Rows of the screen outside the camera's own rectangle hold
                // the earlier passes alike in both halves: the whole left
                // half is copied.
                eyesAlike = false;
                copyEye();
            }
            DrawPass(*device, *cam, -1);
            if (eyesAlike) {
                copyOwed = true;
                leftEye = {0.0f, 0.0f, static_cast<float>(std::max(1, Screen::width() / 2)),
                           static_cast<float>(std::max(1, Screen::height()))};
            } else {
                DrawPass(*device, *cam, 1);
            }
        } else {
            DrawPass(*device, *cam);
        }
        scene.CallAfterRender(cam->sceneObject());
        Camera::current_ = nullptr;
    }
    copyEye();
    b.cameras.clear();
    onAfterCameras()();
    device->EndFrame();
    Rendering() = false;
    b.queue.clear();
    b.staleEnd = 0;
}

bool Graphics::rendering() { return Rendering(); }

void Graphics::RenderCamera(Camera& camera)
{
    GfxDevice* device = GfxDevice::Current();
    if (!device) return;
    if (Rendering()) {
        Log::Error("[Graphics] Camera [{}] asked to render while a frame renders; refused", camera.name());
        return;
    }
    const ViewRect r = camera.pixelRect();
    Rendering() = true;
    device->BeginFrame(static_cast<int>(r.width), static_cast<int>(r.height));
    SendLights(*device);
    Camera* previous = Camera::current_;
    Camera::current_ = &camera;
    DrawPass(*device, camera);
    Camera::current_ = previous;
    device->EndFrame();
    Rendering() = false;
}

Color& Graphics::ambientLight()
{
    static Color color = Color::white;
    return color;
}

Graphics::Stereo& Graphics::stereo()
{
    static Stereo s;
    return s;
}

Event<>& Graphics::onAfterCameras()
{
    static Event<> e;
    return e;
}

void Graphics::ResetGlobals()
{
    RenderSettings::Reset();
    stereo() = Stereo{};
    Buffers().queue.clear();
    Buffers().staleEnd = 0;
    Layers::Reset();
    Screen::Reset();
    QualitySettings::Reset();
    Camera::current_ = nullptr;
    Rendering() = false;
    RenderTexture::active(nullptr);
}

}  // namespace Plat
