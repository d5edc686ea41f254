// Shadows of the GL device: one directional light with shadows on casts a
// shadow map over the part of each camera pass within the render settings'
// shadow distance; Lit/Diffuse surfaces on the light's layers receive it.

#include "platform/core/Log.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/RenderSettings.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/math/Quaternion.h"

// The stages' text, made at build time from shaders/depth.*.glsl.
#include "shaders/depth.frag.glsl.h"
#include "shaders/depth.vert.glsl.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace Plat {

namespace {

// Gives the side of the square map in texels. Doubling the side takes four times the memory. A
// light without a size of its own takes the quality setting, but at least 256.
int MapSide(LightShadowResolution resolution)
{
    switch (resolution) {
    case LightShadowResolution::Low: return 512;
    case LightShadowResolution::Medium: return 1024;
    case LightShadowResolution::High: return 2048;
    case LightShadowResolution::VeryHigh: return 4096;
    case LightShadowResolution::FromQualitySettings: break;
    }
    return std::max(QualitySettings::current().shadowResolution, 256);
}

}  // namespace

// Deletes the map and zeroes the names and the side, so the next EnsureShadowMap builds anew and a
// second call does nothing. The depth program is kept, since it does not depend on the size.
void GlDevice::ReleaseShadows()
{
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    shadowFbo_ = 0;
    shadowTexture_ = 0;
    shadowSide_ = 0;
}

// Makes sure a map of the wanted side exists, reusing the present one if it fits. On false there
// is no usable map and PrepareShadows leaves the pass without shadows.
bool GlDevice::EnsureShadowMap(int side)
{
    // The limit is applied before the comparison below. If 4096 were asked for under a limit of
    // 2048, comparing the raw number would rebuild the map on every call. A limit that is not
    // known, 0, leaves the side as it is.
    side = std::min(side, maxTextureSize_ > 0 ? maxTextureSize_ : side);
    if (shadowFbo_ && shadowSide_ == side) return true;
    ReleaseShadows();
    // The program is built at the first need and kept. After a failure its id stays 0, so the next
    // call tries again.
    if (!shadowProgram_.id() && !shadowProgram_.Build("ShadowDepth", Glsl::kDepthVert, Glsl::kDepthFrag)) return false;
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, side, side, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Reads compare a given depth with the stored one and return how far it passes. Linear
    // filtering can then blend neighbouring results, which softens the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has only a depth attachment, so no colour buffer may be named for drawing or
    // reading.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    if (!complete) {
        Log::Error("[GL] The shadow map framebuffer is incomplete; no shadows");
        ReleaseShadows();
        return false;
    }
    shadowSide_ = side;
    return true;
}

