#pragma once
// CaelixControl::QuadParticle and CometModel: the two small models that keep
// a body visible at any distance. Both redraw by change (ObjectViewUpdater):
// their work runs when their camera or their own placement moved, or when a
// setter changed a value.
//
// QuadParticle: a camera-facing soft dot of a fixed size in pixels
// (ScreenSizeMult x ScreenSizePX), tinted in the body's colour; its
// meshes and dot are the main front end's shared quad resources.
//
// CometModel: the nucleus circle (never below minScreenSizePX on screen),
// the coma ellipse (round head-on, stretched from the side) and the tail
// along the comet's forward axis, which the model turns away from the Sun;
// the tail's flat side faces the camera. Its particle systems, the gas
// tail's and the coma's (`particles`) and the dust tail's (`particlesDust`),
// stream away from the Sun from the nucleus; they run only while the comet
// is at least 18 px on screen (paused, and the dust hidden, below that).
// Main thread only.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "control/scene/SolarBodyParts.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/Material.h"
#include "platform/math/Color.h"

namespace Caelix {
class QuadAtlas;
}
namespace Plat {
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace Plat

namespace CaelixControl {

class CalcOrbital;
class SolarBody;

// A glow drawn with the shared soft dot: additive, tinted. Device resources
// go back with the glow.
class GlowDrawing {
public:
    ~GlowDrawing();
    // Puts a renderer of the quad mesh (or `mesh`) on the object.
    Plat::MeshRenderer* Attach(Plat::SceneObject& object, const Plat::Color& tint, Plat::MeshHandle mesh = {});
    void SetTint(const Plat::Color& tint);
    // The shared soft dot (empty before the first Attach on a device).
    Plat::TextureHandle dot() const { return dot_; }
    void Release();

private:
    std::vector<Plat::MaterialRef> materials_;
    std::shared_ptr<Caelix::QuadAtlas> atlas_;
    Plat::TextureHandle dot_;
    std::uint64_t device_ = 0;
};

class QuadParticle : public SolarBodyQuad {
public:
    static constexpr float DefaultQuadSize = kDefaultScreenSizePX;

    Plat::Color color{1.0f, 1.0f, 1.0f, 1.0f};

    void SetScreenSize(float px);
    void SetScreenSizeMult(float multiplier) override;
    // The size back to the default (the multiplier stays).
    void SetDefaultScreenSizes() override;

    // The uniform scale that shows `px` pixels at distance d through the
    // camera.
    static float ScaleForPixels(const Plat::Camera& camera, float d, float px);

protected:
    void Awake() override { updatePending = true; }
    void Start() override;
    void OnDestroy() override;
    void UpdateOnChange() override;

private:
    GlowDrawing glow_;
};

class CometModel : public SolarBodyCometModel {
public:
    static constexpr float DefaultMinScreenSizePX = 8.0f;
    static constexpr float kEffectsFromPX = 18.0f;

    Plat::Ref<Plat::Transform> cometCirc;
    Plat::Ref<Plat::Transform> cometEllipse;
    Plat::Ref<Plat::Transform> cometTail;
    std::vector<Plat::Ref<Plat::ParticleSystem>> particles;
    Plat::Ref<Plat::ParticleSystem> particlesDust;
    Plat::Ref<SolarBody> body;
    Plat::Ref<CalcOrbital> calc;
    float borderOffset = -0.7f;
    bool autoRotateToSun = true;
    float defaultTailScale = 1.6f;
    float screenSizePX = 0.0f;
    float minScreenSizePX = DefaultMinScreenSizePX;
    float maxScreenSizePX = std::numeric_limits<float>::quiet_NaN();
    bool effectsEnabled = true;
    Plat::Color color{0.75f, 0.95f, 1.0f, 1.0f};

    void SetScreenSizeMult(float multiplier) override;
    void SetMinScreenSizePX(float px);
    void SetMaxScreenSizePX(float px);
    void SetDefaultScreenSizes() override;
    void EnableEffects(bool flag);
    void UpdateScreenSize(const Plat::Camera& camera);
    void UpdateEffectsEnabled();

    // The circle and tail factors for a measured size (circle first).
    struct Factors {
        float circle;
        float tail;
    };
    Factors SizeFactors(float s) const;
    // Builds the circle, ellipse and tail children, and the gas, coma and
    // dust particle systems, when the scene gave none.
    void CreateParts();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void UpdateOnChange() override;

private:
    void CreateParticles();
    GlowDrawing glow_;
    Plat::MeshHandle tailMesh_;
    std::uint64_t tailDevice_ = 0;
};

}  // namespace CaelixControl
