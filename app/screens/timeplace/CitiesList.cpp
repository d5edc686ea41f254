/*
 * Builds the list of places and keeps its cells and marks in step with the look-up and the
 * observer. Control's LateUpdate drives it: it takes in a found place, rebuilds the row indices
 * and lays out the cells when the rows changed, then marks the rows near the observer. A cell
 * stores only its list and row number and asks GetCity for the place each time it needs it. A
 * click goes from the cell through the place's triggerAction to CityAction, which moves the
 * observer; the marks follow in a later LateUpdate.
 */
#include "app/screens/timeplace/CitiesList.h"

#include "engine/location/DefaultCities.h"
#include "engine/location/Geo.h"
#include "engine/location/GeoFind.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

#include <cmath>

namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList {


void Control::Init()
{
    if (initDone) return;
    initDone = true;
    CreateDefaultList();
}

void Control::CreateDefaultList()
{
    citiesDefault.clear();
    for (const Caelix::DefaultCity& d : Caelix::DefaultCities()) {
        auto c = std::make_unique<City>();
        c->cityName = d.city;
        c->countryName = d.country;
        c->lat = d.lat;
        c->lon = d.lon;
        // The callback holds a plain pointer to this list, which is sound because the list owns
        // the places that carry it.
        c->triggerAction = [this](City& city) { CityAction(city); };
        citiesDefault.push_back(std::move(c));
    }
}

bool Control::SetMyCity(std::string_view city, std::string_view country, float latitude, float longitude)
{
    // A position of exactly 0, 0 counts as no position. One zero alone passes, so 0, 32.5 is
    // accepted.
    if (latitude == 0.0f && longitude == 0.0f) return false;
    std::string name(city), land(country);
    // A place without a name gets the translated "my location" text, and its country is dropped.
    if (name.empty()) {
        name = Plat::Localization::Instance().GetTranslation("ui/location/myLocation");
        land.clear();
    }
    // LateUpdate calls this on every pass while the status is Found. Returning false for the same
    // place keeps the list from being rebuilt, and scrolled back to the top, each frame.
    if (myCityFound && myCity.cityName == name && myCity.countryName == land && myCity.lat == latitude &&
        myCity.lon == longitude)
        return false;
    myCityFound = true;
    myCity.cityName = std::move(name);
    myCity.countryName = std::move(land);
    myCity.lat = latitude;
    myCity.lon = longitude;
    if (!myCity.triggerAction) myCity.triggerAction = [this](City& c) { CityAction(c); };
    return true;
}

void Control::UpdateCitiesList()
{
    // NaN equals nothing, so the comparison at the end of LateUpdate is sure to differ after a
    // rebuild and the new rows are marked.
    selLat = selLon = std::numeric_limits<float>::quiet_NaN();
    cities.clear();
    if (myCityFound) cities.push_back(MyCityRow);
    for (std::size_t i = 0; i < citiesDefault.size(); ++i) cities.push_back(static_cast<int>(i));
    LayOutCells();
    if (Plat::ScrollRect* s = scrollView.get()) s->verticalNormalizedPosition(1.0f);
}

Control::City* Control::GetCity(int row)
{
    // Both the row and the index it holds are checked, since a cell may ask with an old row, or
    // after citiesDefault was made again shorter.
    if (row < 0 || row >= GetCitiesCount()) return nullptr;
    const int index = cities[static_cast<std::size_t>(row)];
    if (index == MyCityRow) return GetMyCity();
    if (index < 0 || index >= static_cast<int>(citiesDefault.size())) return nullptr;
    return citiesDefault[static_cast<std::size_t>(index)].get();
}

// Fits the pool of cells to the rows. The pool grows when needed and does not shrink: surplus
// cells are cleared and deactivated, ready for a longer list.
void Control::LayOutCells()
{
    Plat::ScrollRect* s = scrollView.get();
    Plat::RectTransform* content = s ? s->content.get() : GetComponent<Plat::RectTransform>();
    if (!content) return;
    while (cells_.size() < cities.size()) {
        Cell* c = cellProtoform ? cellProtoform(*content) : nullptr;
        if (!c) {
            Plat::SceneObject* o = Plat::SceneObject::Create("Cell", &content->sceneObject());
            o->AddComponent<Plat::RectTransform>();
            c = o->AddComponent<Cell>();
        }
        cells_.emplace_back(c);
    }
    content->anchorMin({0.0f, 1.0f});
    content->anchorMax({1.0f, 1.0f});
    content->pivot({0.5f, 1.0f});
    // The width follows the parent, the height is the sum of the rows: 30 rows of 64 units give
    // 1920.
    content->sizeDelta({0.0f, cellHeight * static_cast<float>(cities.size())});
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        Cell* c = cells_[i].get();
        if (!c) continue;
        if (i < cities.size()) {
            c->sceneObject().SetActive(true);
            if (Plat::RectTransform* rt = c->GetComponent<Plat::RectTransform>()) {
                // Rows run downwards from the top edge with a gap of 2 units. At height 64, row 2
                // spans -128 to -190 and row 3 starts at -192.
                const float top = -cellHeight * static_cast<float>(i);
                rt->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, top - cellHeight + 2.0f}, {0.0f, top});
            }
            c->Set(this, static_cast<int>(i));
        } else {
            c->Set(nullptr, -1);
            c->sceneObject().SetActive(false);
        }
    }
}

