/*
 * Builds and animates a belt of small octahedra held in a single mesh. Rebuild draws the asteroids
 * from the seed and sets up mesh, material and child object; UpdateMesh then places the vertices
 * for the current age and size scale, and skips the work while the change is too small to see. The
 * age advances in Update through timeScale, or is written from outside. NebraSimpleBelt_SKV3
 * supplies its own NextAsteroid for another spread of distances and radii, and both variants
 * finish with DrawPlacement. Changed radii, speeds or counts reach the asteroids only through
 * another Rebuild.
 */
#include "render/SimpleBelt.h"

#include "platform/core/FieldList.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/math/Mathf.h"
#include "ui/base/SimpleEase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Caelix {

namespace {

constexpr float kTwoPi = 6.2831855f;
// Bounds the mesh at 600,000 vertices and 2,400,000 indices, whatever count a scene asks for.
constexpr int kMaxAsteroids = 100000;

// The six corners of a unit octahedron; each asteroid is one, its normals
// pointing out from its centre.
constexpr std::array<Plat::Vector3, 6> kCorners = {Plat::Vector3{1, 0, 0}, Plat::Vector3{-1, 0, 0},
                                                   Plat::Vector3{0, 1, 0}, Plat::Vector3{0, -1, 0},
                                                   Plat::Vector3{0, 0, 1}, Plat::Vector3{0, 0, -1}};
// Eight faces, clockwise seen from outside.
constexpr std::array<std::uint32_t, 24> kFaces = {0, 4, 2, 4, 1, 2, 1, 5, 2, 5, 0, 2,
                                                  4, 0, 3, 1, 4, 3, 5, 1, 3, 0, 5, 3};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

SimpleBelt::~SimpleBelt() = default;

// Distance and speed use the same d, 0 at the inner edge and 1 at the outer, so asteroids at equal
// distance move together. With radii 2 and 4, d = 0.25 gives a distance of 2.5. The order of the
// random draws is part of the result: swapping two lines changes the belt a given seed produces.
void SimpleBelt::DrawPlacement(Asteroid& a, float d) const
{
    a.height = Plat::Random::Range(-thickness, thickness);
    a.angle = Plat::Random::Range(0.0f, kTwoPi);
    a.spin = Plat::Random::Range(-asteroidSpin, asteroidSpin);
    a.orbitAngle = Plat::Random::Range(0.0f, kTwoPi);
    a.orbitSpeed = Lerp(innerSpeed, outerSpeed, d);
    a.orbitDistance = Lerp(innerRadius, outerRadius, d);
}

void SimpleBelt::NextAsteroid(Asteroid& a, int)
{
    // d is uniform between the edges and is drawn first. Moving this draw after the others would
    // give a different belt for the same seed.
    const float d = Plat::Random::value();
    a.variant = static_cast<int>(Plat::Random::NextUInt());
    a.radius = Lerp(asteroidRadiusMin, asteroidRadiusMax, Plat::Random::value());
    DrawPlacement(a, d);
}

void SimpleBelt::Rebuild()
{
    // A negative count becomes 0 and gives an empty belt, which the loops and the mesh setup below
    // accept.
    const int count = std::clamp(asteroidCount, 0, kMaxAsteroids);
    asteroids_.assign(static_cast<std::size_t>(count), Asteroid{});
    // Drawn from the belt's own seed; the shared generator goes on after.
    const std::uint32_t resume = Plat::Random::NextUInt();
    // The shared generator is reseeded afterwards with a number it gave before this point. What
    // other code draws next therefore does not depend on this belt's seed or on how many asteroids
    // it has.
    Plat::Random::InitState(static_cast<std::uint32_t>(seed));
    for (int i = 0; i < count; ++i) NextAsteroid(asteroids_[static_cast<std::size_t>(i)], i);
    Plat::Random::InitState(resume);

    if (!material) material = Plat::Material::Create(Plat::BuiltinShaders::kLitDiffuse);
    if (!mesh_) {
        mesh_ = Plat::Mesh::Make("SimpleBelt");
        // UpdateMesh replaces the vertices again and again as the belt ages, while normals and
        // triangles stay as set here.
        mesh_->MarkDynamic();
    }
    const std::size_t n = asteroids_.size();
    // The greatest orbit speed times distance is the longest arc an asteroid covers per unit of
    // age. UpdateMesh weighs it against the smallest radius to decide whether movement would show.
    fastestDrift_ = 0.0f;
    smallestRadius_ = n > 0 ? std::numeric_limits<float>::max() : 0.0f;
    for (const Asteroid& a : asteroids_) {
        fastestDrift_ = std::max(fastestDrift_, std::fabs(a.orbitSpeed * a.orbitDistance));
        smallestRadius_ = std::min(smallestRadius_, std::fabs(a.radius));
    }
    // A speed or distance that is not a number: every age change rebuilds.
    if (!std::isfinite(fastestDrift_)) fastestDrift_ = std::numeric_limits<float>::infinity();
    data_.vertices.assign(n * kCorners.size(), Plat::Vector3::zero);
    std::vector<Plat::Vector3> normals(n * kCorners.size());
    std::vector<std::uint32_t> indices(n * kFaces.size());
    // Asteroid i owns vertices 6i to 6i + 5, in the order of kCorners. Corner 4 of asteroid 2 is
    // vertex 16. UpdateMesh relies on the same layout when it writes positions.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < kCorners.size(); ++k) normals[i * kCorners.size() + k] = kCorners[k];
        for (std::size_t k = 0; k < kFaces.size(); ++k)
            indices[i * kFaces.size() + k] = static_cast<std::uint32_t>(i * kCorners.size() + kFaces[k]);
    }
    // These positions are still all zero and only give the mesh its vertex count for the normals
    // and triangles; UpdateMesh fills in the real ones at the end.
    mesh_->vertices(std::span<const Plat::Vector3>(data_.vertices));
    mesh_->normals(std::move(normals));
    mesh_->triangles(std::move(indices));

