/*
 * Lets the user choose a location through city buttons, degree and minute arrows or a world map,
 * with one GeoControl holding the position for all of them. Input ends in a call to its Set or
 * SetAuto; the button list, the arrows and the map redraw themselves from its onUpdateGeo event.
 * They subscribe in OnEnable, refresh once to catch up, and detach in OnDisable, with subscribed_
 * remembering the object actually subscribed to. City buttons pass clicks to their list through a
 * callback, while the actual-location button follows GeoLocationCheck and tells the list when a
 * city was found.
 */
#include "control/widgets/place/GeoWidgets.h"

#include "control/scene/Control.h"
#include "control/scene/GeoControl.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/place/GeoTexts.h"
#include "engine/location/DefaultCities.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace CaelixControl {

namespace {

// Falls back to the term itself, so a missing translation shows its key instead of an empty label.
std::string Translate(std::string_view term)
{
    std::string text;
    if (Plat::Localization::Instance().TryGetTranslation(term, text)) return text;
    return std::string(term);
}

// Compares byte by byte after the length check. The unsigned char cast matters because
// std::tolower is undefined for negative values, which bytes of non-ASCII names can be.
bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Switches the label's whole scene object; an unset or destroyed label is skipped, so widgets may
// leave labels out.
void SetActive(const Plat::Ref<Plat::TextComponent>& text, bool active)
{
    if (text) text->sceneObject().SetActive(active);
}

}  // namespace

// The widget's own reference wins over the one in Control::A. The result can be null and is looked
// up anew on each call, so callers test it and do not keep it, except as a Plat::Ref for
// unsubscribing.
GeoControl* GeoOf(const Plat::Ref<GeoControl>& own)
{
    if (own) return own.get();
    return Control::A ? Control::A->geo.get() : nullptr;
}

// ---- UIGeoCityButton ----

UI_Stats_Element* UIGeoCityButton::statsElement()
{
    // A found element is cached; while there is none, or after it was destroyed, the next call
    // searches again.
    if (!statsElement_) statsElement_ = sceneObject().GetComponent<UI_Stats_Element>();
    return statsElement_.get();
}

UI_Stats* UIGeoCityButton::stats()
{
    UI_Stats_Element* e = statsElement();
    return e ? &e->stats() : nullptr;
}

void UIGeoCityButton::Start()
{
    if (wired_) return;
    if (UI_Stats_Element* e = statsElement()) {
        e->onClick += {this, &UIGeoCityButton::ActionClick};
        // Set only once a handler was really added, so OnDestroy removes nothing it did not add
        // and a second Start cannot subscribe twice.
        wired_ = true;
    }
}

void UIGeoCityButton::OnDestroy()
{
    // Uses the cached element directly, as statsElement() could start a new search during
    // teardown.
    if (wired_ && statsElement_) statsElement_->onClick -= {this, &UIGeoCityButton::ActionClick};
    wired_ = false;
}

void UIGeoCityButton::SetCity(const CityInfo& info)
{
    city = info;
    UpdateCityText();
}

void UIGeoCityButton::UpdateCityText()
{
    if (!T_City) return;
    // The two names are escaped separately, because the colour tag around the country must still
    // be parsed as a tag.
    T_City->text(EscapeRichText(city.name) + " <color=#FFFFFF80>" + EscapeRichText(city.country) + "</color>");
}

void UIGeoCityButton::ActionClick()
{
    if (CityButtonAction) CityButtonAction(*this);
}

// ---- UIGeoActualLocationButton ----

GeoLocationCheck* UIGeoActualLocationButton::Check()
{
    if (check) return check.get();
    return GeoLocationCheck::Instance();
}

