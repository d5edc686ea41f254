#pragma once
// Caelix::ModelCometNucleus: the comet model drawn: the lit nucleus (a plain
// sphere of the comet's colour, `color` transparent black: the palette's),
// and the head and tail parts: the circle (a glow facing the camera), the
// ellipse (a glow squeezed toward a circle when the comet is seen along its
// axis) and the tail, whose particle systems stream away from the Sun.
// Parts not given by the template are made at each enable and destroyed
// at each disable: a circle and an ellipse glow, and a tail with one
// particle system.
//
// Each frame in the live view the model turns its forward axis toward the
// Sun, keeps the circle hidden (the body switches it off) and shapes the
// tail and ellipse for the group's camera; the particles follow
// `particlesPlayback`, and after every enable the tail is pre-run for 10 s
// so it shows fully formed. Under a fixed camera (snapshots) the circle is
// shown and the model keeps the rotation it is given. Main thread only.

#include "engine/Element.h"
#include "engine/ModelComet.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Material.h"
#include "platform/math/Color.h"
#include "render/SphereDrawing.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Plat {
class Camera;
class FieldList;
class ParticleSystem;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class QuadAtlas;

class ModelCometNucleus : public ModelComet {
public:
    Plat::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    float ambient = 0.03f;

    Plat::Ref<Plat::SceneObject> cometCirc;
    Plat::Ref<Plat::SceneObject> cometEllipse;
    Plat::Ref<Plat::SceneObject> cometTail;
    std::vector<Plat::Ref<Plat::ParticleSystem>> particles;
    Plat::Ref<Plat::ParticleSystem> particlesDust;
    bool autoRotateToSun = true;
    float quadScreenSizePer = 0.015f;
    bool particlesPlayback = true;
    bool particlesPlaybackLast = false;
    bool resetParticlesTime = true;
    // Tail length in nucleus radii, for the parts made by the model.
    float tailLength = 2.0e5f;
    // The Sun (key 0 of the view's star group), made on first use, and its
    // place relative to the comet, refreshed every frame.
    std::unique_ptr<Element::Target> sunTarget;
    MSpace sunPosition;

    ~ModelCometNucleus() override;

    void Create() override;
    void Clear() override;
    void FinalizeOnViewGroupsReady(ViewGroup& viewGroup) override;

    void ResetParticlesTime();
    void UpdateParticlesPlayback();
    void UpdateParticleSizeAndRotation(float distance, float fov);
    void UpdateCometVisualsFromCamera(const Plat::Camera& camera);
    void ResetForStaticView();
    void FinalizeOnStaticCamera(const Plat::Camera& camera);
    // The particle step of a frame (pre-run after an enable, playback).
    void UpdateParticles();
    // The Sun's direction from the comet in the comet's own axes, or zero.
    Plat::Vector3 DirectionToSun();
    // The tail's scale: its length in real nucleus radii (see the .cpp).
    void UpdateTailScale();

    const SphereDrawing& drawing() const { return drawing_; }

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Plat::Color ResolvedColor();
    void CreateParts();
    // Destroys the parts the model made and gives back their resources.
    void ReleaseParts();
    Plat::SceneObject* MakeGlow(const char* name, float scale, float alpha);

    SphereDrawing drawing_;
    std::vector<Plat::MaterialRef> glowMaterials_;
    std::shared_ptr<QuadAtlas> atlas_;
    Plat::TextureHandle dot_;
    std::uint64_t dotDevice_ = 0;  // serial of the dot's device
    std::vector<Plat::Ref<Plat::SceneObject>> madeParts_;
    Element::Target sunElement_;
};

}  // namespace Caelix
