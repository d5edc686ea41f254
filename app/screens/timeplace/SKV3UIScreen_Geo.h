#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_Geo: the location screen. A centred
// panel: the world map with the cross-hair of the observer's place (the
// Earth map the build converts; a plain panel when it is missing), the
// latitude and longitude in degrees, minutes and seconds with their arrows
// and in decimal degrees; on the right the find-my-place button over the
// list of places (the place found, then 29 cities); an OK button that
// goes back. Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "platform/core/Ref.h"
#include "platform/gfx/GfxTypes.h"

namespace Caelix::UI {
class UILatLonTexts;
class UILatLonValueArrows;
class UILatLonWorldMap;
}  // namespace Caelix::UI

namespace Caelix::SKV3::UI::Screens {

namespace Components::Geo::CitiesList {
class Control;
class ButtonFindMyPlace;
}  // namespace Components::Geo::CitiesList

class SKV3UIScreen_Geo : public SKV3UIScreen {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonOK;
    Plat::Ref<Caelix::UI::UILatLonWorldMap> worldMap;
    Plat::Ref<Caelix::UI::UILatLonTexts> latLonTexts;
    Plat::Ref<Caelix::UI::UILatLonValueArrows> latLonArrows;
    Plat::Ref<Components::Geo::CitiesList::Control> citiesList;
    Plat::Ref<Components::Geo::CitiesList::ButtonFindMyPlace> buttonFindMyPlace;

    std::string GetScreenID() const override { return "Geo"; }
    void Init(SKV3UIControl* manager) override;

protected:
    void Build() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The map picture, loaded once the screen first opens.
    void LoadWorldMap();
    bool bound_ = false;
    bool mapTried_ = false;
    Plat::TextureHandle mapTexture_;
    Components::Options::Rows::ReadingDirection direction_;
};

}  // namespace Caelix::SKV3::UI::Screens