void UIGeoActualLocationButton::OnEnable()
{
    auto& language = Plat::Localization::Instance().OnLocalizeEvent;
    const Plat::Event<>::Handler text{this, &UIGeoActualLocationButton::UpdateCityText};
    // Removing before adding keeps a single handler even if enabling runs twice without a disable
    // between.
    language -= text;
    language += text;
    // Check() may return a different object than last time, so the old one is released before the
    // new one is looked up.
    if (subscribed_) subscribed_->onStatusChange -= {this, &UIGeoActualLocationButton::LocationStatusChanged};
    subscribed_ = Plat::Ref<GeoLocationCheck>(Check());
    if (subscribed_) {
        subscribed_->onStatusChange -= {this, &UIGeoActualLocationButton::LocationStatusChanged};
        subscribed_->onStatusChange += {this, &UIGeoActualLocationButton::LocationStatusChanged};
    }
    LocationStatusChanged();
    // LocationStatusChanged returns early when the type is unchanged, so the labels are brought
    // into line here in any case.
    UpdateType();
}

void UIGeoActualLocationButton::OnDisable()
{
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &UIGeoActualLocationButton::UpdateCityText};
    if (subscribed_) subscribed_->onStatusChange -= {this, &UIGeoActualLocationButton::LocationStatusChanged};
    subscribed_ = Plat::Ref<GeoLocationCheck>();
}

// No event marks the end of the error display, so it is polled. An error shown from 10.0 s stays
// up to 11.0 s; the first later frame turns it into Find.
void UIGeoActualLocationButton::LateUpdate()
{
    if (type == Type::Error) LocationStatusChanged();
}

void UIGeoActualLocationButton::LocationStatusChanged()
{
    GeoLocationCheck* c = Check();
    const GeoLocationCheck::Status s = c ? c->status : GeoLocationCheck::Status::None;
    const float now = Plat::Time::time();
    Type next = Type::Find;
    switch (s) {
        case GeoLocationCheck::Status::None: next = Type::Find; break;
        case GeoLocationCheck::Status::Finding: next = Type::Finding; break;
        case GeoLocationCheck::Status::Found: next = Type::Found; break;
        case GeoLocationCheck::Status::Error: next = now <= typeTime + 1.0f ? Type::Error : Type::Find; break;
    }
    // Repeated notices of the same state stop here, so onCityFound fires once per move into Found.
    if (next == type) return;
    type = next;
    typeTime = now;
    // The order matters. type and city are already set when onCityFound runs, because the list's
    // handler reads both. The text comes last, since that handler may fill in a missing name or
    // country.
    if (next == Type::Found && c) {
        city = CityInfo{c->city, c->country, c->lat, c->lon};
        onCityFound();
        UpdateCityText();
    }
    UpdateType();
}

// Each type has its own label, so one of the four is shown and the other three are hidden.
void UIGeoActualLocationButton::UpdateType()
{
    SetActive(T_City, type == Type::Found);
    SetActive(T_Find, type == Type::Find);
    SetActive(T_Finding, type == Type::Finding);
    SetActive(T_Error, type == Type::Error);
}

void UIGeoActualLocationButton::UpdateCityText()
{
    if (!T_City) return;
    std::string text = Translate("ui/location/myLocation");
    // The name goes on a second line; without one only the translated heading is shown.
    if (!city.name.empty()) text += "\n<color=#FFFFFF80>" + EscapeRichText(city.name) + "</color>";
    T_City->text(text);
}

// Ignored while a search is running. Otherwise it calls SetAuto and passes no coordinates, unlike
// the list's own buttons.
void UIGeoActualLocationButton::ActionClick()
{
    if (type == Type::Finding) return;
    if (GeoControl* g = GeoOf(geo)) g->SetAuto();
}

// ---- UIGeoCityButtonList ----

UIGeoCityButtonList::UIGeoCityButtonList()
{
    // Only fills the data; the buttons themselves are made by CreateDefaultCityButtons.
    for (const Caelix::DefaultCity& c : Caelix::DefaultCities()) defaultCities.push_back({c.city, c.country, c.lat, c.lon});
}

