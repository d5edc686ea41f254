#pragma once
// Lays out the Control location widgets under a parent rectangle, for the
// screens that show the observer's place: the city buttons (the my-location
// button first, then the 29 cities, in a grid of three columns), the
// latitude and longitude arrows (hemisphere, degrees, minutes; two rows) and
// the world map with its marker. Each returns the widget, its parts in
// place. BuildLocationPage puts all three on one page (the map and the
// arrows above, the cities below) and gives the page the height they take.

#include "platform/core/Behaviour.h"
#include "platform/gfx/GfxHandles.h"
#include "platform/math/Vector2.h"

namespace Plat {
class RectTransform;
}

namespace CaelixControl {

class UIGeoCityButtonList;
class UIGeoLatLonValueArrows;
class UIGeoWorldMap;

UIGeoCityButtonList* BuildCityButtonList(Plat::RectTransform& parent);
UIGeoLatLonValueArrows* BuildLatLonArrows(Plat::RectTransform& parent);
// The map fills the parent; the picture is the packed world map (a plain
// panel while it is missing).
UIGeoWorldMap* BuildWorldMap(Plat::RectTransform& parent);

struct LocationPageWidgets {
    UIGeoWorldMap* map = nullptr;
    UIGeoLatLonValueArrows* arrows = nullptr;
    UIGeoCityButtonList* cities = nullptr;
    // Where the arrows stand beside the map, for what a page adds below them.
    Plat::Vector2 arrowsBottomLeft{};
};
LocationPageWidgets BuildLocationPage(Plat::RectTransform& page);

// The world map's picture: the packed equirectangular map, loaded the first
// time the map is shown, freed with the map.
class GeoWorldMapPicture : public Plat::Behaviour {
protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Plat::TextureHandle texture_{};
    bool tried_ = false;
};

}  // namespace CaelixControl
