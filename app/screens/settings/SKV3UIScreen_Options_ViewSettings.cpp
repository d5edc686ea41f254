/*
 * Creates the view page of the settings screen and ties its buttons and slider to the values held
 * in SKV3Options. Two constant tables supply the show and hide rows and the sky guides: Build
 * turns their entries into widgets paired with a pointer to the option, Init attaches the
 * handlers, and Refresh updates marks and visibility from the same pairs. Handlers fetch the
 * options at the moment of the click, so nothing happens while the manager or engine is missing.
 * Refresh also hides what the options mark as hidden and lays the page out again when visibility
 * has changed. Build must come before Init, which runs once and wires only existing widgets.
 */
#include "app/screens/settings/SKV3UIScreen_Options_ViewSettings.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens::Components::Options {

namespace {

using O = SKV3Options;

// The setting is a pointer to a member and not to an object, which lets the table be constant
// while the options object is looked up later. The holder name becomes the name of the row's scene
// object, by which Pair finds the row, and Build also compares it to place an extra row.
struct PairSpec {
    const char* holder;
    const char* show;
    const char* hide;
    ViewSettings::Setting setting;
    const char* term;
    bool onOff;  // "On" / "Off" instead of "Show" / "Hide"
};

// The show / hide rows in page order.
constexpr PairSpec kPairs[] = {
    {"planetsHolder", "buttonPlanetsShow", "buttonPlanetsHide", &O::showPlanets, "planets", false},
    {"moonsHolder", "buttonMoonsShow", "buttonMoonsHide", &O::showMoons, "moons", false},
    {"dwarfsHolder", "buttonDwarfsShow", "buttonDwarfsHide", &O::showDwarfs, "dwarfs", false},
    {"cometsHolder", "buttonCometsShow", "buttonCometsHide", &O::showComets, "comets", false},
    {"spacecraftsHolder", "buttonSpacecraftsShow", "buttonSpacecraftsHide", &O::showSpacecrafts, "spacecrafts", false},
    {"asteroidBeltHolder", "buttonAsteroidBeltShow", "buttonAsteroidBeltHide", &O::showAsteroidBelt, "asteroidBelt",
     false},
    {"pathLinesHolder", "buttonPathLinesShow", "buttonPathLinesHide", &O::showPathLines, "pathLines", false},
    {"scaleGridHolder", "buttonScaleGridShow", "buttonScaleGridHide", &O::showScaleGrid, "scaleGrid", false},
    {"groundAndAtmosphereHolder", "buttonGroundAndAtmosphereShow", "buttonGroundAndAtmosphereHide",
     &O::showGroundAndAtmosphere, "groundAndAtmosphere", false},
    {"starsHolder", "buttonStarsShow", "buttonStarsHide", &O::showStars, "stars", false},
    {"starsTopicsMainHolder", "buttonStarsTopicsMainShow", "buttonStarsTopicsMainHide", &O::showStarsTopicsMain,
     "starsTopicsMain", false},
    {"starsPositionLinesHolder", "buttonStarPositionLinesShow", "buttonStarPositionLinesHide",
     &O::showStarPositionLines, "starsPositionLines", false},
    {"constellationLinesHolder", "buttonConstellationLinesShow", "buttonConstellationLinesHide",
     &O::showConstellationLines, "constellationLines", false},
    {"constellationNamesHolder", "buttonConstellationsNamesShow", "buttonConstellationsNamesHide",
     &O::showConstellationNames, "constellationNames", false},
    {"constellationNamesInLatinHolder", "buttonConstellationsNamesInLatinOn", "buttonConstellationsNamesInLatinOff",
     &O::constellationNamesLatin, "constellationNamesInLatin", true},
    {"messierObjectsHolder", "buttonMessierObjectsShow", "buttonMessierObjectsHide", &O::showMessierObjects,
     "messierObjects", false},
    {"messierObjectsTopicsHolder", "buttonMessierObjectsTopicsShow", "buttonMessierObjectsTopicsHide",
     &O::showMessierObjectsTopics, "messierObjectsTopics", false},
    {"distantNamesAndLinesHolder", "buttonDistantNamesAndLinesShow", "buttonDistantNamesAndLinesHide",
     &O::showDistantNamesAndLines, "distantNamesAndLines", false},
};

// The sky guides: (kind term, line setting, line button, grid setting, grid
// button, off button).
struct GuideSpec {
    // Used twice in Build: "azimutal" names the row "azimutalGuideHolder" and selects the caption
    // "ui/options/view/guides/azimutal".
    const char* term;
    ViewSettings::Setting line;
    const char* lineButton;
    ViewSettings::Setting grid;
    const char* gridButton;
    const char* offButton;
};
// The order here is both the order on the page and the index into guides and guidesOff, which must
// have room for two entries and one entry per kind.
constexpr GuideSpec kGuides[] = {
    {"azimutal", &O::showAzimutalLine, "buttonAzimutalLine", &O::showAzimutalGrid, "buttonAzimutalGrid",
     "buttonAzimutalOff"},
    {"equatorial", &O::showEquatorialLine, "buttonEquatorialLine", &O::showEquatorialGrid, "buttonEquatorialGrid",
     "buttonEquatorialOff"},
    {"ecliptic", &O::showEclipticLine, "buttonEclipticLine", &O::showEclipticGrid, "buttonEclipticGrid",
     "buttonEclipticOff"},
    {"galactic", &O::showGalacticLine, "buttonGalacticLine", &O::showGalacticGrid, "buttonGalacticGrid",
     "buttonGalacticOff"},
};

// Turns "guides/line" into "ui/options/view/guides/line". Shared captions such as "ui/common/off"
// are passed in full and do not go through here.
std::string ViewTerm(std::string_view name) { return "ui/options/view/" + std::string(name); }

}  // namespace