void UIGeoCityButtonList::Start()
{
    auto click = [this](UIGeoCityButton& b) { CityButtonClick(b); };
    for (const Plat::Ref<UIGeoCityButton>& b : buttons)
        if (b) b->CityButtonAction = click;
    if (UIGeoActualLocationButton* my = buttonActualLocation.get()) {
        my->CityButtonAction = click;
        my->onCityFound += {this, &UIGeoCityButtonList::OnCityFound};
        // The city may have been found before this Start ran, in which case onCityFound has
        // already fired and its work is done here directly.
        if (my->type == UIGeoActualLocationButton::Type::Found) OnCityFound();
    }
}

void UIGeoCityButtonList::OnEnable()
{
    if (subscribed_) subscribed_->onUpdateGeo -= {this, &UIGeoCityButtonList::OnGeoChange};
    subscribed_ = Plat::Ref<GeoControl>(GeoOf(geo));
    if (subscribed_) {
        subscribed_->onUpdateGeo -= {this, &UIGeoCityButtonList::OnGeoChange};
        subscribed_->onUpdateGeo += {this, &UIGeoCityButtonList::OnGeoChange};
    }
    // Catches up with position changes that happened while the list was disabled.
    OnGeoChange();
}

void UIGeoCityButtonList::OnDisable()
{
    if (subscribed_) subscribed_->onUpdateGeo -= {this, &UIGeoCityButtonList::OnGeoChange};
    subscribed_ = Plat::Ref<GeoControl>();
}

// Does not mark the button itself: the selection follows from OnGeoChange, so it also suits
// positions set by other widgets.
void UIGeoCityButtonList::CityButtonClick(UIGeoCityButton& button)
{
    if (GeoControl* g = GeoOf(geo)) g->Set(button.city.lat, button.city.lon, true);
}

void UIGeoCityButtonList::OnGeoChange()
{
    const GeoControl* g = GeoOf(geo);
    if (!g) return;
    for (const Plat::Ref<UIGeoCityButton>& b : buttons) {
        if (!b) continue;
        // Exact float comparison: a button is marked only when the GeoControl holds the very
        // numbers stored in its city. Writing an unchanged sel fires nothing, so this can run on
        // every update.
        if (UI_Stats* s = b->stats()) s->sel.v(b->city.lat == g->lat && b->city.lon == g->lon);
    }
    if (UIGeoActualLocationButton* my = buttonActualLocation.get()) {
        if (UI_Stats* s = my->stats())
            s->sel.v(my->type == UIGeoActualLocationButton::Type::Found && my->city.lat == g->lat && my->city.lon == g->lon);
    }
}

// Merges the located city with the list, once. It unsubscribes itself, and cityFoundHandled_ also
// covers the direct call from Start.
void UIGeoCityButtonList::OnCityFound()
{
    UIGeoActualLocationButton* my = buttonActualLocation.get();
    if (my) my->onCityFound -= {this, &UIGeoCityButtonList::OnCityFound};
    if (!my || cityFoundHandled_) return;
    cityFoundHandled_ = true;
    for (const Plat::Ref<UIGeoCityButton>& b : buttons) {
        if (!b) continue;
        const bool samePlace = b->city.lat == my->city.lat && b->city.lon == my->city.lon;
        if (!samePlace && !SameNameIgnoringCase(b->city.name, my->city.name)) continue;
        // The first button with the same coordinates or name is hidden as a duplicate, and its
        // texts fill only the gaps. If the look-up gave coordinates equal to those of an "Oslo"
        // button but no name, the actual-location button becomes "Oslo". The hidden button stays
        // in buttons.
        b->sceneObject().SetActive(false);
        if (my->city.name.empty()) my->city.name = b->city.name;
        if (my->city.country.empty()) my->city.country = b->city.country;
        my->UpdateCityText();
        break;
    }
    // The actual-location button can now count as selected, so the marks are worked out again.
    OnGeoChange();
}

