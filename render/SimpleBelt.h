#pragma once
// Caelix::SimpleBelt: a ring of asteroids drawn as one mesh of small lit
// octahedra around its object's up axis. Each asteroid orbits at its own
// distance and speed (radians per unit of age), so the ring's look is a
// function of its age: the mesh is rebuilt, into buffers it keeps, when the
// asteroid scale changed or the age moved an asteroid by a visible part of
// the smallest one's radius (VisibleDriftOfRadius) since the last build. Distances, heights and radii are local
// units of the object (its scale maps them to the world); `sizeScale`
// multiplies the asteroid radii. The per-asteroid generator step is virtual;
// the plain one spreads the asteroids evenly between the radii. Rebuild draws
// the asteroids again through the shared random generator seeded with
// `seed` (the generator then goes on from a seed drawn before), so a belt
// looks the same at every rebuild. `age` also advances by frame time times
// `timeScale`. Main thread only.
//
// Caelix::NebraSimpleBelt_SKV3: the belt of the schematic mode, whose
// asteroids take their distance from a shaped table so the ring is densest
// in its middle.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/math/Color.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Plat {
class FieldList;
class Light;
class MeshRenderer;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class SimpleBelt : public Plat::Behaviour {
public:
    // The part of the smallest asteroid's radius that the ring's drift
    // with its age must reach before the mesh is rebuilt.
    static constexpr float VisibleDriftOfRadius = 0.01f;
    struct Asteroid {
        int variant = 0;
        Plat::Color color{1.0f, 1.0f, 1.0f, 1.0f};
        float radius = 0.0f;
        float height = 0.0f;
        float angle = 0.0f;
        float spin = 0.0f;
        float orbitAngle = 0.0f;
        float orbitSpeed = 0.0f;
        float orbitDistance = 0.0f;
    };

    float thickness = 0.02f;
    float innerRadius = 0.6f;
    float innerSpeed = 1.0f;
    float outerRadius = 1.0f;
    float outerSpeed = 0.5f;
    float asteroidSpin = 1.0f;
    float asteroidRadiusMin = 0.002f;
    float asteroidRadiusMax = 0.006f;
    int asteroidCount = 2000;
    int seed = 1;
    float timeScale = 0.0f;
    float age = 0.0f;
    float sizeScale = 1.0f;
    const std::vector<Plat::Light*>* lights = nullptr;
    // The material drawn with ("Lit/Diffuse" made at the first build when
    // none is set).
    Plat::MaterialRef material;
    // The scene objects drawing the ring.
    std::vector<Plat::Ref<Plat::SceneObject>> models;

    ~SimpleBelt() override;

    // Draws the asteroids again and rebuilds the mesh and its object.
    void Rebuild();
    const std::vector<Asteroid>& asteroids() const { return asteroids_; }
    const Plat::MeshRef& mesh() const { return mesh_; }
    // The mesh's vertices at the current age (after UpdateMesh).
    void UpdateMesh();

    static void Describe(Plat::FieldList& fields);

protected:
    virtual void NextAsteroid(Asteroid& asteroid, int index);
    // Height, turn, spin and orbit phase drawn in this order; speed and
    // distance at fraction d (0 inner, 1 outer) of the ring.
    void DrawPlacement(Asteroid& asteroid, float d) const;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<Asteroid> asteroids_;
    Plat::MeshRef mesh_;
    Plat::MeshData data_;
    // Distance per unit of age of the fastest asteroid, and the smallest
    // radius (before sizeScale), from the last Rebuild.
    float fastestDrift_ = 0.0f;
    float smallestRadius_ = 0.0f;
    float builtAge_ = 0.0f;
    float builtScale_ = 0.0f;
    bool built_ = false;
};

// The shaped distance table of the schematic belts (both front ends): 1000
// entries from 0 to just below 1, crowded toward the middle of the ring and
// thinning toward both edges. Fills `out` (replacing what it held).
void FillBeltDistanceProfile(std::vector<float>& out);

class NebraSimpleBelt_SKV3 : public SimpleBelt {
public:
    static constexpr int kDistanceCount = 1000;
    static std::vector<float> randomDistances;
    static void GenerateRandomDistanes();

protected:
    void NextAsteroid(Asteroid& asteroid, int index) override;
};

}  // namespace Caelix
