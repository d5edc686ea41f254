#pragma once
// Caelix::UI::UILatLonValueArrows: eight arrow pairs for the observer's
// place: flip the hemisphere, or step degrees, arc minutes and arc seconds.
// The steps change the distance from the equator (or the prime meridian)
// and never cross it: values are held between a tenth of an arc second and
// 90 (180) degrees less a tenth of an arc second. Every change is a
// manually set place, saved. The pairs are bound on the first frame
// (Start); each is optional. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Caelix {
class Geo;
}

namespace Caelix::UI {

class UIValueArrows;

class UILatLonValueArrows : public Plat::Behaviour {
public:
    static constexpr float MinAbs = 0.1f / 3600.0f;
    static constexpr float MaxLat = 90.0f - MinAbs;
    static constexpr float MaxLon = 180.0f - MinAbs;

    Plat::Ref<Geo> geo;
    Plat::Ref<UIValueArrows> arrowLatDir, arrowLatDeg, arrowLatMin, arrowLatSec;
    Plat::Ref<UIValueArrows> arrowLonDir, arrowLonDeg, arrowLonMin, arrowLonSec;

    // The value after a flip or a step (pure; used by the handlers).
    static float Inverted(float v, float max);
    static float Added(float v, float d, float max);

    void OnLatDirLeft() { SetLatInv(); }
    void OnLatDirRight() { SetLatInv(); }
    void OnLatDegLeft() { AddLat(-1.0f); }
    void OnLatDegRight() { AddLat(1.0f); }
    void OnLatMinLeft() { AddLat(-1.0f / 60.0f); }
    void OnLatMinRight() { AddLat(1.0f / 60.0f); }
    void OnLatSecLeft() { AddLat(-1.0f / 3600.0f); }
    void OnLatSecRight() { AddLat(1.0f / 3600.0f); }
    void OnLonDirLeft() { SetLonInv(); }
    void OnLonDirRight() { SetLonInv(); }
    void OnLonDegLeft() { AddLon(-1.0f); }
    void OnLonDegRight() { AddLon(1.0f); }
    void OnLonMinLeft() { AddLon(-1.0f / 60.0f); }
    void OnLonMinRight() { AddLon(1.0f / 60.0f); }
    void OnLonSecLeft() { AddLon(-1.0f / 3600.0f); }
    void OnLonSecRight() { AddLon(1.0f / 3600.0f); }

    void SetLatInv();
    void SetLonInv();
    void AddLat(float degrees);
    void AddLon(float degrees);
    void SetLat(float value);
    void SetLon(float value);
    void Bind();

protected:
    void Start() override { Bind(); }

private:
    bool bound_ = false;
};

}  // namespace Caelix::UI