// Rows appear on the page in the order in which they are created here. Captions start as a single
// space and are filled in by UpdateTexts on the first Refresh that finds the options.
void ViewSettings::Build(Plat::RectTransform& page)
{
    // Running twice would add the rows again and append a second set of entries to pairs and
    // texts_.
    if (built_) return;
    built_ = true;
    namespace R = Rows;
    using Caelix::UI::Kit::LabelOf;
    // The parent is a parameter because some rows go straight onto the page and others into a
    // group that Refresh can hide as a whole.
    const auto row = [&](Plat::RectTransform& parent, std::string name, std::string term, float h = R::RowHeight) {
        Plat::RectTransform* r = R::Row(parent, std::move(name), " ", h);
        texts_.emplace_back(R::LabelOf(r), std::move(term));
        return r;
    };
    // Each caption is recorded with its term, so a change of language reaches the buttons through
    // the same list as the row labels.
    const auto button = [&](Plat::RectTransform& parent, std::string name, std::string term) {
        Button* b = R::ChoiceButton(parent, std::move(name), " ");
        texts_.emplace_back(LabelOf(b), std::move(term));
        return b;
    };

    // Keep, restore and reset.
    Plat::RectTransform* keep = row(page, "keepsakeHolder", ViewTerm("keepsake"));
    buttonResetDefaults = button(*keep, "buttonResetDefaults", ViewTerm("reset"));
    buttonSave = button(*keep, "buttonSave", ViewTerm("save"));
    buttonLoad = button(*keep, "buttonLoad", ViewTerm("load"));
    R::PlaceRight({buttonResetDefaults, buttonSave, buttonLoad});

    // Body sizes: two choices and the slider between them.
    schematicHolder = row(page, "schematicHolder", ViewTerm("schematic"), R::RowHeight * 2.0f);
    schematicSizesButtonRealistic = button(*schematicHolder, "schematicSizesButtonRealistic", ViewTerm("realistic"));
    schematicSizesButtonLarge = button(*schematicHolder, "schematicSizesButtonLarge", ViewTerm("large"));
    R::PlaceRight({schematicSizesButtonRealistic, schematicSizesButtonLarge});
    // The holder is two rows high; the offset of one RowHeight puts the slider on the lower line,
    // below the two buttons.
    schematicSizesSlider = R::Slider(*schematicHolder, "schematicSizesSlider", 0.0f, -R::RowHeight);

    // Both buttons of a pair edit one option. The onOff flag changes only the captions, not what a
    // click writes.
    for (const PairSpec& p : kPairs) {
        PairRow r;
        r.setting = p.setting;
        r.holder = row(page, p.holder, ViewTerm(p.term));
        r.hide = button(*r.holder, p.hide, p.onOff ? "ui/common/off" : "ui/common/hide");
        r.show = button(*r.holder, p.show, p.onOff ? "ui/common/on" : "ui/common/show");
        R::PlaceRight({r.hide, r.show});
        pairs.push_back(r);
        // The row for the kind of constellation lines is made inside the loop so that it lands
        // directly below the row it belongs to. The text must match the table entry exactly: after
        // a rename in only one place this row would no longer be created.
        if (std::string_view(p.holder) == "constellationLinesHolder") {
            constellationLinesTypeHolder =
                row(page, "constellationLinesTypeHolder", ViewTerm("constellationLinesType"));
            buttonConstellationsLinesBoundaries =
                button(*constellationLinesTypeHolder, "buttonConstellationsLinesBoundaries", ViewTerm("boundaries"));
            buttonConstellationsLinesAsterisms =
                button(*constellationLinesTypeHolder, "buttonConstellationsLinesAsterisms", ViewTerm("asterisms"));
            R::PlaceRight({buttonConstellationsLinesBoundaries, buttonConstellationsLinesAsterisms});
        }
    }

    // The sky guides: a line and a grid toggle per kind, and an off button
    // that clears both and shows, selected, that neither is drawn.
    nightskyGuidesHolder = R::Group(page, "nightskyGuidesHolder");
    // Kind k takes slot 2k for its line, slot 2k + 1 for its grid and slot k for its off button.
    // For the ecliptic, k is 2, so the line is in guides[4], the grid in guides[5] and the off
    // button in guidesOff[2]. Init and Refresh compute the same indices.
    for (std::size_t k = 0; k < std::size(kGuides); ++k) {
        const GuideSpec& g = kGuides[k];
        Plat::RectTransform* r =
            row(*nightskyGuidesHolder, std::string(g.term) + "GuideHolder", ViewTerm("guides/" + std::string(g.term)));
        guides[k * 2] = {g.line, button(*r, g.lineButton, ViewTerm("guides/line"))};
        guides[k * 2 + 1] = {g.grid, button(*r, g.gridButton, ViewTerm("guides/grid"))};
        guidesOff[k] = button(*r, g.offButton, "ui/common/off");
        R::PlaceRight({guides[k * 2 + 1].button, guides[k * 2].button, guidesOff[k]});
    }

    // What a tap may select.
    selectableHolder = R::Group(page, "selectableHolder");
    // The two rows have their own holders inside the group because each can be hidden without the
    // other.
    selectableStarsHolder = row(*selectableHolder, "selectableStarsHolder", ViewTerm("selectableStars"));
    buttonSelectableStarsOff = button(*selectableStarsHolder, "buttonSelectableStarsOff", "ui/common/off");
    buttonSelectableStarsOn = button(*selectableStarsHolder, "buttonSelectableStarsOn", "ui/common/on");
    R::PlaceRight({buttonSelectableStarsOff, buttonSelectableStarsOn});
    selectableConstellationsHolder =
        row(*selectableHolder, "selectableConstellationsHolder", ViewTerm("selectableConstellations"));
    buttonSelectableConstellationsOff =
        button(*selectableConstellationsHolder, "buttonSelectableConstellationsOff", "ui/common/off");
    buttonSelectableConstellationsOn =
        button(*selectableConstellationsHolder, "buttonSelectableConstellationsOn", "ui/common/on");
    R::PlaceRight({buttonSelectableConstellationsOff, buttonSelectableConstellationsOn});

    // Body dragging: the planets row or the moons row, by the focus.
    draggableBodiesHolder = R::Group(page, "draggableBodiesHolder");
    // This row and the moons row below edit the same option, draggableBodies. They differ in
    // caption, and Refresh picks the one that fits the current parent body.
    draggablePlanetsHolder = row(*draggableBodiesHolder, "draggablePlanetsHolder", ViewTerm("draggablePlanets"));
    draggablePlanetsDisabled = button(*draggablePlanetsHolder, "draggablePlanetsDisabled", "ui/common/off");
    draggablePlanetsEnabled = button(*draggablePlanetsHolder, "draggablePlanetsEnabled", "ui/common/on");
    R::PlaceRight({draggablePlanetsDisabled, draggablePlanetsEnabled});
    draggableMoonsHolder = row(*draggableBodiesHolder, "draggableMoonsHolder", ViewTerm("draggableMoons"));
    draggableMoonsDisabled = button(*draggableMoonsHolder, "draggableMoonsDisabled", "ui/common/off");
    draggableMoonsEnabled = button(*draggableMoonsHolder, "draggableMoonsEnabled", "ui/common/on");
    R::PlaceRight({draggableMoonsDisabled, draggableMoonsEnabled});

    // Steering with the device.
    cameraDeviceOrientationHolder = R::Group(page, "cameraDeviceOrientationHolder");
    // The outer holder contains two alternatives, the controls and a note that steering is not
    // available. Refresh shows one of them, depending on the sensors.
    cameraDeviceOrientationAvailableHolder =
        R::Group(*cameraDeviceOrientationHolder, "cameraDeviceOrientationAvailableHolder");
    Plat::RectTransform* dev =
        row(*cameraDeviceOrientationAvailableHolder, "cameraDeviceOrientationRow", ViewTerm("deviceOrientation"));
    cameraDeviceOrientationDisabled = button(*dev, "cameraDeviceOrientationDisabled", "ui/common/off");
    cameraDeviceOrientationEnabled = button(*dev, "cameraDeviceOrientationEnabled", "ui/common/on");
    R::PlaceRight({cameraDeviceOrientationDisabled, cameraDeviceOrientationEnabled});
    cameraDeviceOrientationTypeHolder = row(*cameraDeviceOrientationAvailableHolder,
                                            "cameraDeviceOrientationTypeHolder", ViewTerm("deviceOrientationType"));
    cameraDeviceOrientationTypeGyroscope =
        button(*cameraDeviceOrientationTypeHolder, "cameraDeviceOrientationTypeGyroscope", ViewTerm("gyroscope"));
    cameraDeviceOrientationTypeAccelerometer = button(
        *cameraDeviceOrientationTypeHolder, "cameraDeviceOrientationTypeAccelerometer", ViewTerm("accelerometer"));
    R::PlaceRight({cameraDeviceOrientationTypeGyroscope, cameraDeviceOrientationTypeAccelerometer});
    // Like the row for the sensor type, this one sits inside the available group, so it disappears
    // with the group on a device without sensors.
    cameraDeviceOrientationSmoothHolder =
        row(*cameraDeviceOrientationAvailableHolder, "cameraDeviceOrientationSmoothHolder",
            ViewTerm("deviceOrientationSmooth"));
    cameraDeviceOrientationSmoothDisabled =
        button(*cameraDeviceOrientationSmoothHolder, "cameraDeviceOrientationSmoothDisabled", "ui/common/off");
    cameraDeviceOrientationSmoothEnabled =
        button(*cameraDeviceOrientationSmoothHolder, "cameraDeviceOrientationSmoothEnabled", "ui/common/on");
    R::PlaceRight({cameraDeviceOrientationSmoothDisabled, cameraDeviceOrientationSmoothEnabled});
    cameraDeviceOrientationNotAvailableHolder =
        row(*cameraDeviceOrientationHolder, "cameraDeviceOrientationNotAvailableHolder",
            ViewTerm("deviceOrientationNotAvailable"));
    // The note is the row's own label, already recorded for translation, so only its area and
    // colour need changing.
    if (Plat::TextComponent* note = R::LabelOf(cameraDeviceOrientationNotAvailableHolder)) {
        // The note takes the whole row, secondary.
        note->sceneObject().GetComponent<Plat::RectTransform>()->Set(
            {0.0f, 0.0f}, {1.0f, 1.0f}, {Caelix::UI::Kit::Margin, 0.0f}, {-Caelix::UI::Kit::Margin, 0.0f});
        note->color(Caelix::UI::Kit::TextColor(Caelix::UI::Kit::TextSecondary));
    }

    // Inner groups are listed before the groups that contain them and the page comes last, so an
    // outer stack works on groups that are already laid out. Refresh walks the same list, so a new
    // nested group has to be entered ahead of its parent. The page is kept by address and must
    // stay alive as long as this component refreshes.
    stacks_ = {cameraDeviceOrientationAvailableHolder,
               cameraDeviceOrientationHolder,
               draggableBodiesHolder,
               nightskyGuidesHolder,
               selectableHolder,
               &page};
    for (Plat::RectTransform* s : stacks_) Rows::Stack(*s);
}