void UIGeoCityButtonList::AddCityButton(const CityInfo& info)
{
    UIGeoCityButton* b = nullptr;
    // Takes the oldest pooled button and drops entries whose button was destroyed meanwhile.
    while (!b && !buttonsPool.empty()) {
        b = buttonsPool.front().get();
        buttonsPool.erase(buttonsPool.begin());
    }
    if (!b) {
        // Without a factory or a parent no button can be made, and the city is silently left out.
        if (!buttonProtoform || !buttonsParent) return;
        b = buttonProtoform(*buttonsParent);
        if (!b) return;
        b->CityButtonAction = [this](UIGeoCityButton& button) { CityButtonClick(button); };
    }
    buttons.emplace_back(b);
    // A reused button can sit anywhere among its siblings; moving it to the end keeps the display
    // in the order of buttons.
    b->sceneObject().SetAsLastSibling();
    b->sceneObject().SetActive(true);
    b->SetCity(info);
}

// Empties and hides the buttons but keeps them in the pool for AddCityButton; destroyed ones are
// dropped.
void UIGeoCityButtonList::ClearCityButtons()
{
    for (const Plat::Ref<UIGeoCityButton>& b : buttons) {
        if (!b) continue;
        b->SetCity(emptyCity);
        b->sceneObject().SetActive(false);
        buttonsPool.push_back(b);
    }
    buttons.clear();
}

void UIGeoCityButtonList::CreateDefaultCityButtons()
{
    // Clearing first fills the pool, so that existing buttons are reused: with 5 live buttons and
    // 8 cities, only 3 are created.
    ClearCityButtons();
    for (const CityInfo& c : defaultCities) AddCityButton(c);
}

void UIGeoCityButtonList::MasterClear()
{
    // Walks pointers to the two vectors, so the lists themselves are used and not copies. Pooled
    // buttons are destroyed too, unlike in ClearCityButtons.
    for (auto* list : {&buttons, &buttonsPool})
        for (const Plat::Ref<UIGeoCityButton>& b : *list)
            if (b) Plat::SceneObject::DestroyImmediate(&b->sceneObject());
    buttons.clear();
    buttonsPool.clear();
}

// ---- UIGeoLatLonValueArrows ----

void UIGeoLatLonValueArrows::Start()
{
    if (wired_) return;
    wired_ = true;
    if (TechUI_ValueArrow* a = arrowLatDir.get()) {
        // There are only two directions, so left and right both do the same flip.
        a->onLeft += {this, &UIGeoLatLonValueArrows::ChangeLatDir};
        a->onRight += {this, &UIGeoLatLonValueArrows::ChangeLatDir};
    }
    if (TechUI_ValueArrow* a = arrowLonDir.get()) {
        a->onLeft += {this, &UIGeoLatLonValueArrows::ChangeLonDir};
        a->onRight += {this, &UIGeoLatLonValueArrows::ChangeLonDir};
    }
    // Wires one arrow pair to subtract or add v degrees. The inner lambdas copy lat and v because
    // they outlive this call. Each call uses key and key + 1, so starting at 1, 3, 5 and 7 gives
    // eight distinct keys.
    auto step = [this](const Plat::Ref<TechUI_ValueArrow>& arrow, std::uintptr_t key, bool lat, float v) {
        if (TechUI_ValueArrow* a = arrow.get()) {
            a->onLeft += Plat::Event<>::Handler(this, key, [this, lat, v] { lat ? AddLatToDir(-v) : AddLonToDir(-v); });
            a->onRight += Plat::Event<>::Handler(this, key + 1, [this, lat, v] { lat ? AddLatToDir(v) : AddLonToDir(v); });
        }
    };
    step(arrowLatDeg, 1, true, 1.0f);
    step(arrowLonDeg, 3, false, 1.0f);
    step(arrowLatMin, 5, true, MinuteStep);
    step(arrowLonMin, 7, false, MinuteStep);
}

void UIGeoLatLonValueArrows::OnDestroy()
{
    for (const auto* arrow : {&arrowLatDir, &arrowLatDeg, &arrowLatMin, &arrowLonDir, &arrowLonDeg, &arrowLonMin}) {
        if (TechUI_ValueArrow* a = arrow->get()) {
            // Removes by owner, which covers the method handlers and the keyed lambdas together.
            a->onLeft.RemoveOwner(this);
            a->onRight.RemoveOwner(this);
        }
    }
}

