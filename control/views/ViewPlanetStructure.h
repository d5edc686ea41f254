#pragma once
// CaelixControl::ViewPlanetStructure: the interior of the chosen body. It is
// the planet-system view with the body's own model hidden and the cut-away
// interior model of the planet-structure scene put in its place, lit from
// the front and from behind, and with a near preset that looks into the
// opened side. Like the planet-system view it checks its sizes every frame,
// so a field-of-view change or a resize alone reframes at once. The body is
// framed in the part of the screen between the planet menu and the layer
// boxes, and only the body is labelled: the other bodies' names would show
// through the cut-away and the boxes.
// The interior scene is another library's: it reaches this view through
// the hooks of Interior(). Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "control/views/ViewPlanetSystem.h"
#include "platform/core/Transform.h"

namespace CaelixControl {

class ViewPlanetStructure : public ViewPlanetSystem {
public:
    static constexpr const char* ID = "planetStructure";
    // The left edge of the interior screen's layer-box column (its line
    // boxes), a share of the screen width: the body is framed left of it,
    // between it and the planet menu.
    static constexpr float kLayerBoxesLeft = 0.785f;
    // The narrowest share the body is framed in (a menu and boxes that
    // leave less give up the boxes' side).
    static constexpr float kMinFrameShare = 0.1f;

    // The planet-structure scene: the interior model made for a body (set
    // as the scene's body, null without one), its opening, and the clear.
    struct InteriorHooks {
        std::function<Plat::Transform*(CalcOrbital&)> setBody;
        std::function<void(bool open, bool tween)> openBodyTween;
        std::function<void()> clearBody;
        // Whether the scene has an interior for the body (by object name).
        std::function<bool(const std::string&)> hasBody;
    };
    static InteriorHooks& Interior();

    ViewPlanetStructure() : ViewPlanetStructure(ID) {}
    explicit ViewPlanetStructure(const std::string& viewId) : ViewPlanetSystem(viewId) {}

    Plat::Ref<Plat::Light> lightBack;
    Plat::Ref<Plat::Transform> structureBody;
    std::optional<Plat::Quaternion> lookRotationDirect;

    void SetOrbitMotionRotatePreset(CameraActionZoom preset, bool tween) override;
    void UpdateStructureBodyTransforms();
    void UpdateView() override;
    float FrameWidthShare() const override;
    float FrameCentreShift() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The share left of the boxes, from the scene's left end (the menu's
    // right edge); kLayerBoxesLeft without a menu.
    float FreeShare() const { return kLayerBoxesLeft - (1.0f - widthPercent); }
    float shiftPlaced_ = 0.0f;
};

}  // namespace CaelixControl