// For actions on the options as a whole. The action is a plain function pointer, so the lambdas
// passed in cannot capture anything and receive the options as their argument. As the options are
// looked up on each click, wiring can take place before an engine exists.
void ViewSettings::Wire(Button* button, void (*action)(SKV3Options&))
{
    if (!button) return;
    button->onClick.Add([this, action] {
        if (SKV3Options* o = options()) action(*o);
    });
}

// Writes a fixed value instead of flipping the old one, so clicking a button that is already
// marked leaves the setting as it is. An on and off pair therefore takes two calls with the same
// setting.
void ViewSettings::WireSet(Button* button, Setting setting, bool value)
{
    if (!button) return;
    button->onClick.Add([this, setting, value] {
        if (SKV3Options* o = options()) (o->*setting).v(value);
    });
}

void ViewSettings::Init(SKV3UIControl* manager)
{
    // A repeated run would attach the handlers twice, and a guide button would then flip its
    // setting two times per click and end where it began.
    if (initDone) return;
    initDone = true;
    ui = manager;
    Wire(buttonLoad, [](SKV3Options& o) { o.LoadKeepsakeValues(); });
    Wire(buttonSave, [](SKV3Options& o) { o.SaveKeepsakeValues(); });
    Wire(buttonResetDefaults, [](SKV3Options& o) { o.ResetDefaultValues(false); });
    // The slider is bound as an object and method pair, not as a lambda, so that Refresh can name
    // the same subscription when it takes it off and puts it back.
    if (schematicSizesSlider) schematicSizesSlider->onValueChanged += {this, &ViewSettings::OnSchematicSizesSlider};
    // The two buttons write the ends of the range, 1 for large and 0 for realistic; the slider
    // reaches the values between them.
    if (schematicSizesButtonLarge) schematicSizesButtonLarge->onClick.Add([this] { SetSchematic(1.0f); });
    if (schematicSizesButtonRealistic) schematicSizesButtonRealistic->onClick.Add([this] { SetSchematic(0.0f); });
    WireSet(cameraDeviceOrientationEnabled, &O::cameraDeviceOrientation, true);
    WireSet(cameraDeviceOrientationDisabled, &O::cameraDeviceOrientation, false);
    // Each sensor button sets its own option to true and does not touch the other one. Refresh
    // marks both buttons from whatever the two options then hold.
    WireSet(cameraDeviceOrientationTypeAccelerometer, &O::cameraDeviceOrientationAccelerometer, true);
    WireSet(cameraDeviceOrientationTypeGyroscope, &O::cameraDeviceOrientationGyroscope, true);
    WireSet(cameraDeviceOrientationSmoothEnabled, &O::cameraDeviceOrientationSmooth, true);
    WireSet(cameraDeviceOrientationSmoothDisabled, &O::cameraDeviceOrientationSmooth, false);
    // The planets row and the moons row share one setting, so a choice made in one also shows in
    // the other when the parent body changes.
    for (Button* b : {draggablePlanetsEnabled, draggableMoonsEnabled}) WireSet(b, &O::draggableBodies, true);
    for (Button* b : {draggablePlanetsDisabled, draggableMoonsDisabled}) WireSet(b, &O::draggableBodies, false);
    // Asterisms and boundaries are likewise two separate options, each set to true by its own
    // button.
    WireSet(buttonConstellationsLinesAsterisms, &O::showConstellationAsterisms, true);
    WireSet(buttonConstellationsLinesBoundaries, &O::showConstellationBoundaries, true);
    // Guide buttons flip their setting, unlike the on and off pairs, so the line and the grid of
    // one kind can be on together. The setting is copied for the handler, which then does not
    // depend on the entry in guides.
    for (const Toggle& t : guides) {
        if (!t.button) continue;
        const Setting s = t.setting;
        t.button->onClick.Add([this, s] {
            if (SKV3Options* o = options()) (o->*s).v(!(o->*s).v());
        });
    }
    // The off button has no option of its own: it clears the line and the grid of its kind, found
    // at slots 2k and 2k + 1. For k = 1 these are slots 2 and 3, the equatorial pair.
    for (std::size_t k = 0; k < guidesOff.size(); ++k) {
        if (!guidesOff[k]) continue;
        const Setting line = guides[k * 2].setting, grid = guides[k * 2 + 1].setting;
        guidesOff[k]->onClick.Add([this, line, grid] {
            if (SKV3Options* o = options()) {
                (o->*line).v(false);
                (o->*grid).v(false);
            }
        });
    }
    WireSet(buttonSelectableStarsOn, &O::selectableStars, true);
    WireSet(buttonSelectableStarsOff, &O::selectableStars, false);
    WireSet(buttonSelectableConstellationsOn, &O::selectableConstellations, true);
    WireSet(buttonSelectableConstellationsOff, &O::selectableConstellations, false);
    // Relies on Build having filled pairs; with an empty list no show or hide button would get a
    // handler.
    for (const PairRow& p : pairs) {
        WireSet(p.show, p.setting, true);
        WireSet(p.hide, p.setting, false);
    }
}