    // Later rebuilds reuse the child object, and a new one is made only if there is none or it is
    // gone. The layer is copied just at creation, so a later change of layer has to be applied to
    // the models too.
    Plat::SceneObject* model = models.empty() ? nullptr : models.front().get();
    if (!model) {
        models.clear();
        model = Plat::SceneObject::Create("BeltModel", &sceneObject());
        model->layer(sceneObject().layer());
        model->AddComponent<Plat::MeshHolder>();
        model->AddComponent<Plat::MeshRenderer>();
        models.emplace_back(model);
    }
    model->GetComponent<Plat::MeshHolder>()->sharedMesh = mesh_;
    model->GetComponent<Plat::MeshRenderer>()->material = material->handle();
    // Without this, UpdateMesh could return early when age and scale are unchanged and leave the
    // new mesh collapsed at the origin.
    built_ = false;
    UpdateMesh();
}

// Positions are computed from the absolute age, not added up from the last mesh, so skipped
// updates cause no error. A change of scale always rewrites the vertices; a change of age does so
// only once the drift is large enough.
void SimpleBelt::UpdateMesh()
{
    if (!mesh_) return;
    const float scale = sizeScale;
    if (built_ && builtScale_ == scale) {
        if (builtAge_ == age) return;
        // At real time the ring's age grows by a fraction of a millionth a
        // second: the asteroids drift by far less than they are wide. The
        // mesh stays until the drift since it was built adds up to a
        // visible part of the smallest asteroid.
        const float drift = fastestDrift_ * std::fabs(age - builtAge_);
        // Drift is measured from the age of the last build. With a fastest drift of 10, an age
        // change of 0.001 moves an asteroid by at most 0.01, which is compared with a share of the
        // smallest scaled radius. If that radius is 0, the limit is 0 and each change of age
        // rebuilds.
        if (drift < VisibleDriftOfRadius * smallestRadius_ * scale) return;
    }
    built_ = true;
    builtAge_ = age;
    builtScale_ = scale;
    for (std::size_t i = 0; i < asteroids_.size(); ++i) {
        const Asteroid& a = asteroids_[i];
        const float phase = a.orbitAngle + a.orbitSpeed * age;
        const Plat::Vector3 centre{a.orbitDistance * std::cos(phase), a.height, a.orbitDistance * std::sin(phase)};
        // A size that is not finite shrinks the asteroid to a point, keeping bad values out of its
        // vertices without disturbing the index layout.
        const float r = std::isfinite(a.radius * scale) ? a.radius * scale : 0.0f;
        for (std::size_t k = 0; k < kCorners.size(); ++k)
            data_.vertices[i * kCorners.size() + k] = centre + kCorners[k] * r;
    }
    mesh_->vertices(std::span<const Plat::Vector3>(data_.vertices));
    // Covers the outer orbit plus the largest asteroid: outer radius 10, largest radius 0.5 and
    // scale 2 give 11, so the box is 22 wide. Thickness counts to either side of the plane, hence
    // the doubling in height.
    const float extent = outerRadius + asteroidRadiusMax * std::max(scale, 0.0f);
    mesh_->bounds(
        Plat::Bounds(Plat::Vector3::zero, Plat::Vector3(2.0f * extent, 2.0f * (thickness + extent), 2.0f * extent)));
}

