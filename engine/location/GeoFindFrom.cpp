#include "engine/location/GeoFindFrom.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"

namespace Caelix {

void GeoFind::GeoFindFrom::Find()
{
    if (status == GeoFind::Status::Finding || status == GeoFind::Status::Found) return;
    ChangeStatus(GeoFind::Status::Finding);
    if (!sceneObject().activeInHierarchy()) {
        Plat::Log::Error("Location Error [{}] - source inactive", name());
        ChangeStatus(GeoFind::Status::Error);
        return;
    }
    const Plat::RoutineHandle handle = StartRoutine(FindStepper());
    if (handle.empty() && status == GeoFind::Status::Finding) ChangeStatus(GeoFind::Status::Error);
}

void GeoFind::GeoFindFrom::ChangeStatus(GeoFind::Status newStatus)
{
    if (status == newStatus) return;
    status = newStatus;
    onStatusChange.Invoke();
}

Plat::Routine GeoFind::GeoFindFrom::FindStepper() { co_return; }

void GeoFind::GeoFindFrom::Describe(Plat::FieldList& f)
{
    f.Enum("status", &GeoFindFrom::status,
           {{"None", GeoFind::Status::None},
            {"Finding", GeoFind::Status::Finding},
            {"Found", GeoFind::Status::Found},
            {"Error", GeoFind::Status::Error}});
    f.Add("lat", &GeoFindFrom::lat);
    f.Add("lon", &GeoFindFrom::lon);
    f.Add("country", &GeoFindFrom::country);
    f.Add("countryCode", &GeoFindFrom::countryCode);
}

}  // namespace Caelix
