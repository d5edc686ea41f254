/*
 * Builds the location panel in code and hands one engine Geo pointer to the map, the texts, the
 * arrows, the city list and the find button, so they meet in that object and not through the
 * screen. Build creates the scene objects and stores references; Init connects the OK button and
 * starts the list once. LateUpdate mirrors the layout for the reading direction and starts the
 * single attempt at loading the map picture once the screen is open. The screen owns that texture
 * until OnDestroy.
 */
#include "app/screens/timeplace/SKV3UIScreen_Geo.h"

#include "app/screens/timeplace/ButtonFindMyPlace.h"
#include "app/screens/timeplace/CitiesList.h"
#include "app/screens/timeplace/PickerKit.h"
#include "engine/location/Geo.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/UILatLonTexts.h"
#include "ui/UILatLonValueArrows.h"
#include "ui/UILatLonWorldMap.h"
#include "ui/UIValueArrows.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"
#include "ui/base/WorldMapTexture.h"

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
namespace Cities = Components::Geo::CitiesList;
using Caelix::UI::UIButton;

namespace {

// The list column takes what the panel leaves beside the map: 1640 - 1000 less three margins, so
// 640 minus three times Kit::Margin. Widening the map alone narrows the list.
constexpr float PanelWidth = 1640.0f;
constexpr float PanelHeight = 880.0f;
constexpr float MapWidth = 1000.0f;
constexpr float MapHeight = 500.0f;

// Passes a null component through as null, so the lookup can be nested straight into a Kit::Place
// call.
Plat::RectTransform* RectOf(Plat::Component* c) { return c ? c->GetComponent<Plat::RectTransform>() : nullptr; }

}  // namespace

