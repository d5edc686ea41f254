#pragma once
// Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::
// ContentStarsEncyclopedia::StarNodeTable: the table of one star of a star
// page: its name (and queue name), its kind, an icon coloured from its
// spectral class and colour index, and the rows shown only for the values
// known: spectral type, radius and mass in solar units, surface temperature
// (kelvin, then the unit choice's degrees, rounded to tens; computed from
// the class and colour index where the catalogue gives none).
// A star's values come from its node in the star-system data, from the
// catalogue lists, or only from a companion's spectral class. A table made
// without a scene template lays itself out. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Gradient.h"
#include "sky/StarsDataNode.h"
#include "sky/base/SpectralClass.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Plat {
class FieldList;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace Caelix::Stars {
class StarGradientMapIcon;
}

namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::ContentStarsEncyclopedia {

class StarNodeTable : public Plat::Behaviour {
public:
    struct StarTableTitle {
        Plat::Ref<Plat::SceneObject> holder;
        Plat::Ref<Stars::StarGradientMapIcon> icon;
        Plat::Ref<Plat::TextComponent> fieldMain, fieldMainAlt, fieldSub;
    };
    struct StarTableRow {
        Plat::Ref<Plat::SceneObject> holder;
        Plat::Ref<Plat::SceneObject> bg;
        Plat::Ref<Plat::TextComponent> field;
    };

    static constexpr float RowHeight = 34.0f;
    static constexpr float TitleHeight = 64.0f;

    // ---- Fields, in declaration order ------------------------------------
    StarTableTitle titleWithIcon, titleWithoutIcon, titleIconOnly;
    StarTableRow rowSpecType, rowRadiusRatio, rowMassRatio, rowTemperature, rowRA, rowDE;
    std::vector<StarTableRow*> visibleRows;
    int starQueue = 0;
    std::string starName, starNameAlt;
    Stars::SpectralClass::StarBaseType starBaseType = Stars::SpectralClass::StarBaseType::None;
    Stars::SpectralClass::StarColorType starColorType = Stars::SpectralClass::StarColorType::None;
    std::string specType;
    Stars::SpectralClassPtr specClass;
    float absMag = NAN, appMag = NAN, colorIndex = NAN, radiusRatio = NAN, massRatio = NAN;
    float colorIndexCalculated = NAN, radiusRatioCalculated = NAN, massRatioCalculated = NAN;
    float temperatureK = NAN, temperatureKCalculated = NAN;
    double ra = NAN, de = NAN;
    // The icon's colours (none: the white star's).
    std::optional<Plat::Gradient> starIconGradient;
    float iconScale = 1.0f;

    bool SetFromNode(const Stars::StarsData& data, Stars::StarsData::Node* node,
                     const Stars::SpectralClassPtr& overrideClass);
    bool SetFromData(const Stars::StarsData& data, int starID, const Stars::SpectralClassPtr& overrideClass);
    bool SetFromSpecClass(const Stars::StarsData& data, const Stars::SpectralClassPtr& specClass);
    void ClearValues();
    bool HasValidData() const;
    void FinalizeFieldsAndRows();
    void FinalizeFieldsAndRows(int queue)
    {
        starQueue = queue;
        FinalizeFieldsAndRows();
    }
    void SetStarIconScale(float scale);
    // The calculated colour index and temperature from the values set.
    void CalculateMissing(const Stars::StarsData& data);
    // The titles and rows, when the table has none.
    void Build();

    // "5 770K (5 500°C)": kelvin and the unit choice's degrees, rounded to tens.
    static std::string TemperatureText(float kelvin);

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override { Build(); }
};

}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::PlanetMenuAddons::ContentStarsEncyclopedia
