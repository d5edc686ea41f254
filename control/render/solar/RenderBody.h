#pragma once
// CaelixControl::RenderBody and RenderBodyImage: pictures of the Control
// scene's bodies for the interface. The stage (RenderBody::A) keeps one
// private copy per requested body on the render layer "Selection", shared
// by every image of that body and removed when the last one lets go, and
// renders a copy into a texture with its own camera and light only when
// asked. A copy is the body's sphere model cloned with fresh materials (the
// Sun's without its prominence), else its comet model rebuilt without the
// turn toward the Sun, with its head and tail one unit back; copies stand
// 100 units apart above the stage.
//
// RenderBodyImage owns the texture of one picture, fits the body into its
// rectangle (the fit rule is the main front end's) and renders it every
// frame. The interface's raw image shows `shownTexture` while `imageShown`
// is set (the canvas side reads both), through the part ShownPart gives for
// its rectangle: the texture is square, the rectangle need not be, and
// the fit scales the body for the part shown. Main thread only.

#include <map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace Plat {
class Camera;
class Light;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class SolarBody;

class RenderBody : public Plat::Behaviour {
public:
    enum class MotionType : int { None = 0, AxisRotation = 1, BodyCamera = 2 };
    static constexpr float kCometFramingRadius = 1.1764705f;
    // How far a copy leans back from the stage camera (degrees): the start
    // pose that shows a ring open.
    static constexpr float kPoseLean = 22.0f;

    static inline Plat::Ref<RenderBody> A;
    static const Plat::Color cameraColorTransparent;
    static const Plat::Color cameraColorSolid;

    Plat::Ref<Plat::Camera> camera;
    Plat::Ref<Plat::Light> light;
    Plat::MaterialRef renderMaterialDefault;
    Plat::MaterialRef renderMaterialAdditive;
    Plat::RenderTextureRef renderTextureDefault;
    Plat::RenderTextureRef renderTextureAdditive;
    std::map<const SolarBody*, std::vector<const void*>> callers;
    std::map<const SolarBody*, Plat::Ref<Plat::SceneObject>> models;

    RenderBody();
    ~RenderBody() override;

    // The render layer of the copies ("Selection", named when missing).
    static int SelectionLayer();

    void CreateBody(const void* caller, SolarBody* body);
    void ClearBody(SolarBody* body, const void* caller);
    void Render(const void* caller, SolarBody* body, Plat::RenderTextureRef target, float scale, float offsetX,
                float offsetY, float scaleToMaxRings, bool transparent, MotionType motionType, float axisRotationAdd);
    Plat::RenderTextureRef CreateRenderTextureForBody(const SolarBody& body, int resolution) const;
    Plat::MaterialRef GetRenderMaterialForBody(const SolarBody& body) const;
    // The copy of a body, or null.
    Plat::SceneObject* Copy(const SolarBody* body) const;

    // Makes the stage under `parent` with its camera and light.
    static RenderBody* CreateStage(Plat::SceneObject& parent);

protected:
    void OnDestroy() override;

private:
    void PlaceCopies();
};

class RenderBodyImage : public Plat::Behaviour {
public:
    enum class FitMaskType : int { None = 0, Horizontal = 1, Vertical = 2, Contain = 3, Envelope = 4 };

    Plat::Ref<SolarBody> body;
    Plat::RenderTextureRef renderTexture;
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int resolution = 256;
    bool transparent = true;
    float scaleToMaxRings = 0.0f;
    RenderBody::MotionType motionType = RenderBody::MotionType::None;
    float axisRotationAdd = 0.0f;
    FitMaskType fitMaskType = FitMaskType::None;
    // The mask rectangle's size (written by the layout).
    Plat::Vector2 maskSize{1.0f, 1.0f};
    // What the interface's raw image shows.
    Plat::RenderTextureRef shownTexture;
    Plat::MaterialRef shownMaterial;
    bool imageShown = false;

    ~RenderBodyImage() override;

    void SetBody(SolarBody* value);
    void ClearBody();
    // Scale and offsets after the fit for a rectangle of that shape.
    static void Fit(FitMaskType fit, float width, float height, float& s, float& x, float& y);
    // The part of the square picture that a rectangle of that shape shows
    // (texture coordinates x, y, width, height): the picture covers the
    // rectangle at its own aspect, cut to the rectangle's shape about its
    // middle, so the body is never stretched; a degenerate shape shows it
    // whole.
    static void ShownPart(float width, float height, float& x, float& y, float& w, float& h);

protected:
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace CaelixControl
