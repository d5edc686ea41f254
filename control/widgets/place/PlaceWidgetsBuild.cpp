/*
 * Builds the rectangles, labels, buttons and pictures of the location widgets and links them into
 * the list, arrows and map behaviours, which then act on the place service. The three single
 * builders share one order: make a root, switch it off, add components and fill in their
 * references, then restore the root's active state, so that the behaviours are enabled with their
 * parts in place. The page builder reserves fixed areas, calls those builders for them and fits
 * what they return. The map picture is a behaviour of its own that loads a texture when first
 * enabled and gives it back when destroyed.
 */
#include "control/widgets/place/PlaceWidgetsBuild.h"

#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/place/GeoWidgets.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"
#include "ui/base/WorldMapTexture.h"
#include "ui/base/TermText.h"

#include <string>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

// Cell size of the list when it stands alone; the location page widens the cells to PageCityWidth
// and keeps the height and the column count.
constexpr float CityWidth = 296.0f;
constexpr float CityHeight = 72.0f;
constexpr int CityColumns = 3;
// The arrows' three columns: hemisphere, degrees, minutes.
constexpr float DirWidth = 200.0f, DegWidth = 176.0f, MinWidth = 160.0f;
// Three columns have two gaps of two steps, hence four steps here; the two rows below have one
// such gap. BuildLatLonArrows places its boxes by the same sums, so the last minute arrow ends
// exactly at this width. A change to one has to be made in the other.
constexpr float ArrowsWidth = DirWidth + DegWidth + MinWidth + Kit::Step * 4;
constexpr float ArrowsHeight = Kit::Touch * 2 + Kit::Step * 2;
// The location page's map, twice as wide as high like the picture.
constexpr float MapWidth = 560.0f;
constexpr float MapHeight = MapWidth / 2;
constexpr float PageCityWidth = 368.0f;

// A city button: the panel colour, lighter under the pointer, the accent
// outline colour while it is the place.
template <class T>
T* CityButton(Plat::RectTransform& parent, const std::string& name)
{
    Plat::RectTransform* rect = Kit::Panel(parent, name, Kit::Lighter(Kit::PanelColor, 0.08f));
    // This component is also the stats element that the city button looks up on its own object, so
    // clicks and the selected state go through it.
    auto* hover = rect->sceneObject().AddComponent<TechUI_ButtonHover>();
    hover->HoverColorObjects = hover->SelColorObjects = {&rect->sceneObject()};
    hover->HoverColor = {Kit::ButtonOver()};
    hover->SelColor = {Kit::ButtonDown()};
    T* b = rect->sceneObject().AddComponent<T>();
    // Left empty: UpdateCityText writes the name and the country.
    b->T_City = Kit::Label(*rect, "T_City", "", Kit::Body, Plat::TextAlignment::Left);
    // The label fills the button less two steps at either side. The word template is needed
    // because the type of b depends on T; without it the < would be parsed as less-than.
    if (Plat::RectTransform* r = b->T_City->template GetComponent<Plat::RectTransform>())
        r->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Step * 2, 0.0f}, {-Kit::Step * 2, 0.0f});
    return b;
}

// One fixed caption of the my-location button. Its inset equals that of T_City in CityButton, so
// the faces lie over one another and the button changes face by switching label objects on and
// off.
Plat::TextComponent* Face(Plat::RectTransform& parent, const char* name, const char* term)
{
    Plat::TextComponent* t = Kit::Label(parent, name, term, Kit::Body, Plat::TextAlignment::Left);
    if (Plat::RectTransform* r = t->GetComponent<Plat::RectTransform>())
        r->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Step * 2, 0.0f}, {-Kit::Step * 2, 0.0f});
    Kit::Localize(t, term);
    return t;
}

// Lays out one value arrow: a square button of touch size at either end and the value text in what
// is left between them. A 160 wide box leaves the text 160 less two touch sizes, so a narrower box
// soon has no room for it. The steps themselves are wired by UIGeoLatLonValueArrows.
TechUI_ValueArrow* Arrow(Plat::RectTransform& parent, const char* name, Plat::Vector2 at, float width)
{
    Plat::RectTransform* box = Kit::Rect(parent, name);
    Kit::Place(box, Kit::Anchor::TopLeft, at, {width, Kit::Touch});
    auto* arrow = box->sceneObject().AddComponent<TechUI_ValueArrow>();
    // Makes one end button and returns its hover component for the arrow to keep. It gets a hover
    // colour but, unlike a city button, no selected one.
    auto side = [&](const char* n, const char* glyph, Kit::Anchor a) {
        Plat::RectTransform* r = Kit::Panel(*box, n, Kit::Lighter(Kit::PanelColor, 0.08f));
        Kit::Place(r, a, {0.0f, 0.0f}, {Kit::Touch, Kit::Touch});
        Kit::Label(*r, "Label", glyph, Kit::Caption, Plat::TextAlignment::Center);
        auto* b = r->sceneObject().AddComponent<TechUI_ButtonHover>();
        b->HoverColorObjects = {&r->sceneObject()};
        b->HoverColor = {Kit::ButtonOver()};
        return b;
    };
    arrow->ButtonLeft = side("ArrowLeft", "\u25C0", Kit::Anchor::Left);
    arrow->ButtonRight = side("ArrowRight", "\u25B6", Kit::Anchor::Right);
    Plat::RectTransform* value = Kit::Rect(*box, "Value");
    value->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Touch, 0.0f}, {-Kit::Touch, 0.0f});
    arrow->T_Value = Kit::Label(*value, "Text", "", Kit::Body, Plat::TextAlignment::Center);
    return arrow;
}

}  // namespace

