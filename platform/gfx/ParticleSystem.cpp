/*
 * Moves particles on the CPU and turns them into one mesh of quads. Update feeds the frame time to
 * Step, which ages, removes and emits particles; Simulate drives the same Step in fixed slices.
 * Step, Stop and a restarting Simulate set changed_, which LateUpdate reads to decide whether
 * Rebuild must refill the arrays for upload. LateUpdate then hands mesh and material to the
 * object's renderer.
 */
#include "platform/gfx/ParticleSystem.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {

constexpr float kStep = 1.0f / 30.0f;
const Vector2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};

}  // namespace

void ParticleSystem::Awake()
{
    if (playOnAwake) playing_ = true;
}

void ParticleSystem::Play()
{
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Pause()
{
    if (playing_) paused_ = true;
}

void ParticleSystem::Stop()
{
    playing_ = false;
    paused_ = false;
    particles_.clear();
    emitCarry_ = 0.0f;
    changed_ = true;
}

float ParticleSystem::Random01()
{
    // Unsigned overflow wraps by definition. The upper 24 bits over 2^24 fit a float exactly, so
    // the result stays below 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

void ParticleSystem::Step(float dt)
{
    // Written so that NaN is refused too; a zero step leaves changed_ alone.
    if (!(dt > 0.0f)) return;
    changed_ = true;
    for (Particle& p : particles_) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
    }
    const float life = lifetime > 0.0f ? lifetime : 0.0f;
    // Removal comes before emission, so the places of expired particles can be filled in the same
    // step.
    std::erase_if(particles_, [life](const Particle& p) { return p.age >= life; });
    // Fractions of a particle carry over: at rate 40 and a step of 1/30 s, 1.33 are due, one is
    // born and 0.33 waits.
    emitCarry_ += std::max(rate, 0.0f) * dt;
    const auto cap = static_cast<std::size_t>(std::max(maxParticles, 0));
    while (emitCarry_ >= 1.0f) {
        emitCarry_ -= 1.0f;
        // At the cap the due particle is dropped, not postponed, so no burst follows when room
        // appears.
        if (particles_.size() >= cap) continue;
        const float a = Random01() * 6.2831853f;
        // The square root spreads directions evenly over the disc instead of crowding them toward
        // the axis.
        const float s = spread * std::sqrt(Random01()) * startSpeed;
        Particle p;
        const float k = std::clamp(speedSpread, 0.0f, 1.0f);
        p.velocity = Vector3{std::cos(a) * s, std::sin(a) * s, -startSpeed * (1.0f - k + 2.0f * k * Random01())};
        // Births are scattered within the step and moved to match, so particles of one long step
        // do not start bunched together.
        p.age = Random01() * dt;
        p.position = p.velocity * p.age;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart)
{
    if (restart) {
        particles_.clear();
        emitCarry_ = 0.0f;
        seed_ = 12345u;
        changed_ = true;
    }
    // The last slice is cut short: t = 0.05 runs one step of 1/30 and one of about 0.0167.
    for (float done = 0.0f; done < t; done += kStep) Step(std::min(kStep, t - done));
    if (withChildren) {
        std::vector<ParticleSystem*> below;
        sceneObject().GetComponentsInChildren<ParticleSystem>(true, below);
        // Children get withChildren false, since this list already holds the systems below;
        // passing true would advance deeper ones repeatedly.
        for (ParticleSystem* p : below)
            if (p != this) p->Simulate(t, false, restart);
    }
}

void ParticleSystem::Update()
{
    if (playing_ && !paused_) Step(Time::deltaTime());
}

const MaterialRef& ParticleSystem::material()
{
    if (!material_) {
        material_ = Material::Create("Particles/Additive");
        material_->SetColor("_TintColor", tint);
        material_->SetFloat("_MaxCover", maxScreenCover);
        if (texture) material_->SetTexture("_MainTex", texture);
    }
    return material_;
}

void ParticleSystem::Rebuild()
{
    const std::size_t n = particles_.size();
    data_.vertices.resize(n * 4);
    data_.normals.resize(n * 4);
    data_.uv.resize(n * 4);
    data_.colors.resize(n * 4);
    data_.indices.resize(n * 6);
    const float world = transform().lossyScale().x;
    const float life = lifetime > 0.0f ? lifetime : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        const float t = std::clamp(p.age / life, 0.0f, 1.0f);
        const float size = startSize + (endSize - startSize) * t;
        const Color c = colorOverLifetime.Evaluate(t);
        const Color premultiplied(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t v = i * 4 + k;
            // All four corners sit at the centre and the offset travels in the normals, so camera
            // movement needs no rebuild.
            data_.vertices[v] = p.position;
            // The camera-facing offset, in world units.
            data_.normals[v] = Vector3{kCorners[k].x * size * world, kCorners[k].y * size * world, 0.0f};
            data_.uv[v] = Vector2{kCorners[k].x + 0.5f, kCorners[k].y + 0.5f};
            data_.colors[v] = premultiplied;
        }
        const auto b = static_cast<std::uint32_t>(i * 4);
        // Both triangles wind the same way; particle 1 gets 6, 7, 5 and 6, 5, 4.
        const std::uint32_t tri[6] = {b + 2, b + 3, b + 1, b + 2, b + 1, b};
        std::copy(tri, tri + 6, data_.indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
}

void ParticleSystem::LateUpdate()
{
    GfxDevice* device = GfxDevice::Current();
    if (!device) return;
    // The old handle belongs to another device; dropping it forces a new mesh on this one.
    if (device_ && device_ != device) mesh_ = {};
    if (data_.vertices.capacity() == 0) {
        const auto cap = static_cast<std::size_t>(std::max(maxParticles, 1));
        data_.vertices.reserve(cap * 4);
        data_.normals.reserve(cap * 4);
        data_.uv.reserve(cap * 4);
        data_.colors.reserve(cap * 4);
        data_.indices.reserve(cap * 6);
    }
    const float scale = transform().lossyScale().x;
    // Rebuild also reads scale, sizes and lifetime, so editing startSize while paused still
    // refreshes the mesh.
    const bool same = !changed_ && mesh_ && device_ == device && scale == builtScale_ &&
                      startSize == builtStartSize_ && endSize == builtEndSize_ && lifetime == builtLifetime_;
    if (!same) {
        Rebuild();
        changed_ = false;
        builtScale_ = scale;
        builtStartSize_ = startSize;
        builtEndSize_ = endSize;
        builtLifetime_ = lifetime;
        if (!mesh_) {
            mesh_ = device->CreateMesh(data_);
            device_ = device;
        } else {
            device->UpdateMesh(mesh_, data_);
        }
    }
    MeshRenderer* r = renderer_.get();
    if (!r) {
        r = sceneObject().GetComponent<MeshRenderer>();
        if (!r) r = sceneObject().AddComponent<MeshRenderer>();
        renderer_ = r;
    }
    r->mesh = mesh_;
    r->material = material()->handle();
}

void ParticleSystem::OnDestroy()
{
    // The renderer lets go first, so it is not left naming a destroyed mesh.
    if (MeshRenderer* r = renderer_.get()) {
        r->mesh = {};
        r->material = {};
    }
    // device_ is dereferenced only while it is still the current device.
    if (mesh_ && device_ && device_ == GfxDevice::Current()) device_->DestroyMesh(mesh_);
    mesh_ = {};
    material_.reset();
}

void ParticleSystem::Describe(FieldList& fields)
{
    fields.Add("rate", &ParticleSystem::rate);
    fields.Add("lifetime", &ParticleSystem::lifetime);
    fields.Add("startSpeed", &ParticleSystem::startSpeed);
    fields.Add("spread", &ParticleSystem::spread);
    fields.Add("speedSpread", &ParticleSystem::speedSpread);
    fields.Add("startSize", &ParticleSystem::startSize);
    fields.Add("endSize", &ParticleSystem::endSize);
    fields.Add("maxParticles", &ParticleSystem::maxParticles);
    fields.Add("playOnAwake", &ParticleSystem::playOnAwake);
    fields.Add("tint", &ParticleSystem::tint);
    fields.Add("maxScreenCover", &ParticleSystem::maxScreenCover);
}

}  // namespace Plat
