#pragma once
// Caelix::UI::UILatLonTexts: writes the observer's latitude and longitude
// into text fields: hemisphere words, degrees, arc minutes and arc seconds
// (seconds rounded half to even; seconds that round to 60 carry into the
// minutes, and minutes into the degrees), or decimal degrees. Rewritten
// only when the place or the language changed; the first step always
// writes. The class-wide hemisphere words follow the localisation.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <limits>
#include <string>
#include <vector>

namespace Plat {
class TextComponent;
}

namespace Caelix {
class Geo;
}

namespace Caelix::UI {

class UILatLonTexts : public Plat::Behaviour {
public:
    using TextList = std::vector<Plat::Ref<Plat::TextComponent>>;

    static constexpr const char* localizedPathNorth = "basics/dirs/north";
    static constexpr const char* localizedPathSouth = "basics/dirs/south";
    static constexpr const char* localizedPathWest = "basics/dirs/west";
    static constexpr const char* localizedPathEast = "basics/dirs/east";
    static constexpr const char* DegSign = "<sup>o</sup>";
    static constexpr const char* MinSign = "'";
    static constexpr const char* SecSign = "''";

    static std::string localizedNameNorth;
    static std::string localizedNameSouth;
    static std::string localizedNameWest;
    static std::string localizedNameEast;
    static std::string languageCode;

    struct DMS {
        int sign = 1;
        int degrees = 0;
        int minutes = 0;
        int seconds = 0;
    };

    Plat::Ref<Geo> geo;
    TextList T_LatDir, T_LatNum, T_LatDeg, T_LatMin, T_LatSec;
    TextList T_LonDir, T_LonNum, T_LonDeg, T_LonMin, T_LonSec;
    bool lz = true;
    bool dirSingleLetter = false;
    int numRoundSpaces = 0;
    float lat = std::numeric_limits<float>::quiet_NaN();
    float lon = std::numeric_limits<float>::quiet_NaN();
    std::string _languageCode = "en";

    static void UpdateLanguage();
    static DMS ConvertFromDecimal(double v);
    static double NumRoundSpaces(double v, int decimals);
    static void ApplyText(const std::string& text, TextList& list);
    // The decimal text of |v| ("33.87<sup>o</sup>").
    static std::string DecimalText(float v, int decimals);

    void Frame();

protected:
    void LateUpdate() override { Frame(); }

private:
    bool shownOnce_ = false;
};

}  // namespace Caelix::UI
