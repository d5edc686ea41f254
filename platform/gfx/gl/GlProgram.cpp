/*
 * Compiles and links a vertex and fragment shader pair and works out where its uniforms live.
 * Build is the way in: it drops the old program, links the new one and has ReadUniforms sort the
 * uniforms by name into built-in locations, which the device fills, and a list that materials
 * fill. Texture units are handed out once at that point, so drawing only has to bind textures. The
 * object owns its GL program: moving passes it on, and Release or the destructor deletes it, which
 * needs the GL context to be current. After a failed Build the program id is 0.
 */
#include "platform/gfx/gl/GlProgram.h"

#include "platform/core/Log.h"
#include "platform/gfx/Shader.h"

#include <epoxy/gl.h>

#include <utility>

namespace Plat {

namespace {

// Shaders and programs have separate GL queries, so the flag has to fit the object passed in.
std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the closing zero, so 1 also means an empty log.
    if (length <= 1) return "(no message)";
    std::string text(static_cast<std::size_t>(length), '\0');
    GLsizei written = 0;
    if (isProgram) {
        glGetProgramInfoLog(object, length, &written, text.data());
    } else {
        glGetShaderInfoLog(object, length, &written, text.data());
    }
    // The written count leaves out the closing zero, so the text is cut to it before trailing line
    // ends are removed.
    text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0')) text.pop_back();
    return text;
}

// Returns a shader object that the caller must delete, or 0 after logging the reason; a shader
// that failed is deleted here.
GLuint Compile(std::string_view name, GLenum stage, std::string_view source)
{
    const GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        Log::Error("[GL] Shader {}: could not create a shader object", name);
        return 0;
    }
    const GLchar* text = source.data();
    // The length is passed because a string_view need not end in a zero.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("[GL] Shader {}: {} stage: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

// The source is left with program 0, so its destructor does not delete the program that now
// belongs here.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)),
      name_(std::move(other.name_)),
      builtins_(other.builtins_),
      uniforms_(std::move(other.uniforms_))
{
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept
{
    // Without this test a self-move would have Release delete the very program being kept.
    if (this != &other) {
        Release();
        program_ = std::exchange(other.program_, 0);
        name_ = std::move(other.name_);
        builtins_ = other.builtins_;
        uniforms_ = std::move(other.uniforms_);
    }
    return *this;
}

// Clears the uniform list and locations along with the program, since they mean nothing for
// another one. The name stays.
void GlProgram::Release()
{
    if (program_ != 0) glDeleteProgram(program_);
    program_ = 0;
    uniforms_.clear();
    builtins_ = BuiltinLocations{};
}

// The old program goes first, so a failure leaves none at all rather than the previous one. The
// shader objects are freed on every path once they exist.
bool GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
{
    Release();
    name_ = std::string(name);
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    if (vs == 0) return false;
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute numbers take effect only at linking, so they are bound before it. Having them
    // equal in all programs lets one vertex array serve the lit shaders and the shadow depth
    // program alike.
    glBindAttribLocation(program, 0, "a_Position");
    glBindAttribLocation(program, 1, "a_Normal");
    glBindAttribLocation(program, 2, "a_Uv");
    glBindAttribLocation(program, 3, "a_Color");
    glLinkProgram(program);
    // A deleted shader lives on while it is attached, so both are detached first and are then
    // freed at once.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("[GL] Shader {}: link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    ReadUniforms();
    return true;
}

// Names decide the group: those starting with u_ are filled by the device, those with gl_ belong
// to GL, and the rest become material uniforms. A built-in that the linker dropped gets -1, which
// the device's checks skip.
void GlProgram::ReadUniforms()
{
    auto loc = [this](const char* n) { return glGetUniformLocation(program_, n); };
    builtins_.objectToWorld = loc("u_ObjectToWorld");
    builtins_.worldToView = loc("u_WorldToView");
    builtins_.projection = loc("u_Projection");
    builtins_.normalMatrix = loc("u_NormalMatrix");
    builtins_.viewportSize = loc("u_ViewportSize");
    builtins_.dirCount = loc("u_DirCount");
    builtins_.dirToLight = loc("u_DirToLight");
    builtins_.dirColor = loc("u_DirColor");
    builtins_.pointCount = loc("u_PointCount");
    builtins_.pointPosition = loc("u_PointPosition");
    builtins_.pointColor = loc("u_PointColor");
    builtins_.pointRange = loc("u_PointRange");
    builtins_.sceneAmbient = loc("u_SceneAmbient");
    builtins_.fogColor = loc("u_FogColor");
    builtins_.fogParams = loc("u_FogParams");
    builtins_.shadowLight = loc("u_ShadowLight");
    builtins_.shadowMatrix = loc("u_ShadowMatrix");
    builtins_.shadowDistance = loc("u_ShadowDistance");
    const int shadowMap = loc("u_ShadowMap");

    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    // Material samplers are numbered from 0 in the order GL lists them, so two get units 0 and 1.
    // Their units must not reach kShadowUnit, which the shadow map holds.
    int nextUnit = 0;
    // glUniform1i writes to the program in use. Sampler units are stored in the program, so
    // setting them once here is enough.
    glUseProgram(program_);
    if (shadowMap >= 0) glUniform1i(shadowMap, kShadowUnit);
    for (GLint i = 0; i < count; ++i) {
        GLchar buffer[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
        const std::string_view uniformName(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
        if (uniformName.empty() || uniformName.starts_with("u_") || uniformName.starts_with("gl_")) continue;
        MaterialUniform u;
        switch (type) {
        case GL_FLOAT: u.kind = UniformKind::Float; break;
        case GL_FLOAT_VEC4: u.kind = UniformKind::Vector; break;
        case GL_FLOAT_MAT4: u.kind = UniformKind::Matrix; break;
        case GL_SAMPLER_2D: u.kind = UniformKind::Texture; break;
        case GL_SAMPLER_CUBE:
            u.kind = UniformKind::Texture;
            u.cube = true;
            break;
        default:
            Log::Warning("[GL] Shader {}: uniform {} of an unsupported type is left unset", name_, uniformName);
            // The uniform is left out of the list, so ApplyMaterial does not touch it and it keeps
            // the value from linking, zero unless the shader gives one.
            continue;
        }
        u.propertyId = Shader::PropertyToID(uniformName);
        // The loop index is not a location, so the location is asked for by name.
        u.location = glGetUniformLocation(program_, buffer);
        if (uniformName == "_Ambient") u.defaultVector = Vector4{0.0f, 0.0f, 0.0f, 0.0f};
        // Unset, the main texture is drawn untiled and unshifted.
        if (uniformName == "_MainTex_ST") u.defaultVector = Vector4{1.0f, 1.0f, 0.0f, 0.0f};
        if (u.kind == UniformKind::Texture) {
            u.textureUnit = nextUnit++;
            glUniform1i(u.location, u.textureUnit);
        }
        uniforms_.push_back(u);
    }
    glUseProgram(0);
}

}  // namespace Plat
