/*
 * Keeps one point sprite per listed star and works out each sprite's size from its distance to the
 * camera. ShowSun, OnEnable and CreateParticles raise the updatePending and updateSizes flags;
 * LateUpdate matches the arrays to the star limit before the base class step, and UpdateOnChange
 * does the sizing and hands the arrays to Upload. The mesh, material and atlas are made by the
 * first Upload that finds a device, so earlier calls must cope without them. Array index i is star
 * i of the list throughout, with the Sun at index 0.
 */
#include "control/render/sky/StarsParticles.h"

#include "control/render/sky/StarsList.h"
#include "control/scene/CameraControl.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/math/Mathf.h"
#include "sky/StarsControl.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

namespace {
// ln 200: the camera distance term reaches its top at 200 parsecs.
constexpr float kLn200 = 5.2983174f;
// Within this distance of the origin the camera stands at the Sun.
constexpr float kAtOrigin = 0.0001f;
}  // namespace

// Only raises flags: the Sun's size is zeroed or restored by UpdateOnChange, which rewrites it
// along with the others.
void StarsParticles::ShowSun(bool show)
{
    if (show == showSun) return;
    showSun = show;
    updatePending = true;
    updateSizes = true;
}

void StarsParticles::opacity(float value)
{
    if (value == _opacity) return;
    _opacity = value;
    // Our own material's tint starts opaque.
    if (_opacityOriginal < 0.0f) _opacityOriginal = 1.0f;
    ApplyTint();
}

void StarsParticles::ApplyTint()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device || !material_) return;
    // A negative original means that no opacity has been set yet; it counts as 1, so the default
    // _opacity of 1 gives alpha 1.
    const float original = _opacityOriginal < 0.0f ? 1.0f : _opacityOriginal;
    device->SetColor(material_, Plat::Shader::PropertyToID("_TintColor"),
                     Plat::Color{1.0f, 1.0f, 1.0f, original * _opacity});
    if (renderer_) renderer_->enabled(_opacity > 0.0f && particleCount() > 0);
}

void StarsParticles::CreateParticles()
{
    const std::vector<StarInfo>& stars = StarsList::Stars();
    const int n = std::clamp(StarsList::LimitCount().v(), 0, static_cast<int>(stars.size()));
    const auto old = data_.vertices.size();
    const auto size = static_cast<std::size_t>(n);
    data_.topology = Plat::MeshTopology::Points;
    data_.vertices.resize(size);
    data_.uv.resize(size);
    data_.colors.resize(size);
    // Only indices past the old size are filled: growing from 100 to 150 writes 100 to 149, and
    // shrinking writes none. New sprites have half size 0 until UpdateOnChange sizes them.
    for (std::size_t i = old; i < size; ++i) {
        const StarInfo& s = stars[i];
        data_.vertices[i] = s.Pos3D;
        data_.uv[i] = Plat::Vector2{0.0f, 0.0f};
        // A star without a colour index (NaN) is drawn white.
        data_.colors[i] = std::isnan(s.ColorIndex) ? Plat::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                                   : Caelix::Stars::StarsControl::ColorFromColorIndex(s.ColorIndex);
        data_.colors[i].a = 1.0f;
    }
    created_ = true;
    updatePending = true;
    updateSizes = true;
}

void StarsParticles::LateUpdate()
{
    if (!created_ || particleCount() != StarsList::LimitCount().v()) CreateParticles();
    ObjectViewUpdater::LateUpdate();
}

void StarsParticles::UpdateOnChange()
{
    if (!created_) return;
    Plat::Camera* cam = camera();
    // At least 1, because h below divides by it and a screen may report height 0.
    const float H = std::max(1.0f, static_cast<float>(Plat::Screen::height()));
    const float t = CameraControl::CameraTangentAngle::Get(60.0f);
    // The camera in the object's space (the star frame).
    const Plat::Vector3 camPos =
        cam ? transform().InverseTransformPoint(cam->transform().position()) : Plat::Vector3{};
    const float m = camPos.magnitude();
    // The factor k runs from 0.6 within 1 parsec to 1.1 at 200 parsecs and beyond. The fourth
    // power holds it low for long: at m = 14.14, q is 0.5 and k only about 0.63.
    float k = 0.6f;
    if (m > 1.0f) {
        const float q = Plat::Mathf::Clamp01(std::log(m) / kLn200);
        k = 0.6f + 0.5f * q * q * q * q;
    }
    if (m > kAtOrigin) updateSizes = true;
    if (!updateSizes) return;
    updateSizes = false;

    const std::vector<StarInfo>& stars = StarsList::Stars();
    // The extent of one screen pixel at distance 1. Times d it is the one-pixel floor, and times
    // kMaxPixels as well it is the ceiling S.
    const float h = 2.0f * t / H;
    const std::size_t n = std::min(data_.vertices.size(), stars.size());
    Plat::Vector2* uv = data_.uv.data();
    for (std::size_t i = 0; i < n; ++i) {
        const float d = Plat::Vector3::Distance(camPos, stars[i].Pos3D);
        const float S = kMaxPixels * h * d;
        // S is 0 when the camera stands on the star; taking x as 1 avoids the division by zero,
        // and the size then comes out as 0.
        const float x = S > 0.0f ? Plat::Mathf::Clamp01(k * stars[i].AMagP / S) : 1.0f;
        const float e = 1.0f - x;
        // A cubic ease: x = 0.5 gives 1 - 0.125 = 0.875 of S, which is 12.25 pixels, while x =
        // 0.01 gives about 0.42 pixels, which the floor raises to one.
        const float size = std::max(S * (1.0f - e * e * e), h * d);
        uv[i].y = 0.5f * size;
    }
    // Must follow the loop, which has just written a size for index 0 too.
    if (!showSun && n > 0) uv[0].y = 0.0f;
    Upload();
}

void StarsParticles::Upload()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return;
    if (!mesh_) {
        mesh_ = device->CreateMesh(data_);
        material_ = device->CreateMaterial(Plat::BuiltinShaders::kStarSprite);
        Plat::TextureDesc desc;
        desc.width = desc.height = 256;
        desc.mipmaps = true;
        desc.filter = Plat::FilterMode::Trilinear;
        atlas_ = device->CreateTexture(desc, Caelix::Stars::StarsControl::MakeAtlasPixels(256));
        device->SetTexture(material_, Plat::Shader::PropertyToID("_MainTex"), atlas_);
        renderer_ = sceneObject().GetComponent<Plat::MeshRenderer>();
        if (!renderer_) renderer_ = sceneObject().AddComponent<Plat::MeshRenderer>();
        renderer_->mesh = mesh_;
        renderer_->material = material_;
        renderer_->castShadows = renderer_->receiveShadows = false;
        // Applies an opacity set before the material existed, when ApplyTint returned early.
        ApplyTint();
    } else {
        device->UpdateMesh(mesh_, data_);
        // The particle count may have gone to or from zero since the tint was last applied.
        if (renderer_) renderer_->enabled(_opacity > 0.0f && particleCount() > 0);
    }
    ++uploads_;
}

void StarsParticles::OnEnable()
{
    updatePending = true;
    updateSizes = true;
}

void StarsParticles::OnDisable() {}

void StarsParticles::OnDestroy()
{
    // The handles are cleared below with or without a device, so a second call has nothing left to
    // destroy.
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        if (mesh_) device->DestroyMesh(mesh_);
        if (material_) device->DestroyMaterial(material_);
        if (atlas_) device->DestroyTexture(atlas_);
    }
    mesh_ = {};
    material_ = {};
    atlas_ = {};
}

}  // namespace CaelixControl
