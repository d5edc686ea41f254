#pragma once
// What the cube satellite looks like: its model (a small gold box with four
// dark-blue solar panels, folded against its sides or opened out flat while
// the cube is opened), its far mark (a bright dot of a few pixels on the
// planet-system layer) and its orbit line (a cyan circle of 1.1 Earth radii
// through both poles, turned with the orbit plane). The line is queued for
// the planet-system camera every frame while its object is active; meshes,
// materials and the line are made once. Main thread only.

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/math/Color.h"

namespace Plat {
class Camera;
class Line3D;
class SceneObject;
class Transform;
}  // namespace Plat

namespace CaelixControl {

class TessorObject;

class TessorGraphics : public Plat::Behaviour {
public:
    // The orbit line's look.
    static constexpr Plat::Color OrbitColor{0.0f, 1.0f, 1.0f, 0.35f};
    static constexpr float OrbitWidth = 1.5f;
    static constexpr int OrbitPoints = 181;
    // The far mark's size on screen, pixels.
    static constexpr float QuadPixels = 8.0f;

    TessorGraphics();
    ~TessorGraphics() override;

    // Makes the model under the cube's `mesh` object, the far mark under its
    // `quad` object and the orbit line for its `orbit` object: the model on
    // `modelLayer`, the mark and the line on `orbitLayer`, the line and the
    // mark drawn for `orbitCamera`.
    void Build(TessorObject& cube, int modelLayer, int orbitLayer, Plat::Camera* orbitCamera);

    // The panels folded (closed) or opened out.
    void ShowOpened(bool opened);
    bool panelsOpened() const { return opened_; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnOpenCube();
    Plat::Ref<TessorObject> cube_;
    Plat::Ref<Plat::Camera> orbitCamera_;
    std::vector<Plat::Ref<Plat::Transform>> panels_;
    Plat::Ref<Plat::Transform> quad_;
    std::vector<Plat::MaterialRef> materials_;
    Plat::MeshRef box_;
    Plat::MeshRef dot_;
    std::unique_ptr<Plat::Line3D> line_;
    bool opened_ = false;
};

// A box mesh of the given half sizes, with flat normals per face.
Plat::MeshRef MakeTessorBox(float hx, float hy, float hz);

}  // namespace CaelixControl
