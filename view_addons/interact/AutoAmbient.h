#pragma once
// Caelix::ViewAddons::AutoAmbient: sets the scene's ambient light colour once
// per view update, after the group lights are ready. With no large sunlit
// planet, moon or dwarf planet on screen the ambient light is at its full
// colour; a lit disc covering 0.01 % to 1 % of the screen area (a tenth of
// that for Saturn, whose rings count) fades it linearly to black, and the
// group lights are made brighter by up to multiplyLightWithoutAmbient. The
// schematic mode's size blend brings the ambient light back up and blends
// its colour. An override colour can be mixed in by weight.
//
// The result is the platform's ambient light colour (ambientLight()), which
// the lit materials take their ambient term by. Main thread only.

#include "platform/math/Color.h"
#include "view_addons/base/ViewAddon.h"

namespace Caelix::ViewAddons {

class AutoAmbient : public ViewAddon {
public:
    // ---- Fields, in declaration order ------------------------------------
    Plat::Color colorMaxSchematic = Plat::Color::white;
    Plat::Color colorMaxRealistic = Plat::Color::white;
    float multiplyLightWithoutAmbient = 1.25f;
    Plat::Color overrideAmbientColor = Plat::Color::black;
    float overrideAmbientPercent = 0.0f;

    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.AutoAmbient"; }

    void OverrideAmbientColor(const Plat::Color& color, float percent = 1.0f);
    void ClearOverrideAmbientColor() { overrideAmbientPercent = 0.0f; }
    void UpdateAutoAmbient();

    // The share of the full ambient colour chosen in the last update (1 at start).
    float lastAmbientShare = 1.0f;

    // The scene's ambient light colour.
    static Plat::Color& ambientLight();

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons
