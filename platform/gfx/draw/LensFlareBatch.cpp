/*
 * Draws lens flares as one mesh of camera-facing quads: a glow at each visible flare and two
 * fainter ghosts on the line through the view axis. UpdateBatch aligns the flare camera with the
 * game camera, rebuilds the quads in data_, creates the device objects when they are first needed,
 * uploads the mesh if it changed and submits one draw. uploaded_ remembers what the mesh holds,
 * and device_ which device the handles belong to.
 */
#include "platform/gfx/draw/LensFlareBatch.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CameraMath.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/CameraQuads.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdint>

namespace Plat {

namespace {

// Where the ghosts stand on the line from the source (0) to the point of the
// view axis at the source's distance (1), their sizes and brightness.
struct Ghost {
    float along, size, brightness;
};
// Values of along above 1 lie past the view axis. For a flare 10 units left of it, the ghosts
// stand 6 and 12 units to the right; with a glow of size 4 they measure 1 and 0.48.
constexpr Ghost kGhosts[2] = {{1.6f, 0.25f, 0.35f}, {2.2f, 0.12f, 0.25f}};

// A radial glow: full at the centre, falling to nothing at the rim.
std::vector<std::uint8_t> GlowPixels(int n)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The clamp keeps the corners black, where r exceeds 1. Squaring makes the falloff
            // steeper: halfway out, v is 0.5 and the byte is 64, not 128.
            const float v = Mathf::Clamp01(1.0f - r);
            const auto b = static_cast<std::uint8_t>(std::lround(255.0f * v * v));
            const std::size_t i = (static_cast<std::size_t>(y) * n + x) * 4;
            pixels[i] = pixels[i + 1] = pixels[i + 2] = b;
            pixels[i + 3] = b;
        }
    }
    return pixels;
}

}  // namespace

void LensFlare::Describe(FieldList& f)
{
    f.Add("globalTintColor", &LensFlare::globalTintColor);
    f.Add("size", &LensFlare::size);
}

LensFlareBatch::~LensFlareBatch() = default;

void LensFlareBatch::AddFlare(LensFlare& flare)
{
    // A flare added twice would be drawn twice and its light added twice, so a repeat is ignored.
    // RemoveFlare can therefore stop at its first match.
    if (!IsAdded(flare)) flares_.emplace_back(&flare);
}