UIGeoCityButtonList* BuildCityButtonList(Plat::RectTransform& parent)
{
    Plat::RectTransform* root = Kit::Rect(parent, "CityButtonList");
    const bool wasActive = root->sceneObject().activeSelf();
    root->sceneObject().SetActive(false);
    auto* grid = root->sceneObject().AddComponent<Plat::GridLayoutGroup>();
    grid->cellSize({CityWidth, CityHeight});
    grid->spacing({Kit::Step, Kit::Step});
    grid->constraint(Plat::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(CityColumns);
    auto* list = root->sceneObject().AddComponent<UIGeoCityButtonList>();

    // Made before the cities, because the grid fills its cells in child order and this button has
    // to take the first.
    auto* my = CityButton<UIGeoActualLocationButton>(*root, "ButtonMyLocation");
    Plat::RectTransform& myRect = *my->GetComponent<Plat::RectTransform>();
    my->T_Find = Face(myRect, "T_Find", "ui/location/findMyPlace");
    my->T_Finding = Face(myRect, "T_Finding", "ui/location/finding");
    my->T_Error = Face(myRect, "T_Error", "ui/location/notFound");
    list->buttonActualLocation = my;
    list->buttonsParent = &root->sceneObject();
    // Captures nothing, so the list can go on calling it after this function has returned. It uses
    // the parent's rectangle unchecked: buttonsParent must have a RectTransform, as root does.
    list->buttonProtoform = [](Plat::SceneObject& p) -> UIGeoCityButton* {
        return CityButton<UIGeoCityButton>(*p.GetComponent<Plat::RectTransform>(), "ButtonCity");
    };
    // Needs buttonsParent and buttonProtoform from above, since the buttons are made through them.
    list->CreateDefaultCityButtons();
    root->sceneObject().SetActive(wasActive);
    return list;
}

UIGeoLatLonValueArrows* BuildLatLonArrows(Plat::RectTransform& parent)
{
    Plat::RectTransform* root = Kit::Rect(parent, "LatLonArrows");
    const bool wasActive = root->sceneObject().activeSelf();
    root->sceneObject().SetActive(false);
    auto* arrows = root->sceneObject().AddComponent<UIGeoLatLonValueArrows>();
    const float rowStep = Kit::Touch + Kit::Step * 2;
    // Column starts shared by both rows: degrees at 200 plus two steps, minutes at 376 plus four
    // steps.
    const float degX = DirWidth + Kit::Step * 2, minX = degX + DegWidth + Kit::Step * 2;
    arrows->arrowLatDir = Arrow(*root, "ArrowLatDir", {0.0f, 0.0f}, DirWidth);
    arrows->arrowLatDeg = Arrow(*root, "ArrowLatDeg", {degX, 0.0f}, DegWidth);
    arrows->arrowLatMin = Arrow(*root, "ArrowLatMin", {minX, 0.0f}, MinWidth);
    // Positions count downward from the top, so longitude stands one rowStep below latitude.
    arrows->arrowLonDir = Arrow(*root, "ArrowLonDir", {0.0f, rowStep}, DirWidth);
    arrows->arrowLonDeg = Arrow(*root, "ArrowLonDeg", {degX, rowStep}, DegWidth);
    arrows->arrowLonMin = Arrow(*root, "ArrowLonMin", {minX, rowStep}, MinWidth);
    root->sceneObject().SetActive(wasActive);
    return arrows;
}

UIGeoWorldMap* BuildWorldMap(Plat::RectTransform& parent)
{
    Plat::RectTransform* rect = Kit::Rect(parent, "WorldMap");
    const bool wasActive = rect->sceneObject().activeSelf();
    rect->sceneObject().SetActive(false);
    auto* picture = rect->sceneObject().AddComponent<Plat::RawImage>();
    // The panel colour stands in for the picture; GeoWorldMapPicture changes it to white once it
    // has a texture, so the map is not tinted.
    picture->color(Kit::Lighter(Kit::PanelColor, 0.08f));
    rect->sceneObject().AddComponent<Plat::RectMask>();
    rect->sceneObject().AddComponent<GeoWorldMapPicture>();
    auto* map = rect->sceneObject().AddComponent<UIGeoWorldMap>();
    // The marker: a rectangle of the map's size that the map shifts onto the
    // place, with a cross-hair through its centre (clipped by the map) and
    // a dot on the place.
    Plat::RectTransform* pointer = Kit::Rect(*rect, "Pointer");
    const Plat::Color line{Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.7f};
    auto part = [&](const char* name, Plat::Color c, Plat::Vector2 aMin, Plat::Vector2 aMax, Plat::Vector2 oMin,
                    Plat::Vector2 oMax) {
        Plat::RectTransform* r = Kit::Panel(*pointer, name, c);
        r->Set(aMin, aMax, oMin, oMax);
        // The parts lie over the map and are left out of pointer hits, so a press on a line or on
        // the dot lands on the map itself.
        if (Plat::Image* i = Kit::ImageOf(r)) i->raycastTarget(false);
    };
    // The lines are twice the marker's size because the marker shifts by up to half the map. With
    // the place on the left edge the marker covers -0.5 to 0.5 of the map's width and this line -1
    // to 1, which still spans the map; a line of the marker's own width would stop half way.
    part("LineH", line, {-0.5f, 0.5f}, {1.5f, 0.5f}, {0.0f, -1.0f}, {0.0f, 1.0f});
    part("LineV", line, {0.5f, -0.5f}, {0.5f, 1.5f}, {-1.0f, 0.0f}, {1.0f, 0.0f});
    part("Dot", Kit::Accent, {0.5f, 0.5f}, {0.5f, 0.5f}, {-7.0f, -7.0f}, {7.0f, 7.0f});
    map->pointer = pointer;
    rect->sceneObject().SetActive(wasActive);
    return map;
}

LocationPageWidgets BuildLocationPage(Plat::RectTransform& page)
{
    LocationPageWidgets out;
    Plat::RectTransform* mapArea = Kit::Rect(page, "MapArea");
    Kit::Place(mapArea, Kit::Anchor::TopLeft, {0.0f, Kit::Step}, {MapWidth, MapHeight});
    out.map = BuildWorldMap(*mapArea);
    if (Plat::RectTransform* r = out.map->GetComponent<Plat::RectTransform>()) Kit::Place(r, Kit::Anchor::Fill, {0, 0}, {0, 0});

    Plat::RectTransform* arrowArea = Kit::Rect(page, "ArrowArea");
    Kit::Place(arrowArea, Kit::Anchor::TopLeft, {MapWidth + Kit::Margin, Kit::Step + (MapHeight - ArrowsHeight) / 2},
               {ArrowsWidth, ArrowsHeight});
    out.arrows = BuildLatLonArrows(*arrowArea);
    // Top of the arrow area plus its height: (MapHeight - ArrowsHeight) / 2 + ArrowsHeight is
    // (MapHeight + ArrowsHeight) / 2. It has to follow the placement above.
    out.arrowsBottomLeft = {MapWidth + Kit::Margin, Kit::Step + (MapHeight + ArrowsHeight) / 2};

    const float citiesTop = Kit::Step + MapHeight + Kit::Margin;
    // The cities and the my-location button in whole rows, rounded up: (29 + 1 + 2) / 3 = 10. The
    // 29 is the length of the city table; one more city would need an eleventh row, and with the
    // old number here it would hang below the page's height.
    const int rows = (29 + 1 + CityColumns - 1) / CityColumns;
    const Plat::Vector2 citiesSize{CityColumns * PageCityWidth + (CityColumns - 1) * Kit::Step,
                                   rows * CityHeight + (rows - 1) * Kit::Step};
    Plat::RectTransform* cityArea = Kit::Rect(page, "CityArea");
    Kit::Place(cityArea, Kit::Anchor::TopLeft, {0.0f, citiesTop}, citiesSize);
    out.cities = BuildCityButtonList(*cityArea);
    // The page is wide enough for longer names ("Johannesburg South Africa").
    if (auto* grid = out.cities->GetComponent<Plat::GridLayoutGroup>()) grid->cellSize({PageCityWidth, CityHeight});
    if (Plat::RectTransform* r = out.cities->GetComponent<Plat::RectTransform>()) Kit::Place(r, Kit::Anchor::Fill, {0, 0}, {0, 0});

    Plat::Vector2 size = page.sizeDelta();
    // The page ends one step below the last city row and keeps its width. What a caller adds at
    // arrowsBottomLeft is not counted.
    size.y = citiesTop + citiesSize.y + Kit::Step;
    page.sizeDelta(size);
    return out;
}

// ---- GeoWorldMapPicture ----

void GeoWorldMapPicture::OnEnable()
{
    // One attempt per object. The flag is set before loading, so a failure, a missing device
    // included, is not retried at the next enabling and the panel colour stays. Without the flag,
    // hiding and showing the map would load again and overwrite the handle still to be freed.
    if (tried_) return;
    tried_ = true;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    auto* picture = GetComponent<Plat::RawImage>();
    if (!device || !picture) return;
    texture_ = Caelix::UI::LoadWorldMapTexture(*device);
    if (!texture_) return;
    picture->texture(texture_);
    picture->color(Plat::Color::white);
}

void GeoWorldMapPicture::OnDestroy()
{
    if (!texture_) return;
    // Without a device there is nothing to free the texture with, so the handle is just cleared.
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) device->DestroyTexture(texture_);
    texture_ = {};
}

}  // namespace CaelixControl
