#pragma once
// Plat::CameraQuads: builds meshes of quads that always face the camera, for
// the "Additive" shader (BuiltinShaders.h): glows, flares, particles.
//
// Each quad is four vertices at its centre (mesh space) whose normal holds
// the corner's offset from the centre in camera-aligned units (x right, y up
// on screen, the same units as the mesh after its transform's scale is
// ignored: world units for a mesh drawn at unit scale), uv (0,0) .. (1,1)
// from the bottom-left corner, and the quad's colour. The shader moves each
// corner by its offset in view space, so the quad keeps its world size and
// turns with the camera. Non-finite sizes give an empty (zero) quad.

#include "platform/gfx/GfxTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Plat::CameraQuads {

// Empties the mesh data, keeping its storage.
void Clear(MeshData& data);

// Appends a quad of `size` (full width and height) at `centre`, turned by
// `rotationDegrees` on screen (counter-clockwise).
void Append(MeshData& data, const Vector3& centre, const Vector2& size, const Color& color,
            float rotationDegrees = 0.0f);

}  // namespace Plat::CameraQuads
