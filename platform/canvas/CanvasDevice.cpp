// The canvas on the graphics device: its materials, the uploads of its atlas
// pages and meshes, and the overlay passes that draw its runs.
#include "platform/canvas/Canvas.h"

#include "platform/core/Redraw.h"

#include "platform/canvas/AspectRatioFitter.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/text/TextComponent.h"
#include "platform/text/TextContext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

namespace Plat {

namespace {

using CanvasDetail::kAdditiveBit;

// The name is looked up on the first call and the id kept, so later materials skip the lookup.
int MainTexId()
{
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
int ColorId()
{
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int TintColorId()
{
    static const int id = Shader::PropertyToID("_TintColor");
    return id;
}

}  // namespace

// Makes device_ and white_ usable, or returns false when there is no device or the white texture
// fails. DrawOverlay and QueueWorldDraws call it before the uploads, which use device_ unchecked.
bool Canvas::DeviceReady()
{
    GfxDevice* current = GfxDevice::Current();
    if (!current) return false;
    // The serial is compared too, because a new device may sit at the address of an old one.
    if (current != device_ || current->serial() != deviceSerial_) {
        // Handles of another device mean nothing here: forget them.
        ReleaseDevice(false);
        device_ = current;
        deviceSerial_ = current->serial();
    }
    if (!white_) {
        TextureDesc desc;
        desc.width = desc.height = 1;
        desc.format = TextureFormat::RGBA32;
        desc.filter = FilterMode::Point;
        const std::uint8_t white[4] = {255, 255, 255, 255};
        white_ = device_->CreateTexture(desc, white);
        if (!white_) {
            Log::Error("[Canvas] The white texture could not be made");
            return false;
        }
    }
    return true;
}

// With callDevice the objects are destroyed, but only if the device they came from is still
// current under the same serial; otherwise the handles are just dropped. Both ways end with no
// handles, no device and dirty meshes, so the next DeviceReady and upload start afresh.
void Canvas::ReleaseDevice(bool callDevice)
{
    const bool live = callDevice && device_ && GfxDevice::Current() == device_ && device_->serial() == deviceSerial_;
    if (live) {
        for (Run& r : runs_)
            if (r.mesh) device_->DestroyMesh(r.mesh);
        for (TextureMaterial& m : materials_) device_->DestroyMaterial(m.material);
        atlasPages_.Release(*device_);
        if (white_) device_->DestroyTexture(white_);
    }
    ReleaseLayer(live ? device_ : nullptr);
    for (Run& r : runs_) r.mesh = {};
    materials_.clear();
    atlasPages_.Forget();
    white_ = {};
    device_ = nullptr;
    deviceSerial_ = 0;
    meshesDirty_ = true;
}

void Canvas::UploadPages() { atlasPages_.Upload(*device_, "[Canvas]"); }

// Finds the material by a linear search on texture and blend kind, or makes and remembers it. A
// failed creation returns an empty handle and is not remembered, so a later draw asks again.
MaterialHandle Canvas::MaterialFor(TextureHandle texture, bool additive)
{
    for (const TextureMaterial& m : materials_)
        if (m.texture == texture && m.additive == additive) return m.material;
    if (additive) {
        // The picture's colour added to what is under it (untiled: the
        // shader's unset texture scale and offset are 1 and 0).
        const MaterialHandle material = device_->CreateMaterial(BuiltinShaders::kAdditivePicture);
        if (!material) return {};
        device_->SetColor(material, TintColorId(), Color::white);
        device_->SetTexture(material, MainTexId(), texture);
        materials_.push_back({texture, material, true});
        return material;
    }
    // Plain quads read no texture (the white one would change nothing).
    const bool plain = texture == white_;
    const MaterialHandle material =
        device_->CreateMaterial(plain ? BuiltinShaders::kUnlitTransparentColor : BuiltinShaders::kUnlitTransparent);
    if (!material) return {};
    device_->SetColor(material, ColorId(), Color::white);
    if (!plain) device_->SetTexture(material, MainTexId(), texture);
    materials_.push_back({texture, material, false});
    return material;
}

// Brings the meshes of the runs in use up to date, trying an in-place update before making a new
// one. The flag clears even when a mesh fails; that run is then skipped in drawing until the
// meshes are dirty again.
void Canvas::UploadMeshes()
{
    if (!meshesDirty_) return;
    for (std::size_t i = 0; i < runCount_; ++i) {
        Run& r = runs_[i];
        if (r.mesh && !device_->UpdateMesh(r.mesh, r.data)) {
            device_->DestroyMesh(r.mesh);
            r.mesh = {};
        }
        if (!r.mesh) {
            r.mesh = device_->CreateMesh(r.data);
            if (!r.mesh) Log::Error("[Canvas] A batch of [{}] could not be made", name());
        }
    }
    meshesDirty_ = false;
}

// Opens a pass over the whole screen, or into the layer texture when target is set. The caller
// draws and must then call EndCamera.
void Canvas::BeginOverlayPass(GfxDevice& device, TextureHandle target)
{
    CameraPass& pass = pass_;
    pass.cameraId = instanceId();
    if (pass.name != name()) pass.name = name();
    pass.cullingMask = Layers::kEverything;
    // Drawn in order over the picture: no depth test, so no depth clear. A
    // layer starts transparent black.
    pass.targetTexture = target;
    pass.clearFlags = target ? CameraClearFlags::SolidColor : CameraClearFlags::Nothing;
    pass.backgroundColor = Color{0.0f, 0.0f, 0.0f, 0.0f};
    pass.depthTest = false;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    pass.nearClipPlane = -1.0f;
    pass.farClipPlane = 1.0f;
    // Vertices are (X, Y, W - 1) in screen pixels, shown at (X, Y) / W:
    // clip = (2X / w - W, 2Y / h - W, 0, W). In the plane (W = 1) this is
    // the plain pixel projection.
    Matrix4x4& m = pass.projection;
    // With w = 800, X = 200 and W = 1, clip x is 0.5 - 1 = -0.5. With W = 2 the vertex is (200, Y,
    // 1): clip x is 0.5 - 1 - 1 = -1.5, and divided by 2 gives -0.75, which is pixel 100, or X /
    // W.
    m = Matrix4x4::zero;
    m.m00 = 2.0f / w;
    m.m02 = -1.0f;
    m.m03 = -1.0f;
    m.m11 = 2.0f / h;
    m.m12 = -1.0f;
    m.m13 = -1.0f;
    m.m32 = 1.0f;
    m.m33 = 1.0f;
    pass.worldToCamera = Matrix4x4::identity;
    pass.pixelRect = {0.0f, 0.0f, w, h};
    device.BeginCamera(pass);
}

// Draws in run order, which decides what covers what as there is no depth test. A run without
// mesh, texture or material is left out and the rest still drawn.
void Canvas::DrawRuns(GfxDevice& device)
{
    const int layer = sceneObject().layer();
    for (std::size_t i = 0; i < runCount_; ++i) {
        const Run& r = runs_[i];
        const TextureHandle texture = runTexture(i);
        if (!r.mesh || !texture) continue;
        DrawCall call;
        call.mesh = r.mesh;
        call.material = MaterialFor(texture, (r.key & kAdditiveBit) != 0);
        call.layer = layer;
        call.objectId = sceneObject().instanceId();
        if (call.material) device.Draw(call);
    }
}

// Shows a screen canvas through its kept layer if ShowLayer manages it, else run by run. The
// uploads come first because ShowLayer may draw the same run meshes into the layer and compares
// the content versions of their textures.
void Canvas::DrawOverlay(GfxDevice& device)
{
    layer_.shown = false;
    if (renderMode == RenderMode::WorldSpace || runCount_ == 0) return;
    if (GfxDevice::Current() != &device || !DeviceReady()) return;
    UploadPages();
    UploadMeshes();
    if (ShowLayer(device)) return;
    BeginOverlayPass(device, {});
    DrawRuns(device);
    device.EndCamera();
}

// The meshes stay in the canvas's own space and the transform's matrix places them, so this path
// uploads nothing for a mere move. It never uses the kept layer.
void Canvas::QueueWorldDraws()
{
    if (runCount_ == 0 || !DeviceReady()) return;
    UploadPages();
    UploadMeshes();
    const Matrix4x4& m = transform().localToWorldMatrix();
    const int layer = sceneObject().layer();
    for (std::size_t i = 0; i < runCount_; ++i) {
        const TextureHandle texture = runTexture(i);
        if (!runs_[i].mesh || !texture) continue;
        const bool additive = (runs_[i].key & kAdditiveBit) != 0;
        if (const MaterialHandle material = MaterialFor(texture, additive))
            Graphics::DrawMesh(runs_[i].mesh, m, material, layer);
    }
}

void Canvas::DrawAllOverlays()
{
    GfxDevice* device = GfxDevice::Current();
    // A head-mounted display shows no screen overlay: its interfaces are
    // world-space canvases, drawn by the eye cameras.
    if (!device || Graphics::stereo().on) return;
    // Nested canvases are passed over here. Layout runs just before drawing, so that the runs
    // match the latest changes.
    for (Canvas* c : active_) {
        if (c->renderMode == RenderMode::WorldSpace || !c->IsRoot()) continue;
        c->LayoutIfChanged();
        c->DrawOverlay(*device);
    }
}

}  // namespace Plat
