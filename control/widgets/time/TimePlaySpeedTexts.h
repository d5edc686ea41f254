#pragma once
// TimePlaySpeedTexts: writes the Control clock's play speed ("+1.0 hours /
// sec") and direction, or the stop / real-time word, into text elements; an
// element whose text is empty is hidden. Speeds take the largest unit they
// nearly reach (a little below a whole unit reads as one unit). Main thread
// only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Plat {
class TextComponent;
}

namespace CaelixControl {

class DateControl;

class TimePlaySpeedTexts : public Plat::Behaviour {
public:
    static constexpr double SecMinute = 60.0;
    static constexpr double SecHour = 3600.0;
    static constexpr double SecDay = 86400.0;
    // The mean calendar year of 365.2422 days and its twelfth, in single
    // precision as the speed itself: 31556924 and 2629743.75 seconds.
    static constexpr double SecYear = static_cast<double>(static_cast<float>(86400.0f * 365.2422f));
    static constexpr double SecMonth = static_cast<double>(static_cast<float>(86400.0f * 365.2422f / 12.0f));

    std::vector<Plat::Ref<Plat::TextComponent>> T_Speed;
    std::vector<Plat::Ref<Plat::TextComponent>> T_Direction;
    Plat::Ref<DateControl> date;

    // The number of a speed: two decimals below 1, one below 3, else whole
    // with group separators (halves to even throughout).
    static std::string stringValue(double v);
    // The unit term and the value shown in it for |speed| seconds a second.
    static const char* UnitTerm(double secondsPerSecond, double& value);

    void UpdatePlaySpeedAndType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    DateControl* Clock() const;
    Plat::Ref<DateControl> subscribed_;
};

}  // namespace CaelixControl
