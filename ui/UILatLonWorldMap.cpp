/*
 * Turns a pointer position into a latitude and longitude, and draws the current place back as
 * anchors. A press or drag goes from screen point to local point to fraction of the rectangle to
 * degrees and ends in Geo; the cross-hair is not touched on that path. LateUpdate reads Geo
 * afterwards, so a place changed elsewhere moves the cross-hair in the same way.
 */
#include "ui/UILatLonWorldMap.h"

#include "engine/location/Geo.h"
#include "platform/canvas/PointerEventData.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Caelix::UI {

Plat::Vector2 UILatLonWorldMap::LatLonAt(float u, float w)
{
    u = std::clamp(u, 0.0f, 1.0f);
    w = std::clamp(w, 0.0f, 1.0f);
    // Latitude is in x and longitude in y: u = 0.75, w = 0.5 gives {0, 90}.
    return {(2.0f * w - 1.0f) * 90.0f, (2.0f * u - 1.0f) * 180.0f};
}

Plat::Vector2 UILatLonWorldMap::PointOf(float latitude, float longitude)
{
    // The inverse, with the axes swapped back: latitude 45, longitude -90 gives {0.25, 0.75}.
    return {longitude / 180.0f * 0.5f + 0.5f, latitude / 90.0f * 0.5f + 0.5f};
}

void UILatLonWorldMap::SetLatLonFromScreen(Plat::Vector2 screen)
{
    const Plat::RectTransform* rt = GetComponent<Plat::RectTransform>();
    Plat::Vector2 local;
    if (!rt || !rt->ScreenPointToLocal(screen, local)) {
        // A drag comes here again and again, so the message is logged once per map.
        if (!cameraErrorLogged_) {
            Plat::Log::Error("UILatLonWorldMap needs to be inside canvas with known worldCamera");
            cameraErrorLogged_ = true;
        }
        // Without a canvas the press does nothing.
        return;
    }
    const Plat::CanvasRect& r = rt->rect();
    // Width and height are divisors below.
    if (r.empty()) return;
    const Plat::Vector2 place = LatLonAt((local.x - r.x) / r.width, (local.y - r.y) / r.height);
    if (Geo* g = geo.get()) g->SetLocation(place.x, place.y, true);
}

void UILatLonWorldMap::OnPointerDown(Plat::PointerEventData& e)
{
    UIButton::OnPointerDown(e);
    SetLatLonFromEvent(e);
}

void UILatLonWorldMap::OnInitializePotentialDrag(Plat::PointerEventData&) {}

void UILatLonWorldMap::OnDrag(Plat::PointerEventData& e) { SetLatLonFromEvent(e); }

void UILatLonWorldMap::LateUpdate()
{
    UIButton::LateUpdate();
    const Geo* g = geo.get();
    if (!g) return;
    // lat and lon start as NaN, which equals nothing, so the first frame with a Geo places the
    // cross-hair.
    if (g->lat() == lat && g->lon() == lon) return;
    lat = g->lat();
    lon = g->lon();
    const Plat::Vector2 p = PointOf(lat, lon);
    const auto set = [](Plat::RectTransform* r, Plat::Vector2 min, Plat::Vector2 max) {
        if (!r) return;
        r->anchorMin(min);
        r->anchorMax(max);
    };
    set(pointerCenter.get(), p, p);
    set(pointerLineL.get(), {0.0f, p.y}, p);
    set(pointerLineR.get(), p, {1.0f, p.y});
    set(pointerLineT.get(), p, {p.x, 1.0f});
    set(pointerLineB.get(), {p.x, 0.0f}, p);
}

}  // namespace Caelix::UI
