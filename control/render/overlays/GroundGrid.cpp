/*
 * Draws a ground grid whose lines keep their place in the world while the camera moves, by
 * resizing three textured quads and changing their texture tiling to match. Awake must run first:
 * it builds the quads where the scene gives none, makes sure each has a material of its own, and
 * puts one line texture on all three. The value setters then just store a value and raise
 * `updatePending`, and UpdateOnChange turns the stored state into scale, tiling and tint. The
 * index ties the parts together: quad, material, tiling and alpha 0 belong to the coarse density,
 * 2 to the fine one.
 */
#include "control/render/overlays/GroundGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/math/Vector4.h"

namespace CaelixControl {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

int Half(int v) { return v / 2; }

Plat::MeshData QuadData()
{
    // A unit square in the x-z plane, centred, seen from above (+y), its
    // texture running 0..1 across.
    Plat::MeshData d;
    d.name = "GroundGridQuad";
    d.vertices = {{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}};
    d.normals.assign(4, Plat::Vector3::up);
    d.uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    d.indices = {0, 1, 2, 0, 2, 3};
    return d;
}

}  // namespace

GroundGrid::GroundGrid() = default;
GroundGrid::~GroundGrid() = default;

// Corner puts the lines on the first `w` rows and columns, which repeat wrapping joins into a
// grid. Center puts a cross just below the middle: side 512 and width 1 give lo = 255 and hi =
// 256, so only row and column 255 are lit.
bool GroundGrid::OnLine(TextureType type, int s, int w, int x, int y)
{
    if (type == TextureType::Corner) return x < w || y < w;
    const int lo = Half(s) - 1 - Half(w);
    const int hi = lo + w;
    return (lo <= x && x < hi) || (lo <= y && y < hi);
}

void GroundGrid::BrightenLevel(std::span<Plat::Color32> pixels, int d, int level, int mipCount)
{
    if (d <= 0) {
        // No line brightness to scale from: the level is black.
        for (Plat::Color32& p : pixels) p = Plat::Color32(0, 0, 0, 255);
        return;
    }
    // The boost fades towards the smallest level. With 10 levels, level 5 and d = 16, m is 113.3 +
    // 16 = 129.3, so a line pixel of 16 becomes 129; at level 9 m equals d and nothing changes. A
    // single level counts as the last, which avoids dividing by zero.
    const float fall = mipCount > 1 ? static_cast<float>(level) / static_cast<float>(mipCount - 1) : 1.0f;
    const float m = std::min(255.0f, (1.0f - fall) * 255.0f + static_cast<float>(d));
    const float k = m / static_cast<float>(d);
    for (Plat::Color32& p : pixels) {
        const auto g = static_cast<std::uint8_t>(std::min(255.0f, k * static_cast<float>(p.r)));
        p = Plat::Color32(g, g, g, 255);
    }
}

Plat::Texture2DRef GroundGrid::CreateGridTexture(int size, TextureType type, int anisoLevel, float mipMapBias,
                                                 int lineWidth, bool keepReadable)
{
    size = std::max(1, size);
    Plat::Texture2DRef tex = Plat::Texture2D::Make(size, size, Plat::TextureFormat::RGB24, true, true);
    tex->name = "GroundGridTexture";
    tex->wrapMode = Plat::TextureWrapMode::Repeat;
    tex->filterMode = Plat::FilterMode::Trilinear;
    tex->anisoLevel = anisoLevel;
    tex->mipMapBias = mipMapBias;
    std::vector<Plat::Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t g = OnLine(type, size, lineWidth, x, y) ? 255 : 0;
            pixels[static_cast<std::size_t>(y * size + x)] = Plat::Color32(g, g, g, 255);
        }
    tex->SetPixels32(pixels, 0);
    // The smaller levels must come from the untouched level 0, before the loop below rewrites them
    // one by one.
    tex->GenerateMipmaps();
    const int t = tex->mipmapCount();
    for (int level = 1; level < t; ++level) {
        const int s = tex->MipWidth(level);
        std::vector<Plat::Color32> px = tex->GetPixels32(level);
        // The probe is a line pixel away from the crossing, where the line has its plain
        // brightness: for Corner on the bottom row near its middle, for Center a quarter of the
        // way up the vertical line. At side 1 sx is -1, hence the clamps.
        const int sx = Half(s) - 1;
        const int sy = type == TextureType::Corner ? 0 : Half(Half(s) - 1);
        const int probe = std::clamp(sy, 0, s - 1) * s + std::clamp(sx, 0, s - 1);
        const int d = px.empty() ? 0 : px[static_cast<std::size_t>(probe)].r;
        // Painting the line again at its full pixel width keeps it from thinning out as the level
        // halves. `d` was read before this, and BrightenLevel comes after, so painted pixels end
        // at exactly m.
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                if (OnLine(type, s, lineWidth, x, y)) {
                    const auto g = static_cast<std::uint8_t>(d);
                    px[static_cast<std::size_t>(y * s + x)] = Plat::Color32(g, g, g, 255);
                }
        BrightenLevel(px, d, level, t);
        tex->SetPixels32(px, level);
    }
    // The levels stay as written (no rebuild from level 0); the pixels
    // leave main memory once on the device.
    tex->Apply(false, !keepReadable && Plat::GfxDevice::Current() != nullptr);
    return tex;
}

namespace {

// The shared texture and the grids that use it: released with the last of
// them, so that it never outlives its device.
Plat::Texture2DRef& SharedTexture()
{
    static Plat::Texture2DRef shared;
    return shared;
}
// Counts grids, not calls: `usesShared_` lets each grid add and remove itself once.
int sharedUsers = 0;

}  // namespace

const Plat::Texture2DRef& GroundGrid::defaultGridTexture()
{
    // The reference can still be held after the texture itself was destroyed, so both cases build
    // a new one.
    Plat::Texture2DRef& shared = SharedTexture();
    if (!shared || shared->destroyed())
        shared = CreateGridTexture(defaultTextureSize, defaultTextureType, defaultTextureAnisoLevel,
                                   defaultTextureMipMapBias, defaultTextureLineWidth);
    return shared;
}

Plat::Vector3 GroundGrid::LinePlaneIntersection(const Plat::Vector3& point, const Plat::Vector3& direction,
                                                const Plat::Vector3& planePoint, const Plat::Vector3& normal)
{
    const float dn = Plat::Vector3::Dot(direction, normal);
    if (dn == 0.0f) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan};
    }
    // The factor is the signed number of `direction` lengths to the plane, so a plane behind the
    // point is met too. From height 10 with direction (0, -2, 0), the plane y = 0 gives -10 / -2 =
    // 5.
    return point + direction * (Plat::Vector3::Dot(planePoint - point, normal) / dn);
}

void GroundGrid::CreateQuads()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (device == nullptr || quad0.get() != nullptr) return;
    quadMesh_ = device->CreateMesh(QuadData());
    Plat::Ref<Plat::SceneObject>* quads[3] = {&quad0, &quad1, &quad2};
    Plat::MaterialHandle* mats[3] = {&material0, &material1, &material2};
    for (int i = 0; i < 3; ++i) {
        Plat::SceneObject* q = sceneObject().scene().CreateObject("GridQuad" + std::to_string(i), &sceneObject());
        q->layer(sceneObject().layer());
        auto* r = q->AddComponent<Plat::MeshRenderer>();
        r->mesh = quadMesh_;
        *mats[i] = device->CreateMaterial(Plat::BuiltinShaders::kAdditiveTiled);
        r->material = *mats[i];
        *quads[i] = q;
    }
    // Marks the materials as already separate, so that EnsureMaterials does not copy them again.
    ownMaterials_ = true;
    materialsReady_ = true;
}

void GroundGrid::EnsureMaterials()
{
    if (materialsReady_) return;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // The ready flag stays down without a device, so a later call can still make the copies.
    if (device == nullptr) return;
    Plat::Ref<Plat::SceneObject>* quads[3] = {&quad0, &quad1, &quad2};
    Plat::MaterialHandle* mats[3] = {&material0, &material1, &material2};
    for (int i = 0; i < 3; ++i) {
        Plat::SceneObject* q = quads[i]->get();
        Plat::MeshRenderer* r = q != nullptr ? q->GetComponent<Plat::MeshRenderer>() : nullptr;
        if (r == nullptr || !r->material) continue;
        // Each quad its own copy, so that the tints differ.
        *mats[i] = device->CopyMaterial(r->material);
        r->material = *mats[i];
    }
    ownMaterials_ = true;
    materialsReady_ = true;
}

// The grid does not take over the texture passed in: OnDestroy destroys only the grid's own
// texture and the shared one.
void GroundGrid::SetTexture(Plat::TextureHandle texture)
{
    EnsureMaterials();
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (device == nullptr) return;
    static const int mainTex = Plat::Shader::PropertyToID("_MainTex");
    for (Plat::MaterialHandle m : {material0, material1, material2})
        if (m) device->SetTexture(m, mainTex, texture);
}

