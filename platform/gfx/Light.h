#pragma once
// Plat::Light: a light component. Directional lights shine along their
// object's +z from infinitely far; point lights radiate from the object's
// position up to range (world units); spot lights are point lights limited to
// a cone of spotAngle degrees around +z. A light lights only the objects on
// the layers of its culling mask. intensity is a factor on color (1 = the
// colour as given).
//
// Enabled lights on active objects exist in a frame; the backend receives
// them once per frame (Graphics::RenderFrame). Non-finite or negative
// intensity, range and spot angle are passed on as 0. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/Layers.h"
#include "platform/math/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Plat {

class FieldList;

class Light : public Behaviour {
public:
    Light() = default;

    LightType type = LightType::Point;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    // The side of its shadow map (GfxTypes.h).
    LightShadowResolution shadowResolution = LightShadowResolution::FromQualitySettings;
    std::uint32_t cullingMask = Layers::kEverything;

    // The state a backend gets (fills `out`, reusing its storage).
    void FillState(LightState& out) const;

    // Enabled lights on active objects, in the order they were enabled.
    static std::size_t allLightsCount() { return Registry().size(); }
    static void GetAllLights(std::vector<Light*>& out);

    static void Describe(FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Graphics;
    static std::vector<Light*>& Registry();
};

}  // namespace Plat
