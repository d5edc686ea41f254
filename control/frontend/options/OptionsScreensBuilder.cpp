/*
 * Builds the options, main menu, audio, new-version and popup screens in code, with the buttons
 * that open them and the caption at the top, and ties them to the view switches and the state
 * machine. BuildControlOptionScreens runs it all: it finds or makes the switch sets, joins them to
 * the scene, resets them to their defaults, and then builds the popup before the options screen,
 * which looks the popup up in the scene. The screens share small helpers for layers, scroll views,
 * pages, rows and buttons, whose offsets count inwards from the anchored edge. Callbacks to the
 * state machine hold a Plat::Ref and test it at the call, so they do nothing once it is gone.
 */
#include "control/frontend/options/OptionsScreensBuilder.h"

#include "control/frontend/TextDirectionFollow.h"

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/ControlUI_ScreenTopics.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/options/OptionsUI.h"
#include "control/frontend/options/Screens.h"
#include "control/frontend/time/GMTScreens.h"
#include "control/scene/ViewConstruct.h"
#include "control/viewoptions/OptionsSceneJoin.h"
#include "control/views/ViewNightsky.h"
#include "control/viewoptions/ViewOptionSets.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "control/widgets/place/GeoWidgets.h"
#include "control/widgets/place/PlaceWidgetsBuild.h"
#include "control/widgets/time/DateTimeTexts.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/kit/ScrollAids.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;
using Anchor = Kit::Anchor;

// ---- caption and button look ----

void OptionsCaption::OnEnable()
{
    // Removing before adding keeps a single entry for this caption however often OnEnable runs;
    // the first time there is nothing to remove.
    Plat::Localization::Instance().OnLocalizeEvent.Remove({this, &OptionsCaption::UpdateText});
    Plat::Localization::Instance().OnLocalizeEvent.Add({this, &OptionsCaption::UpdateText});
    // Catches up with a language change that came while the caption was disabled and not
    // listening.
    UpdateText();
}

// A hidden caption stops following the language, so its text may be out of date until OnEnable
// writes it again.
void OptionsCaption::OnDisable()
{
    Plat::Localization::Instance().OnLocalizeEvent.Remove({this, &OptionsCaption::UpdateText});
}

// Builds the text part by part, each in the current language or else as its fallback. The parts
// Planets and Aa, with no translation found, give Planets, the separator, then Aa. Does nothing
// while no text component is set.
void OptionsCaption::UpdateText()
{
    Plat::TextComponent* t = text.get();
    if (!t) return;
    std::string out;
    for (const Part& p : parts) {
        std::string piece;
        // An empty term skips the lookup, which suits signs that read the same in every language.
        // A failed lookup puts the fallback over whatever the call may have left in piece.
        if (p.term.empty() || !Plat::Localization::Instance().TryGetTranslation(p.term, piece)) piece = p.fallback;
        // The separator goes between two non-empty pieces, so an empty part leaves no stray
        // separator at the start, in the middle or at the end.
        if (!out.empty() && !piece.empty()) out += separator;
        out += piece;
    }
    // An unchanged string is not written again, so a language event that makes no difference here
    // leaves the text component alone.
    if (out != t->text()) t->text(out);
}

// Listens to the three states the colour depends on. Without an element there is nothing to listen
// to or to paint, so the field has to be set before the object is first enabled.
void OptionsButtonLook::OnEnable()
{
    UI_Stats_Element* e = element.get();
    if (!e) return;
    for (UI_Stats_Value* v : {&e->stats().over, &e->stats().down, &e->stats().sel}) {
        // Same pattern as in the caption: remove, then add, so that repeated enabling does not
        // make Refresh run several times for one change.
        v->change.Remove({this, &OptionsButtonLook::Refresh});
        v->change.Add({this, &OptionsButtonLook::Refresh});
    }
    // Paints the state as it is now, since changes made while the look was disabled did not reach
    // it.
    Refresh();
}

// The element may be gone by now, so it is tested first; otherwise the three entries made in
// OnEnable are taken out again.
void OptionsButtonLook::OnDisable()
{
    if (UI_Stats_Element* e = element.get())
        for (UI_Stats_Value* v : {&e->stats().over, &e->stats().down, &e->stats().sel})
            v->change.Remove({this, &OptionsButtonLook::Refresh});
}

// Works the colour out afresh from the three states, with no memory of the last one. Called for
// any change of over, down or sel, and once by Button while the object is still being built.
void OptionsButtonLook::Refresh()
{
    UI_Stats_Element* e = element.get();
    // The coloured image is the one on the element's own object. With no element or no image the
    // call ends without effect.
    Plat::Image* image = e ? e->GetComponent<Plat::Image>() : nullptr;
    if (!image) return;
    const UI_Stats& s = e->stats();
    Plat::Color c = Kit::Lighter(Kit::PanelColor, 0.08f);
    // The order of these tests is the order of rank, as a later one replaces an earlier: pressed
    // beats selected, selected beats hovered. A selected button under the pointer keeps the accent
    // colour, and turns to the pressed colour while it is held down.
    if (s.over.v()) c = Kit::ButtonOver();
    if (s.sel.v()) c = {Kit::Accent.r, Kit::Accent.g, Kit::Accent.b, 0.85f};
    if (s.down.v()) c = Kit::ButtonDown();
    image->color(c);
}

namespace {

Plat::RectTransform* RectOf(Plat::SceneObject& o) { return o.GetComponent<Plat::RectTransform>(); }

// A caption of terms below `parent`, filling it.
Plat::TextComponent* Caption(Plat::RectTransform& parent, std::string name, std::vector<OptionsCaption::Part> parts,
                             float size = Kit::Body, Plat::TextAlignment align = Plat::TextAlignment::Left)
{
    // The label starts empty because OptionsCaption writes it, and from then on the caption owns
    // that text: whatever others write there is replaced at the next language change.
    Plat::TextComponent* text = Kit::Label(parent, std::move(name), "", size, align);
    OptionsCaption* caption = text->sceneObject().AddComponent<OptionsCaption>();
    caption->parts = std::move(parts);
    caption->text = text;
    // The screens are built while hidden, so OnEnable has not yet filled the text. It would also
    // find no text component if it ran inside AddComponent, before the fields above are set.
    caption->UpdateText();
    return text;
}

// A kit button: a panel-coloured surface whose look follows its element,
// with a caption (terms) in its middle. The element never toggles itself.
UI_Stats_Element* Button(Plat::RectTransform& parent, std::string name, std::vector<OptionsCaption::Part> caption,
                         Anchor anchor, Plat::Vector2 offset, Plat::Vector2 size, float textSize = Kit::Body)
{
    Plat::RectTransform* rect = Kit::Panel(parent, std::move(name), Kit::Lighter(Kit::PanelColor, 0.08f));
    Kit::Place(rect, anchor, offset, size);
    UI_Stats_Element* element = rect->sceneObject().AddComponent<UI_Stats_Element>();
    OptionsButtonLook* look = rect->sceneObject().AddComponent<OptionsButtonLook>();
    look->element = element;
    // Gives the button its resting colour while it is still hidden, before OnEnable has run.
    look->Refresh();
    // Three cases for the caption. One part with neither term nor fallback, as for the language
    // button, makes an empty label without OptionsCaption, so a language change cannot overwrite
    // what the owner writes. An empty list, as for the mute button, makes no label, leaving the
    // surface to icons. Otherwise the label follows its terms.
    const bool plain = caption.size() == 1 && caption[0].term.empty() && caption[0].fallback.empty();
    if (plain)
        Kit::Label(*rect, "Label", "", textSize, Plat::TextAlignment::Center);  // its owner writes it
    else if (!caption.empty())
        Caption(*rect, "Label", std::move(caption), textSize, Plat::TextAlignment::Center);
    return element;
}

// Wraps one term and its fallback as a single-part caption. Without a term the fallback stands in
// every language, as for the closing cross; with an empty fallback too, the button takes the plain
// path in Button and gets an unmanaged label.
UI_Stats_Element* TextButton(Plat::RectTransform& parent, std::string name, std::string fallback, Anchor anchor,
                             Plat::Vector2 offset, Plat::Vector2 size, const std::string& term = {})
{
    return Button(parent, std::move(name), {{term, std::move(fallback)}}, anchor, offset, size);
}

// A full-screen layer: its background closer and a centred panel.
struct Layer {
    Plat::SceneObject* root = nullptr;
    UI_Stats_Element* backgroundClose = nullptr;
    Plat::RectTransform* panel = nullptr;
};

// Gives the frame shared by the options, menu, audio and version screens. The caller adds its own
// component to root, passes backgroundClose on to it and fills panel; the pointers are plain, as
// the scene holds the objects.
Layer ScreenLayer(Plat::RectTransform& canvas, const char* name, Plat::Vector2 panelSize)
{
    Layer l;
    Plat::RectTransform* root = Kit::Rect(canvas, name);
    l.root = &root->sceneObject();
    // Hidden until the state machine shows it: its components first run
    // with every field the builder gives them.
    l.root->SetActive(false);
    // Made before the panel because the panel has to lie over it: a press beside the panel lands
    // here and closes the screen, a press on the panel does not.
    Plat::RectTransform* back = Kit::Panel(*root, "BackgroundClose", Plat::Color{0.0f, 0.0f, 0.0f, 0.35f});
    l.backgroundClose = back->sceneObject().AddComponent<UI_Stats_Element>();
    // The panel's name derives from the layer's, so ScreenAudio holds ScreenAudioPanel.
    l.panel = Kit::Panel(*root, std::string(name) + "Panel");
    Kit::Place(l.panel, Anchor::Center, {0.0f, 0.0f}, panelSize);
    return l;
}

// A scroll view filling `area`: the viewport and the pages below it.
Plat::ScrollRect* ScrollView(Plat::RectTransform& area, Plat::RectTransform*& viewport)
{
    // Handed back through the reference so that the caller can hang several pages below one
    // viewport. The scroll component itself goes on area, and the caller may ignore it, as the
    // options screen does.
    viewport = Kit::Rect(area, "Viewport");
    // Clips the pages to the viewport; without it, the rows of a long page would show over the
    // tabs and buttons around the list.
    viewport->sceneObject().AddComponent<Plat::RectMask>();
    // The viewport catches drags between the rows.
    Kit::Panel(*viewport, "DragSurface", Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    Plat::ScrollRect* scroll = area.sceneObject().AddComponent<Plat::ScrollRect>();
    // Pages take the viewport's full width, so there is nothing to scroll sideways.
    scroll->horizontal = false;
    // A drag that starts on a row's button scrolls the list (and clicks
    // nothing); the rows get their items when the screen first shows, with
    // every page built by then.
    area.sceneObject().AddComponent<UI_ScrollRect_InteractableItemControl>();
    // Each time the options open, their list starts at its top.
    area.sceneObject().AddComponent<UI_ScrollRect_ScrollToTop>();
    return scroll;
}

// A page of rows, hanging from the top of the viewport.
Plat::RectTransform* Page(Plat::RectTransform& viewport, const char* name, int rows)
{
    // The page becomes a child of the viewport beside the other pages, all hanging from the same
    // top edge; which of them shows is up to the screen that owns them.
    Plat::RectTransform* page = Kit::Rect(viewport, name);
    // One gap above each row and one more below the last: three rows take three touch heights and
    // four steps. With zero rows just one step is left, for pages that are laid out by other means
    // than Row.
    const float height = float(rows) * (Kit::Touch + Kit::Step) + Kit::Step;
    // Both anchors on the top edge and across the full width make sizeDelta.x an addition to the
    // viewport's width, here zero, and sizeDelta.y the plain height. The pivot at the top makes
    // the page grow downwards.
    page->anchorMin({0.0f, 1.0f});
    page->anchorMax({1.0f, 1.0f});
    page->pivot({0.5f, 1.0f});
    page->sizeDelta({0.0f, height});
    page->anchoredPosition({0.0f, 0.0f});
    return page;
}

// Row `i` of a page: a caption at the left and the area to its right.
Plat::RectTransform* Row(Plat::RectTransform& page, int i, std::vector<OptionsCaption::Part> caption)
{
    // The name carries the index; ViewPage replaces it with the name of the switch.
    Plat::RectTransform* row = Kit::Rect(page, "Row" + std::to_string(i));
    row->anchorMin({0.0f, 1.0f});
    row->anchorMax({1.0f, 1.0f});
    row->pivot({0.5f, 1.0f});
    // The row stretches over the page's width, so the negative value takes one margin off at each
    // side.
    row->sizeDelta({-2.0f * Kit::Margin, Kit::Touch});
    // Uses the same pitch as the height in Page, and the two must change together. Row 0 starts
    // one step below the top, row 2 at one step plus two pitches, and on a page of three rows that
    // leaves one step under it.
    row->anchoredPosition({0.0f, -Kit::Step - float(i) * (Kit::Touch + Kit::Step)});
    Plat::RectTransform* label = Kit::Rect(*row, "Caption");
    Kit::Place(label, Anchor::Left, {0.0f, 0.0f}, {640.0f, Kit::Touch});
    // An empty caption list is allowed and gives an empty text, as in the rows for the song and
    // its buttons.
    Caption(*label, "Text", std::move(caption));
    return row;
}

// The caption of each switch: its terms, with English where there is none.
std::vector<OptionsCaption::Part> SwitchCaption(const std::string& key)
{
    using P = OptionsCaption::Part;
    // Parts that several switches share. The names part has no term, so show_planet_names reads as
    // the translated planets part followed by Aa in every language.
    const P planets{"ui/options/view/planets", "Planets"}, dwarfs{"ui/options/view/dwarfs", "Dwarf planets"},
        comets{"ui/options/view/comets", "Comets"}, moons{"ui/options/view/moons", "Moons"},
        names{"", "Aa"}, orbits{"ui/options/view/pathLines", "Orbit paths"},
        stars{"ui/options/view/stars", "Stars"}, guideLine{"ui/options/view/guides/line", "Line"},
        guideGrid{"ui/options/view/guides/grid", "Grid"};
    // Built once, at the first call, with copies of the parts above, so it does not depend on
    // these locals afterwards. The keys have to equal the names of the option values exactly.
    static const std::vector<std::pair<std::string, std::vector<P>>> table = {
        {"sizes_large", {{"ui/options/view/large", "Enlarged"}}},
        {"show_planets", {planets}},
        {"show_planet_names", {planets, names}},
        {"show_planet_orbits", {planets, orbits}},
        {"show_dwarfPlanets", {dwarfs}},
        {"show_dwarfPlanet_names", {dwarfs, names}},
        {"show_dwarfPlanet_orbits", {dwarfs, orbits}},
        {"show_comets", {comets}},
        {"show_comet_names", {comets, names}},
        {"show_comet_trajs", {comets, orbits}},
        {"show_moons", {moons}},
        {"show_moon_names", {moons, names}},
        {"show_moon_orbits", {moons, orbits}},
        {"show_constellations", {{"ui/options/view/asterisms", "Figures"}}},
        {"show_constellation_names", {{"ui/options/view/constellationNames", "Constellation names"}}},
        {"show_constellation_lines", {{"ui/options/view/constellationLines", "Constellation lines"}}},
        {"show_constellation_lines_local", {{"ui/options/view/constellationLines", "Constellation lines"}, {"", "\u2609"}}},
        {"show_star_names", {{"ui/options/view/starsTopicsMain", "Star names"}}},
        {"show_asteroidBelt", {{"ui/options/view/asteroidBelt", "Asteroid belt"}}},
        {"show_groundGrid", {{"ui/options/view/scaleGrid", "Scale grid"}}},
        {"show_screenTopics", {{"ui/options/view/distantNamesAndLines", "Distant names and lines"}}},
        {"constellation_names_latin", {{"ui/options/view/constellationNamesInLatin", "Names in Latin"}}},
        {"selectable_constellations", {{"ui/options/view/selectableConstellations", "Tap selects constellations"}}},
        {"selectable_stars", {{"ui/options/view/selectableStars", "Tap selects stars"}}},
        {"orientation_device", {{"ui/options/view/deviceOrientation", "Steer with the device"}}},
        {"show_line_azimutal", {{"ui/options/view/guides/azimutal", "Horizon"}, guideLine}},
        {"show_line_equatorial", {{"ui/options/view/guides/equatorial", "Equator"}, guideLine}},
        {"show_line_ecliptic", {{"ui/options/view/guides/ecliptic", "Ecliptic"}, guideLine}},
        {"show_grid_azimutal", {{"ui/options/view/guides/azimutal", "Horizon"}, guideGrid}},
        {"show_grid_equatorial", {{"ui/options/view/guides/equatorial", "Equator"}, guideGrid}},
        {"show_grid_ecliptic", {{"ui/options/view/guides/ecliptic", "Ecliptic"}, guideGrid}},
        {"show_groundAndAtmosphere", {{"ui/options/view/groundAndAtmosphere", "Ground and atmosphere"}}},
        {"show_majorstars", {stars}},
        {"show_majorstars_names", {{"ui/options/view/starsTopicsMain", "Star names"}}},
        {"show_majorstars_lines", {{"ui/options/view/starsPositionLines", "Star position lines"}}},
    };
    for (const auto& [k, parts] : table)
        if (k == key) return parts;
    // A switch missing from the table still gets a row, captioned with its own name and the same
    // in every language.
    return {{"", key}};
}

// One page of a view's switches: a row per switch with an On and an Off
// button (the On button shows the switch, the Off button its inverse).
Plat::RectTransform* ViewPage(Plat::RectTransform& viewport, const char* name, Options& set)
{
    // The page is as tall as the set has switches, and the rows keep the set's order.
    Plat::RectTransform* page = Page(viewport, name, int(set.options.size()));
    for (std::size_t i = 0; i < set.options.size(); ++i) {
        // A reference to the value in the set, not a copy: the row's toggle is bound to it below,
        // so the set has to outlive the page.
        Options::Value& value = *set.options[i];
        Plat::RectTransform* row = Row(*page, int(i), SwitchCaption(value.name));
        // Row0 becomes, for example, Row_show_planets, a name that does not shift when switches
        // are added or moved.
        row->sceneObject().name = "Row_" + value.name;
        // The two buttons stand in their own rectangle at the right.
        Plat::RectTransform* toggles = Kit::Rect(*row, "Toggles");
        Kit::Place(toggles, Anchor::Right, {0.0f, 0.0f}, {280.0f, Kit::Touch});
        // Both buttons are placed from the right edge: Off at 0, On at 144, which is the 136 of
        // Off and a gap of 8. Together they fill the 280 of their rectangle, with On at the left.
        UI_Stats_Element* off = TextButton(*toggles, "ButtonOff", "Off", Anchor::Right, {0.0f, 0.0f},
                                           {136.0f, Kit::Touch}, "ui/common/off");
        UI_Stats_Element* on = TextButton(*toggles, "ButtonOn", "On", Anchor::Right, {144.0f, 0.0f},
                                          {136.0f, Kit::Touch}, "ui/common/on");
        if (value.name == "orientation_device") {
            // Without a motion sensor the row says so instead.
            Plat::RectTransform* note = Kit::Rect(*row, "NotAvailable");
            Kit::Place(note, Anchor::Right, {0.0f, 0.0f}, {560.0f, Kit::Touch});
            Caption(*note, "Text", {{"ui/options/view/deviceOrientationNotAvailable", "No motion sensor"}},
                    Kit::Caption, Plat::TextAlignment::Right);
            auto* supported = row->sceneObject().AddComponent<Options_DeviceOrientationSupported>();
            // The component needs one object for each case, which is why the buttons share a
            // parent. The note and the toggles stand at the same right edge, so one takes the
            // other's place.
            supported->showObjectIfSupported = &toggles->sceneObject();
            supported->showObjectIfNotSupported = &note->sceneObject();
        }
        OptionsUI* toggle = row->sceneObject().AddComponent<OptionsUI>();
        toggle->actionType = OptionsUI::ActionType::Actual;
        // On is selected while the value is true and Off while it is false, so exactly one of the
        // two looks chosen. The buttons do not switch themselves; their look comes from the value.
        toggle->statsElements = {on};
        toggle->statsElementsInv = {off};
        // Bound last, when both button lists are in place.
        toggle->Bind(value);
    }
    return page;
}

// Finds the canvas by its name or makes it, so building the screens again lands on the same
// canvas. A canvas that was found is returned as it is: neither its scaler nor the event system is
// looked at then.
Plat::SceneObject* ControlCanvas(Plat::Scene& scene)
{
    std::vector<Plat::Canvas*> canvases;
    // Inactive canvases are searched too; otherwise a hidden one would get a twin of the same
    // name.
    scene.FindObjectsOfType(canvases, true);
    for (Plat::Canvas* c : canvases)
        if (c->sceneObject().name == "ControlCanvas") return &c->sceneObject();
    Plat::SceneObject* object = scene.CreateObject("ControlCanvas");
    object->AddComponent<Plat::RectTransform>();
    // Puts this canvas above those of the scene that have a lower sorting order.
    object->AddComponent<Plat::Canvas>()->sortingOrder(10);
    object->AddComponent<Plat::CanvasScaler>();
    object->AddComponent<CanvasScalerAdvanced>();
    // The pointer reaches the canvas through the scene's one event system.
    std::vector<Plat::EventSystem*> systems;
    scene.FindObjectsOfType(systems, true);
    // An event system that exists but is inactive also counts, so no second one is added beside
    // it.
    if (systems.empty()) object->AddComponent<Plat::EventSystem>();
    return object;
}

// ---- the options screen ----

// The location page: the world map with its marker and the latitude and
// longitude arrows beside it, the time-zone button below the arrows, then
// the my-location button and the cities (the place widgets, each acting on
// the hub's observer place).
Plat::RectTransform* LocationPage(Plat::RectTransform& viewport, ControlUI_ScreenOptions& screen)
{
    // Made with zero rows, since BuildLocationPage places the widgets itself and does not use the
    // row pitch.
    Plat::RectTransform* page = Page(viewport, "ContentLocation", 0);
    const LocationPageWidgets widgets = BuildLocationPage(*page);

    // The time zone the dates read in, opening the time-zone page.
    Plat::RectTransform* zone = Kit::Panel(*page, "ButtonGMT", Kit::Lighter(Kit::PanelColor, 0.08f));
    // One step below the arrows and flush with their left edge, taken from what the widget builder
    // reports, so the button follows when the arrows move.
    Kit::Place(zone, Anchor::TopLeft, {widgets.arrowsBottomLeft.x, widgets.arrowsBottomLeft.y + Kit::Step},
               {320.0f, Kit::Touch});
    auto* gmt = zone->sceneObject().AddComponent<ControlUI_GMTButton>();
    gmt->HoverColorObjects = {&zone->sceneObject()};
    gmt->HoverColor = {Kit::ButtonOver()};
    gmt->topic = Kit::Label(*zone, "Label", "", Kit::Body, Plat::TextAlignment::Center);
    Plat::Ref<ControlUI_ScreenOptions> owner(&screen);
    // setScreen is read at the click and not here, because BuildControlOptionScreens assigns it
    // after this page is built. Where there is no state machine it stays empty and the button does
    // nothing. The gmt button itself is the listener's owner.
    gmt->onClick.Add({gmt, [owner] {
                          if (ControlUI_ScreenOptions* o = owner.get(); o && o->setScreen)
                              o->setScreen(UIScreen::OptionsGMT);
                      }});
    return page;
}

// The time-zone page: automatic and manual, then the 25 whole-hour offsets
// in five rows (the time screens' table, on the hub's clock).
constexpr float kZoneCellWidth = 112.0f;

// Places the table's area, gives the table two factories for rows and cells, lets it create them,
// and then labels the cells. The area is six row steps high: one for Auto and Manual, five for the
// offsets.
Plat::RectTransform* GMTPage(Plat::RectTransform& viewport)
{
    const float rowStep = Kit::Touch + 2.0f * Kit::Step;
    // Room for six cells and the five gaps between them: 672 plus five steps. The sixth cell
    // starts at 560 plus five steps and so ends exactly at the right edge.
    const float width = 6.0f * kZoneCellWidth + 5.0f * Kit::Step;
    Plat::RectTransform* page = Page(viewport, "ContentGMT", 0);
    // Replaces the height Page worked out for zero rows; the extra step is the gap above the
    // table.
    page->sizeDelta({0.0f, 6.0f * rowStep + Kit::Step});
    Plat::RectTransform* area = Kit::Rect(*page, "GMTTable");
    Kit::Place(area, Anchor::Top, {0.0f, Kit::Step}, {width, 6.0f * rowStep});
    auto* table = area->sceneObject().AddComponent<ControlUI_GMTTable>();
    // Makes the two mode buttons alike: one surface serves as both the hover and the selected
    // object, and the caption follows the language. Placing them is left to the caller.
    auto zoneButton = [](Plat::RectTransform& parent, const char* name, const char* label, const char* term) {
        Plat::RectTransform* rect = Kit::Panel(parent, name, Kit::Lighter(Kit::PanelColor, 0.08f));
        auto* b = rect->sceneObject().AddComponent<TechUI_ButtonHover>();
        b->HoverColorObjects = {&rect->sceneObject()};
        b->HoverColor = {Kit::ButtonOver()};
        b->SelColorObjects = {&rect->sceneObject()};
        b->SelColor = {Kit::ButtonDown()};
        Caption(*rect, "Label", {{term, label}}, Kit::Body, Plat::TextAlignment::Center);
        return b;
    };
    TechUI_ButtonHover* automatic = zoneButton(*area, "ButtonAuto", "Auto", "ui/gmt/auto");
    // Each of the two takes half the width less one step, which leaves two steps between them.
    Kit::Place(automatic->GetComponent<Plat::RectTransform>(), Anchor::TopLeft, {0.0f, 0.0f},
               {width / 2.0f - Kit::Step, Kit::Touch});
    TechUI_ButtonHover* manual = zoneButton(*area, "ButtonManual", "Manual", "ui/gmt/manual");
    Kit::Place(manual->GetComponent<Plat::RectTransform>(), Anchor::TopRight, {0.0f, 0.0f},
               {width / 2.0f - Kit::Step, Kit::Touch});
    table->buttonAuto = automatic;
    table->buttonManual = manual;
    Plat::RectTransform* cells = Kit::Rect(*area, "Cells");
    // Starts one row step down, under the mode buttons, and holds the five rows of offsets.
    Kit::Place(cells, Anchor::Top, {0.0f, rowStep}, {width, 5.0f * rowStep});
    table->cellsParent = &cells->sceneObject();
    // Called back by the table for each row. It captures the sizes by value, since the function is
    // stored in the table and not just used in this scope.
    table->protoformRow = [rowStep, width](Plat::SceneObject& parent) {
        // The count is taken before the new row is added, so it is that row's index: the first
        // stands at 0, the second one row step lower. This holds as long as the parent has no
        // other children.
        const float index = float(parent.childCount());
        Plat::RectTransform* row = Kit::Rect(*parent.GetComponent<Plat::RectTransform>(), "Row");
        Kit::Place(row, Anchor::Top, {0.0f, index * rowStep}, {width, Kit::Touch});
        return &row->sceneObject();
    };
    table->protoformCell = [](Plat::SceneObject& row) {
        // The same counting from left to right: the third cell of a row starts at twice 112 plus
        // one step.
        const float index = float(row.childCount());
        Plat::RectTransform* rect =
            Kit::Panel(*row.GetComponent<Plat::RectTransform>(), "Cell", Kit::Lighter(Kit::PanelColor, 0.08f));
        Kit::Place(rect, Anchor::Left, {index * (kZoneCellWidth + Kit::Step), 0.0f}, {kZoneCellWidth, Kit::Touch});
        // The cell component sits on the coloured surface, and its label stays empty here because
        // the offset it stands for is not set in this factory.
        auto* cell = rect->sceneObject().AddComponent<ControlUI_GMTTableCell>();
        cell->HoverColorObjects = {&rect->sceneObject()};
        cell->HoverColor = {Kit::ButtonOver()};
        cell->SelColorObjects = {&rect->sceneObject()};
        cell->SelColor = {Kit::ButtonDown()};
        cell->topic = Kit::Label(*rect, "Label", "", Kit::Body, Plat::TextAlignment::Center);
        return cell;
    };
    // Has to come after both factories and cellsParent are set, as the rows and cells are made
    // through them.
    table->CreateTable();
    // The labels can be written now that the cells carry their values. They are written this one
    // time and do not follow a change of language.
    for (const Plat::Ref<ControlUI_GMTTableCell>& c : table->cells)
        if (c && c->topic) c->topic->text(DateTimeTexts::GMTText(c->value, false));
    // The factories have done their work. They are dropped so that the table does not keep
    // functions it needs just while it is being built.
    table->protoformRow = nullptr;
    table->protoformCell = nullptr;
    return page;
}

// ---- the popup ----

// The one popup of the scene: a full-screen layer (black behind a loading
// notice, clear otherwise; a press on it closes the popup unless the preset
// forbids it) and a centred panel, solid or see-through, holding one of the
// presets: the loading notice with Cancel (the language list's font load),
// the device-orientation question, the quit question. Scene values: the
// panel 760 by 260, the buttons 220 wide.
constexpr Plat::Vector2 kPopupSize{760.0f, 260.0f};
constexpr float kPopupButtonWidth = 220.0f;

// The offset x counts inwards from a corner anchor, and from the middle for the Bottom anchor,
// where 0 centres the button. The popup component goes on the same object as the button's element.
ControlUI_Popup_Button* PopupButton(Plat::RectTransform& parent, const char* name, const char* term,
                                    const char* fallback, Anchor anchor, float x)
{
    UI_Stats_Element* e =
        Button(parent, name, {{term, fallback}}, anchor, {x, Kit::Margin}, {kPopupButtonWidth, Kit::Touch});
    return e->sceneObject().AddComponent<ControlUI_Popup_Button>();
}

// A preset's area filling the panel: its question or notice at the top.
Plat::RectTransform* PopupContent(Plat::RectTransform& panel, const char* name, const char* term,
                                  const char* fallback)
{
    Plat::RectTransform* area = Kit::Rect(panel, name);
    Plat::RectTransform* line = Kit::Rect(*area, "Text");
    // The text gets the panel's width less a margin at each side, and the top 120 of the 260; the
    // buttons stand at the bottom edge.
    Kit::Place(line, Anchor::Top, {0.0f, Kit::Margin}, {kPopupSize.x - 2.0f * Kit::Margin, 120.0f});
    Caption(*line, "Label", {{term, fallback}}, Kit::Heading, Plat::TextAlignment::Center);
    // The presets share one panel, so all areas start hidden and a freshly built popup shows none
    // of them.
    area->sceneObject().SetActive(false);
    return area;
}

// Opened as a screen of its own (the back key at the root) with no preset
// set, the popup asks whether to quit.
class PopupExitQuestion : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_PopupScreen> popup;

protected:
    // Runs when the popup's layer is switched on, which happens both when a preset is shown and
    // when the state machine opens the popup by itself.
    void OnEnable() override
    {
        ControlUI_PopupScreen* p = popup.get();
        // The test for None tells the two cases apart. Without it, a loading notice that opens the
        // layer would be replaced by the quit question.
        if (p && p->preset == ControlUI_PopupScreen::Preset::None) p->ShowPreset(ControlUI_PopupScreen::Preset::ExitApp);
    }
};

// Builds the layer by itself and not through ScreenLayer, because the whole root is the closing
// surface here and its colour changes with the preset. Also enters the popup in the state
// machine's panel table.
ControlUI_PopupScreen* BuildPopupScreen(Plat::RectTransform& canvas, ControlUI& ui)
{
    Plat::RectTransform* root = Kit::Rect(canvas, "ScreenPopup");
    // Hidden before any component is added, for the same reason as in ScreenLayer.
    root->sceneObject().SetActive(false);
    auto* popup = root->sceneObject().AddComponent<ControlUI_PopupScreen>();
    popup->background = root->sceneObject().AddComponent<Plat::Image>();
    // Fully transparent but present, so that the surface can be coloured later for a preset that
    // wants a dark background.
    popup->background->color({0.0f, 0.0f, 0.0f, 0.0f});
    popup->backgroundClose = root->sceneObject().AddComponent<UI_Stats_Element>();
    Plat::RectTransform* panel = Kit::Rect(*root, "PopupPanel");
    Kit::Place(panel, Anchor::Center, {0.0f, 0.0f}, kPopupSize);
    // The panel's surface catches presses, so only the layer around it closes.
    panel->sceneObject().AddComponent<UI_Stats_Element>();
    // The solid backdrop is opaque (the quit question), the other lets the
    // scene show through.
    const Plat::Color surface = Kit::PanelColor;
    popup->bgSolid = &Kit::Panel(*panel, "BGSolid", {surface.r, surface.g, surface.b, 1.0f})->sceneObject();
    popup->bgTrans = &Kit::Panel(*panel, "BGTrans", {surface.r, surface.g, surface.b, 0.85f})->sceneObject();

    Plat::RectTransform* loading = PopupContent(*panel, "CntLoadingWithCancel", "ui/popup/loading", "Loading\u2026");
    auto* cntLoading = loading->sceneObject().AddComponent<ControlUI_Popup_CntLoadingWithCancel>();
    // The single button of this preset is centred, while the two-button presets put theirs at the
    // left and right corners.
    cntLoading->buttonCancel = PopupButton(*loading, "ButtonCancel", "ui/popup/cancel", "Cancel", Anchor::Bottom, 0.0f);
    popup->cntLoadingWithCancel = cntLoading;

    Plat::RectTransform* device = PopupContent(*panel, "CntDisableDeviceOrientation",
                                               "ui/popup/disable_device_orientation",
                                               "Switch the camera's device orientation off?");
    auto* cntDevice = device->sceneObject().AddComponent<ControlUI_Popup_CntDisableDeviceOrientation>();
    cntDevice->buttonYes = PopupButton(*device, "ButtonYes", "ui/popup/yes", "Yes", Anchor::BottomLeft, Kit::Margin);
    cntDevice->buttonNo = PopupButton(*device, "ButtonNo", "ui/popup/no", "No", Anchor::BottomRight, Kit::Margin);
    popup->cntDisableDeviceOrientation = cntDevice;

    Plat::RectTransform* quit = PopupContent(*panel, "CntExitApp", "ui/popup/exit_question", "Quit the application?");
    auto* cntQuit = quit->sceneObject().AddComponent<ControlUI_Popup_CntExitApp>();
    cntQuit->buttonYes = PopupButton(*quit, "ButtonYes", "ui/popup/quit", "Quit", Anchor::BottomLeft, Kit::Margin);
    cntQuit->buttonCancel =
        PopupButton(*quit, "ButtonCancel", "ui/popup/cancel", "Cancel", Anchor::BottomRight, Kit::Margin);
    popup->cntExitApp = cntQuit;

    // A preset shown opens the popup screen; closing goes one step back.
    Plat::Ref<ControlUI> machine(&ui);
    // Showing a preset runs this trigger, which asks the state machine for the popup screen. The
    // test on Screen avoids a second request when the machine is already there, as it is when
    // PopupExitQuestion shows its preset from inside the opening.
    popup->parentShowTrigger += {popup, [machine] {
                                     if (ControlUI* m = machine.get(); m && m->Screen.v() != UIScreen::Popup)
                                         m->ShowPopup();
                                 }};
    // Names the popup as the screen being closed, so the request is tied to this screen whatever
    // lies under it.
    popup->onButtonClose += {popup, [machine] {
                                 if (ControlUI* m = machine.get()) m->CloseFrom(UIScreen::Popup);
                             }};
    // The popup field is set straight after the component is added; as the root is still hidden,
    // OnEnable finds it filled at the first opening.
    root->sceneObject().AddComponent<PopupExitQuestion>()->popup = popup;
    // The machine finds the layer by this index. The popup is not among the screens
    // BuildControlOptionScreens returns, so other code reaches it here or by searching the scene.
    ui.panels[std::size_t(ControlUI::Panel::Popup)] = &root->sceneObject();
    return popup;
}

// Needs the sets linked, because their pages are built from them, and a popup already in the scene
// if the language list is to use one. Returns the screen still hidden, with its closing and
// screen-changing callbacks unset.
ControlUI_ScreenOptions* BuildOptionsScreen(Plat::RectTransform& canvas, OptionsSKV3& sets, ControlSKV3& controller,
                                            Plat::Scene& scene)
{
    Layer layer = ScreenLayer(canvas, "ScreenOptions", {1200.0f, 880.0f});
    // On a small canvas (a large interface size) the panel takes the
    // canvas's size, so that its tabs and close button stay on screen.
    auto* fitter = layer.panel->sceneObject().AddComponent<UIMaxSizeFitter>();
    // The same 1200 by 880 as given to ScreenLayer above; the two must be changed together, or the
    // fitter would undo the panel's size.
    fitter->maxWidth = 1200.0f;
    fitter->maxHeight = 880.0f;
    ControlUI_ScreenOptions* screen = layer.root->AddComponent<ControlUI_ScreenOptions>();
    screen->BackgroundClose = layer.backgroundClose;
    Plat::RectTransform& panel = *layer.panel;

    // Tabs along the top, the close button at the top right.
    screen->ButtonView = TextButton(panel, "ButtonView", "View", Anchor::TopLeft, {Kit::Margin, Kit::Margin},
                                    {240.0f, Kit::Touch}, "ui/options/tabs/view");
    // The tabs are 240 wide with a gap of 8, hence the pitch of 248: they start at the margin, at
    // 248 beyond it and at 496 beyond it.
    screen->ButtonLocation = TextButton(panel, "ButtonLocation", "Location", Anchor::TopLeft,
                                        {Kit::Margin + 248.0f, Kit::Margin}, {240.0f, Kit::Touch},
                                        "ui/options/geoLocation");
    screen->ButtonSystem = TextButton(panel, "ButtonSystem", "System", Anchor::TopLeft,
                                      {Kit::Margin + 496.0f, Kit::Margin}, {240.0f, Kit::Touch},
                                      "ui/options/tabs/system");
    screen->ButtonClose = TextButton(panel, "ButtonClose", "\u2715", Anchor::TopRight, {Kit::Margin, Kit::Margin},
                                     {Kit::Touch, Kit::Touch});
    Plat::RectTransform* side = Kit::Rect(panel, "SideTopic");
    // Covers the same strip as the tabs, so it can take their place as the heading of a side page;
    // it starts empty and therefore leaves the tabs visible.
    Kit::Place(side, Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {900.0f, Kit::Touch});
    screen->T_sideTopic = Kit::Label(*side, "Text", "", Kit::Heading);

    // The pages in one scroll view below the tabs.
    Plat::RectTransform* holder = Kit::Rect(panel, "ContentTableHolder");
    Kit::Place(holder, Anchor::Fill, {Kit::Margin, 0.0f}, {0.0f, 0.0f});
    // Both offsets are measured from the panel's corners, so the upper one is negative. It leaves
    // the tab row free with a margin above and below it.
    holder->offsetMax({-Kit::Margin, -(2.0f * Kit::Margin + Kit::Touch)});
    holder->offsetMin({Kit::Margin, Kit::Margin});
    screen->ContentTableHolder = &holder->sceneObject();
    Plat::RectTransform* viewport = nullptr;
    // The returned scroll component is not kept: the screen gets the holder object instead, on
    // which that component sits.
    ScrollView(*holder, viewport);

    // The four set pointers are followed without a test, which is why OptionsSKV3::Link has to run
    // before this screen is built.
    screen->ContentHeliocentric = &ViewPage(*viewport, "ContentHeliocentric", *sets.heliocentric)->sceneObject();
    screen->ContentNightsky = &ViewPage(*viewport, "ContentNightsky", *sets.nightsky)->sceneObject();
    screen->ContentPlanetSystem = &ViewPage(*viewport, "ContentPlanetSystem", *sets.planetSystem)->sceneObject();
    screen->ContentStarsNear = &ViewPage(*viewport, "ContentStarsNear", *sets.starsNear)->sceneObject();
    screen->ContentLocation = &LocationPage(*viewport, *screen)->sceneObject();

    // The system page: language, quality, the three sliders.
    Plat::RectTransform* system = Page(*viewport, "ContentSystem", 6);
    Options_System* sys = system->sceneObject().AddComponent<Options_System>();
    // Holds the controller by plain reference, unlike the callbacks of the main menu, so the
    // controller must live as long as this page.
    sys->setQuality = [&controller](int q) { controller.SetQuality(q); };
    Plat::RectTransform* row0 = Row(*system, 0, {{"ui/options/system/language", "Language"}});
    // An empty part gives a label without a term, free for the owner to write the current language
    // into.
    sys->ButtonLanguage = Button(*row0, "ButtonLanguage", {{"", ""}}, Anchor::Right, {0.0f, 0.0f}, {420.0f, Kit::Touch});
    Plat::RectTransform* row1 = Row(*system, 1, {{"ui/options/system/quality", "Rendering quality"}});
    sys->ButtonQualityBest = TextButton(*row1, "ButtonQualityBest", "Best", Anchor::Right, {0.0f, 0.0f},
                                        {136.0f, Kit::Touch}, "ui/options/system/qualityBest");
    sys->ButtonQualityGood = TextButton(*row1, "ButtonQualityGood", "Good", Anchor::Right, {144.0f, 0.0f},
                                        {136.0f, Kit::Touch}, "ui/options/system/qualityGood");
    // Placed from the right at 0, 144 and 288, so the three read Fast, Good, Best from left to
    // right although they are made in the opposite order.
    sys->ButtonQualityFast = TextButton(*row1, "ButtonQualityFast", "Fast", Anchor::Right, {288.0f, 0.0f},
                                        {136.0f, Kit::Touch}, "ui/options/system/qualityFast");
    // Builds one row and fills the fields that the three slider components share. The component
    // itself is added by the caller, since each row has its own type, and comes in through s.
    auto slider = [&](int i, const char* term, const char* fallback, OptionsUI_Slider* s, float min, float max) {
        Plat::RectTransform* row = Row(*system, i, {{term, fallback}});
        s->buttonAuto = TextButton(*row, "ButtonAuto", "Auto", Anchor::Right, {0.0f, 0.0f}, {136.0f, Kit::Touch},
                                   "ui/options/system/auto");
        Plat::RectTransform* track = Kit::Panel(*row, "Slider", Kit::Lighter(Kit::PanelColor, 0.04f));
        // The track begins 144 from the right, past the Auto button's 136 and a gap of 8, and so
        // ends 564 from the right.
        Kit::Place(track, Anchor::Right, {144.0f, 0.0f}, {420.0f, Kit::Touch});
        Plat::Slider* sl = track->sceneObject().AddComponent<Plat::Slider>();
        Plat::RectTransform* handle = Kit::Panel(*track, "Handle", Kit::Accent);
        Kit::Place(handle, Anchor::Left, {0.0f, 0.0f}, {140.0f, Kit::Touch});
        handle->sizeDelta({140.0f, 0.0f});  // the slider stretches it over the track's height
        sl->handleRect = handle;
        // The range is set while the row is built; the value itself is left to the component that
        // owns the slider.
        sl->minValue(min);
        sl->maxValue(max);
        s->slider = sl;
        s->sliderHandle = handle->sceneObject().AddComponent<UI_Stats_Element>();
        // A press, hover or drag on the handle is the slider's too.
        handle->sceneObject().AddComponent<UI_Slider_InteractableItem>()->slider(sl);
        s->T_sliderHandleText = Kit::Label(*handle, "Text", "", Kit::Caption, Plat::TextAlignment::Center);
    };
    auto* stars = system->sceneObject().AddComponent<OptionsUI_SliderStarsCount>();
    // The upper end is read once, while the page is being built; a star count that changes
    // afterwards does not move it.
    slider(2, "ui/options/system/starsCount", "Number of stars", stars, float(StarsLimit::LimitCountMin),
           float(StarsLimit::A().starsCount));
    auto* textures = system->sceneObject().AddComponent<OptionsUI_SliderTextureQuality>();
    slider(3, "ui/options/system/planetMaps", "Planet maps", textures, 0.0f, 2.0f);
    auto* uiSize = system->sceneObject().AddComponent<OptionsUI_SliderUISize>();
    slider(4, "ui/options/system/uiSize", "Interface size", uiSize, 0.5f, 2.0f);
    // The scaler is there when ControlCanvas made the canvas. On a canvas brought by a shell
    // without one, the row is still shown but gets no scale to work on.
    if (auto* scaler = canvas.sceneObject().GetComponent<CanvasScalerAdvanced>()) {
        // The address of the scaler's own manual scale is passed, so the size slider and the
        // canvas share a single value; the canvas has to outlive the slider.
        uiSize->manualScale = &scaler->manualScale();
        uiSize->scaler = scaler;
        // Equals the upper end of the slider's range above, 2.0, and should follow it when that
        // changes.
        uiSize->scaleMax = 2.0f;
    }
    Plat::RectTransform* row5 = Row(*system, 5, {{"ui/options/system/resolution/resizableWindow", "Window"}});
    sys->ButtonResolution = TextButton(*row5, "ButtonResolution", "\u2026", Anchor::Right, {0.0f, 0.0f},
                                       {136.0f, Kit::Touch});
    // The desktop shows the window row; there is nothing phone- or
    // web-only on this page.
    OptionsUI_PlatformDependent* platform = system->sceneObject().AddComponent<OptionsUI_PlatformDependent>();
    platform->forStandaloneOnly = {&row5->sceneObject()};
    screen->ContentSystem = sys;

    // The language list.
    Plat::RectTransform* languages = Page(*viewport, "ContentLanguage", 8);
    Options_System_Language* list = languages->sceneObject().AddComponent<Options_System_Language>();
    list->buttonsParent = &languages->sceneObject();
    list->makeButton = [](Plat::SceneObject& parent) -> OptionsUI_VListButton* {
        auto* parentRect = RectOf(parent);
        // Taken before the button is added, so the first gets index 0 and stands one step from the
        // top, the second one pitch lower. The page must hold nothing but these buttons for that
        // to work.
        const int i = int(parent.childCount());
        UI_Stats_Element* e = Button(*parentRect, "Button", {{"", ""}}, Anchor::Top,
                                     {0.0f, Kit::Step + float(i) * (Kit::Touch + Kit::Step)}, {720.0f, Kit::Touch});
        OptionsUI_VListButton* b = e->sceneObject().AddComponent<OptionsUI_VListButton>();
        // The search includes inactive objects, because the list lies in a hidden layer. Button
        // has made exactly one text below this object, the empty label that the list writes.
        b->T_Name = e->sceneObject().GetComponentInChildren<Plat::TextComponent>(true);
        return b;
    };
    std::vector<ControlUI_PopupScreen*> popups;
    // Finds the popup wherever it came from, built here or brought by a shell, and takes the first
    // if there are several. With none in the scene the list's popup field is left as it is.
    scene.FindObjectsOfType(popups, true);
    if (!popups.empty()) list->popup = popups.front();
    screen->ContentLanguage = &languages->sceneObject();
    screen->ContentResolution =
        &Page(*viewport, "ContentResolution", 1)->sceneObject().AddComponent<Options_System_Resolution>()->sceneObject();
    screen->ContentGMT = &GMTPage(*viewport)->sceneObject();
    return screen;
}

// ---- the main menu ----

ControlUI_ScreenMainMenu* BuildMainMenu(Plat::RectTransform& canvas, ControlSKV3& controller)
{
    Layer layer = ScreenLayer(canvas, "ScreenMainMenu", {1200.0f, 880.0f});
    ControlUI_ScreenMainMenu* menu = layer.root->AddComponent<ControlUI_ScreenMainMenu>();
    menu->BackgroundClose = layer.backgroundClose;
    Plat::RectTransform& panel = *layer.panel;
    // The page buttons use the same pitch of 248 as the tabs of the options screen.
    menu->BtnNews = TextButton(panel, "BtnNews", "News", Anchor::TopLeft, {Kit::Margin, Kit::Margin},
                               {240.0f, Kit::Touch}, "ui/mainMenu/news");
    menu->BtnMotivation = TextButton(panel, "BtnMotivation", "Why Caelix", Anchor::TopLeft,
                                     {Kit::Margin + 248.0f, Kit::Margin}, {240.0f, Kit::Touch},
                                     "ui/mainMenu/motivation");
    menu->BtnCredits = TextButton(panel, "BtnCredits", "Credits", Anchor::TopLeft,
                                  {Kit::Margin + 496.0f, Kit::Margin}, {240.0f, Kit::Touch}, "ui/mainMenu/credits");
    menu->ButtonClose = TextButton(panel, "ButtonClose", "\u2715", Anchor::TopRight, {Kit::Margin, Kit::Margin},
                                   {Kit::Touch, Kit::Touch});

    Plat::RectTransform* holder = Kit::Rect(panel, "Pages");
    holder->offsetMax({-Kit::Margin, -(2.0f * Kit::Margin + Kit::Touch)});
    // Unlike in the options screen, the bottom keeps a strip free as well: the row of link buttons
    // with a margin below and above it.
    holder->offsetMin({Kit::Margin, 2.0f * Kit::Margin + Kit::Touch});
    Plat::RectTransform* viewport = nullptr;
    menu->scrollRect = ScrollView(*holder, viewport);
    // Builds a page with one block of text, one step inside the page's edges. The text does not
    // set the height, so rows must be large enough for the longest translation and for any buttons
    // at the page's bottom.
    auto textPage = [&](const char* name, const char* term, const char* body, int rows) {
        Plat::RectTransform* page = Page(*viewport, name, rows);
        Plat::RectTransform* text = Kit::Rect(*page, "Text");
        text->offsetMin({Kit::Step, Kit::Step});
        text->offsetMax({-Kit::Step, -Kit::Step});
        Plat::TextComponent* label = Kit::Localize(Kit::Label(*text, "Body", body, Kit::Body), term);
        // The text is shown as it is written: angle brackets in a translation are not taken for
        // formatting.
        label->richText(false);
        // Persian reads from the right: its full stops end the lines there.
        label->sceneObject().AddComponent<TextDirectionFollow>();
        return page;
    };
    Plat::RectTransform* news = textPage(
        "CntNews", "ui/mainMenu/newsText",
        "The Control edition shows the solar system, the sky from the Earth and the stars near the Sun.\n"
        "Open the options at the left to choose what each view shows.",
        4);
    // A child of the news page and not of the panel, so it scrolls and hides with that page.
    menu->BtnLab = TextButton(*news, "BtnLab", "Our lab", Anchor::BottomLeft, {0.0f, 0.0f}, {280.0f, Kit::Touch},
                              "ui/mainMenu/lab");
    menu->CntBtnNewsletter = TextButton(*news, "CntBtnNewsletter", "Newsletter", Anchor::BottomLeft,
                                        {288.0f, 0.0f}, {280.0f, Kit::Touch}, "ui/mainMenu/newsletter");
    textPage("CntMotivation", "ui/mainMenu/motivationText",
             "To see where everything in the sky is, and how it moves, at any time and from any place.", 3);
    // The packaged music is one composer's: the credit names him and its
    // licence, whose page the first button opens; the second link button
    // has no second composer to name and stays hidden.
    Plat::RectTransform* credits = textPage(
        "CntCredits", "ui/mainMenu/creditsText",
        "Music: sixteen tracks of singularity-music by Max McCracken, licensed CC BY-SA 3.0.", 3);
    // The caption is the licence's own name and has no term, so it stays the same in every
    // language.
    menu->CntBtnDoranth = TextButton(*credits, "CntBtnDoranth", "CC BY-SA 3.0", Anchor::BottomLeft, {0.0f, 0.0f},
                                     {280.0f, Kit::Touch});
    menu->CntBtnArvell = TextButton(*credits, "CntBtnArvell", "", Anchor::BottomLeft, {288.0f, 0.0f},
                                    {280.0f, Kit::Touch});
    menu->CntBtnArvell->sceneObject().SetActive(false);
    menu->CntNews = &news->sceneObject();
    // This page's pointer was not kept above, so it is found by name; the string has to match the
    // one given to textPage.
    menu->CntMotivation = viewport->sceneObject().Find("CntMotivation");
    menu->CntCredits = &credits->sceneObject();

    // The link buttons along the bottom.
    const Plat::Vector2 size{200.0f, Kit::Touch};
    float x = Kit::Margin;
    // The lambda moves x on by a button's width and one step at each call, so the order of the
    // calls below is the order on the screen from left to right.
    auto link = [&](const char* name, const char* fallback, const char* term) {
        UI_Stats_Element* b = TextButton(panel, name, fallback, Anchor::BottomLeft, {x, Kit::Margin}, size, term);
        x += size.x + Kit::Step;
        return b;
    };
    menu->BtnWeb = link("BtnWeb", "Web", "ui/mainMenu/web");
    menu->BtnRateUs = link("BtnRateUs", "Rate Caelix", "ui/mainMenu/rate");
    menu->BtnEmail = link("BtnEmail", "Contact", "ui/mainMenu/contact");
    menu->BtnFB = link("BtnFB", "Social", "ui/mainMenu/social");
    menu->BtnHomepage = link("BtnHomepage", "Home page", "ui/mainMenu/homepage");
    menu->BtnUpdate = link("BtnUpdate", "Desktop version", "ui/mainMenu/desktopVersion");

    Plat::Ref<ControlSKV3> app(&controller);
    // Turns a ControlSKV3 member function into a callback. The handle and the function pointer are
    // captured by value, so the callback outlives this builder, and it does nothing once the
    // controller is gone. The bool the function returns is dropped.
    auto call = [app](bool (ControlSKV3::*f)()) {
        return [app, f] {
            if (ControlSKV3* a = app.get()) (a->*f)();
        };
    };
    menu->links.homepage = call(&ControlSKV3::OpenHomepage);
    menu->links.googlePlay = call(&ControlSKV3::OpenOnGooglePlay);
    menu->links.contactEmail = call(&ControlSKV3::OpenContactEmail);
    menu->links.social = call(&ControlSKV3::OpenSocialPage);
    menu->links.lab = call(&ControlSKV3::OpenHomepageLab);
    menu->links.newsletter = call(&ControlSKV3::OpenHomepageNewsletter);
    // Drops the result of OpenURL; the version screen has its own callback, which passes the
    // result on.
    menu->links.openURL = [app](std::string_view url) {
        if (ControlSKV3* a = app.get()) a->OpenURL(url);
    };
    return menu;
}

// ---- the audio screen ----

ControlUI_ScreenAudio* BuildAudioScreen(Plat::RectTransform& canvas)
{
    Layer layer = ScreenLayer(canvas, "ScreenAudio", {1000.0f, 720.0f});
    ControlUI_ScreenAudio* audio = layer.root->AddComponent<ControlUI_ScreenAudio>();
    audio->backgroundClose = layer.backgroundClose;
    Plat::RectTransform& panel = *layer.panel;
    Plat::RectTransform* title = Kit::Rect(panel, "Title");
    // The heading is wide enough for a long title but ends well before the closing button at the
    // other edge.
    Kit::Place(title, Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {700.0f, Kit::Touch});
    Caption(*title, "Text", {{"ui/audioPlayer/title", "Music and sounds"}}, Kit::Title);
    audio->buttonClose = TextButton(panel, "ButtonClose", "\u2715", Anchor::TopRight, {Kit::Margin, Kit::Margin},
                                    {Kit::Touch, Kit::Touch});
    Plat::RectTransform* holder = Kit::Rect(panel, "Pages");
    holder->offsetMax({-Kit::Margin, -(2.0f * Kit::Margin + Kit::Touch)});
    holder->offsetMin({Kit::Margin, Kit::Margin});
    Plat::RectTransform* viewport = nullptr;
    audio->scrollRect = ScrollView(*holder, viewport);

    // Six rows, numbered 0 to 5 in the calls below: heading, music, sounds, song, play buttons,
    // playlist. A new row needs this number raised too.
    Plat::RectTransform* main = Page(*viewport, "ContentMain", 6);
    audio->contentMain = &main->sceneObject();
    // Makes a volume row: caption, slider and mute button, joined by one ControlUI_AudioSlider on
    // the track. The type decides which volume the row works on; the rest is the same for both.
    auto volumeRow = [&](int i, const char* term, const char* fallback, ControlUI_AudioSlider::OptionsType type) {
        Plat::RectTransform* row = Row(*main, i, {{term, fallback}});
        // An empty caption list keeps Button from making a label, as the two icons made next lie
        // one over the other on its surface. The audio slider component gets both and can switch
        // between them.
        UI_Stats_Element* mute = Button(*row, "ButtonMute", {}, Anchor::Right, {0.0f, 0.0f}, {Kit::Touch, Kit::Touch});
        Plat::RectTransform* muteRect = RectOf(mute->sceneObject());
        Plat::TextComponent* on = Kit::Label(*muteRect, "IconOn", "\U0001F50A", Kit::Body, Plat::TextAlignment::Center);
        Plat::TextComponent* off = Kit::Label(*muteRect, "IconOff", "\U0001F507", Kit::Body, Plat::TextAlignment::Center);
        Plat::RectTransform* track = Kit::Panel(*row, "Slider", Kit::Lighter(Kit::PanelColor, 0.04f));
        // Offset by the mute button's width and one step, so the track stands just left of it.
        Kit::Place(track, Anchor::Right, {Kit::Touch + Kit::Step, 0.0f}, {420.0f, Kit::Touch});
        Plat::Slider* sl = track->sceneObject().AddComponent<Plat::Slider>();
        Plat::RectTransform* handle = Kit::Panel(*track, "Handle", Kit::Accent);
        Kit::Place(handle, Anchor::Left, {0.0f, 0.0f}, {Kit::Touch, Kit::Touch});
        // A height of zero here means no addition to the track's height, once the slider stretches
        // the handle; the width stays one touch size.
        handle->sizeDelta({Kit::Touch, 0.0f});
        sl->handleRect = handle;
        handle->sceneObject().AddComponent<UI_Stats_Element>();
        handle->sceneObject().AddComponent<UI_Slider_InteractableItem>()->slider(sl);
        auto* s = track->sceneObject().AddComponent<ControlUI_AudioSlider>();
        s->slider = sl;
        s->optionsType = type;
        // A volume is meant to be heard while it is being set, so the slider acts during the drag;
        // the song's progress below waits for the end of it.
        s->actionType = ControlUI_AudioSlider::ActionType::OnDrag;
        s->buttonMute = {mute};
        s->buttonMute_iconOn = &on->sceneObject();
        s->buttonMute_iconOff = &off->sceneObject();
        return row;
    };
    Plat::RectTransform* volume = Row(*main, 0, {{"ui/options/system/audio", "Music and sounds"}});
    audio->rowVolume = &volume->sceneObject();
    audio->rowVolumeMusic =
        &volumeRow(1, "ui/audioPlayer/music", "Music", ControlUI_AudioSlider::OptionsType::VolumeMusic)->sceneObject();
    audio->rowVolumeSFX =
        &volumeRow(2, "ui/audioPlayer/sfx", "Sounds", ControlUI_AudioSlider::OptionsType::VolumeSFX)->sceneObject();

    // No caption: the title label lies over the row's empty one and is written when a song is
    // known, with the composer at the right.
    Plat::RectTransform* song = Row(*main, 3, {});
    audio->rowSong = &song->sceneObject();
    audio->titleSong = Kit::Label(*song, "TitleSong", "", Kit::Body);
    Plat::RectTransform* composerRect = Kit::Rect(*song, "Composer");
    Kit::Place(composerRect, Anchor::Right, {0.0f, 0.0f}, {420.0f, Kit::Touch});
    audio->titleComposer = Kit::Label(*composerRect, "TitleComposer", "", Kit::Caption, Plat::TextAlignment::Right,
                                      Kit::TextSecondary);

    Plat::RectTransform* buttons = Row(*main, 4, {});
    audio->rowButtons = &buttons->sceneObject();
    audio->buttonPlayNext = TextButton(*buttons, "ButtonPlayNext", "\u23ED", Anchor::Right, {0.0f, 0.0f},
                                       {Kit::Touch, Kit::Touch});
    // A single button carries both signs, play and pause, one over the other, so it has no caption
    // and the screen shows the sign that applies.
    audio->buttonPlayPauseSwitch = Button(*buttons, "ButtonPlayPause", {}, Anchor::Right, {Kit::Touch + Kit::Step, 0.0f},
                                          {Kit::Touch, Kit::Touch});
    Plat::RectTransform* ppRect = RectOf(audio->buttonPlayPauseSwitch->sceneObject());
    audio->buttonPlayPauseSwitch_iconPlay =
        &Kit::Label(*ppRect, "IconPlay", "\u25B6", Kit::Body, Plat::TextAlignment::Center)->sceneObject();
    audio->buttonPlayPauseSwitch_iconPause =
        &Kit::Label(*ppRect, "IconPause", "\u23F8", Kit::Body, Plat::TextAlignment::Center)->sceneObject();
    // The offsets run from the right edge: next at 0, play and pause one touch size and a step
    // further in, previous at twice that. Read from the left the order is previous, play, next.
    audio->buttonPlayPrev = TextButton(*buttons, "ButtonPlayPrev", "\u23EE", Anchor::Right,
                                       {2.0f * (Kit::Touch + Kit::Step), 0.0f}, {Kit::Touch, Kit::Touch});
    Plat::RectTransform* progress = Kit::Panel(*buttons, "SongProgress", Kit::Lighter(Kit::PanelColor, 0.04f));
    Kit::Place(progress, Anchor::Left, {0.0f, 0.0f}, {520.0f, Kit::Touch});
    Plat::Slider* ps = progress->sceneObject().AddComponent<Plat::Slider>();
    Plat::RectTransform* psHandle = Kit::Panel(*progress, "Handle", Kit::Accent);
    Kit::Place(psHandle, Anchor::Left, {0.0f, 0.0f}, {24.0f, Kit::Touch});
    // A narrow handle, 24 wide, marks the place in the song; the height is again left to the
    // slider.
    psHandle->sizeDelta({24.0f, 0.0f});
    ps->handleRect = psHandle;
    psHandle->sceneObject().AddComponent<UI_Stats_Element>();
    psHandle->sceneObject().AddComponent<UI_Slider_InteractableItem>()->slider(ps);
    audio->songProgress = &progress->sceneObject();
    auto* seek = progress->sceneObject().AddComponent<ControlUI_AudioSlider>();
    seek->slider = ps;
    seek->optionsType = ControlUI_AudioSlider::OptionsType::SongProgress;
    // Seeks when the handle is let go, so that a drag across the track does not make the music
    // jump through every position on the way.
    seek->actionType = ControlUI_AudioSlider::ActionType::OnDragFinish;

    Plat::RectTransform* playlist = Row(*main, 5, {{"ui/audioPlayer/playlist", "Playlist"}});
    audio->rowPlaylist = &playlist->sceneObject();
    audio->buttonPlaylist = TextButton(*playlist, "ButtonPlaylist", "\u2630", Anchor::Right, {0.0f, 0.0f},
                                       {Kit::Touch, Kit::Touch});

    Plat::RectTransform* songs = Page(*viewport, "ContentSongs", 12);
    audio->contentSongs = &songs->sceneObject();
    ControlUI_SongsList* list = songs->sceneObject().AddComponent<ControlUI_SongsList>();
    list->makeItem = [](Plat::SceneObject& parent) -> ControlUI_SongsListItem* {
        auto* page = RectOf(parent);
        // The row's index is the number of rows made so far, which puts the songs under each other
        // in the order the list asks for them.
        const int i = int(parent.childCount());
        Plat::RectTransform* row = Row(*page, i, {});
        auto* item = row->sceneObject().AddComponent<ControlUI_SongsListItem>();
        // The button takes the left part of the row and carries title and composer on one surface,
        // the one aligned left and the other right; the check stays a separate button, so ticking
        // a song is not a press on it.
        item->button = Button(*row, "Button", {}, Anchor::Left, {0.0f, 0.0f}, {760.0f, Kit::Touch});
        Plat::RectTransform* b = RectOf(item->button->sceneObject());
        item->titleSong = Kit::Label(*b, "TitleSong", "", Kit::Body);
        item->titleComposer = Kit::Label(*b, "TitleComposer", "", Kit::Caption, Plat::TextAlignment::Right,
                                         Kit::TextSecondary);
        item->checkEnabled = TextButton(*row, "CheckEnabled", "\u2713", Anchor::Right, {0.0f, 0.0f},
                                        {Kit::Touch, Kit::Touch});
        return item;
    };
    return audio;
}

// ---- the new-version notice ----

UIDesktopVersionUpdateScreen* BuildVersionScreen(Plat::RectTransform& canvas, ControlSKV3& controller)
{
    Layer layer = ScreenLayer(canvas, "ScreenDesktopVersion", {900.0f, 640.0f});
    auto* screen = layer.root->AddComponent<UIDesktopVersionUpdateScreen>();
    screen->backgroundClose = layer.backgroundClose;
    Plat::RectTransform& panel = *layer.panel;
    Plat::RectTransform* texts = Kit::Rect(panel, "Texts");
    // Leaves the strip with the two buttons free at the bottom, with a margin below and above it.
    texts->offsetMin({Kit::Margin, 2.0f * Kit::Margin + Kit::Touch});
    texts->offsetMax({-Kit::Margin, -Kit::Margin});
    screen->textsParent = &texts->sceneObject();
    // The rows stand in a column from the top.
    auto* column = texts->sceneObject().AddComponent<Plat::VerticalLayoutGroup>();
    column->spacing(Kit::Step);
    column->childControlWidth(true);
    // The column sets the rows' widths but not their heights, so a row keeps the height given to
    // it, here one touch size from the template.
    column->childControlHeight(false);
    column->childForceExpandHeight(false);
    Plat::RectTransform* proto = Kit::Rect(*texts, "TextProtoform");
    // The height matters since the column does not set it; the width of zero is replaced by the
    // column.
    proto->sizeDelta({0.0f, Kit::Touch});
    Kit::Label(*proto, "Text", "", Kit::Body);
    screen->textProtoform = &proto->sceneObject();
    screen->btnDownload = TextButton(panel, "BtnDownload", "Download", Anchor::BottomRight, {Kit::Margin, Kit::Margin},
                                     {240.0f, Kit::Touch}, "ui/update/download");
    // Stands 248 further in than Download, that button's 240 and a gap of 8, and so at its left.
    screen->btnLater = TextButton(panel, "BtnLater", "Later", Anchor::BottomRight,
                                  {Kit::Margin + 248.0f, Kit::Margin}, {240.0f, Kit::Touch}, "ui/update/later");
    Plat::Ref<ControlSKV3> app(&controller);
    // Reports whether the page could be opened, and false when the controller is gone, so the
    // screen can tell the two outcomes apart.
    screen->openURL = [app](std::string_view url) {
        ControlSKV3* a = app.get();
        return a && a->OpenURL(url);
    };
    return screen;
}

// The two openers: options at the left, main menu and audio at the top
// right (the state machine shows them with the view screens).
void BuildOpeners(Plat::RectTransform& canvas, ControlUI& ui, ControlOptionScreens& out)
{
    // An opener panel that the shell already has is kept, and then the matching button in out is
    // not set here. Callers must be ready for openers that this function did not fill in.
    if (!ui.CoreLeftPanel) {
        Plat::RectTransform* left = Kit::Rect(canvas, "CoreLeftPanel");
        Kit::Place(left, Anchor::TopLeft, {Kit::Margin, Kit::Margin}, {Kit::Touch, Kit::Touch});
        auto* panel = left->sceneObject().AddComponent<ControlUI_CoreLeftPanel>();
        // Fill with zero offsets makes the button as large as its panel, one touch size square.
        UI_Stats_Element* b = TextButton(*left, "ButtonOptions", "\u2699", Anchor::Fill, {0.0f, 0.0f}, {0.0f, 0.0f});
        panel->ButtonOptions = &b->sceneObject();
        Plat::Ref<ControlUI_CoreLeftPanel> p(panel);
        // The listener is registered under the panel and reaches it through a handle, so a click
        // after the panel is gone has no effect.
        b->onClick.Add({panel, [p] {
                            if (ControlUI_CoreLeftPanel* q = p.get()) q->ClickOptions();
                        }});
        ui.CoreLeftPanel = panel;
        ui.panels[std::size_t(ControlUI::Panel::LeftPanel)] = &left->sceneObject();
        out.openOptions = b;
    }
    if (!ui.TRButtons) {
        Plat::RectTransform* tr = Kit::Rect(canvas, "TRButtons");
        // Just wide enough for two buttons and one step between them: audio at the left edge, the
        // menu at the right.
        Kit::Place(tr, Anchor::TopRight, {Kit::Margin, Kit::Margin}, {2.0f * Kit::Touch + Kit::Step, Kit::Touch});
        auto* panel = tr->sceneObject().AddComponent<ControlUI_TRButtons>();
        UI_Stats_Element* menu = TextButton(*tr, "ButtonLogo", "\u2630", Anchor::Right, {0.0f, 0.0f},
                                            {Kit::Touch, Kit::Touch});
        UI_Stats_Element* audio = Button(*tr, "ButtonAudio", {}, Anchor::Left, {0.0f, 0.0f}, {Kit::Touch, Kit::Touch});
        Plat::RectTransform* a = RectOf(audio->sceneObject());
        // Both icons are made on the same spot and handed to the panel, which decides which of
        // them shows.
        panel->iconAudioOn = &Kit::Label(*a, "IconOn", "\U0001F50A", Kit::Body, Plat::TextAlignment::Center)->sceneObject();
        panel->iconAudioOff =
            &Kit::Label(*a, "IconOff", "\U0001F507", Kit::Body, Plat::TextAlignment::Center)->sceneObject();
        panel->buttonLogo = &menu->sceneObject();
        panel->buttonAudio = &audio->sceneObject();
        Plat::Ref<ControlUI_TRButtons> p(panel);
        menu->onClick.Add({panel, [p] {
                               if (ControlUI_TRButtons* q = p.get()) q->OnButtonMain();
                           }});
        audio->onClick.Add({panel, [p] {
                                if (ControlUI_TRButtons* q = p.get()) q->OnButtonAudio();
                            }});
        // Set together with the entry in panels: the pointer keeps a later call from building a
        // second panel, the entry lets the state machine find this one.
        ui.TRButtons = panel;
        ui.panels[std::size_t(ControlUI::Panel::TRButtons)] = &tr->sceneObject();
        out.openMenu = menu;
        out.openAudio = audio;
    }
}

// Returns the set that lies on the view's object, adding it if needed, and does not return null
// for a missing view. Calling it again finds the set already there and so adds neither a second
// set nor a second follower.
template <class Set>
Set* SetBeside(const Plat::Ref<ViewConstruct>& view, Plat::Scene& scene, const char* name)
{
    // Without a view the set gets an object of its own under the given name, so its page can be
    // built and its switches kept all the same.
    Plat::SceneObject* object = view ? &view->sceneObject() : scene.CreateObject(name);
    Set* set = object->GetComponent<Set>();
    // A set the views made beside themselves they attach themselves.
    const bool attachedByView = set != nullptr;
    // Whether the set was there is noted before this line; afterwards a set just added would look
    // like one the view had attached itself, and the view would get no follower.
    if (!set) set = object->AddComponent<Set>();
    // Views that do not attach their set themselves get a follower.
    if (ViewConstruct* v = view.get(); v && !attachedByView) {
        // The follower joins the two by plain assignment: the view to watch and the set to attach.
        auto* follower = object->AddComponent<OptionsViewFollower>();
        follower->viewComponent = v;
        follower->options = set;
    }
    return set;
}

// The caption that tells where the camera is, at the top of the screen:
// the main line (the view's name) over the sub line (a distance, a city).
// The state machine shows and hides the panel with the scene controls; the
// hide-on-time part inside slides the caption in when it changes and out
// again after a while. Scene values:
// - 70 px below the top edge, 900 by 64 px, heading and caption sizes;
constexpr float kCaptionTop = 70.0f;
constexpr Plat::Vector2 kCaptionSize{900.0f, 64.0f};
// - shown for 6 s after a change, sliding 20 px up as it hides.
constexpr float kCaptionShowSeconds = 6.0f;
constexpr Plat::Vector2 kCaptionHideSlide{0.0f, 20.0f};

// Two levels on purpose: the state machine switches the outer panel, while the timer slides and
// hides the inner box. On a single object the two would overrule each other.
TechUI_HideOnTime* BuildCaptionPanel(Plat::RectTransform& canvas, ControlUI& ui)
{
    namespace Kit = Caelix::UI::Kit;
    Plat::RectTransform* panel = Kit::Rect(canvas, "ScreenTopics");
    auto* caption = panel->sceneObject().AddComponent<ControlUI_ScreenTopics>();
    Plat::RectTransform* box = Kit::Rect(*panel, "Caption");
    Kit::Place(box, Kit::Anchor::Top, {0.0f, kCaptionTop}, kCaptionSize);
    Plat::TextComponent* main = Kit::Label(*box, "Main", "", Kit::Heading, Plat::TextAlignment::Center);
    Kit::Place(main->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Top, {0.0f, 0.0f},
               {kCaptionSize.x, kCaptionSize.y * 0.6f});
    Plat::TextComponent* sub = Kit::Label(*box, "Sub", "", Kit::Caption, Plat::TextAlignment::Center);
    Kit::Place(sub->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Bottom, {0.0f, 0.0f},
               {kCaptionSize.x, kCaptionSize.y * 0.4f});
    auto* timer = box->sceneObject().AddComponent<TechUI_HideOnTime>();
    timer->HideOnTime = kCaptionShowSeconds;
    // The box is the object that slides; the panel around it keeps its place.
    timer->HidePositionObjects.push_back(box);
    timer->HideVector = kCaptionHideSlide;
    caption->T_Main = main;
    caption->T_Sub = sub;
    const Plat::Ref<TechUI_HideOnTime> t(timer);
    // The caption knows nothing of the timer and reaches it through this callback, which does
    // nothing once the timer is gone.
    caption->control = [t] {
        if (TechUI_HideOnTime* h = t.get()) h->Show(false);
    };
    // From here on the shell counts as having a caption, so another call of JoinCaptionSwitches
    // reuses this one.
    ui.CoreScreenTopics = caption;
    ui.panels[std::size_t(ControlUI::Panel::ScreenTopics)] = &panel->sceneObject();
    return timer;
}

// The views' caption switches turn the caption's hide-on-time part on or
// off (besides the views' own emptying of the caption).
template <class Set>
void JoinCaptionSwitch(const Plat::Ref<TechUI_HideOnTime>& timer, Set& set)
{
    // Takes the handler the set already has out of the field, so the new one can wrap it;
    // assigning over it would cut off what the view does on this switch.
    std::function<void(bool)> own = std::move(set.view.screenTopics);
    // The earlier handler runs first, so the view has dealt with its caption before the timer part
    // is turned on or off. If a shell's caption has no such timer, just the earlier handler runs.
    set.view.screenTopics = [timer, own](bool on) {
        if (own) own(on);
        if (TechUI_HideOnTime* t = timer.get()) t->SetActive(on);
    };
}

// Joins three of the four sets; the planet system's is not among the parameters. Without a state
// machine there is no caption panel, and the sets keep their handlers unwrapped.
void JoinCaptionSwitches(Plat::RectTransform& canvas, ControlSKV3& controller, Options_View_Heliocentric& h,
                         Options_View_Nightsky& n, Options_View_StarsNear& s)
{
    ControlUI* ui = controller.ui.get();
    if (!ui) return;
    // A shell that built its own caption keeps it.
    Plat::Ref<TechUI_HideOnTime> timer;
    // The search covers inactive objects, as the caption may be hidden while the screens are
    // built.
    if (ControlUI_ScreenTopics* caption = ui->CoreScreenTopics.get())
        timer = caption->sceneObject().GetComponentInChildren<TechUI_HideOnTime>(true);
    else
        timer = BuildCaptionPanel(canvas, *ui);
    JoinCaptionSwitch(timer, h);
    JoinCaptionSwitch(timer, n);
    JoinCaptionSwitch(timer, s);
}

}  // namespace