void Control::UpdateSelectedCity()
{
    const Caelix::Geo* g = geo.get();
    if (!g) return;
    selLat = g->lat();
    selLon = g->lon();
    // Latitude and longitude are tested separately, each strictly below the limit: with
    // differences of 0.09 and 0.09 a row is marked, with 0.02 and 0.2 it is not.
    for (int row = 0; row < GetCitiesCount(); ++row) {
        if (City* c = GetCity(row))
            c->sel = std::fabs(c->lat - selLat) < MinSelDist && std::fabs(c->lon - selLon) < MinSelDist;
    }
}

void Control::CityAction(City& city)
{
    if (Caelix::Geo* g = geo.get()) g->SetLocation(city.lat, city.lon, city.cityName, city.countryName, true);
}

void Control::LateUpdate()
{
    if (!initDone) Init();
    // The first pass builds the list even when no place has been found.
    bool rebuild = firstPass_;
    firstPass_ = false;
    if (const GeoFind* f = GeoFind::InstanceIfExists(); f && f->status() == GeoFind::Status::Found) {
        if (SetMyCity(f->city(), f->country(), f->lat(), f->lon())) rebuild = true;
    }
    if (rebuild) UpdateCitiesList();
    if (const Caelix::Geo* g = geo.get(); g && (!(g->lat() == selLat) || !(g->lon() == selLon))) UpdateSelectedCity();
}

void Cell::Awake()
{
    UIButton::Awake();
    // The place is looked up at the click, not when the cell is made, so a reused cell acts for
    // the row it shows now.
    onClick.Add([this] {
        if (Control::City* c = city(); c && c->triggerAction) c->triggerAction(*c);
    });
}

Control::City* Cell::city() const
{
    Control* owner = list.get();
    return owner ? owner->GetCity(row) : nullptr;
}

void Cell::Set(Control* owner, int index)
{
    list = owner;
    row = owner ? index : -1;
    const Control::City* place = city();
    if (!place) return;
    // The names in the current language where the terms have them (the
    // fixed cities' from CLDR), else as the row has them.
    const Plat::Localization& l = Plat::Localization::Instance();
    shownLanguage_ = l.CurrentLanguageCode();
    const auto named = [&](std::string_view prefix, const std::string& english) -> std::string {
        // Without this an empty country would be looked up by the bare prefix.
        if (english.empty()) return english;
        std::string term(prefix);
        term += english;
        const std::string& text = l.GetTranslation(term);
        return text.empty() ? english : text;
    };
    if (Plat::TextComponent* t = fieldCity.get()) t->text(named("ui/location/cities/", place->cityName));
    if (Plat::TextComponent* t = fieldCountry.get()) t->text(named("ui/location/countries/", place->countryName));
    sceneObject().name = "Cell_" + place->cityName + "_" + place->countryName;
}

void Cell::LateUpdate()
{
    const Control::City* place = city();
    // Setting the same row again redraws the names and stores the new language code, so this runs
    // once per language change.
    if (place && Plat::Localization::Instance().CurrentLanguageCode() != shownLanguage_) Set(list.get(), row);
    // The mark is copied before the base class's pass, so that pass already finds the current
    // value.
    sel().v(place && place->sel);
    UIButton::LateUpdate();
}

void Cell::OnDisable()
{
    UIButton::OnDisable();
    sceneObject().name = "EmptyCell";
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Geo::CitiesList
