// The frame side of GlDevice: camera passes, sorting, state and draws.

#include "platform/core/Log.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/gl/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {

// ApplyLights uploads its light arrays at these full sizes with zeros in the unused slots, so
// values from an earlier draw do not linger. Lights past the limit are dropped.
constexpr int kMaxDirectional = 4;
constexpr int kMaxPoint = 8;

// A pixel coordinate from a float: NaN and infinities give 0, the rest is
// rounded and held to +-2^20.
int ToPixel(float value)
{
    if (!std::isfinite(value)) return 0;
    const float v = std::clamp(value, -1048576.0f, 1048576.0f);
    // lround takes halves away from zero: 0.5 gives 1, -0.5 gives -1 and 2.4 gives 2. The clamp
    // above keeps the result well inside int.
    return static_cast<int>(std::lround(v));
}

int CullProperty()
{
    // The id is looked up on the first call and kept, since Execute asks for it once per material
    // property on every draw.
    static const int id = Shader::PropertyToID("_Cull");
    return id;
}

// Inverse transpose of the upper 3x3 of m, column-major; the 3x3 itself
// when it cannot be inverted.
void NormalMatrix(const Matrix4x4& m, float out[9])
{
    // Double keeps the triple products in range: a uniform scale of 1e13 has a determinant of
    // 1e39, which float cannot hold.
    const double a = m.m00, b = m.m01, c = m.m02;
    const double d = m.m10, e = m.m11, f = m.m12;
    const double g = m.m20, h = m.m21, i = m.m22;
    const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const double D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    const double G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    const double det = a * A + b * B + c * C;
    // An axis scaled to 0 gives a determinant of 0, and dividing by it would send infinities or
    // NaN to the shader.
    if (!std::isfinite(det) || std::fabs(det) < 1e-30) {
        const float copy[9] = {m.m00, m.m10, m.m20, m.m01, m.m11, m.m21, m.m02, m.m12, m.m22};
        std::copy(copy, copy + 9, out);
        return;
    }
    // (M^-1)^T = cofactor matrix / det; element (r, c) is the cofactor of (r, c).
    const double cof[3][3] = {{A, B, C}, {D, E, F}, {G, H, I}};
    // The scale (2, 1, 1) has cofactors 1, 2, 2 on the diagonal and a determinant of 2, so the
    // result is (0.5, 1, 1). That keeps normals at right angles to a stretched surface, where the
    // model matrix itself would tilt them.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) out[col * 3 + row] = static_cast<float>(cof[row][col] / det);
}

// Execute needs just the sign: a mirroring matrix, such as the scale (-1, 1, 1) with -1, turns the
// winding of triangles round.
float Determinant3(const Matrix4x4& m)
{
    return m.m00 * (m.m11 * m.m22 - m.m12 * m.m21) - m.m01 * (m.m10 * m.m22 - m.m12 * m.m20) +
           m.m02 * (m.m10 * m.m21 - m.m11 * m.m20);
}

// The uploads pass GL_FALSE for transpose, so Matrix4x4 must hold its sixteen floats in a row from
// m00, column after column.
const float* Ptr(const Matrix4x4& m) { return &m.m00; }

}  // namespace

// Starts a frame. The order is BeginFrame, SetLights, then BeginCamera, Draw and EndCamera for
// each pass, then EndFrame. A call inside an open frame is logged but still starts over, dropping
// the lights and any open pass.
void GlDevice::BeginFrame(int screenWidth, int screenHeight)
{
    if (inFrame_) Log::Error("[GL] BeginFrame inside a frame");
    inFrame_ = true;
    inCamera_ = false;
    frameWidth_ = std::max(screenWidth, 1);
    frameHeight_ = std::max(screenHeight, 1);
    lights_.clear();
    // Camera id 0 stands for no map. Without this reset PrepareShadows could reuse last frame's
    // map for the same camera although the casters have moved.
    shadowMapCamera_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    // Every frame that draws to the screen starts it from black at the far
    // plane (at its first screen pass, see BeginCamera): a frame whose
    // cameras clear only depth (or nothing) must not add its blended draws
    // onto the last frame's picture, which a swapped window buffer does not
    // even keep. A frame that only renders into textures leaves it alone.
    screenClearPending_ = true;
    glEnable(GL_DEPTH_TEST);
    // With LEQUAL a surface drawn again at the same depth still passes, and so does one lying
    // exactly on the far plane, where the cleared depth is 1.
    glDepthFunc(GL_LEQUAL);
    // Point meshes (star sprites) take their size from the vertex shader.
    glEnable(GL_PROGRAM_POINT_SIZE);
}

