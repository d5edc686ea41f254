#pragma once

#include <string_view>
#include <vector>

#include "orbits/control/CalcOrbital.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace CaelixControl {

class DateControl;
class SolarBodyTopicList;

// The solar-system root of the Control scene: its bodies (every orbit
// component below it, in scene order) and, while enabled, their move to the
// clock's day number on every announced date change.
class SCSolarSystem : public Plat::Behaviour {
public:
    SCSolarSystem() = default;
    ~SCSolarSystem() override = default;

    std::vector<Plat::Ref<CalcOrbital>> Bodies;
    // The body labels.
    Plat::Ref<SolarBodyTopicList> Topics;

    // Collects the bodies below the root (inactive ones too).
    void CollectBodies();
    // The body of that object name, or null.
    CalcOrbital* Find(std::string_view name) const;
    // Every body to the day number.
    void SetJD(double dayNumber);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateDateFirst();
    Plat::Ref<DateControl> date_;
};

}  // namespace CaelixControl