void SimpleBelt::OnEnable()
{
    // Enabling again keeps the existing asteroids; only a belt without a mesh is built.
    if (!mesh_) Rebuild();
}

void SimpleBelt::Update()
{
    // A timeScale of 0 leaves the age to outside code. A non-finite one is skipped because a
    // single such addition would spoil the age for good. UpdateMesh runs either way, so an age
    // written from outside still shows.
    if (timeScale != 0.0f && std::isfinite(timeScale)) age += Plat::Time::deltaTime() * timeScale;
    UpdateMesh();
}

void SimpleBelt::OnDestroy()
{
    // The models were created by Rebuild and are destroyed here, before the belt lets go of the
    // mesh and material they draw with.
    for (auto& m : models)
        if (Plat::SceneObject* o = m.get()) Plat::Object::DestroyImmediate(o);
    models.clear();
    mesh_.reset();
    material.reset();
}

void SimpleBelt::Describe(Plat::FieldList& f)
{
    f.Add("thickness", &SimpleBelt::thickness);
    f.Add("innerRadius", &SimpleBelt::innerRadius);
    f.Add("innerSpeed", &SimpleBelt::innerSpeed);
    f.Add("outerRadius", &SimpleBelt::outerRadius);
    f.Add("outerSpeed", &SimpleBelt::outerSpeed);
    f.Add("asteroidSpin", &SimpleBelt::asteroidSpin);
    f.Add("asteroidRadiusMin", &SimpleBelt::asteroidRadiusMin);
    f.Add("asteroidRadiusMax", &SimpleBelt::asteroidRadiusMax);
    f.Add("asteroidCount", &SimpleBelt::asteroidCount);
    f.Add("seed", &SimpleBelt::seed);
    f.Add("timeScale", &SimpleBelt::timeScale);
}

// ---- The schematic mode's belt ------------------------------------------------

std::vector<float> NebraSimpleBelt_SKV3::randomDistances;

void FillBeltDistanceProfile(std::vector<float>& out)
{
    out.assign(NebraSimpleBelt_SKV3::kDistanceCount, 0.0f);
    // 1 - 0.3 as the table has always used it: the last entry stays just below 1.
    const float upper = 0.70000005f;
    for (int i = 0; i < NebraSimpleBelt_SKV3::kDistanceCount; ++i) {
        const float a = static_cast<float>(i) / 999.0f;
        float b;
        if (a < 0.3f)
            b = SimpleEase01::easeOutCirc(a / 0.3f) * 0.45f;
        else if (a > upper)
            b = SimpleEase01::easeInCirc((a - upper) / 0.3f) * 0.45f + 0.55f;
        else
            b = (a - 0.3f) / 0.4f * 0.1f + 0.45f;
        out[static_cast<std::size_t>(i)] = a * 0.3f + b * 0.7f;
    }
}

void NebraSimpleBelt_SKV3::GenerateRandomDistanes() { FillBeltDistanceProfile(randomDistances); }

void NebraSimpleBelt_SKV3::NextAsteroid(Asteroid& a, int)
{
    // The table is static and shared by the belts of this type, so the first asteroid needing it
    // fills it once. Filling draws no random numbers and leaves the seed's sequence as it was.
    if (randomDistances.empty()) GenerateRandomDistanes();
    const float u = Plat::Random::value();
    // Picks a table entry: u = 0.5 gives floor(499.5) = 499. The clamp keeps the index inside the
    // table at the ends of the range.
    const int index = std::clamp(static_cast<int>(std::floor(u * 999.0f)), 0, kDistanceCount - 1);
    const float d = randomDistances[static_cast<std::size_t>(index)];
    a.variant = Plat::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    a.color = Plat::Color(1.0f, 1.0f, 1.0f, 1.0f);
    const float w = Plat::Random::value();
    // Cubing w makes small asteroids common and large ones rare. With radii from 1 to 9, w = 0.5
    // gives 1 + 0.125 x 8 = 2, so half of the asteroids stay below 2.
    a.radius = asteroidRadiusMin + w * w * w * (asteroidRadiusMax - asteroidRadiusMin);
    DrawPlacement(a, d);
}

}  // namespace Caelix