void LensFlareBatch::RemoveFlare(LensFlare& flare)
{
    for (std::size_t i = 0; i < flares_.size(); ++i) {
        if (flares_[i].get() == &flare) {
            flares_.erase(flares_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool LensFlareBatch::IsAdded(const LensFlare& flare) const
{
    return std::any_of(flares_.begin(), flares_.end(), [&](const Ref<LensFlare>& f) { return f.get() == &flare; });
}

namespace {

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b)
{
    // Compares bits, not values: 0.0 and -0.0 count as different, which costs an upload but does
    // not miss a change. The empty test keeps memcmp from being given a null pointer.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The topology is left out because CameraQuads::Clear sets it to triangles on every update.
bool SameQuads(const MeshData& a, const MeshData& b)
{
    return SameBytes(a.vertices, b.vertices) && SameBytes(a.uv, b.uv) && SameBytes(a.colors, b.colors) &&
           SameBytes(a.indices, b.indices) && SameBytes(a.normals, b.normals);
}

}  // namespace

void LensFlareBatch::UpdateBatch()
{
    Camera* cam = flareCamera.get();
    if (!cam) return;
    if (Camera* game = gameCamera.get()) {
        // Only the rotation is copied; the flare camera keeps its own position, from which eye is
        // read below. This has to come before eye and forward are taken.
        cam->transform().rotation(game->transform().rotation());
        if (cam->fieldOfView() != game->fieldOfView()) cam->fieldOfView(game->fieldOfView());
        // The game camera's lens shift (a view moved aside by a panel)
        // moves the flares with the picture.
        const Matrix4x4& gp = game->projectionMatrix();
        const Vector2 shift(gp(0, 2), gp(1, 2));
        if (shift.x != 0.0f || shift.y != 0.0f) {
            // The reset comes first so that the shift is applied to the camera's plain projection
            // and not to the one shifted by the previous update.
            cam->ResetProjectionMatrix();
            cam->projectionMatrix(CameraMath::WithLensShift(cam->projectionMatrix(), shift));
        } else if (cam->hasCustomProjection()) {
            cam->ResetProjectionMatrix();
        }
    }
    CameraQuads::Clear(data_);
    const Vector3 eye = cam->transform().position();
    const Vector3 forward = cam->transform().forward();
    for (const Ref<LensFlare>& ref : flares_) {
        LensFlare* flare = ref.get();
        if (!flare || !flare->sceneObject().activeInHierarchy()) continue;
        const Transform& t = flare->transform();
        const Vector3 p = t.position();
        const float s = t.lossyScale().x * flare->size;
        const Color tint = flare->globalTintColor;
        // Written as negated comparisons so that NaN is skipped too, along with zero and negative
        // sizes or alphas.
        if (!(s > 0.0f) || !(tint.a > 0.0f)) continue;
        // The alpha scales the colour as well: red 0.8 at alpha 0.5 becomes 0.4, with the alpha
        // kept at 0.5.
        const Color glow(tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a);
        CameraQuads::Append(data_, p, Vector2(s, s), glow);
        // The point of the view axis at the flare's depth, found by projecting the eye-to-flare
        // vector onto forward. The ghosts thus stay at the same depth as their flare.
        const Vector3 axis = eye + forward * Vector3::Dot(p - eye, forward);
        for (const Ghost& g : kGhosts) {
            const Color c(glow.r * g.brightness, glow.g * g.brightness, glow.b * g.brightness, glow.a * g.brightness);
            CameraQuads::Append(data_, p + (axis - p) * g.along, Vector2(s * g.size, s * g.size), c);
        }
    }
    GfxDevice* device = GfxDevice::Current();
    if (!device) return;
    if (device_ != device) {
        Release();
        device_ = device;
    }
    // With no visible flare nothing is drawn; the mesh keeps its old contents for a later update.
    if (data_.vertices.empty()) return;
    if (!material_) {
        material_ = device->CreateMaterial("Additive");
        TextureDesc desc;
        desc.width = desc.height = 64;
        const std::vector<std::uint8_t> pixels = GlowPixels(desc.width);
        glow_ = device->CreateTexture(desc, pixels);
        device->SetTexture(material_, Shader::PropertyToID("_MainTex"), glow_);
    }
    if (!mesh_) {
        mesh_ = device->CreateMesh(data_);
        uploaded_ = data_;
    } else if (!SameQuads(data_, uploaded_)) {
        // On failure uploaded_ keeps its old value, so the next update sees the difference and
        // tries again.
        if (!device->UpdateMesh(mesh_, data_)) return;
        uploaded_ = data_;
    }
    Graphics::DrawMesh(mesh_, Matrix4x4::identity, material_, layer, cam);
}

void LensFlareBatch::Release()
{
    // Handles are destroyed only while their device is the current one. When UpdateBatch finds
    // another device, they are just forgotten, and the old pointer is compared but not followed.
    if (device_ && device_ == GfxDevice::Current()) {
        if (mesh_) device_->DestroyMesh(mesh_);
        if (material_) device_->DestroyMaterial(material_);
        if (glow_) device_->DestroyTexture(glow_);
    }
    mesh_ = {};
    material_ = {};
    glow_ = {};
    device_ = nullptr;
}

void LensFlareBatch::OnDestroy() { Release(); }

void LensFlareBatch::Describe(FieldList& f)
{
    f.Add("flareCamera", &LensFlareBatch::flareCamera);
    f.Add("gameCamera", &LensFlareBatch::gameCamera);
    f.Add("layer", &LensFlareBatch::layer);
}

}  // namespace Plat