void UIGeoLatLonValueArrows::OnEnable()
{
    auto& language = Plat::Localization::Instance().OnLocalizeEvent;
    // One handler serves both events, because the direction words depend on the language as well
    // as on the position.
    const Plat::Event<>::Handler text{this, &UIGeoLatLonValueArrows::OnGeoChange};
    language -= text;
    language += text;
    if (subscribed_) subscribed_->onUpdateGeo -= text;
    subscribed_ = Plat::Ref<GeoControl>(GeoOf(geo));
    if (subscribed_) {
        subscribed_->onUpdateGeo -= text;
        subscribed_->onUpdateGeo += text;
    }
    OnGeoChange();
}

void UIGeoLatLonValueArrows::OnDisable()
{
    const Plat::Event<>::Handler text{this, &UIGeoLatLonValueArrows::OnGeoChange};
    Plat::Localization::Instance().OnLocalizeEvent -= text;
    if (subscribed_) subscribed_->onUpdateGeo -= text;
    subscribed_ = Plat::Ref<GeoControl>();
}

// Mirrors the latitude across the equator. At 0 this gives -0, which OnGeoChange still shows as
// north.
void UIGeoLatLonValueArrows::ChangeLatDir()
{
    if (GeoControl* g = GeoOf(geo)) g->Set(-g->lat, g->lon, true);
}

void UIGeoLatLonValueArrows::ChangeLonDir()
{
    if (GeoControl* g = GeoOf(geo)) g->Set(g->lat, -g->lon, true);
}

void UIGeoLatLonValueArrows::AddLatToDir(float v)
{
    GeoControl* g = GeoOf(geo);
    if (!g) return;
    const float s = g->lat < 0.0f ? -1.0f : 1.0f;
    // Steps the distance from the equator and puts the sign back: -10.5 plus 1 becomes -11.5. The
    // clamp stops at the pole and at 0, so 0.5 minus 1 gives 0 and never crosses into the other
    // hemisphere.
    g->Set(s * std::clamp(std::fabs(g->lat) + v, 0.0f, 90.0f), g->lon, true);
}

void UIGeoLatLonValueArrows::AddLonToDir(float v)
{
    GeoControl* g = GeoOf(geo);
    if (!g) return;
    const float s = g->lon < 0.0f ? -1.0f : 1.0f;
    // The same for longitude, without wrapping: 179.5 plus 1 stops at 180.
    g->Set(g->lat, s * std::clamp(std::fabs(g->lon) + v, 0.0f, 180.0f), true);
}

void UIGeoLatLonValueArrows::OnGeoChange()
{
    const GeoControl* g = GeoOf(geo);
    if (!g) return;
    if (arrowLatDir) arrowLatDir->SetText(Translate(g->lat >= 0.0f ? "basics/dirs/north" : "basics/dirs/south"));
    if (arrowLonDir) arrowLonDir->SetText(Translate(g->lon >= 0.0f ? "basics/dirs/east" : "basics/dirs/west"));
    // The split drops the sign, which the direction word carries: -33.87 is 2032 rounded minutes,
    // shown as south, 33 degrees and 52 minutes.
    const GeoDegreesMinutes lat = SplitDegreesMinutes(g->lat);
    const GeoDegreesMinutes lon = SplitDegreesMinutes(g->lon);
    if (arrowLatDeg) arrowLatDeg->SetText(DegreesText(lat.degrees));
    if (arrowLatMin) arrowLatMin->SetText(MinutesText(lat.minutes));
    if (arrowLonDeg) arrowLonDeg->SetText(DegreesText(lon.degrees));
    if (arrowLonMin) arrowLonMin->SetText(MinutesText(lon.minutes));
}

// ---- UIGeoWorldMap ----

void UIGeoWorldMap::CreateEvents()
{
    TechUI_ButtonHover::CreateEvents();
    // Opens the pointer and drag handlers below, which do nothing to the position or sel before
    // this.
    dragEvents_ = true;
}