// Follows the chain from manager to engine to options and gives null as soon as one link is
// missing. The result is not stored, so each caller works with the options the engine holds at
// that moment.
SKV3Options* ViewSettings::options() const
{
    SKV3UIControl* m = ui.get();
    SKV3Engine* e = m ? m->engine.get() : nullptr;
    return e ? e->options.get() : nullptr;
}

// Searches in order by the scene object's name and returns the first match, or null when there is
// none, as before Build. The pointer leads into pairs and would dangle if the list grew
// afterwards.
const ViewSettings::PairRow* ViewSettings::Pair(std::string_view holderName) const
{
    for (const PairRow& p : pairs)
        if (p.holder && p.holder->sceneObject().name == holderName) return &p;
    return nullptr;
}

// The value goes to both the current option and its archive, so the two agree after a choice made
// on this page.
void ViewSettings::SetSchematic(float value)
{
    SKV3Options* o = options();
    if (!o) return;
    o->schematizeSizes().v(value);
    o->schematizeSizesArchive().v(value);
}

// The slider runs against the option: position 0 stands for large (1) and position 1 for realistic
// (0), so a position of 0.25 is stored as 0.75. Refresh applies the same reversal when it sets the
// slider.
void ViewSettings::OnSchematicSizesSlider(float value) { SetSchematic(1.0f - value); }

