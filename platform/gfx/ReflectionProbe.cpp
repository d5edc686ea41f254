/*
 * Renders the surroundings of an object into a cube map, one face after another, by way of CPU
 * memory. RenderProbe issues an id and RenderFaces does the work before it returns: it asks the
 * target for its handle, aims a private camera with FaceRotation, reads the face texture back and
 * uploads the bytes to the cube face. CubeRenderTexture holds both the device cube map and the
 * face texture, and remakes them together when device, size or depth no longer match.
 */
#include "platform/gfx/ReflectionProbe.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CubemapFaces.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cstddef>

namespace Plat {

// ---- CubeRenderTexture ----------------------------------------------------------

CubeRenderTexture::CubeRenderTexture(int s, int d, TextureFormat f) : size(s), depth(d), format(f) {}

CubeRenderTexture::~CubeRenderTexture() { Release(); }

bool CubeRenderTexture::IsCreated() const
{
    // depth is compared with the face texture, which was made with it, and size with madeSize_.
    // Editing either makes the next handle() rebuild.
    return handle_ && device_ == GfxDevice::Current() && madeSize_ == size && face_ && face_->depth == depth;
}

TextureHandle CubeRenderTexture::handle()
{
    if (IsCreated()) return handle_;
    Release();
    GfxDevice* current = GfxDevice::Current();
    if (!current) return {};
    // The faces are copied as 8-bit RGBA.
    const bool good = size >= 1 && size <= TextureDesc::kMaxSize && format == TextureFormat::RGBA32 &&
                      (depth == 0 || depth == 16 || depth == 24 || depth == 32);
    if (!good) {
        // Logged once per run of bad settings; reaching the valid path arms the message again.
        if (!reported_) Log::Error("[CubeRenderTexture] Bad settings for [{}]: {} a side, depth {}", name, size, depth);
        reported_ = true;
        return {};
    }
    reported_ = false;
    TextureDesc d;
    d.width = size;
    d.height = size;
    d.format = format;
    handle_ = current->CreateCubemap(d, {});
    if (!handle_) return {};
    face_ = RenderTexture::Make(size, size, depth, format);
    face_->name = name + " face";
    device_ = current;
    madeSize_ = size;
    return handle_;
}

void CubeRenderTexture::Release()
{
    // The cube map is destroyed only while its maker is the current device; otherwise the handle
    // is just forgotten.
    if (handle_ && device_ && GfxDevice::Current() == device_) device_->DestroyTexture(handle_);
    handle_ = {};
    device_ = nullptr;
    madeSize_ = 0;
    face_.reset();
}

// ---- ReflectionProbe ------------------------------------------------------------

int ReflectionProbe::RenderProbe(const CubeRenderTextureRef& target)
{
    if (!target || !GfxDevice::Current() || Graphics::rendering()) return 0;
    // The id is spent even when RenderFaces fails; it is then returned but never joins finished_,
    // so IsFinishedRendering stays false for it.
    const int id = nextId_++;
    if (RenderFaces(*target)) finished_.push_back(id);
    return id;
}

bool ReflectionProbe::IsFinishedRendering(int renderId) const
{
    return renderId > 0 && std::find(finished_.begin(), finished_.end(), renderId) != finished_.end();
}

Quaternion ReflectionProbe::FaceRotation(int face, bool& mirrored)
{
    // From the face centre, the way to the t = 1 edge gives the up axis and the way to the s = 1
    // edge the across axis.
    const Vector3 forward = CubemapFaces::FaceDirection(face, 0.5f, 0.5f);
    const Vector3 up = CubemapFaces::FaceDirection(face, 0.5f, 1.0f) - forward;
    const Vector3 across = CubemapFaces::FaceDirection(face, 1.0f, 0.5f) - forward;
    // The camera's right is up x forward.
    mirrored = Vector3::Dot(across, Vector3::Cross(up, forward)) < 0.0f;
    return Quaternion::LookRotation(forward.normalized(), up.normalized());
}

bool ReflectionProbe::RenderFaces(CubeRenderTexture& target)
{
    GfxDevice* device = GfxDevice::Current();
    // handle() must come before faceTarget(), because it makes the face texture.
    const TextureHandle cube = target.handle();
    if (!cube || !target.faceTarget()) return false;
    if (!camera_) {
        SceneObject* o = SceneObject::Create(sceneObject().name + " Probe Camera", &sceneObject());
        camera_ = o->AddComponent<Camera>();
        camera_->enabled(false);  // renders only on request
    }
    Camera& cam = *camera_;
    // Copied on each request, so edited probe fields take effect at the next one. 90 degrees at
    // aspect 1 covers exactly one cube face.
    cam.fieldOfView(90.0f);
    cam.aspect(1.0f);
    cam.nearClipPlane(nearClipPlane);
    cam.farClipPlane(farClipPlane);
    cam.cullingMask = cullingMask;
    cam.clearFlags = clearFlags;
    cam.backgroundColor = backgroundColor;
    cam.targetTexture = target.faceTarget();
    const Vector3 at = transform().position();
    const int n = target.size;
    faceBytes_.resize(static_cast<std::size_t>(n) * n * 4);
    for (int face = 0; face < CubemapFaces::kCount; ++face) {
        bool mirror = false;
        cam.transform().SetPositionAndRotation(at, FaceRotation(face, mirror));
        cam.Render();
        const std::vector<Color32> px = target.faceTarget()->ReadPixels();
        // ReadPixels returns nothing on failure; going on would index past its end.
        if (px.size() != static_cast<std::size_t>(n) * n) return false;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Mirrored with n = 4, output column 0 takes source column 3.
                const Color32& c = px[static_cast<std::size_t>(y) * n + (mirror ? n - 1 - x : x)];
                std::uint8_t* out = &faceBytes_[(static_cast<std::size_t>(y) * n + x) * 4];
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
                out[3] = c.a;
            }
        }
        if (!device->UpdateCubemapFace(cube, face, faceBytes_)) return false;
    }
    cam.targetTexture = nullptr;
    return true;
}

void ReflectionProbe::OnDestroy()
{
    // The whole child object goes, as RenderFaces created it just to carry the camera.
    if (camera_) Object::Destroy(&camera_->sceneObject());
    camera_ = nullptr;
}

void ReflectionProbe::Describe(FieldList& f)
{
    using P = ReflectionProbe;
    f.Add("cullingMask", &P::cullingMask);
    f.Enum("clearFlags", &P::clearFlags,
           {{"Skybox", CameraClearFlags::Skybox},
            {"SolidColor", CameraClearFlags::SolidColor},
            {"Depth", CameraClearFlags::Depth},
            {"Nothing", CameraClearFlags::Nothing}});
    f.Add("backgroundColor", &P::backgroundColor);
    f.Add("nearClipPlane", &P::nearClipPlane);
    f.Add("farClipPlane", &P::farClipPlane);
}

}  // namespace Plat
