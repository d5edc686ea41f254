#pragma once
// Caelix::UI::UILatLonWorldMap: a world map in equirectangular projection
// (longitude -180 at the left edge, latitude +90 at the top). Pressing or
// dragging on it sets the observer's place under the pointer (held to the
// map's edges), manually set and saved; a cross-hair of a marker and four
// lines to the edges marks the current place, moved only when the place
// changed. Main thread only.

#include "platform/canvas/EventHandlers.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "ui/base/UIButton.h"

#include <limits>

namespace Plat {
class RectTransform;
}

namespace Caelix {
class Geo;
}

namespace Caelix::UI {

class UILatLonWorldMap : public UIButton, public Plat::IInitializePotentialDragHandler, public Plat::IDragHandler {
public:
    Plat::Ref<Geo> geo;
    Plat::Ref<Plat::RectTransform> pointerCenter;
    Plat::Ref<Plat::RectTransform> pointerLineL, pointerLineR, pointerLineT, pointerLineB;
    float lat = std::numeric_limits<float>::quiet_NaN();
    float lon = std::numeric_limits<float>::quiet_NaN();

    // The place at a point of the map (u, w: 0..1 from the left and the
    // bottom, held to the edges): latitude, longitude.
    static Plat::Vector2 LatLonAt(float u, float w);
    // The map point (u, w) of a place.
    static Plat::Vector2 PointOf(float latitude, float longitude);

    // Sets the place under a screen point (pixels, bottom-left origin).
    void SetLatLonFromScreen(Plat::Vector2 screen);
    void SetLatLonFromEvent(Plat::PointerEventData& e) { SetLatLonFromScreen(e.position); }

    void OnPointerDown(Plat::PointerEventData& e) override;
    void OnInitializePotentialDrag(Plat::PointerEventData& e) override;
    void OnDrag(Plat::PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    bool cameraErrorLogged_ = false;
};

}  // namespace Caelix::UI
