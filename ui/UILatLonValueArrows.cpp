/*
 * Maps arrow clicks to a new latitude or longitude: the handlers bound by Bind call the flip or
 * add methods, which compute the value with Inverted or Added and pass it to SetLat or SetLon.
 */
#include "ui/UILatLonValueArrows.h"

#include "engine/location/Geo.h"
#include "ui/UIValueArrows.h"

#include <algorithm>
#include <cmath>

namespace Caelix::UI {

// Zero counts as positive, so a flip from 0 gives -MinAbs. The lower limit keeps a sign to flip
// back from.
float UILatLonValueArrows::Inverted(float v, float max)
{
    const float sign = v >= 0.0f ? 1.0f : -1.0f;
    return -sign * std::clamp(std::fabs(v), MinAbs, max);
}

// The step acts on the magnitude: -33 with d = 1 becomes -34, further south. 0.5 with d = -1 would
// reach -0.5 and is held at MinAbs, still north.
float UILatLonValueArrows::Added(float v, float d, float max)
{
    const float sign = v >= 0.0f ? 1.0f : -1.0f;
    return sign * std::clamp(std::fabs(v) + d, MinAbs, max);
}

void UILatLonValueArrows::Bind()
{
    if (bound_) return;
    bound_ = true;
    using Self = UILatLonValueArrows;
    const auto bind = [this](UIValueArrows* a, void (Self::*left)(), void (Self::*right)()) {
        if (!a) return;
        // Detaching before attaching leaves one copy of each handler on the arrow.
        a->onLeft -= {this, left};
        a->onLeft += {this, left};
        a->onRight -= {this, right};
        a->onRight += {this, right};
    };
    bind(arrowLatDir.get(), &Self::OnLatDirLeft, &Self::OnLatDirRight);
    bind(arrowLatDeg.get(), &Self::OnLatDegLeft, &Self::OnLatDegRight);
    bind(arrowLatMin.get(), &Self::OnLatMinLeft, &Self::OnLatMinRight);
    bind(arrowLatSec.get(), &Self::OnLatSecLeft, &Self::OnLatSecRight);
    bind(arrowLonDir.get(), &Self::OnLonDirLeft, &Self::OnLonDirRight);
    bind(arrowLonDeg.get(), &Self::OnLonDegLeft, &Self::OnLonDegRight);
    bind(arrowLonMin.get(), &Self::OnLonMinLeft, &Self::OnLonMinRight);
    bind(arrowLonSec.get(), &Self::OnLonSecLeft, &Self::OnLonSecRight);
}

void UILatLonValueArrows::SetLatInv()
{
    if (const Geo* g = geo.get()) SetLat(Inverted(g->lat(), MaxLat));
}
void UILatLonValueArrows::SetLonInv()
{
    if (const Geo* g = geo.get()) SetLon(Inverted(g->lon(), MaxLon));
}
void UILatLonValueArrows::AddLat(float degrees)
{
    if (const Geo* g = geo.get()) SetLat(Added(g->lat(), degrees, MaxLat));
}
void UILatLonValueArrows::AddLon(float degrees)
{
    if (const Geo* g = geo.get()) SetLon(Added(g->lon(), degrees, MaxLon));
}
// The location is set as a pair, so the other coordinate is read back from the same object and
// passed on unchanged.
void UILatLonValueArrows::SetLat(float value)
{
    if (Geo* g = geo.get()) g->SetLocation(value, g->lon(), true);
}
void UILatLonValueArrows::SetLon(float value)
{
    if (Geo* g = geo.get()) g->SetLocation(g->lat(), value, true);
}

}  // namespace Caelix::UI