void UIGeoWorldMap::OnPointerDown(Plat::PointerEventData& e)
{
    TechUI_ButtonHover::OnPointerDown(e);
    // A press alone already moves the position, without waiting for a drag.
    if (dragEvents_ && isActiveAndEnabled()) UpdateLatLonFromEvent(e);
}

void UIGeoWorldMap::OnBeginDrag(Plat::PointerEventData&)
{
    if (dragEvents_) stats().sel.v(true);
}

void UIGeoWorldMap::OnDrag(Plat::PointerEventData& e)
{
    if (dragEvents_ && isActiveAndEnabled()) UpdateLatLonFromEvent(e);
}

void UIGeoWorldMap::OnEndDrag(Plat::PointerEventData&)
{
    // Does not ask whether the widget is active, unlike OnDrag, so a drag that ends after it was
    // switched off still clears sel.
    if (dragEvents_) stats().sel.v(false);
}

void UIGeoWorldMap::UpdateLatLonFromEvent(Plat::PointerEventData& e)
{
    const auto* rect = sceneObject().GetComponent<Plat::RectTransform>();
    Plat::Vector2 local;
    if (!rect || !rect->ScreenPointToLocal(e.position, local)) return;
    SetFromLocalPoint(local);
}

void UIGeoWorldMap::SetFromLocalPoint(Plat::Vector2 local)
{
    const auto* rect = sceneObject().GetComponent<Plat::RectTransform>();
    GeoControl* g = GeoOf(geo);
    if (!rect || !g) return;
    const Plat::CanvasRect& r = rect->rect();
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones, before the divisions.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const float fx = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    const float fy = std::clamp((local.y - r.y) / r.height, 0.0f, 1.0f);
    // Turns the fractions into degrees with 0, 0 at the centre. In a 360 x 180 rectangle starting
    // at (-180, -90), the point (90, 45) gives 0.75 for both, so latitude 45 and longitude 90.
    // Clamping keeps drags beyond the edge on the border.
    g->Set((2.0f * fy - 1.0f) * 90.0f, (2.0f * fx - 1.0f) * 180.0f, true);
}

void UIGeoWorldMap::OnEnable()
{
    TechUI_ButtonHover::OnEnable();
    if (subscribed_) subscribed_->onUpdateGeo -= {this, &UIGeoWorldMap::OnGeoChange};
    subscribed_ = Plat::Ref<GeoControl>(GeoOf(geo));
    if (subscribed_) {
        subscribed_->onUpdateGeo -= {this, &UIGeoWorldMap::OnGeoChange};
        subscribed_->onUpdateGeo += {this, &UIGeoWorldMap::OnGeoChange};
    }
    OnGeoChange();
}

void UIGeoWorldMap::OnDisable()
{
    if (subscribed_) subscribed_->onUpdateGeo -= {this, &UIGeoWorldMap::OnGeoChange};
    subscribed_ = Plat::Ref<GeoControl>();
    // The base class is left last, mirroring OnEnable, where it goes first.
    TechUI_ButtonHover::OnDisable();
}

void UIGeoWorldMap::OnGeoChange()
{
    const GeoControl* g = GeoOf(geo);
    Plat::RectTransform* p = pointer.get();
    if (!g || !p) return;
    // The reverse of SetFromLocalPoint. The pointer's rectangle is as large as its parent and
    // shifted by a share of it, so its centre marks the place: latitude 45 and longitude 90 shift
    // by 0.25 each, putting the centre at 0.75. Being anchors, they stay right when the map is
    // resized.
    const Plat::Vector2 min{g->lon / 180.0f * 0.5f, g->lat / 90.0f * 0.5f};
    p->anchorMin(min);
    p->anchorMax({min.x + 1.0f, min.y + 1.0f});
    // Zero offsets make the rectangle match its anchors exactly, removing any earlier margin that
    // would displace the centre.
    p->offsetMin({0.0f, 0.0f});
    p->offsetMax({0.0f, 0.0f});
}

}  // namespace CaelixControl
