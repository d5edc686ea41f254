#pragma once

#include "engine/location/GeoFindFrom.h"

namespace Caelix {

// The device source: holds the location input of the device-input enabler
// while it searches, waits up to 10 s (real time) for the service to leave
// its start-up, then takes the service's last fix and the country from the
// device's region settings. The hold is released when the search ends in any
// way, also when the routine is stopped or its owner destroyed.
class GeoFind::GeoFind_FromMobileInput final : public GeoFindFrom {
public:
    static constexpr int TimeoutSeconds = 10;

    GeoFind_FromMobileInput() = default;

protected:
    Plat::Routine FindStepper() override;
};

}  // namespace Caelix