void GroundGrid::Awake()
{
    if (quad0.get() == nullptr) CreateQuads();
    const bool defaults = textureSize == defaultTextureSize && textureType == defaultTextureType &&
                          textureAnisoLevel == defaultTextureAnisoLevel &&
                          textureMipMapBias == defaultTextureMipMapBias && textureLineWidth == defaultTextureLineWidth;
    if (defaults) {
        // A second Awake on the same grid must not count it twice, or the shared texture would
        // never be released.
        if (!usesShared_) ++sharedUsers;
        usesShared_ = true;
        SetTexture(defaultGridTexture()->handle());
    } else {
        ownTexture_ = CreateGridTexture(textureSize, textureType, textureAnisoLevel, textureMipMapBias,
                                        textureLineWidth);
        SetTexture(ownTexture_->handle());
    }
    updatePending = true;
}

void GroundGrid::SetColor(const Plat::Color& value)
{
    if (value == color) return;
    color = value;
    updatePending = true;
}

void GroundGrid::SetOpacity(float value)
{
    if (value == opacity) return;
    opacity = value;
    updatePending = true;
}

// A second factor beside `opacity`, so that a fade can run without losing the opacity that was
// set: 0.15 with a tween of 0.5 draws at 0.075.
void GroundGrid::tweenOpacity(float value)
{
    if (value == _tweenOpacity) return;
    _tweenOpacity = value;
    updatePending = true;
}

// Shifts the ladder of spacings: with `tilesDelta` 9, a value of 2 gives steps 2, 18, 162 in place
// of 1, 9, 81.
void GroundGrid::SetBaseScaleMultiply(float value)
{
    if (value == BaseScaleMult) return;
    BaseScaleMult = value;
    updatePending = true;
}

// Recomputes at once, whether or not a change is pending.
void GroundGrid::UpdateImmediate()
{
    updatePending = false;
    UpdateCameras();
    UpdateOnChange();
}

void GroundGrid::LateUpdate()
{
    // `color` is a public field, so a direct write bypasses SetColor and is caught here.
    // UpdateOnChange records `colorLast` only when it reaches its end, so a colour changed while
    // the grid is hidden keeps asking for an update until it is drawn.
    if (!(color == colorLast)) updatePending = true;
    AfterUpdates();
}

void GroundGrid::UpdateCameraFocalCenter()
{
    const Plat::Camera* cam = camera();
    if (cam == nullptr) return;
    const Plat::Vector3 origin = cam->transform().position();
    const Plat::Vector3 forward = cam->transform().forward();
    const Plat::Vector3 grid = transform().position();
    // The plane is upright, through the grid's position and facing the camera's heading. Looking
    // straight down leaves it no normal, and the NaN result carries through to `CameraAngleTouch`.
    CameraFocalCenter = LinePlaneIntersection(origin, forward, grid, {forward.x, 0.0f, forward.z});
    const float q = (CameraFocalCenter - origin).magnitude();
    if (q == lastCameraDistFromFocal && grid == lastGridPosition) return;
    lastCameraDistFromFocal = q;
    lastGridPosition = grid;
    const float r = (CameraFocalCenter.y - grid.y) / q;
    CameraAngleTouch = std::fabs(r) < 1.0f ? -std::asin(r) * kRadToDeg : std::numeric_limits<float>::quiet_NaN();
}

