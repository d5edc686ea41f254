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
// The tint is set as both "_TintColor" and "_Color". With `lines` the
// material's "_MainTex" is a texture of its own (texturePixels square,
// mipmapped, repeating): white lines one pixel wide on transparent black,
// along the first column and row (Corner, which tiles into a grid) or around
// the edge (Border). Each smaller mip level keeps its lines one pixel wide,
// dimmer level by level down to none at the last, so that distant lines
// fade out instead of greying away. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons {

class OverlayMesh : public Plat::Behaviour {
public:
    enum class Shape : int { Plane = 0, Tile = 1, Arrow = 2 };
    enum class Lines : int { None = 0, Corner = 1, Border = 2 };

    // ---- Fields, in declaration order ------------------------------------
    Shape shape = Shape::Tile;
    std::string shader = "Unlit/Tint";
    Plat::Color color = Plat::Color::white;
    Lines lines = Lines::None;
    int texturePixels = 256;

    // The geometry of a shape (indices for triangles).
    static Plat::MeshData BuildShape(Shape shape);
    // The RGBA pixels of a line texture of size x size (rows bottom first),
    // lines of the given value.
    static std::vector<std::uint8_t> BuildLines(Lines lines, int size, std::uint8_t value = 255);

    Plat::MeshHandle mesh() const { return mesh_; }
    Plat::MaterialHandle material() const { return material_; }

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Plat::MeshHandle mesh_;
    Plat::MaterialHandle material_;
    Plat::TextureHandle texture_;
};

}  // namespace Caelix::ViewAddons