// Builds everything in an order that matters: sets, scene joins, canvas, caption, defaults, popup,
// screens, and last the wiring to the state machine. The controller's views and ui may be missing;
// the screens are then built all the same, without what depends on them.
ControlOptionScreens BuildControlOptionScreens(Plat::Scene& scene, ControlSKV3& controller)
{
    ControlOptionScreens out;
    // The four views' switches and their shared settings, at their defaults.
    auto* h = SetBeside<Options_View_Heliocentric>(controller.view_heliocentric, scene, "Options_Heliocentric");
    auto* n = SetBeside<Options_View_Nightsky>(controller.view_nightsky, scene, "Options_Nightsky");
    auto* p = SetBeside<Options_View_PlanetSystem>(controller.view_planetSystem, scene, "Options_PlanetSystem");
    auto* s = SetBeside<Options_View_StarsNear>(controller.view_starsNear, scene, "Options_StarsNear");
    OptionsSKV3* sets = controller.sceneObject().GetComponent<OptionsSKV3>();
    // One holder per controller: a set holder that is already there is linked afresh and not
    // doubled.
    if (!sets) sets = controller.sceneObject().AddComponent<OptionsSKV3>();
    // Makes the four sets reachable through sets, which the option pages and the resets rely on.
    sets->Link(*h, *n, *p, *s);
    // What the switches reach in the scene, before they are first sent.
    JoinViewOptionsToScene(scene);
    out.canvas = ControlCanvas(scene);
    Plat::RectTransform& canvas = *RectOf(*out.canvas);
    // Before the defaults are sent, so that the first value of the caption switch already passes
    // through the wrapped handlers and reaches the timer.
    JoinCaptionSwitches(canvas, controller, *h, *n, *s);
    // Sends the defaults once everything that listens to the switches is joined; sent earlier,
    // they would miss the scene or the caption.
    sets->ResetDefaults();
    out.sets = sets;

    // The scene's popup, unless the shell brought one: the language list's
    // loading notice and the views' questions show in it.
    std::vector<ControlUI_PopupScreen*> popups;
    scene.FindObjectsOfType(popups, true);
    // A popup is built just when the scene has none and there is a state machine, which the popup
    // needs to open and close itself.
    if (popups.empty() && controller.ui) {
        ControlUI_PopupScreen* popup = BuildPopupScreen(canvas, *controller.ui);
        // The cast gives null for a missing view or one of another type, and then nothing is set.
        // A popup the view already has is left in place.
        if (auto* sky = dynamic_cast<ViewNightsky*>(controller.view_nightsky.get()); sky && !sky->Popup)
            sky->Popup = popup;
    }
    // Has to follow the popup, which the language list looks up in the scene while it is built.
    out.options = BuildOptionsScreen(canvas, *sets, controller, scene);
    out.menu = BuildMainMenu(canvas, controller);
    out.audio = BuildAudioScreen(canvas);
    out.version = BuildVersionScreen(canvas, controller);

    ControlUI* ui = controller.ui.get();
    // Without a state machine the screens are returned hidden, as ScreenLayer left them, with no
    // openers and with their closing callbacks unset.
    if (!ui) return out;
    BuildOpeners(canvas, *ui, out);
    using Panel = ControlUI::Panel;
    // The index is the enum value, so each screen must be entered under its own name; a mix-up
    // would make the machine show the wrong layer.
    ui->panels[std::size_t(Panel::Options)] = &out.options->sceneObject();
    ui->panels[std::size_t(Panel::MainMenu)] = &out.menu->sceneObject();
    ui->panels[std::size_t(Panel::Audio)] = &out.audio->sceneObject();
    ui->panels[std::size_t(Panel::DesktopVersion)] = &out.version->sceneObject();
    for (Plat::SceneObject* o : {&out.options->sceneObject(), &out.menu->sceneObject(), &out.audio->sceneObject(),
                                 &out.version->sceneObject()})
        o->SetActive(false);

    Plat::Ref<ControlUI> machine(ui);
    // Makes a closing callback for one screen. The screen names itself to CloseFrom, so the
    // machine learns which screen asks to be closed.
    auto closeFrom = [machine](UIScreen own) {
        return [machine, own] {
            if (ControlUI* m = machine.get()) m->CloseFrom(own);
        };
    };
    // The options screen has several pages but one closing callback; OptionsView stands for the
    // screen as a whole here.
    out.options->onButtonClose = closeFrom(UIScreen::OptionsView);
    // Fills the callback that the time-zone button on the location page reads at each click.
    out.options->setScreen = [machine](UIScreen screen) {
        if (ControlUI* m = machine.get()) m->SetScreenAndView(screen);
    };
    out.menu->onButtonClose = closeFrom(UIScreen::MainMenu);
    // Set here and not with the other links in BuildMainMenu, because it leads to a screen of the
    // state machine and not to a function of the controller.
    out.menu->links.desktopVersion = [machine] {
        if (ControlUI* m = machine.get()) m->SetScreenAndView(UIScreen::DesktopVersionUpdate);
    };
    out.audio->onButtonClose = closeFrom(UIScreen::Audio);
    out.version->onButtonClose = closeFrom(UIScreen::DesktopVersionUpdate);

    // The main link hands the option screens their page and resets the
    // switches at the controller's start.
    if (auto* link = dynamic_cast<ControlMainLink*>(controller.link.get())) {
        // Reached when the controller's link is a ControlMainLink; with another kind, or none,
        // these two callbacks are not set. Both hold handles, so the link may outlive the screens.
        Plat::Ref<ControlUI_ScreenOptions> screen(out.options);
        link->optionsContentType = [screen](UIScreen s) {
            if (ControlUI_ScreenOptions* o = screen.get()) o->UpdateContentType(s);
        };
        Plat::Ref<OptionsSKV3> all(sets);
        // The same reset as the one run above while building, offered again so that the link can
        // repeat it later.
        link->resetViewOptions = [all] {
            if (OptionsSKV3* a = all.get()) a->ResetDefaults();
        };
    }
    return out;
}

}  // namespace CaelixControl
