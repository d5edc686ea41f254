#pragma once
// Plat::GlProgram: one linked GLSL program of the OpenGL backend with the
// locations of its uniforms. Uniforms whose names start with "u_" are the
// backend's own (matrices, viewport, lights); every other active uniform is
// a material property, found by the id of its name (Shader::PropertyToID)
// and given a default when a material does not set it: white for colours and
// vectors ("_Ambient" black), 0 for floats, identity for matrices, a white
// texture for samplers.
//
// Build compiles and links; a compile or link failure is logged with the
// driver's message ("[GL] Shader <name>: vertex stage: ...") and gives false,
// leaving nothing behind. Needs a current GL context. Main thread only.

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {

class GlProgram {
public:
    enum class UniformKind : std::uint8_t { Float, Vector, Matrix, Texture };
    // The texture unit of the shadow map (u_ShadowMap), above the materials'.
    static constexpr int kShadowUnit = 15;
    struct MaterialUniform {
        int propertyId = 0;
        int location = -1;
        UniformKind kind = UniformKind::Float;
        int textureUnit = 0;
        bool cube = false;  // a samplerCube (textures only)
        float defaultFloat = 0.0f;
        Vector4 defaultVector{1.0f, 1.0f, 1.0f, 1.0f};
    };
    // Locations of the backend's own uniforms (-1 when the program has none).
    struct BuiltinLocations {
        int objectToWorld = -1;
        int worldToView = -1;
        int projection = -1;
        int normalMatrix = -1;
        int viewportSize = -1;
        int dirCount = -1;
        int dirToLight = -1;
        int dirColor = -1;
        int pointCount = -1;
        int pointPosition = -1;
        int pointColor = -1;
        int pointRange = -1;
        int sceneAmbient = -1;
        int fogColor = -1;
        int fogParams = -1;
        int shadowLight = -1;
        int shadowMatrix = -1;
        int shadowDistance = -1;
    };

    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

    std::uint32_t id() const { return program_; }
    const std::string& name() const { return name_; }
    const BuiltinLocations& builtins() const { return builtins_; }
    const std::vector<MaterialUniform>& materialUniforms() const { return uniforms_; }

private:
    void Release();
    void ReadUniforms();

    std::uint32_t program_ = 0;
    std::string name_;
    BuiltinLocations builtins_;
    std::vector<MaterialUniform> uniforms_;
};

}  // namespace Plat
