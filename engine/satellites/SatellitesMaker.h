#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/Element.h"
#include "engine/SatellitesMakerBase.h"
#include "engine/View.h"
#include "orbits/CalcTLEUpdater.h"
#include "platform/core/Ref.h"

namespace Plat {
class ComponentRegistry;
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix {

class Body;
class CalcTle;

// Makes the Earth satellites of the scene: once the element-set service has
// its records, one body per record whose id the scene does not already hold.
// The engine calls CreateElements during set-up; while the service is still
// downloading, the call returns and runs again from the service's callback.
//
// Each body stands on a child object "satellite_<id>" of the maker's object
// with a CalcTle (lines of the record, unit km, period from the mean motion,
// semi-major axis from the orbit) and a Body of type Spacecraft whose id is
// the record id (cleaned of the target separators), parented to
// `parentTarget` and added to the view's catalogue. Records whose element
// set cannot be read or gives no usable orbit are logged and skipped.
// The engine holds it by SatellitesMakerBase. Main thread only.
class SatellitesMaker : public SatellitesMakerBase {
public:
    // Mean Earth radius the semi-major axis (in Earth radii) is scaled by, km.
    static constexpr float EarthRadiusKm = 6367.0f;

    SatellitesMaker();
    ~SatellitesMaker() override;

    // ---- Fields, in declaration order ------------------------------------
    Element::Target parentTarget;
    Plat::Ref<View> view;
    // Object under which the scene's existing elements are found.
    Plat::Ref<Plat::SceneObject> elementsHolder;
    bool elementsCreated = false;

    void CreateElements() override;

    // Scene-file fields: "parentTarget" ({"dataType": "Element", "element":
    // path} or {"dataType": "Group", "group": path, "groupKey": k}), "view",
    // "elementsHolder" (paths) and "elementsCreated".
    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

private:
    // Builds one satellite; null (logged) when the record is unusable.
    Body* CreateSatellite(const std::string& id, const std::string& line1, const std::string& line2);
    const CalcTLEUpdater::LoadCallback& Callback();

    std::unique_ptr<CalcTLEUpdater::LoadCallback> callback_;
};

}  // namespace Caelix
