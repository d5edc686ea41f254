#pragma once
// Caelix::UI::TimePlayTexts: the clock's play state as localised text. Paused:
// "stopped"; following real time: "actual time"; playing: the signed speed
// in the unit that fits it ("+2.0 seconds / sec", "-24 hours / sec") and
// the direction ("forward", "backward"). A text with an empty string is
// switched off. The texts are rewritten only when the play state, the speed
// or the language changed. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace Plat {
class TextComponent;
}

namespace Caelix {
class Date;
}

namespace Caelix::UI {

class TimePlayTexts : public Plat::Behaviour {
public:
    static constexpr double secPerMinute = 60.0;
    static constexpr double secPerHour = 3600.0;
    static constexpr double secPerDay = 86400.0;
    static constexpr double secPerMonth = 2629743.75;
    static constexpr double secPerYear = 31556924.0;

    Plat::Ref<Date> date;
    std::vector<Plat::Ref<Plat::TextComponent>> T_Speed;
    std::vector<Plat::Ref<Plat::TextComponent>> T_Direction;

    // The number text: two decimals under 1, one under 3, else whole and
    // grouped ("1,234"); halves to even.
    static std::string StringValue(double v);
    // The speed and direction texts of a play state.
    static void Texts(int playType, float speed, std::string& speedText, std::string& directionText);

    // Rewrites the texts when something changed.
    void Frame();

protected:
    void LateUpdate() override { Frame(); }

private:
    int shownType_ = -1;
    float shownSpeed_ = 0.0f;
    std::string shownLanguage_;
    std::string speed_, direction_;
};

}  // namespace Caelix::UI
