#pragma once
// BodyShape: the outline of an irregular body as its radius along every
// direction from its centre, on a longitude-latitude grid in the body's own
// frame (x towards longitude 0 on the equator, z north, y towards
// longitude 90 east). Node (i, j) lies at longitude -180 + 360 (i + 0.5) / lonCount
// and latitude -90 + 180 (j + 0.5) / latCount; between nodes the radius is
// interpolated (longitude wraps round, latitude is held at the poles' rows).
//
// The build turns the shape models of the data into one file per body
// ("Bodies/Shapes/<body>.shape", little-endian: the 8 bytes "CXSHAPE1",
// u32 lonCount, u32 latCount, then latCount rows of lonCount float radii,
// south row first); the sphere models read it back and displace their faces
// by it. A file that is short, too long, of absurd size or holds a radius
// that is not a positive finite number is refused with the reason.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CaelixControl::Shapes {

struct Triangle {
    int a = 0, b = 0, c = 0;
};

struct BodyShape {
    static constexpr char kMagic[9] = "CXSHAPE1";
    static constexpr std::uint32_t kMaxCount = 4096;

    std::uint32_t lonCount = 0;
    std::uint32_t latCount = 0;
    std::vector<float> radii;  // latCount rows of lonCount

    bool empty() const { return radii.empty(); }
    // The radius along the direction (x, y, z) of the body's frame, not
    // necessarily of unit length; 0 for an empty shape or a zero vector.
    float RadiusAlong(float x, float y, float z) const;
    // The radius at a grid node (longitude wraps, latitude is clamped).
    float Node(long i, long j) const;
    // The mean of the node radii (0 when empty).
    float MeanRadius() const;

    std::vector<std::uint8_t> Serialize() const;
    // False with `error` set when the bytes are not a valid shape; `out` is
    // left empty then.
    static bool Parse(std::span<const std::uint8_t> bytes, BodyShape& out, std::string& error);

    // The shape of a closed triangle mesh around the origin: along each
    // node's direction the farthest crossing of the mesh (a hollow below an
    // overhang counts as filled). Directions that cross no triangle (a hole
    // in the mesh) take the mean of their crossed neighbours in the row.
    // False when the mesh crosses no direction at all.
    static bool FromMesh(std::span<const float> positions, std::span<const Triangle> triangles,
                         std::uint32_t lonCount, std::uint32_t latCount, BodyShape& out);
};

// Turns the vertices (x, y, z triples) so that the mesh's longest extent
// lies along x and its shortest along z, keeping its handedness: the frame
// of a small moon locked to its planet (long axis towards the planet, spin
// about the shortest), whatever axes the model was drawn in.
void AlignLongestAxisToX(std::span<float> positions);

// The vertices ("v x y z") and faces ("f a b c ...", fans for polygons,
// "a/b/c" forms and negative indices allowed) of an OBJ text. False with
// `error` set when a line is malformed, an index is out of range or there
// are no faces.
bool ParseObj(std::string_view text, std::vector<float>& positions, std::vector<Triangle>& triangles,
              std::string& error);

}  // namespace CaelixControl::Shapes
