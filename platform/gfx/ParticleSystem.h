#pragma once
// Plat::ParticleSystem: a small CPU particle system drawn as camera-facing
// quads through the object's renderer (shader "Particles/Additive": the
// material's tint times `texture`, white when none, times each particle's
// colour; a particle whose half size exceeds `maxScreenCover` times its
// distance from the camera fades in proportion, 0: never). Particles are born at the
// object's origin at `rate` per second, fly along the object's local -z at
// `startSpeed` (local units per second, each particle's speed 1 +- `speedSpread`
// times it) spread by `spread` (0..1 of the speed sideways), grow from `startSize` to `endSize` (world units) and
// take `colorOverLifetime` at their age over `lifetime` seconds.
//
// Play starts or resumes, Pause freezes them (they stay drawn), Stop clears
// them. Simulate(t, withChildren, restart) advances by t seconds at once in
// fixed steps (from nothing when restart), so a tail can be shown fully
// formed; withChildren does the same for the particle systems of the
// objects below. Random numbers come from a seeded generator: the same
// calls give the same particles. The drawn mesh's storage is reserved for
// `maxParticles` and reused every frame; a frame in which the particles,
// their sizes and the object's scale stayed as last drawn (paused, or
// stopped) builds and uploads nothing. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Material.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Plat {

class FieldList;
class GfxDevice;
class MeshRenderer;

class ParticleSystem : public Behaviour {
public:
    float rate = 40.0f;
    float lifetime = 6.0f;
    float startSpeed = 1.0f;
    float spread = 0.08f;
    float speedSpread = 0.2f;
    float startSize = 0.2f;
    float endSize = 1.0f;
    int maxParticles = 512;
    bool playOnAwake = true;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    float maxScreenCover = 0.0f;
    // Not owned; read when the material is made.
    TextureHandle texture;
    Gradient colorOverLifetime;

    struct Particle {
        Vector3 position;  // local
        Vector3 velocity;  // local units per second
        float age = 0.0f;
    };

    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    void Simulate(float t, bool withChildren, bool restart);
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const MaterialRef& material();

    static void Describe(FieldList& fields);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Step(float dt);
    float Random01();
    void Rebuild();

    std::vector<Particle> particles_;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    std::uint32_t seed_ = 12345u;
    MeshData data_;
    // What the last built mesh showed: a frame that would build the same
    // mesh keeps it.
    bool changed_ = true;
    float builtScale_ = 0.0f, builtStartSize_ = 0.0f, builtEndSize_ = 0.0f, builtLifetime_ = 0.0f;
    MeshHandle mesh_;
    GfxDevice* device_ = nullptr;
    MaterialRef material_;
    Ref<MeshRenderer> renderer_;
};

}  // namespace Plat
