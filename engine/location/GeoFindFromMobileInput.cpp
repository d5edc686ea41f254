#include "engine/location/GeoFindFromMobileInput.h"

#include "engine/location/DeviceRegion.h"
#include "engine/location/MobileInputEnabler.h"
#include "engine/location/PlainText.h"
#include "engine/location/VisitorLocation.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/format/Format.h"
#include "platform/sensors/LocationService.h"

#include <cmath>
#include <limits>

namespace Caelix {

namespace {

bool EqualsIgnoreCaseIv(const std::string& code)
{
    return code.size() == 2 && (code[0] == 'i' || code[0] == 'I') && (code[1] == 'v' || code[1] == 'V');
}

}  // namespace

Plat::Routine GeoFind::GeoFind_FromMobileInput::FindStepper()
{
    Plat::Log::Info("Location Start [MobileInput]");
    LocationHold hold(static_cast<const void*>(this));
    Plat::LocationService& service = Plat::LocationService::Main();

    int counter = TimeoutSeconds;
    while (service.status() == Plat::LocationServiceStatus::Initializing && counter > 0) {
        co_await Plat::WaitSecondsRealtime{1.0f};
        --counter;
    }
    if (counter <= 0) {
        Plat::Log::Error("Location Error [MobileInput] - Timed out");
        ChangeStatus(GeoFind::Status::Error);
        hold.Release();
        co_return;
    }

    lat = std::numeric_limits<float>::quiet_NaN();
    lon = std::numeric_limits<float>::quiet_NaN();
    country.clear();
    countryCode.clear();
    const DeviceRegion region = DeviceRegion::Current();
    if (!region.englishName.empty()) country = PlainText::Clean(region.englishName);
    if (!region.twoLetterCode.empty() && !EqualsIgnoreCaseIv(region.twoLetterCode))
        countryCode = PlainText::Clean(region.twoLetterCode);

    const Plat::LocationServiceStatus serviceStatus = service.status();
    if (serviceStatus == Plat::LocationServiceStatus::Failed) {
        Plat::Log::Error("Location Error [MobileInput] - LocationServiceStatus.Failed");
    } else if (serviceStatus == Plat::LocationServiceStatus::Running) {
        // Only a running service has a fix; a stopped one reports zeros.
        const Plat::LocationInfo fix = service.lastData();
        if (GeoFind::IsValid(fix.latitude, fix.longitude)) {
            lat = fix.latitude;
            lon = fix.longitude;
        }
    }

    if (!GeoFind::IsValid(lat, lon) || countryCode.empty()) {
        Plat::Log::Error("Location Error [MobileInput] - Missing Values Lat[" + Plat::Format::General(lat) + "] Lon[" +
                         Plat::Format::General(lon) + "] CountryCode[" + countryCode + "]");
        ChangeStatus(GeoFind::Status::Error);
    } else {
        Plat::Log::Info("Location Found [MobileInput] - Lat[" + Plat::Format::General(lat) + "] Lon[" +
                        Plat::Format::General(lon) + "] CountryCode[" + countryCode + "] Country[" + country + "]");
        ChangeStatus(GeoFind::Status::Found);
    }
    hold.Release();
}

}  // namespace Caelix
