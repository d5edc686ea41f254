#pragma once
// Plat::CubeRenderTexture: a cube map that reflection probes render into,
// six square faces of `size` pixels (face order and directions as in
// CubemapFaces.h). The device copy is made on the current device by the
// first handle() and made again when a setting changed; Release gives it
// back, the destructor releases.
//
// Plat::ReflectionProbe: a component that renders the scene around its
// object into a cube texture on request (RenderProbe): six 90-degree views
// from the object's position along the cube's face directions, drawing the
// layers of `cullingMask` over a clear of `clearFlags` and
// `backgroundColor`. Each face is drawn by one on-request camera pass
// (Camera::Render) into a face texture and copied into its cube face. A
// request made while a frame renders, or without a device, is refused and
// never finishes. The render request ids grow from 1; IsFinishedRendering
// says whether a request has finished. Materials take `customBakedTexture`
// (when set) as the probe's reflections. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Plat {

class Camera;
class FieldList;
class GfxDevice;
class SceneObject;

class CubeRenderTexture;
using CubeRenderTextureRef = std::shared_ptr<CubeRenderTexture>;

class CubeRenderTexture {
public:
    CubeRenderTexture(int size, int depth = 16, TextureFormat format = TextureFormat::RGBA32);
    ~CubeRenderTexture();
    CubeRenderTexture(const CubeRenderTexture&) = delete;
    CubeRenderTexture& operator=(const CubeRenderTexture&) = delete;

    static CubeRenderTextureRef Make(int size, int depth = 16, TextureFormat format = TextureFormat::RGBA32)
    {
        return std::make_shared<CubeRenderTexture>(size, depth, format);
    }

    std::string name;
    int size = 0;
    // Depth-buffer bits of the face passes: 0, 16, 24 or 32.
    int depth = 16;
    TextureFormat format = TextureFormat::RGBA32;

    // The cube map on the current device (made now when needed); none when
    // the settings are bad (logged once) or there is no device.
    TextureHandle handle();
    bool IsCreated() const;
    void Release();

    // The face texture the face passes draw into (made with the cube map).
    const RenderTextureRef& faceTarget() const { return face_; }

private:
    GfxDevice* device_ = nullptr;
    TextureHandle handle_;
    int madeSize_ = 0;
    RenderTextureRef face_;
    bool reported_ = false;
};

class ReflectionProbe : public Behaviour {
public:
    std::uint32_t cullingMask = Layers::kEverything;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The reflections that materials use, when set.
    CubeRenderTextureRef customBakedTexture;

    // Renders the six faces into `target` now; the request id, or 0 when
    // refused (no target, no device, a frame rendering).
    int RenderProbe(const CubeRenderTextureRef& target);
    bool IsFinishedRendering(int renderId) const;

    // How a face is drawn: the camera's rotation (looking along the face's
    // centre direction, its up toward the face's t) and whether the picture
    // is copied mirrored (the face's s running against the camera's right).
    static Quaternion FaceRotation(int face, bool& mirrored);

    static void Describe(FieldList& fields);

protected:
    void OnDestroy() override;

private:
    bool RenderFaces(CubeRenderTexture& target);

    int nextId_ = 1;
    std::vector<int> finished_;
    Ref<Camera> camera_;
    std::vector<std::uint8_t> faceBytes_;
};

}  // namespace Plat
