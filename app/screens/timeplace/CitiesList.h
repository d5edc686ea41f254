#pragma once
// Caelix::SKV3::UI::Screens::Components::Geo::CitiesList: the location
// screen's list of places: the place the location look-up found (when it
// found one) followed by 29 fixed cities. Choosing a row sets the
// observer's place (manual, saved); rows within 0.1 degree of the observer
// are marked as the current location (several may be). The rows are shown
// in a scroll view, one pooled cell a row, made by `cellProtoform` (plain
// cells without it); cells of rows no longer shown are deactivated and
// named "EmptyCell". Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "ui/base/UIButton.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class RectTransform;
class ScrollRect;
class TextComponent;
}  // namespace Plat

namespace Caelix {
class Geo;
}

namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList {

class Cell;

class Control : public Plat::Behaviour {
public:
    struct City {
        std::string cityName;
        std::string countryName;
        float lat = 0.0f;
        float lon = 0.0f;
        bool sel = false;
        std::function<void(City&)> triggerAction;
    };
    using CellMaker = std::function<Cell*(Plat::RectTransform& content)>;

    static constexpr float MinSelDist = 0.1f;
    // Row height in canvas units (the cell template's height).
    float cellHeight = 64.0f;

    Plat::Ref<Caelix::Geo> geo;
    Plat::Ref<Plat::ScrollRect> scrollView;
    CellMaker cellProtoform;
    City myCity;
    bool myCityFound = false;
    // The rows shown, as indices: MyCityRow for the found place, else the
    // index in citiesDefault. Rows hold no pointers, so that the lists may
    // be made again meanwhile.
    static constexpr int MyCityRow = -1;
    std::vector<int> cities;
    std::vector<std::unique_ptr<City>> citiesDefault;
    bool initDone = false;
    float selLat = std::numeric_limits<float>::quiet_NaN();
    float selLon = std::numeric_limits<float>::quiet_NaN();

    void Init();
    void CreateDefaultList();
    bool SetMyCity(std::string_view city, std::string_view country, float latitude, float longitude);
    void UpdateCitiesList();
    void UpdateSelectedCity();
    void CityAction(City& city);
    City* GetMyCity() { return myCityFound ? &myCity : nullptr; }
    int GetCitiesCount() const { return static_cast<int>(cities.size()); }
    // The row's place, or null when the row or its place is gone.
    City* GetCity(int row);
    // The cells shown, row order.
    const std::vector<Plat::Ref<Cell>>& cells() const { return cells_; }

protected:
    void LateUpdate() override;

private:
    void LayOutCells();
    std::vector<Plat::Ref<Cell>> cells_;
    bool firstPass_ = true;
};

class Cell : public Caelix::UI::UIButton {
public:
    Plat::Ref<Plat::TextComponent> fieldCity;
    Plat::Ref<Plat::TextComponent> fieldCountry;
    // The list and the row the cell shows (-1: none).
    Plat::Ref<Control> list;
    int row = -1;

    // The row's place, or null (no row, the list or the place gone: the
    // cell then shows its last names, unmarked, and a click does nothing).
    Control::City* city() const;
    // Shows the list's row, its names in the current language (shown again
    // after a language change); a null list clears the cell.
    void Set(Control* owner, int index);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string shownLanguage_;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList
