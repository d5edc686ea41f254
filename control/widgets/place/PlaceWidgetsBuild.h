#pragma once
// Lays out the Control location widgets under a parent rectangle, for the
// screens that show the observer's place: the city buttons (the my-location
// button first, then the 29 cities, in a grid of three columns) and the
// latitude and longitude arrows (hemisphere, degrees, minutes; two rows).
// Each returns the widget, its parts in place.

namespace Plat {
class RectTransform;
}

namespace CaelixControl {

class UIGeoCityButtonList;
class UIGeoLatLonValueArrows;

UIGeoCityButtonList* BuildCityButtonList(Plat::RectTransform& parent);
UIGeoLatLonValueArrows* BuildLatLonArrows(Plat::RectTransform& parent);

}  // namespace CaelixControl
