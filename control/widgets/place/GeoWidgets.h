#pragma once
// The location widgets of the Control front end's night sky: the city
// buttons headed by the my-location button, the hemisphere, degree and
// minute arrows of latitude and longitude, and the world map with its
// marker. The place itself lives in GeoControl (the hub's unless a widget
// is given one); every change made here goes through its Set with save on,
// which makes the place manual, announces it and stores it a second later.
//
// The city table is the one the main front end's location screen lists
// (engine/location/DefaultCities.h). A city button is selected exactly when
// its coordinates equal the place (the table's floats, compared exactly).
// The look-up's city and country are outside text and are shown as plain
// text, whatever markup they hold. Main thread only.

#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/EventHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Plat {
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class GeoControl;
class GeoLocationCheck;
class TechUI_ValueArrow;

// The place service a widget acts on: its own, else the hub's (or null).
GeoControl* GeoOf(const Plat::Ref<GeoControl>& own);

class UIGeoCityButton : public Plat::Behaviour {
public:
    struct CityInfo {
        std::string name;
        std::string country;
        float lat = 0.0f;
        float lon = 0.0f;
    };

    Plat::Ref<Plat::TextComponent> T_City;
    std::function<void(UIGeoCityButton&)> CityButtonAction;
    CityInfo city;

    // The widget on the same object (looked up once), or null.
    UI_Stats_Element* statsElement();
    UI_Stats* stats();
    void SetCity(const CityInfo& info);
    // The name, then the country in half-transparent white.
    virtual void UpdateCityText();
    virtual void ActionClick();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Plat::Ref<UI_Stats_Element> statsElement_;
    bool wired_ = false;
};

// The head of the city list: finds the device's place. Its four faces are
// Find, Finding, the found city (T_City) and Error; an error shows for at
// most one second after the last face change, then Find again.
class UIGeoActualLocationButton : public UIGeoCityButton {
public:
    enum class Type : int { Find = 0, Finding = 1, Found = 2, Error = 3 };

    Plat::Ref<Plat::TextComponent> T_Find;
    Plat::Ref<Plat::TextComponent> T_Finding;
    Plat::Ref<Plat::TextComponent> T_Error;
    Type type = Type::Find;
    float typeTime = 0.0f;
    Plat::Event<> onCityFound;
    // The look-up followed; null: the program's one.
    Plat::Ref<GeoLocationCheck> check;
    Plat::Ref<GeoControl> geo;

    void LocationStatusChanged();
    void UpdateType();
    // "My location", and the found city's name on a second line.
    void UpdateCityText() override;
    // Automatic place, unless a look-up is running.
    void ActionClick() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    GeoLocationCheck* Check();
    Plat::Ref<GeoLocationCheck> subscribed_;
};

class UIGeoCityButtonList : public Plat::Behaviour {
public:
    using CityInfo = UIGeoCityButton::CityInfo;

    Plat::Ref<UIGeoActualLocationButton> buttonActualLocation;
    // Makes a new city button under the parent (authoring); null: none.
    std::function<UIGeoCityButton*(Plat::SceneObject& parent)> buttonProtoform;
    Plat::Ref<Plat::SceneObject> buttonsParent;
    std::vector<Plat::Ref<UIGeoCityButton>> buttons;
    std::vector<Plat::Ref<UIGeoCityButton>> buttonsPool;
    CityInfo emptyCity{"Blank", "Blank", 0.0f, 0.0f};
    std::vector<CityInfo> defaultCities;
    Plat::Ref<GeoControl> geo;

    UIGeoCityButtonList();

    void CityButtonClick(UIGeoCityButton& button);
    void OnGeoChange();
    void OnCityFound();
    void CreateDefaultCityButtons();
    void ClearCityButtons();
    void AddCityButton(const CityInfo& info);
    void MasterClear();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Plat::Ref<GeoControl> subscribed_;
    bool cityFoundHandled_ = false;
};

class UIGeoLatLonValueArrows : public Plat::Behaviour {
public:
    // One minute of arc in degrees, as the single-precision step.
    static constexpr float MinuteStep = 1.0f / 60.0f;

    Plat::Ref<TechUI_ValueArrow> arrowLatDir, arrowLatDeg, arrowLatMin;
    Plat::Ref<TechUI_ValueArrow> arrowLonDir, arrowLonDeg, arrowLonMin;
    Plat::Ref<GeoControl> geo;

    void ChangeLatDir();
    void ChangeLonDir();
    // Away from the equator (v > 0) or toward it, within the hemisphere.
    void AddLatToDir(float v);
    void AddLonToDir(float v);
    void OnGeoChange();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Plat::Ref<GeoControl> subscribed_;
    bool wired_ = false;
};

// An equirectangular world map (left edge 180 W, bottom edge 90 S): a press
// or a drag sets the place; the marker, a child rectangle of the map's size,
// is shifted so that its centre sits on the place.
class UIGeoWorldMap : public TechUI_ButtonHover, public Plat::IBeginDragHandler, public Plat::IDragHandler, public Plat::IEndDragHandler {
public:
    Plat::Ref<Plat::RectTransform> pointer;
    Plat::Ref<GeoControl> geo;

    void UpdateLatLonFromEvent(Plat::PointerEventData& e);
    // The place at a point of the map's own rectangle.
    void SetFromLocalPoint(Plat::Vector2 local);
    void OnGeoChange();

    void CreateEvents() override;
    void OnPointerDown(Plat::PointerEventData& e) override;
    void OnBeginDrag(Plat::PointerEventData& e) override;
    void OnDrag(Plat::PointerEventData& e) override;
    void OnEndDrag(Plat::PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Plat::Ref<GeoControl> subscribed_;
    bool dragEvents_ = false;
};

}  // namespace CaelixControl