// Without a RectTransform it returns before creating anything and the stored references stay null,
// so Init and LoadWorldMap have to test each one before use.
void SKV3UIScreen_Geo::Build()
{
    Caelix::Geo* geo = PickerKit::EngineGeo(ui.get());
    Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root) return;
    Kit::Place(root, Kit::Anchor::Fill, {0, 0}, {0, 0});
    const Plat::Localization& loc = Plat::Localization::Instance();

    Plat::RectTransform* panel = Kit::Panel(*root, "GeoPanel");
    Kit::Place(panel, Kit::Anchor::Center, {0, 0}, {PanelWidth, PanelHeight});
    Plat::TextComponent* title = Kit::Localize(
        Kit::Label(*panel, "Title", loc.GetTranslation("ui/location/title"), Kit::Title), "ui/location/title");
    Kit::Place(RectOf(title), Kit::Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {600, Kit::Touch});
    UIButton* ok = Kit::Localize(Kit::Button(*panel, "ButtonOK", loc.GetTranslation("ui/common/ok")), "ui/common/ok");
    Kit::Place(RectOf(ok), Kit::Anchor::TopRight, {Kit::Margin, Kit::Margin}, {160, Kit::Touch});
    buttonOK = ok;

    // The world map with its cross-hair.
    const float top = Kit::Margin * 2 + Kit::Touch;
    Plat::RectTransform* mapRect = Kit::Rect(*panel, "WorldMap");
    Kit::Place(mapRect, Kit::Anchor::TopLeft, {Kit::Margin, top}, {MapWidth, MapHeight});
    auto* picture = mapRect->sceneObject().AddComponent<Plat::RawImage>();
    picture->color(Kit::Lighter(Kit::PanelColor, 0.08f));
    auto* map = mapRect->sceneObject().AddComponent<Caelix::UI::UILatLonWorldMap>();
    map->geo = geo;
    map->enableAudioOver = false;
    const Plat::Color line{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.8f};
    // A line starts at anchor (0, 0) with no length and two units of thickness: a horizontal one
    // spans -1 to 1 in y, a vertical one -1 to 1 in x. Its length is not set here; the four lines
    // are handed to the map component.
    const auto lineRect = [&](const char* name, bool horizontal) {
        Plat::RectTransform* r = Kit::Panel(*mapRect, name, line);
        r->Set({0, 0}, {0, 0}, horizontal ? Plat::Vector2{0.0f, -1.0f} : Plat::Vector2{-1.0f, 0.0f},
               horizontal ? Plat::Vector2{0.0f, 1.0f} : Plat::Vector2{1.0f, 0.0f});
        // The line lies over the map, so it must not take the pointer hits meant for the map below
        // it.
        if (Plat::Image* i = Kit::ImageOf(r)) i->raycastTarget(false);
        return r;
    };
    map->pointerLineL = lineRect("PointerLineL", true);
    map->pointerLineR = lineRect("PointerLineR", true);
    map->pointerLineT = lineRect("PointerLineT", false);
    map->pointerLineB = lineRect("PointerLineB", false);
    Plat::RectTransform* marker = Kit::Panel(*mapRect, "PointerCenter", Kit::Accent);
    marker->Set({0, 0}, {0, 0}, {-7.0f, -7.0f}, {7.0f, 7.0f});
    if (Plat::Image* i = Kit::ImageOf(marker)) i->raycastTarget(false);
    map->pointerCenter = marker;
    worldMap = map;

    // Latitude and longitude: hemisphere, degrees, minutes, seconds, each
    // with its arrows, and the decimal degrees.
    auto* texts = panel->sceneObject().AddComponent<Caelix::UI::UILatLonTexts>();
    texts->geo = geo;
    texts->numRoundSpaces = 5;
    auto* arrows = panel->sceneObject().AddComponent<Caelix::UI::UILatLonValueArrows>();
    arrows->geo = geo;
    // Builds one coordinate row and files its parts under the latitude or the longitude members.
    // Both rows share one texts component and one arrows component, so the flag selects the
    // members, not the object.
    const auto row = [&](const char* name, const char* captionTerm, float y, bool latitude) {
        Plat::RectTransform* r = Kit::Rect(*panel, name);
        Kit::Place(r, Kit::Anchor::TopLeft, {Kit::Margin, y}, {MapWidth, Kit::Touch});
        Plat::TextComponent* label =
            Kit::Label(*r, "Caption", "", Kit::Body, Plat::TextAlignment::Left, Kit::TextSecondary);
        Kit::Localize(label, captionTerm);
        Kit::Place(RectOf(label), Kit::Anchor::Left, {0, 0}, {150, Kit::Touch});
        float x = 150.0f;
        Plat::TextComponent* value = nullptr;
        // Places one arrow pair at x and moves x past it. PickerKit::Arrows leaves the pair's text
        // in value, which the next call overwrites, so value has to be copied before the next pair
        // is made.
        const auto pair = [&](const char* pairName, float width) {
            Caelix::UI::UIValueArrows* a = PickerKit::Arrows(*r, pairName, width, value, Kit::Body);
            Kit::Place(RectOf(a), Kit::Anchor::Left, {x, 0}, {width, Kit::Touch});
            x += width + Kit::Step;
            return a;
        };
        Caelix::UI::UIValueArrows* dir = pair("ArrowsDir", 170);
        Plat::TextComponent* dirText = value;
        Caelix::UI::UIValueArrows* deg = pair("ArrowsDeg", 180);
        Plat::TextComponent* degText = value;
        Caelix::UI::UIValueArrows* min = pair("ArrowsMin", 170);
        Plat::TextComponent* minText = value;
        Caelix::UI::UIValueArrows* sec = pair("ArrowsSec", 170);
        Plat::TextComponent* secText = value;
        Plat::TextComponent* num =
            Kit::Label(*r, "Decimal", "", Kit::Body, Plat::TextAlignment::Right, Kit::TextSecondary);
        // The decimal field gets what is left of the row. The pairs take 170 + 180 + 170 + 170 =
        // 690 after the caption's 150, plus four steps, so its width is 160 less four times
        // Kit::Step.
        Kit::Place(RectOf(num), Kit::Anchor::Right, {0, 0}, {MapWidth - x, Kit::Touch});
        if (latitude) {
            arrows->arrowLatDir = dir, arrows->arrowLatDeg = deg, arrows->arrowLatMin = min, arrows->arrowLatSec = sec;
            texts->T_LatDir = {dirText}, texts->T_LatDeg = {degText}, texts->T_LatMin = {minText};
            texts->T_LatSec = {secText}, texts->T_LatNum = {num};
        } else {
            arrows->arrowLonDir = dir, arrows->arrowLonDeg = deg, arrows->arrowLonMin = min, arrows->arrowLonSec = sec;
            texts->T_LonDir = {dirText}, texts->T_LonDeg = {degText}, texts->T_LonMin = {minText};
            texts->T_LonSec = {secText}, texts->T_LonNum = {num};
        }
    };
    row("LatitudeRow", "ui/location/latitude", top + MapHeight + Kit::Margin, true);
    row("LongitudeRow", "ui/location/longitude", top + MapHeight + Kit::Margin + Kit::Touch + Kit::Step, false);
    latLonTexts = texts;
    latLonArrows = arrows;

    // Right: find my place over the list of places.
    const float listX = Kit::Margin * 2 + MapWidth;
    const float listWidth = PanelWidth - listX - Kit::Margin;
    Plat::RectTransform* findRect = Kit::Panel(*panel, "ButtonFindMyPlace");
    Kit::Place(findRect, Kit::Anchor::TopLeft, {listX, top}, {listWidth, Kit::Touch * 1.5f});
    auto* find = findRect->sceneObject().AddComponent<Cities::ButtonFindMyPlace>();
    PickerKit::ButtonLook(find);
    find->geo = geo;
    find->collider = Kit::ImageOf(findRect);
    // Makes one of the labels that share the button's centre. Each starts inactive, so they do not
    // show on top of one another before a state is chosen.
    const auto state = [&](const char* name, const char* term) {
        Plat::TextComponent* t = Kit::Label(*findRect, name, "", Kit::Body, Plat::TextAlignment::Center);
        if (*term) Kit::Localize(t, term);
        t->sceneObject().SetActive(false);
        return t;
    };
    find->T_Find = state("TextFind", "ui/location/findMyPlace");
    find->T_Finding = state("TextFinding", "ui/location/finding");
    find->T_Found = state("TextFound", "");
    find->T_Error = state("TextError", "ui/location/notFound");
    buttonFindMyPlace = find;

    const float listTop = top + Kit::Touch * 1.5f + Kit::Step * 2;
    Plat::RectTransform* viewport = Kit::Rect(*panel, "CitiesList");
    Kit::Place(viewport, Kit::Anchor::TopLeft, {listX, listTop}, {listWidth, PanelHeight - listTop - Kit::Margin});
    viewport->sceneObject().AddComponent<Plat::RectMask>();
    // A transparent surface that catches drags between the rows.
    viewport->sceneObject().AddComponent<Plat::Image>()->color({0, 0, 0, 0});
    Plat::RectTransform* content = Kit::Rect(*viewport, "Content");
    auto* scroll = viewport->sceneObject().AddComponent<Plat::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    auto* list = viewport->sceneObject().AddComponent<Cities::Control>();
    list->geo = geo;
    list->scrollView = scroll;
    list->cellHeight = 72.0f;
    // Makes one row under the parent it is given. The lambda captures nothing, so the list can
    // keep it and call it after Build has returned.
    list->cellProtoform = [](Plat::RectTransform& parent) {
        Plat::RectTransform* rt = Kit::Panel(parent, "Cell");
        auto* cell = rt->sceneObject().AddComponent<Cities::Cell>();
        PickerKit::ButtonLook(cell);
        cell->fieldCity = Kit::Label(*rt, "City", "", Kit::Body);
        Kit::Place(RectOf(cell->fieldCity.get()), Kit::Anchor::Left, {Kit::Margin, 0}, {360, 40});
        cell->fieldCountry =
            Kit::Label(*rt, "Country", "", Kit::Caption, Plat::TextAlignment::Right, Kit::TextSecondary);
        Kit::Place(RectOf(cell->fieldCountry.get()), Kit::Anchor::Right, {Kit::Margin, 0}, {200, 40});
        return cell;
    };
    citiesList = list;
}

