#pragma once
// Caelix::ViewAddons::OverlayMesh: gives the MeshRenderer on its own object
// a mesh of a simple overlay shape and a material of its own, so that scene
// files can hold the quads and arrows the overlays draw (the ground grid's
// tiled planes and meter marks, the search pointer's arrow). Made when the
// component wakes on the current graphics device (without one, nothing is
// made and the renderer stays empty) and destroyed with the component. A
// component listed after this one on the same object (such as a generated
// line texture) finds the material in place.
//
// Shapes, in the object's own units:
//   Plane  the square -1..1 in x and z at y = 0, uv 0..1 (a plane of radius 1)
//   Tile   the square -0.5..0.5 in x and z at y = 0, uv 0..1 (side 1)
//   Arrow  a flat arrow in the plane z = 0 with its tip at the origin,
//          pointing along -y, one unit long
// The tint is set as both "_TintColor" and "_Color". Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Color.h"

#include <string>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons {

class OverlayMesh : public Plat::Behaviour {
public:
    enum class Shape : int { Plane = 0, Tile = 1, Arrow = 2 };

    // ---- Fields, in declaration order ------------------------------------
    Shape shape = Shape::Tile;
    std::string shader = "Unlit/Tint";
    Plat::Color color = Plat::Color::white;

    // The geometry of a shape (indices for triangles).
    static Plat::MeshData BuildShape(Shape shape);

    Plat::MeshHandle mesh() const { return mesh_; }
    Plat::MaterialHandle material() const { return material_; }

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Plat::MeshHandle mesh_;
    Plat::MaterialHandle material_;
};

}  // namespace Caelix::ViewAddons
