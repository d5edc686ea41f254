#pragma once
// CaelixControl::ViewPlanetStructure: the interior of the chosen body. It is
// the planet-system view with the body's own model hidden and the cut-away
// interior model of the planet-structure scene put in its place, lit from
// the front and from behind, and with a near preset that looks into the
// opened side. Like the planet-system view it checks its sizes every frame,
// so a field-of-view change or a resize alone reframes at once.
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

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace CaelixControl