// Picks the shadow light for the pass and renders the queued opaque draws as seen from it.
// ApplyLights later reads the light's index, the matrix and the distance set here. A return before
// those are set leaves the index at -1, which means no shadows.
void GlDevice::PrepareShadows()
{
    shadowLight_ = -1;
    if (!QualitySettings::shadowsOn()) return;
    const float distance = std::min(RenderSettings::shadowDistance(), pass_.farClipPlane);
    // Written as a negation so that a NaN distance is turned away too.
    if (!(distance > 0.0f) || !std::isfinite(distance)) return;
    // The first directional light that casts shadows.
    int index = -1;
    for (std::size_t i = 0; i < lights_.size() && index < 0; ++i) {
        const FrameLight& l = lights_[i];
        // A light without direction is passed over, because a zero vector cannot be normalised
        // into a view along it.
        if (l.type == LightType::Directional && l.shadows != LightShadows::None && l.intensity > 0.0f &&
            l.direction.sqrMagnitude() > 0.0f)
            index = static_cast<int>(i);
    }
    if (index < 0) return;
    const FrameLight& light = lights_[static_cast<std::size_t>(index)];
    // Only when a surface that receives shadows is drawn in its light.
    const int lit = FindShader(BuiltinShaders::kLitDiffuse);
    bool receiver = false;
    for (const Pending& p : pending_) {
        if (p.blended || !Layers::Contains(light.cullingMask, p.draw.layer)) continue;
        auto m = materials_.find(p.draw.material.id);
        if (m != materials_.end() && m->second.shader == lit) receiver = true;
    }
    // The map is asked for only when there is a receiver, so scenes without one do not allocate
    // it.
    if (!receiver || !EnsureShadowMap(MapSide(light.resolution))) return;
    // A box around the pass's view up to the shadow distance, seen along the light.
    const Matrix4x4 cameraToWorld = pass_.worldToCamera.inverse();
    const Vector3 eye = cameraToWorld.MultiplyPoint(Vector3::zero);
    const Vector3 forward = cameraToWorld.MultiplyVector(Vector3(0.0f, 0.0f, -1.0f)).normalized();
    // With a distance of 40 the centre lies 20 ahead of the eye and the radius is 30, so along the
    // view the box reaches 10 past both ends.
    const float radius = distance * 0.5f * 1.5f;
    // The other eye of the same camera in this frame (looking the same way
    // from a few centimetres aside), in the same light: the map drawn for
    // the first eye stands, and both eyes see the same shadows.
    if (pass_.cameraId != 0 && pass_.cameraId == shadowMapCamera_ && shadowMapSide_ == shadowSide_ &&
        shadowMapDistance_ == distance && shadowMapDirection_.x == light.direction.x &&
        shadowMapDirection_.y == light.direction.y && shadowMapDirection_.z == light.direction.z &&
        Vector3::Dot(shadowMapForward_, forward) > 0.99999f && (shadowMapEye_ - eye).magnitude() < radius * 0.01f) {
        // The texture still holds the first eye's map, so only the matrix that belongs to it is
        // taken over, not one built from this eye. At a distance of 40 the eyes may be up to 0.3
        // apart for this.
        shadowMatrix_ = shadowMapMatrix_;
        shadowDistance_ = distance;
        shadowLight_ = index;
        return;
    }
    const Vector3 centre = eye + forward * (distance * 0.5f);
    const Vector3 dir = light.direction.normalized();
    // LookRotation needs an up vector that is not parallel to the view, so a light that shines
    // almost straight up or down uses forward instead.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward : Vector3::up;
    // The light's eye stands four radii back and the depth range is eight, which puts the centre
    // in the middle. With a radius of 30, casters up to 120 from the centre towards the light are
    // still caught, even outside the camera's view.
    const Vector3 from = centre - dir * (radius * 4.0f);
    const Matrix4x4 view = Matrix4x4::WorldToCamera(from, Quaternion::LookRotation(dir, up));
    const Matrix4x4 projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, radius * 8.0f);
    // Column vectors are multiplied from the right, so the view is applied first and the
    // projection second.
    const Matrix4x4 lightClip = projection * view;

    GLint viewport[4] = {0, 0, 0, 0};
    GLint framebuffer = 0;
    // The pass's viewport was set in BeginCamera and Execute does not set it again, so it is saved
    // here and put back after the map.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSide_, shadowSide_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Both sides of a triangle cast, so an open or one-sided mesh throws a shadow whichever way it
    // faces the light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light. Otherwise rounding would let lit
    // surfaces shadow themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram_.id());
    const GlProgram::BuiltinLocations& loc = shadowProgram_.builtins();
    if (loc.worldToView >= 0) glUniformMatrix4fv(loc.worldToView, 1, GL_FALSE, &view.m00);
    if (loc.projection >= 0) glUniformMatrix4fv(loc.projection, 1, GL_FALSE, &projection.m00);
    for (const Pending& p : pending_) {
        // Any opaque draw on the light's layers casts, whatever its shader; only receiving is tied
        // to the lit one.
        if (p.blended || !Layers::Contains(light.cullingMask, p.draw.layer)) continue;
        auto mesh = meshes_.find(p.draw.mesh.id);
        if (mesh == meshes_.end() || mesh->second.vertexCount == 0) continue;
        // Points and lines do not cast.
        if (mesh->second.mode != GL_TRIANGLES) continue;
        if (loc.objectToWorld >= 0) glUniformMatrix4fv(loc.objectToWorld, 1, GL_FALSE, &p.draw.localToWorld.m00);
        glBindVertexArray(mesh->second.vao);
        if (mesh->second.indexCount > 0)
            glDrawElements(mesh->second.mode, mesh->second.indexCount, GL_UNSIGNED_INT, nullptr);
        else
            glDrawArrays(mesh->second.mode, 0, mesh->second.vertexCount);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);

    // Clip space to texture space.
    Matrix4x4 bias = Matrix4x4::identity;
    // Halving and adding a half takes -1..1 to 0..1: -1 gives 0, 0 gives 0.5 and 1 gives 1. The
    // depth is moved too, to match the range the map stores.
    bias.m00 = bias.m11 = bias.m22 = 0.5f;
    bias.m03 = bias.m13 = bias.m23 = 0.5f;
    shadowMatrix_ = bias * lightClip;
    shadowDistance_ = distance;
    shadowLight_ = index;
    // Notes what the map was drawn for, so that a later pass can compare itself with it. A pass
    // with camera id 0 does not reuse a map.
    shadowMapCamera_ = pass_.cameraId;
    shadowMapDirection_ = light.direction;
    shadowMapEye_ = eye;
    shadowMapForward_ = forward;
    shadowMapDistance_ = distance;
    shadowMapSide_ = shadowSide_;
    shadowMapMatrix_ = shadowMatrix_;
}

}  // namespace Plat
