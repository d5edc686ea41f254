#pragma once

#include "engine/location/GeoFind.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

#include <limits>
#include <string>

namespace Caelix {

// Base of the finder's two sources, added to the finder's scene object when
// first needed. Each source runs one search routine at a time and reports
// None -> Finding -> Found or Error. Its values count in the finder's merge
// whatever its status; NaN and empty mean not known.
class GeoFind::GeoFindFrom : public Plat::Behaviour {
public:
    GeoFindFrom() = default;
    ~GeoFindFrom() override = default;

    GeoFind::Status status = GeoFind::Status::None;
    // Fired when `status` changes.
    Plat::Event<> onStatusChange;
    float lat = std::numeric_limits<float>::quiet_NaN();
    float lon = std::numeric_limits<float>::quiet_NaN();
    std::string country;
    std::string countryCode;

    // Nothing while Finding or Found; otherwise Finding (fired) and the search
    // routine starts. A routine that cannot start (inactive object) ends the
    // search at once in Error.
    void Find();
    // Sets the status; fires onStatusChange when it differs.
    void ChangeStatus(GeoFind::Status newStatus);
    // Back to None without an event (the finder's reset before a new search).
    void ResetStatusSilently() { status = GeoFind::Status::None; }

    static void Describe(Plat::FieldList& fields);

protected:
    // The search; resumes on later frames. The base ends at once.
    virtual Plat::Routine FindStepper();
};

}  // namespace Caelix