// Called on each Refresh, so a language chosen on another page is picked up here. The test for an
// empty stamp makes sure the first call translates, even if the current language name is empty
// too.
void ViewSettings::UpdateTexts()
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    if (loc.CurrentLanguage() == textsLanguage_ && !textsLanguage_.empty()) return;
    textsLanguage_ = loc.CurrentLanguage();
    for (const auto& [text, term] : texts_)
        if (text) text->text(loc.GetTranslation(term));
}

// Reads the options and brings marks, visibility and the slider into line with them. It writes no
// option, and without options it logs an error and returns before touching a widget.
void ViewSettings::Refresh()
{
    SKV3Options* o = options();
    if (!o) {
        Plat::Log::Error("SKV3Options class reference missing from ViewSettings");
        return;
    }
    UpdateTexts();
    // Passed to each Show call below to learn whether any visibility changed; the result decides
    // at the end whether the layout has to be redone.
    bool moved = false;
    using Rows::Select;
    using Rows::Show;

    // Loading is offered only when there are saved values to load.
    if (buttonLoad) Show(&buttonLoad->sceneObject(), SKV3Options::HasKeepsakeValuesSaved(), moved);

    SKV3Options::OptionsFloat& schematic = o->schematizeSizes();
    Show(schematicHolder, !schematic.valueHidden, moved);
    if (schematicSizesSlider) {
        // The handler is taken off while the slider is set from the option. Otherwise this
        // assignment could come back through OnSchematicSizesSlider as if the user had moved the
        // slider, and would write the option and its archive. It must be put back afterwards or
        // dragging would have no effect.
        schematicSizesSlider->onValueChanged -= {this, &ViewSettings::OnSchematicSizesSlider};
        schematicSizesSlider->value(1.0f - schematic.v());
        schematicSizesSlider->onValueChanged += {this, &ViewSettings::OnSchematicSizesSlider};
    }
    // Compares with a small threshold instead of exact zero, so a value of 0.0005 left by the
    // slider still counts as realistic. A middle value such as 0.2 marks the large button, and
    // exactly one of the two is marked.
    Select(schematicSizesButtonLarge, schematic.v() >= 0.001f);
    Select(schematicSizesButtonRealistic, schematic.v() < 0.001f);

    // One of the two sensors is enough to offer steering. The outer holder follows the option's
    // hidden flag, while the choice between controls and note inside it follows the hardware.
    const bool hasSensor = Plat::Accelerometer::Main().supported() || Plat::Gyroscope::Main().supported();
    Show(cameraDeviceOrientationHolder, !o->cameraDeviceOrientation.valueHidden, moved);
    Show(cameraDeviceOrientationAvailableHolder, hasSensor, moved);
    Show(cameraDeviceOrientationNotAvailableHolder, !hasSensor, moved);
    const bool steering = o->cameraDeviceOrientation.v();
    Select(cameraDeviceOrientationEnabled, steering);
    Select(cameraDeviceOrientationDisabled, !steering);
    // The sensor type and the smoothing are of use only while steering is on, so both rows are
    // hidden when it is off.
    Show(cameraDeviceOrientationTypeHolder, steering, moved);
    // The test is needed because the button is dereferenced to reach its scene object. Each sensor
    // button has its own hidden flag, so one can be missing while the other stays.
    if (cameraDeviceOrientationTypeAccelerometer) {
        Show(&cameraDeviceOrientationTypeAccelerometer->sceneObject(),
             !o->cameraDeviceOrientationAccelerometer.valueHidden, moved);
        Select(cameraDeviceOrientationTypeAccelerometer, o->cameraDeviceOrientationAccelerometer.v());
    }
    if (cameraDeviceOrientationTypeGyroscope) {
        Show(&cameraDeviceOrientationTypeGyroscope->sceneObject(), !o->cameraDeviceOrientationGyroscope.valueHidden,
             moved);
        Select(cameraDeviceOrientationTypeGyroscope, o->cameraDeviceOrientationGyroscope.v());
    }
    Show(cameraDeviceOrientationSmoothHolder, steering, moved);
    Select(cameraDeviceOrientationSmoothEnabled, o->cameraDeviceOrientationSmooth.v());
    Select(cameraDeviceOrientationSmoothDisabled, !o->cameraDeviceOrientationSmooth.v());

    Show(draggableBodiesHolder, !o->draggableBodies.valueHidden, moved);
    // A star as parent brings up the planets row and a planet the moons row. With another parent
    // type neither row is shown, even if the group itself is visible.
    Show(draggablePlanetsHolder, o->draggableParentType == Body::BodyType::Star, moved);
    Show(draggableMoonsHolder, o->draggableParentType == Body::BodyType::Planet, moved);
    const bool drag = o->draggableBodies.v();
    Select(draggablePlanetsEnabled, drag);
    Select(draggableMoonsEnabled, drag);
    Select(draggablePlanetsDisabled, !drag);
    Select(draggableMoonsDisabled, !drag);

    // Follows the hidden flag of the constellation lines and not their value, so the kind can
    // still be chosen while the lines are switched off.
    Show(constellationLinesTypeHolder, !o->showConstellationLines.valueHidden, moved);
    Select(buttonConstellationsLinesAsterisms, o->showConstellationAsterisms.v());
    Select(buttonConstellationsLinesBoundaries, o->showConstellationBoundaries.v());

    // The hidden flag of the azimutal line decides for the whole group; the flags of the other
    // guides are not looked at here.
    Show(nightskyGuidesHolder, !o->showAzimutalLine.valueHidden, moved);
    for (const Toggle& t : guides) Select(t.button, (o->*t.setting).v());
    // Off is marked only when both settings of the kind are false. With the line on and the grid
    // off, the line button is marked and the off button is not.
    for (std::size_t k = 0; k < guidesOff.size(); ++k)
        Select(guidesOff[k], !(o->*guides[k * 2].setting).v() && !(o->*guides[k * 2 + 1].setting).v());

    // The group is hidden when both of its rows are, so that no empty group is left on the page.
    const bool stars = !o->selectableStars.valueHidden, constellations = !o->selectableConstellations.valueHidden;
    Show(selectableHolder, stars || constellations, moved);
    Show(selectableStarsHolder, stars, moved);
    Show(selectableConstellationsHolder, constellations, moved);
    Select(buttonSelectableStarsOn, o->selectableStars.v());
    Select(buttonSelectableStarsOff, !o->selectableStars.v());
    Select(buttonSelectableConstellationsOn, o->selectableConstellations.v());
    Select(buttonSelectableConstellationsOff, !o->selectableConstellations.v());

    // The show and hide buttons take opposite marks from one value, so exactly one of them is
    // marked. A hidden option removes its whole row but keeps its value.
    for (const PairRow& p : pairs) {
        const SKV3Options::OptionsBool& s = o->*p.setting;
        Show(p.holder, !s.valueHidden, moved);
        Select(p.show, s.v());
        Select(p.hide, !s.v());
    }

    // Rows that appear or vanish change the height of their group, so the groups are stacked again
    // from the inside out. When nothing changed, the layout work is skipped.
    if (moved)
        for (Plat::RectTransform* s : stacks_) Rows::Stack(*s);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Options