// Replaces the frame's light list; BeginFrame empties it, so this call has to follow. The order
// matters: ApplyLights fills its slots from the front and PrepareShadows takes the first
// directional light that qualifies. The list is read in EndCamera, so a change during a pass also
// affects draws already queued.
void GlDevice::SetLights(std::span<const LightState> lights)
{
    lights_.resize(lights.size());
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const LightState& l = lights[i];
        // The values are matched to FrameLight by position, so a field moved or added there has to
        // be moved here as well.
        lights_[i] = FrameLight{l.type,     l.color,     l.intensity, l.range,           l.cullingMask,
                                l.position, l.direction, l.shadows,   l.shadowResolution};
    }
}

// Opens a pass: binds its target, sets the viewport and clears. Draw then only queues, and the
// queue is drawn in EndCamera.
void GlDevice::BeginCamera(const CameraPass& pass)
{
    if (!inFrame_) Log::Error("[GL] BeginCamera outside a frame");
    if (inCamera_) Log::Error("[GL] BeginCamera inside a camera pass");
    inCamera_ = true;
    // The pass is kept for later steps: Draw takes blended distances from its view matrix, and
    // PrepareShadows and Execute read its matrices and rectangle.
    pass_ = pass;
    pending_.clear();
    // The target comes before the clears, which act on whichever framebuffer is bound.
    BindPassTarget(pass);
    if (passTarget_ == 0 && screenClearPending_) {
        // The flag drops at the first screen pass, so later cameras of the frame draw over the
        // earlier ones instead of wiping them.
        screenClearPending_ = false;
        glViewport(0, 0, frameWidth_, frameHeight_);
        // glClear obeys the write masks, so depth and colour writes are opened before it.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const int x = ToPixel(pass.pixelRect.x);
    const int y = ToPixel(pass.pixelRect.y);
    // A width of zero, below zero or NaN becomes 1. GL refuses a negative viewport size and would
    // keep the previous viewport.
    const int w = std::max(ToPixel(pass.pixelRect.width), 1);
    const int h = std::max(ToPixel(pass.pixelRect.height), 1);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    if (pass.depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    GLbitfield clear = 0;
    switch (pass.clearFlags) {
    // Skybox clears to the background colour just as SolidColor does; no sky is drawn at this
    // point.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT; break;
    case CameraClearFlags::Depth: clear = GL_DEPTH_BUFFER_BIT; break;
    case CameraClearFlags::Nothing: clear = 0; break;
    }
    // A stereo pair's left eye clears both eyes' rectangles in one go (the
    // right eye's lies beside it), the right eye nothing: a software
    // rasteriser clears a whole row fast but draws each scissored half as
    // a quad.
    if (pass.stereoEye > 0) clear = 0;
    // With x = 0 and w = 960 the left eye clears 0 to 1920, which covers the right eye's 960 to
    // 1920. The left pass must therefore run first, or its clear would wipe the right eye's
    // picture.
    if (pass.stereoEye < 0) glScissor(x, y, 2 * w, h);
    if (clear != 0) {
        const Color& c = pass.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // glClear ignores the viewport and is bounded only by the scissor, so the test is on just
        // for this call. Without it one camera's clear would wipe the whole target.
        glEnable(GL_SCISSOR_TEST);
        glClear(clear);
        glDisable(GL_SCISSOR_TEST);
    }
    if (pass.stereoEye < 0) glScissor(x, y, w, h);
}

// Tells whether CopyScreenRect can work on this screen. It leaves the screen framebuffer bound, so
// it belongs between passes: during a pass into a texture it would turn the clears and draws that
// follow to the screen.
bool GlDevice::CanCopyScreenRect()
{
    // A multisampled screen cannot blit within itself.
    GLint sampleBuffers = 0;
    // GL_SAMPLE_BUFFERS describes the framebuffer that is bound, so the screen has to be bound
    // before the query.
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    return sampleBuffers == 0;
}

// Copies colour and depth from one screen rectangle to another of the same size, between camera
// passes. False means nothing was copied and the caller has to draw the picture itself.
// Multisampling is not tested here; CanCopyScreenRect answers that.
bool GlDevice::CopyScreenRect(const ViewRect& from, const ViewRect& to)
{
    if (!inFrame_ || inCamera_) {
        Log::Error("[GL] CopyScreenRect outside a frame or inside a camera pass");
        return false;
    }
    const int fx = ToPixel(from.x), fy = ToPixel(from.y), fw = ToPixel(from.width), fh = ToPixel(from.height);
    const int tx = ToPixel(to.x), ty = ToPixel(to.y);
    // Sizes are compared after rounding, so widths of 99.6 and 100.2 both count as 100 and match.
    // The blit therefore does not scale.
    if (fw <= 0 || fh <= 0 || ToPixel(to.width) != fw || ToPixel(to.height) != fh) return false;
    // True only when the rectangles share pixels. From x = 0 with a width of 960, a target at 960
    // merely touches and is allowed, while one at 959 shares a column and is refused. GL leaves
    // the result of an overlapping blit undefined.
    if (tx < fx + fw && fx < tx + fw && ty < fy + fh && fy < ty + fh) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFramebuffer_);
    // Blits obey the scissor test, so a rectangle left from a pass could cut the copy short.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The arguments are corners, not sizes, hence the sums. GL accepts a depth blit only with
    // GL_NEAREST.
    glBlitFramebuffer(fx, fy, fx + fw, fy + fh, tx, ty, tx + fw, ty + fh, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    return true;
}

// Checks the handles and queues the draw with what EndCamera needs to sort it; no GL call is made
// here. An empty handle is skipped silently, while an id that is not in the tables is logged.
void GlDevice::Draw(const DrawCall& draw)
{
    if (!inCamera_) {
        Log::Error("[GL] Draw outside a camera pass");
        return;
    }
    if (!draw.mesh || !draw.material) return;
    auto mesh = meshes_.find(draw.mesh.id);
    if (mesh == meshes_.end()) {
        Log::Error("[GL] Draw: unknown or destroyed mesh {}", draw.mesh.id);
        return;
    }
    auto material = materials_.find(draw.material.id);
    if (material == materials_.end()) {
        Log::Error("[GL] Draw: unknown or destroyed material {}", draw.material.id);
        return;
    }
    Pending p;
    p.draw = draw;
    p.order = static_cast<std::uint32_t>(pending_.size());
    // The shader's blend state at this moment decides the sorting group and whether the draw can
    // cast or receive shadows.
    p.blended = shaders_[static_cast<std::size_t>(material->second.shader)].state.blend != GlBlend::Opaque;
    if (p.blended) {
        // The whole mesh is sorted by the centre of its bounds. The camera looks along -z, so a
        // centre at view z = -5 gets distance 5, and one behind the camera gets a negative
        // distance.
        const Vector3 world = draw.localToWorld.MultiplyPoint3x4(mesh->second.boundsCentre);
        const Vector3 view = pass_.worldToCamera.MultiplyPoint3x4(world);
        // A NaN would break the consistent ordering that std::sort requires.
        p.distance = std::isfinite(view.z) ? -view.z : 0.0f;
    }
    pending_.push_back(p);
}

// Closes the pass: sorts the queue, draws the shadow map, then the queue itself, and puts the GL
// state back for the next pass.
void GlDevice::EndCamera()
{
    if (!inCamera_) {
        Log::Error("[GL] EndCamera outside a camera pass");
        return;
    }
    // Indices are sorted instead of the Pending records, which hold a whole matrix and would be
    // costly to swap.
    drawOrder_.resize(pending_.size());
    for (std::uint32_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = i;
    // Opaque first in the order received, then blended far to near (or as
    // received where the camera asks so); the order received breaks ties,
    // and distances are never NaN.
    std::sort(drawOrder_.begin(), drawOrder_.end(), [this](std::uint32_t ia, std::uint32_t ib) {
        const Pending& a = pending_[ia];
        const Pending& b = pending_[ib];
        // Opaque A, blended at 3, opaque B and blended at 8 come out as A, B, 8, 3. Opaque
        // surfaces must have written their depth before blended ones are tested against it.
        if (a.blended != b.blended) return !a.blended;
        if (a.blended && pass_.sortBlendedByDistance && a.distance != b.distance) return a.distance > b.distance;
        return a.order < b.order;
    });
    // This runs after all draws are queued, because the queue supplies the casters, and before
    // Execute, because ApplyLights reads the shadow light and matrix.
    PrepareShadows();
    for (std::uint32_t i : drawOrder_) Execute(pending_[i]);
    glBindVertexArray(0);
    glUseProgram(0);
    // The last draw may have been a blended one, which turns depth writes off; left that way, a
    // later depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    pending_.clear();
    inCamera_ = false;
    // The target is resolved last, once the pass's draws have been issued.
    ResolvePassTarget();
}

void GlDevice::EndFrame()
{
    if (inCamera_) {
        Log::Error("[GL] EndFrame inside a camera pass");
        // A pass left open is closed here, so its queued draws still reach the target.
        EndCamera();
    }
    inFrame_ = false;
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        // A frame adds at most one to the count, however many errors it raised. GL holds errors
        // until they are read, so one raised between frames shows up here too.
        ++glErrors_;
        Log::Error("[GL] GL error 0x{:x} in the frame", static_cast<unsigned>(error));
        // The remaining errors are read away so that they are not blamed on the next frame.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
}

// Draws one queued entry. It sets its own blend, cull, program and uniform state, so it does not
// depend on what the previous draw left behind.
void GlDevice::Execute(const Pending& pending)
{
    auto mesh = meshes_.find(pending.draw.mesh.id);
    auto material = materials_.find(pending.draw.material.id);
    // The tables are searched again because a mesh or material may have been destroyed after Draw
    // queued it.
    if (mesh == meshes_.end() || material == materials_.end()) return;
    const Mesh& m = mesh->second;
    if (m.vertexCount == 0) return;
    Material& mat = material->second;
    const ShaderEntry& shader = shaders_[static_cast<std::size_t>(mat.shader)];
    const GlProgram& program = shader.program;
    const GlProgram::BuiltinLocations& loc = program.builtins();

    switch (shader.state.blend) {
    case GlBlend::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case GlBlend::Alpha:
        glEnable(GL_BLEND);
        // Colour is mixed by source alpha, while the target's alpha gathers coverage: 0.5 over 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75. Depth writes are off so that a see-through surface does
        // not hide what is drawn after it.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    case GlBlend::Additive:
        glEnable(GL_BLEND);
        // Light is added on top, and the factors ZERO and ONE leave the target's alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    case GlBlend::Premultiplied:
        glEnable(GL_BLEND);
        // The source colour is taken as already multiplied by its alpha, so a pixel with alpha 0
        // but some colour still adds light.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    }
    // The shader's default holds unless the material has a finite _Cull float. That is held to
    // 0..2 and cut to a whole number, so 1.9 means 1. Then 0 draws both sides, 1 drops front faces
    // and 2 drops back faces.
    int cull = shader.state.defaultCull;
    for (const Property& p : mat.properties)
        if (p.id == CullProperty() && p.kind == GlProgram::UniformKind::Float)
            cull = std::isfinite(p.f) ? static_cast<int>(std::clamp(p.f, 0.0f, 2.0f)) : cull;
    const Matrix4x4& model = pending.draw.localToWorld;
    if (cull == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(cull == 1 ? GL_FRONT : GL_BACK);
        // Front faces are clockwise here, the reverse of GL's default. A mirrored model turns its
        // triangles round, so the front is swapped with it; otherwise the wrong side would be
        // culled.
        glFrontFace(Determinant3(model) < 0.0f ? GL_CCW : GL_CW);
    }

    // glUniform calls write to the program in use, so this comes before the uploads here and in
    // ApplyLights and ApplyMaterial.
    glUseProgram(program.id());
    if (loc.objectToWorld >= 0) glUniformMatrix4fv(loc.objectToWorld, 1, GL_FALSE, Ptr(model));
    if (loc.worldToView >= 0) glUniformMatrix4fv(loc.worldToView, 1, GL_FALSE, Ptr(pass_.worldToCamera));
    if (loc.projection >= 0) glUniformMatrix4fv(loc.projection, 1, GL_FALSE, Ptr(pass_.projection));
    // The location is negative when the program does not use the uniform, and the inversion is
    // then spared.
    if (loc.normalMatrix >= 0) {
        float n[9];
        NormalMatrix(model, n);
        glUniformMatrix3fv(loc.normalMatrix, 1, GL_FALSE, n);
    }
    if (loc.viewportSize >= 0) {
        const float w = std::isfinite(pass_.pixelRect.width) ? pass_.pixelRect.width : 1.0f;
        const float h = std::isfinite(pass_.pixelRect.height) ? pass_.pixelRect.height : 1.0f;
        glUniform2f(loc.viewportSize, w, h);
    }
    ApplyLights(program, pending.draw.layer);
    ApplyMaterial(mat, program);

    glBindVertexArray(m.vao);
    if (m.indexCount > 0) {
        // The null pointer is an offset of zero into the index buffer that belongs to the vertex
        // array.
        glDrawElements(m.mode, m.indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        glDrawArrays(m.mode, 0, m.vertexCount);
    }
}

// Goes through the program's uniforms, not the material's properties. A uniform the material does
// not set gets its default, so it cannot keep the value of the last material drawn with the same
// program, and properties the program lacks are ignored.
void GlDevice::ApplyMaterial(Material& material, const GlProgram& program)
{
    for (const GlProgram::MaterialUniform& u : program.materialUniforms()) {
        Property* value = nullptr;
        // Both id and kind must match, so a float stored under a texture's name is passed over.
        // The last match wins.
        for (Property& p : material.properties)
            if (p.id == u.propertyId && p.kind == u.kind) value = &p;
        switch (u.kind) {
        case GlProgram::UniformKind::Float: glUniform1f(u.location, value ? value->f : u.defaultFloat); break;
        case GlProgram::UniformKind::Vector: {
            const Vector4 v = value ? value->v : u.defaultVector;
            glUniform4f(u.location, v.x, v.y, v.z, v.w);
            break;
        }
        case GlProgram::UniformKind::Matrix:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, Ptr(value ? value->m : Matrix4x4::identity));
            break;
        case GlProgram::UniformKind::Texture: {
            // The value may be null here; SamplerTexture is asked all the same, so the unit is
            // rebound and does not keep the previous material's texture.
            const GLuint name = SamplerTexture(value, u.cube);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            glBindTexture(u.cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, name);
            break;
        }
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// Runs for each draw because the draw's layer decides which lights reach it. Programs that lack a
// uniform skip its upload.
void GlDevice::ApplyLights(const GlProgram& program, int layer)
{
    const GlProgram::BuiltinLocations& loc = program.builtins();
    if (loc.sceneAmbient >= 0) {
        const Color& a = Graphics::ambientLight();
        glUniform3f(loc.sceneAmbient, a.r, a.g, a.b);
    }
    // The distance fog of the render settings, as they stand while this
    // camera's draws run (a landscape sets its own around its cameras).
    if (loc.fogParams >= 0) {
        const bool on = RenderSettings::fog();
        // One number carries both switch and mode: 0 for fog off, otherwise the value of the
        // mode's enum.
        const float mode = on ? static_cast<float>(static_cast<int>(RenderSettings::fogMode())) : 0.0f;
        glUniform4f(loc.fogParams, mode, RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                    RenderSettings::fogEndDistance());
    }
    if (loc.fogColor >= 0) {
        const Color& f = RenderSettings::fogColor();
        glUniform4f(loc.fogColor, f.r, f.g, f.b, f.a);
    }
    if (loc.dirCount < 0 && loc.pointCount < 0) return;
    int shadowDir = -1;
    float dirTo[kMaxDirectional * 3] = {};
    float dirColor[kMaxDirectional * 3] = {};
    float pointPos[kMaxPoint * 3] = {};
    float pointColor[kMaxPoint * 3] = {};
    float pointRange[kMaxPoint] = {};
    int dirs = 0;
    int points = 0;
    // The quality setting limits point and spot lights only: 12 becomes 8, and -1 becomes 0.
    const int maxPoints = std::clamp(QualitySettings::current().pixelLightCount, 0, kMaxPoint);
    for (std::size_t li = 0; li < lights_.size(); ++li) {
        const FrameLight& l = lights_[li];
        if (!Layers::Contains(l.cullingMask, layer)) continue;
        // A negative or NaN intensity turns the light black, though it still takes up a slot.
        const float k = std::isfinite(l.intensity) && l.intensity > 0.0f ? l.intensity : 0.0f;
        if (l.type == LightType::Directional) {
            // The loop goes on instead of stopping, since point lights may still follow in the
            // list.
            if (dirs == kMaxDirectional) continue;
            // PrepareShadows stores an index into lights_, while the shader counts uploaded
            // directional lights. With a point light and two directional ones, index 2 becomes
            // slot 1 if the layer sees them all. If the light is masked out, the slot stays -1.
            if (static_cast<int>(li) == shadowLight_) shadowDir = dirs;
            // The stored direction is the way the light travels; shading needs the way back to it,
            // hence the signs.
            const Vector3 to = Vector3::Normalize(Vector3{-l.direction.x, -l.direction.y, -l.direction.z});
            dirTo[dirs * 3] = to.x;
            dirTo[dirs * 3 + 1] = to.y;
            dirTo[dirs * 3 + 2] = to.z;
            dirColor[dirs * 3] = l.color.r * k;
            dirColor[dirs * 3 + 1] = l.color.g * k;
            dirColor[dirs * 3 + 2] = l.color.b * k;
            ++dirs;
        } else {
            // Spot lights are drawn as point lights.
            if (points >= maxPoints) continue;
            pointPos[points * 3] = l.position.x;
            pointPos[points * 3 + 1] = l.position.y;
            pointPos[points * 3 + 2] = l.position.z;
            pointColor[points * 3] = l.color.r * k;
            pointColor[points * 3 + 1] = l.color.g * k;
            pointColor[points * 3 + 2] = l.color.b * k;
            pointRange[points] = std::isfinite(l.range) && l.range > 0.0f ? l.range : 0.0f;
            ++points;
        }
    }
    if (loc.dirCount >= 0) glUniform1i(loc.dirCount, dirs);
    if (loc.dirToLight >= 0) glUniform3fv(loc.dirToLight, kMaxDirectional, dirTo);
    if (loc.dirColor >= 0) glUniform3fv(loc.dirColor, kMaxDirectional, dirColor);
    if (loc.pointCount >= 0) glUniform1i(loc.pointCount, points);
    if (loc.pointPosition >= 0) glUniform3fv(loc.pointPosition, kMaxPoint, pointPos);
    if (loc.pointColor >= 0) glUniform3fv(loc.pointColor, kMaxPoint, pointColor);
    if (loc.pointRange >= 0) glUniform1fv(loc.pointRange, kMaxPoint, pointRange);
    if (loc.shadowLight >= 0) {
        // This is sent even as -1, or the program would keep the slot from an earlier draw and go
        // on shading with an old map.
        glUniform1i(loc.shadowLight, shadowDir);
        if (shadowDir >= 0) {
            if (loc.shadowMatrix >= 0) glUniformMatrix4fv(loc.shadowMatrix, 1, GL_FALSE, Ptr(shadowMatrix_));
            if (loc.shadowDistance >= 0) glUniform1f(loc.shadowDistance, shadowDistance_);
            // ReadUniforms has pointed u_ShadowMap at this unit once and for all, so only the
            // texture has to be bound.
            glActiveTexture(GL_TEXTURE0 + GlProgram::kShadowUnit);
            glBindTexture(GL_TEXTURE_2D, shadowTexture_);
            glActiveTexture(GL_TEXTURE0);
        }
    }
}

}  // namespace Plat
