#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class CameraControl;
class DateControl;
class GeoControl;
class SCSolarSystem;
class SelControl;
class SCStars;
class SC_PlanetStructure;
class ViewConstruct;

// The hub of the Control scene: the one instance (Control::A) through which
// the views, the rendering, the widgets and the screens reach the shared
// scene's parts, and the list of registered views. It owns none of them.
// The star field, the planet interiors, the selection and the
// interface scaler join as their parts are built.
class Control : public Plat::Component {
public:
    // The last hub constructed (null once it is gone).
    static Control* A;

    Control();
    ~Control() override;

    Plat::Ref<SCSolarSystem> solarSystem;
    std::vector<Plat::Ref<ViewConstruct>> views;
    Plat::Ref<DateControl> date;
    Plat::Ref<GeoControl> geo;
    Plat::Ref<CameraControl> camera;
    // The selection hub: hover and selection of bodies, stars and constellations.
    Plat::Ref<SelControl> sel;
    // The star objects' holder (control/render/sky), set when the sky is built.
    Plat::Ref<SCStars> stars;
    // The interior structure scene (the cut-away models), when built.
    Plat::Ref<SC_PlanetStructure> planetStructure;

    // The first registered view with that id (ordinal), or null.
    static ViewConstruct* GetViewFromID(std::string_view id);

protected:
    void Awake() override;
};

}  // namespace CaelixControl
