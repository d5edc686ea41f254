#pragma once
// Plain data passed between the scene-side graphics code and a GfxDevice:
// mesh and texture contents, and what one frame renders (cameras in order,
// lights, draws). Positions are world units in the left-handed, y-up frame;
// matrices act on column vectors (see Matrix4x4).

#include "platform/gfx/GfxHandles.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Plat {

enum class MeshTopology { Triangles = 0, Lines = 1, LineStrip = 2, Points = 3 };

// Vertex streams and an index list. normals, uv, colors and tangents are
// empty or one per vertex. Every index is below the vertex count. A tangent
// is the direction of increasing u in xyz and the handedness of the
// bitangent (+1 or -1) in w. The name labels the mesh in logs and tests;
// devices do not read it.
struct MeshData {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    MeshTopology topology = MeshTopology::Triangles;
    std::vector<Vector4> tangents;
};

enum class TextureFormat { RGBA32 = 0, RGB24 = 1, Alpha8 = 2, RGBAFloat = 3 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

// Bytes per pixel of a format (4, 3, 1, 16).
int BytesPerPixel(TextureFormat format);
// Levels of a full mip chain for that size: floor(log2(max(w, h))) + 1;
// level L is max(1, w >> L) x max(1, h >> L).
int MipLevelCount(int width, int height);

// A 2D texture. Rows run bottom to top (row 0 is the bottom of the image),
// tightly packed, BytesPerPixel(format) bytes a pixel.
struct TextureDesc {
    static constexpr int kMaxSize = 16384;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    bool mipmaps = false;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    // Anisotropic filtering level (1: off) and the bias added to the mip
    // level chosen when sampling.
    int anisoLevel = 1;
    float mipMapBias = 0.0f;
};

// What a camera clears before it draws.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
// The side of a light's shadow map: the quality level's (QualitySettings.h)
// or 512, 1024, 2048, 4096 texels.
enum class LightShadowResolution : int { FromQualitySettings = -1, Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

// A rectangle, origin bottom-left: in pixels, or as fractions of the screen
// (a camera's normalised viewport rect).
struct ViewRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// One camera's pass, in the order the frame renders them (ascending depth).
struct CameraPass {
    std::uint64_t cameraId = 0;  // instance id of the camera component
    std::string name;            // its scene object's name
    float depth = 0.0f;
    std::uint32_t cullingMask = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    float nearClipPlane = 0.0f;
    float farClipPlane = 0.0f;
    float fieldOfView = 0.0f;
    Matrix4x4 projection;     // GL clip convention
    Matrix4x4 worldToCamera;  // GL view space (looks along -z)
    // The camera's world scale, by which a stereo pass spreads the eyes.
    float eyeSeparationScale = 1.0f;
    ViewRect pixelRect;
    TextureHandle targetTexture;  // a render target; none: the screen
    // False: the pass's draws neither test nor write depth (screen overlays
    // drawn in order over the picture, which need no depth clear either).
    bool depthTest = true;
    // False: blended draws in the order received, not far to near.
    bool sortBlendedByDistance = true;
    // Of a stereo pair's passes, -1 the left eye (drawn first; its clear
    // covers both eyes' rectangles, the right one beside it), 1 the right
    // eye (nothing left to clear); 0 a single view.
    int stereoEye = 0;
};

// A light that exists in the frame (enabled, object active).
struct LightState {
    std::uint64_t lightId = 0;
    std::string name;
    LightType type = LightType::Point;
    Color color;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    LightShadowResolution shadowResolution = LightShadowResolution::FromQualitySettings;
    std::uint32_t cullingMask = 0;
    Vector3 position;
    Vector3 direction;  // forward axis of the light (world)
};

// One draw inside the current camera pass.
struct DrawCall {
    MeshHandle mesh;
    MaterialHandle material;
    int layer = 0;
    Matrix4x4 localToWorld = Matrix4x4::identity;
    std::uint64_t objectId = 0;  // instance id of the scene object, 0 for immediate draws
};

}  // namespace Plat