void GroundGrid::UpdateOnChange()
{
    const Plat::Camera* cam = camera();
    if (cam == nullptr) return;
    // A factor of 1 would never move the step below, and 0 would divide by zero.
    if (tilesDelta <= 1) tilesDelta = 2;
    // `center` only changes where the distance is measured from; the quads and the height test
    // stay with the object.
    const Plat::Vector3 p = center ? *center : transform().position();
    const Plat::Vector3 camPos = cam->transform().position();
    const float f = (camPos - p).magnitude();
    const int layer = sceneObject().layer();
    bool visible = true;
    if (fadeWithCameraNear) visible = camPos.y > transform().position().y;
    for (Plat::Ref<Plat::SceneObject>* q : {&quad0, &quad1, &quad2})
        if (Plat::SceneObject* o = q->get()) {
            o->layer(layer);
            if (o->activeSelf() != visible) o->SetActive(visible);
        }
    if (!visible) return;

    // Stays at 1, fully shown, when fading is off or the touching angle is NaN.
    float k = 1.0f;
    if (fadeWithCameraNear) {
        UpdateCameraFocalCenter();
        if (!std::isnan(CameraAngleTouch)) {
            const Plat::Vector3 fwd = cam->transform().forward();
            // Positive when looking down. A level view from 1 above the grid and 10 away has a
            // touching angle of -5.74 degrees, so k = 0.574. The clamp keeps rounding from pushing
            // asin out of its range.
            const float pitch = std::asin(std::clamp(-fwd.normalized().y, -1.0f, 1.0f)) * kRadToDeg;
            k = std::clamp((pitch - CameraAngleTouch) / kFadePitchDegrees, 0.0f, 1.0f);
        }
    }
    const float tan30 = std::tan(30.0f / kRadToDeg);
    // The height a 60 degree view spans at distance f, times the multiplier; the camera's own
    // angle is not read. A distance of 10 gives 17.32.
    const float v = 2.0f * tan30 * f * CurrentScaleMult;
    const auto a = static_cast<float>(tilesDelta);
    // The step starts two levels down and grows by `a` until it reaches v. With the defaults and v
    // = 17.32 it goes 1/81, 1/9, 1, 9, 81 and stops at 81.
    float b = BaseScaleMult / (a * a);
    // A bounded walk: a non-finite distance leaves b where it starts.
    for (int guard = 0; v > b && guard < 64; ++guard) b *= a;
    v_ = v;
    b_ = b;
    const float prev = b / a;
    // How far v has come from the previous step to this one: (17.32 - 9) / 72 = 0.116. The test
    // guards the division when the steps do not grow, as with a base of 0.
    scaleRatio = b > prev ? std::clamp((v - prev) / (b - prev), 0.0f, 1.0f) : 0.0f;
    for (Plat::Ref<Plat::SceneObject>* q : {&quad0, &quad1, &quad2})
        if (Plat::SceneObject* o = q->get()) o->transform().localScale(Plat::Vector3::one * (v * baseScale));

    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (device == nullptr) return;
    static const int st = Plat::Shader::PropertyToID("_MainTex_ST");
    static const int tint = Plat::Shader::PropertyToID("_TintColor");
    // Tiling grows with v just as the quad does, so a tile's size depends on b alone: with the
    // defaults b / 2 in the grid's units, 40.5 for b = 81.
    const float repeat0 = b > 0.0f ? v / b * static_cast<float>(baseTiles) : 0.0f;
    const float repeats[3] = {repeat0, repeat0 * a, repeat0 * a * a};
    // An odd factor needs the tile's middle at the quad's centre for the densities to line up:
    // with 9, a coarse tile's edge lies 4.5 fine tiles out, which is a fine edge too. An even
    // factor lines up from a tile's corner.
    const float extra = tilesDelta % 2 == 1 ? -0.5f : 0.0f;
    const float g = k * color.a * opacity * _tweenOpacity;
    // At v = b the fine quad has faded out and the coarse one is full. Just beyond, b jumps by `a`
    // and each density moves on to the next quad at the same strength, so the switch does not
    // show.
    const float alphas[3] = {g * scaleRatio, g, g * (1.0f - scaleRatio)};
    const Plat::MaterialHandle mats[3] = {material0, material1, material2};
    for (int i = 0; i < 3; ++i) {
        if (!mats[i]) continue;
        // Half the tiling is taken off so that the pattern grows from the quad's centre, not from
        // its corner.
        const float off = -0.5f * repeats[i] + extra;
        device->SetVector(mats[i], st, {repeats[i], repeats[i], off, off});
        device->SetColor(mats[i], tint, {color.r, color.g, color.b, alphas[i]});
    }
    colorLast = color;
}

void GroundGrid::OnDestroy()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (device == nullptr) return;
    // Only materials made or copied here are destroyed, never ones still shared with the scene.
    if (ownMaterials_)
        for (Plat::MaterialHandle m : {material0, material1, material2})
            if (m) device->DestroyMaterial(m);
    material0 = material1 = material2 = {};
    if (quadMesh_) device->DestroyMesh(quadMesh_);
    quadMesh_ = {};
    if (ownTexture_) ownTexture_->Destroy();
    ownTexture_.reset();
    // The count drops only for a grid that was counted, and the last one out destroys the texture;
    // a later grid then builds it anew.
    if (usesShared_ && --sharedUsers == 0) {
        if (SharedTexture()) SharedTexture()->Destroy();
        SharedTexture().reset();
    }
    usesShared_ = false;
}

}  // namespace CaelixControl
