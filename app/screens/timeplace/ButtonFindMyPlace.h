#pragma once
// Caelix::SKV3::UI::Screens::Components::Geo::CitiesList::ButtonFindMyPlace:
// the location screen's "find my place" button: a tap switches the observer
// to the automatic location and starts a new look-up. It shows the look-up's
// state: "find" (tappable), "finding", the place found (for 2 s) or the
// error (for 1 s), and takes taps only in the find state. Main thread only.

#include "engine/location/GeoFind.h"
#include "platform/core/Ref.h"
#include "ui/base/UIButton.h"

namespace Plat {
class Image;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class Geo;
}

namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList {

class ButtonFindMyPlace : public Caelix::UI::UIButton {
public:
    Plat::Ref<Caelix::Geo> geo;
    Plat::Ref<Plat::Image> collider;
    Plat::Ref<Plat::TextComponent> T_Find, T_Finding, T_Found, T_Error;
    GeoFind::Status geoStatus = GeoFind::Status::None;
    GeoFind::Status btnStatus = GeoFind::Status::None;
    float geoStatusTime = -1.0f;

    void ClickTrigger() override;
    void Redraw();

protected:
    void LateUpdate() override;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList
