#pragma once
// Live pictures of bodies for the screens (selection lists, the selection
// panel): Caelix::UI::RenderBodyStage keeps one private copy per body,
// shared by every image that shows that body, and renders a copy into an
// image's texture with its own camera (rendering only on request, the
// "Selection" layer) and light; Caelix::UI::RenderBodyImage names a body by
// its target and renders its picture after each frame's updates.
//
// A copy is the body's planet model copied by ClonePlanet (bare sphere: no
// atmosphere, clouds, corona or prominence; level of detail 4), else a copy
// of its comet model (circle shown, framed as a sphere of radius 1.1764705)
// or of its model. Copies sit under the stage node 100 units apart and are
// destroyed when the last image using them lets go. A star of the catalogue
// is copied through `starModelMaker`, which the sky installs.
//
// The image shows its texture through `shownTexture`, `shownMaterial` and
// `imageEnabled`, which the canvas image hosting it reads (a texture it
// replaces lives one frame more, for a host that read it earlier in the
// frame); `rectSize` is the
// size of its parent rectangle, written by the layout. Positions are world
// units of the stage; angles degrees. Main thread only.

#include "engine/Element.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Plat {
class Camera;
class FieldList;
class Light;
}  // namespace Plat

namespace Caelix {
class Model;
}

namespace Caelix::UI {

class RenderBodyStage : public Plat::Behaviour {
public:
    enum class MotionType : int { None = 0, AxisRotation = 1, ViewRotation = 2 };

    // The most recently made stage.
    static inline Plat::Ref<RenderBodyStage> Instance;
    // The layer the copies are drawn on; named "Selection" by the first
    // stage when no layer has that name yet.
    static constexpr int kSelectionLayerDefault = 30;

    Plat::Ref<Plat::Camera> camera;
    Plat::Ref<Plat::Light> light;
    Plat::MaterialRef renderMaterialDefault;
    Plat::MaterialRef renderMaterialAdditive;
    Plat::RenderTextureRef renderTexture;
    static const Plat::Color cameraColorTransparent;
    static const Plat::Color cameraColorSolid;
    // Per copied body id, the callers using its copy; and the copies, in
    // the order they were made.
    std::vector<std::pair<std::string, std::vector<const void*>>> callers;
    std::vector<std::pair<std::string, Plat::Ref<Model>>> models;

    // Copies a catalogue star's model for a target (null when the target is
    // not such a star); installed by the sky, null until then.
    using StarModelMaker = Model* (*)(const Element::Target& target);
    static inline StarModelMaker starModelMaker = nullptr;

    RenderBodyStage();

    Model* GetOrCloneBodyModel(const void* caller, const Element::Target& target);
    void ClearTarget(const Element::Target& target, const void* caller);
    Plat::RenderTextureRef CreateRenderTextureForTarget(const Element::Target& target, int resolution);
    Plat::MaterialRef GetRenderMaterialForTarget(const Element::Target& target);
    Plat::RenderTextureRef GetRenderTextureForTarget(const Element::Target& target);
    void Render(const void* caller, const Element::Target& target, Plat::RenderTextureRef texture, float scale,
                float offsetX, float offsetY, float scaleToMaxRings, bool transparent,
                std::optional<Plat::Color> backgroundColor, MotionType motionType, float addAxisRotation);
    void UpdateModelPositions();

    // The render layer of the copies.
    static int SelectionLayer();
    // The copy of a body id, or null.
    Model* FindModel(const std::string& id) const;

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
    void OnDestroy() override;
};

class RenderBodyImage : public Plat::Behaviour {
public:
    enum class FitMaskType : int { None = 0, Horizontal = 1, Vertical = 2, Contain = 3, Envelope = 4 };

    FitMaskType fit = FitMaskType::None;
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    int resolution = 256;
    bool transparent = true;
    Plat::Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    float scaleToMaxRings = 0.0f;
    RenderBodyStage::MotionType motionType = RenderBodyStage::MotionType::ViewRotation;
    float axisRotationAdd = 0.0f;
    Element::Target target;
    Element::Target targetLast;
    Plat::RenderTextureRef renderTexture;

    // What the hosting canvas image shows, and its parent rectangle's size.
    Plat::RenderTextureRef shownTexture;
    Plat::MaterialRef shownMaterial;
    // Whether shownMaterial adds light (a comet's glow): the host adds the
    // picture to what is under it.
    bool shownAdditive = false;
    bool imageEnabled = false;
    Plat::Vector2 rectSize{0.0f, 0.0f};

    void Render();
    // The scale and offsets after the fit rule for a rectangle of that size.
    static void ApplyFit(FitMaskType fit, float width, float height, float& scale, float& offsetX, float& offsetY);

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    Plat::RenderTextureRef retiredTexture_;
};

}  // namespace Caelix::UI