// May be called again: the base set-up runs each time, the part behind bound_ only once. Without
// that guard a second call would add a second OK handler, and one click would run ActionClose
// twice.
void SKV3UIScreen_Geo::Init(SKV3UIControl* manager)
{
    SKV3UIScreen::Init(manager);
    if (bound_) return;
    bound_ = true;
    if (UIButton* b = buttonOK.get()) b->onClick.Add([this] { ActionClose(); });
    if (Cities::Control* c = citiesList.get()) c->Init();
}

void SKV3UIScreen_Geo::LoadWorldMap()
{
    if (mapTried_) return;
    // Set before anything can fail, so there is a single attempt even when the device or the map
    // is absent. LateUpdate calls this in every frame while the screen is open, and a missing
    // picture would otherwise be looked for each time.
    mapTried_ = true;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    Caelix::UI::UILatLonWorldMap* map = worldMap.get();
    if (!device || !map) return;
    mapTexture_ = Caelix::UI::LoadWorldMapTexture(*device);
    if (!mapTexture_) return;
    if (auto* picture = map->GetComponent<Plat::RawImage>()) {
        picture->texture(mapTexture_);
        picture->color(Plat::Color::white);
    }
}

void SKV3UIScreen_Geo::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    // Right to left the panel's parts change sides; the world map keeps
    // the west at the left, and its cross-hair with it.
    if (Plat::RectTransform* root = GetComponent<Plat::RectTransform>()) {
        Components::Options::Rows::MirrorOptions mirror;
        // The path repeats the names given in Build. If either changes there, the lookup fails,
        // keepInside stays empty and the map is mirrored along with the rest.
        if (const Plat::SceneObject* map = sceneObject().Find("GeoPanel/WorldMap")) mirror.keepInside.push_back(map);
        Components::Options::Rows::FollowReadingDirection(root, direction_, mirror);
    }
    // Loading waits for the opened state, so a screen that is still opening, or is never opened,
    // does not pay for it.
    if (finalStatus() == FinalStatus::Opened) LoadWorldMap();
}

void SKV3UIScreen_Geo::OnDestroy()
{
    if (mapTexture_) {
        if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) device->DestroyTexture(mapTexture_);
        // The handle is cleared even when no device is left to destroy the texture, so it cannot
        // be used or released again later.
        mapTexture_ = {};
    }
}

}  // namespace Caelix::SKV3::UI::Screens
