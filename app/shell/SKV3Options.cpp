/*
 * Holds the user's view settings and carries them into the view, its add-ons and the star group.
 * Init sets the defaults under the rules of the starting preset. Frame then follows the preset,
 * pinning settings anew when it changes, and runs ApplyOptionsValues: rules that depend on the
 * view fix or free settings, a pass without a change ends there, exclusive pairs are settled,
 * PushChanged writes the changed settings to their targets, and the values are saved as the last
 * ones. That order matters, because the pushes test changed() and the save must come after them.
 * Apart from this, the view's own event calls AfterElementsAttach, which sets star size,
 * brightness and line fading from the current positions.
 */
#include "app/shell/SKV3Options.h"

#include "app/shell/SKV3Engine.h"
#include "engine/ElementTarget.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"
#include "engine/base/Date.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/services/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "render/ModelPlanetSphere.h"
#include "render/SphereLines.h"
#include "sky/ConstellationsControl.h"
#include "sky/SphereGrid.h"
#include "sky/StarsGroup.h"
#include "startup/CameraDeviceOrientation.h"
#include "view_addons/enablers/BodiesEnabler.h"
#include "view_addons/interact/BodyDrag.h"
#include "view_addons/topics/BodyTopics.h"
#include "view_addons/topics/BodyTopicsVisibility.h"
#include "view_addons/topics/ConstellationTopics.h"
#include "view_addons/enablers/DSOEnabler.h"
#include "view_addons/topics/DSOTopics.h"
#include "view_addons/enablers/PathLineVisibility.h"
#include "view_addons/enablers/Schematizer.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/overlays/SphereGridAddon.h"
#include "view_addons/topics/StarTopics.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractMove.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Caelix::SKV3 {
namespace {

using Type = ViewPresets::Type;
using TopicsType = ViewAddons::ScreenTopics::ScreenTopicsAddon::EnableType;
using GridType = ViewAddons::SphereGrid::SphereGridLines::Type;

// Switching labels off leaves StatsOnly, not nothing.
TopicsType Topics(bool all) { return all ? TopicsType::All : TopicsType::StatsOnly; }

// The presets that look from far outside the solar system; they free the star position lines and
// restrict the constellation names.
bool IsFarPreset(Type p) { return p == Type::NearStars || p == Type::Galaxy; }

// One grid object shows either its line or its full grid. If both flags are set the line wins; if
// neither is, the type becomes None.
void SetGrid(ViewAddons::SphereGrid::SphereGridLines* grid, bool line, bool full)
{
    if (!grid) return;
    grid->type = line ? GridType::EquatorialLine : (full ? GridType::FullSphereGrid : GridType::None);
}

}  // namespace

// ---- Settings -----------------------------------------------------------------------------

SKV3Options::SKV3Options()
{
    // ChangedAny, the clearing of pins and the saving of last values walk this list. A setting
    // left out of it would not start a pass by its own change. The pointers lead to members of
    // this very object.
    all = {&schematizeSizesSolarSystem,
           &schematizeSizesNightsky,
           &schematizeSizesSolarSystemArchive,
           &schematizeSizesNightskyArchive,
           &cameraDeviceOrientation,
           &cameraDeviceOrientationAccelerometer,
           &cameraDeviceOrientationGyroscope,
           &cameraDeviceOrientationSmooth,
           &draggableBodies,
           &showPlanets,
           &showMoons,
           &showDwarfs,
           &showComets,
           &showSpacecrafts,
           &showStars,
           &showMessierObjects,
           &showStarsTopicsMain,
           &showMessierObjectsTopics,
           &showStarPositionLines,
           &showConstellationLines,
           &showConstellationNames,
           &showConstellationBoundaries,
           &showConstellationAsterisms,
           &constellationNamesLatin,
           &showAsteroidBelt,
           &showPathLines,
           &showScaleGrid,
           &showGroundAndAtmosphere,
           &showDistantNamesAndLines,
           &showAzimutalLine,
           &showAzimutalGrid,
           &showEquatorialLine,
           &showEquatorialGrid,
           &showEclipticLine,
           &showEclipticGrid,
           &showGalacticLine,
           &showGalacticGrid,
           &selectableConstellations,
           &selectableStars};
}

SKV3Options::~SKV3Options() = default;

// One text for the whole program, returned by reference so that the caller can write it. Being
// static in a function, it can be filled before the first settings object exists and it outlasts a
// reload of the scene.
std::string& SKV3Options::StartText()
{
    static std::string text;
    return text;
}

// Null while there is no engine or the engine has no view; the callers here test for it.
View* SKV3Options::view() const
{
    SKV3Engine* e = engine.get();
    return e ? e->view.get() : nullptr;
}

// Looks the list up once and keeps it. While none is found the cache stays empty and the next call
// searches again, so a list that appears later is still picked up.
ViewAddons::ViewAddonsList* SKV3Options::addons() const
{
    if (ViewAddons::ViewAddonsList* l = addons_.get()) return l;
    ViewAddons::ViewAddonsList* l = ViewAddons::ViewAddonsList::ForView(view());
    addons_ = l;
    return l;
}

// An input set directly on the settings goes before the one held by the look interaction. Null
// when neither exists, or when the look's input is of another type.
CameraDeviceOrientation* SKV3Options::deviceOrientation() const
{
    if (CameraDeviceOrientation* c = cameraDeviceOrientationInput.get()) return c;
    ViewAddons::ViewAddonsList* l = addons();
    ViewAddons::ViewInteractLook* look = l ? l->interactLook.get() : nullptr;
    return look ? dynamic_cast<CameraDeviceOrientation*>(look->cameraDeviceOrientation.get()) : nullptr;
}

void SKV3Options::Init()
{
    // A second call must not reset the user's values to the defaults or subscribe to the view
    // twice.
    if (initDone) return;
    initDone = true;
    if (ViewAddons::ViewAddonsList* l = addons()) {
        l->EnableAllAddons();
        // The schematic mode is switched on by the first pass below when the
        // preset's value is schematic (and off again at real values).
        if (l->schematizer) l->schematizer->sceneObject().SetActive(false);
        if (auto* topics = dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(l->screenTopics.get())) {
            topics->EnableAllTypes();
            // Has to follow EnableAllTypes, which would otherwise act on the label types after
            // these two were lowered.
            if (topics->starTopics) topics->starTopics->enableType = TopicsType::StatsOnly;
            if (topics->dsoTopics) topics->dsoTopics->enableType = TopicsType::StatsOnly;
        }
    }
    // The rules of the preset the settings start in (the first frame
    // re-prepares them when the view is recognised as another).
    ViewPresets* p = Presets();
    preset = p ? p->current() : Type::Other;
    // Reads `preset`, so it follows the assignment above. It precedes the defaults, so that their
    // immediate pass already runs under this preset's pins.
    UpdateCurrentPresetOptions();
    ResetDefaultValues(true);
    if (View* v = view()) {
        // The view is remembered because the token belongs to this view's event; at the end view()
        // may give null or another one.
        subscribedView_ = v;
        afterAttachToken_ = v->onUpdateView_AfterElementsAttach.Add([this] { AfterElementsAttach(); });
    }
}

// The event holds a lambda with a bare `this`, so it must be removed before the object goes. When
// the view is gone already there is nothing to remove from.
void SKV3Options::OnDestroy()
{
    if (View* v = subscribedView_.get()) {
        if (afterAttachToken_) v->onUpdateView_AfterElementsAttach.Remove(afterAttachToken_);
    }
    afterAttachToken_ = 0;
}

// The device input, when there is one, names its own default sensor and is initialised before
// being asked. Without it the gyroscope is preferred to the accelerometer. Neither supported
// leaves the whole group off.
void SKV3Options::SetDeviceOrientationDefaults()
{
    CameraDeviceOrientation* cdo = deviceOrientation();
    using Input = CameraDeviceOrientation::InputType;
    Input def = Input::None;
    if (cdo) {
        cdo->Init();
        def = cdo->inputTypeDefault;
    } else if (Plat::Gyroscope::Main().supported()) {
        def = Input::Gyroscope;
    } else if (Plat::Accelerometer::Main().supported()) {
        def = Input::Accelerometer;
    }
    // This is the setting's value; presets that do not free device orientation still pin it off in
    // UpdateCurrentPresetOptions.
    cameraDeviceOrientation.v(Plat::Gyroscope::Main().supported() || Plat::Accelerometer::Main().supported());
    cameraDeviceOrientationAccelerometer.v(def == Input::Accelerometer);
    cameraDeviceOrientationGyroscope.v(def == Input::Gyroscope);
    // Smoothing starts on for the accelerometer alone; with the gyroscope as default it starts
    // off.
    cameraDeviceOrientationSmooth.v(def == Input::Accelerometer);
}

// Writes values and leaves pins as they are. With applyImmediate the result reaches the view at
// once and without a tween; otherwise it waits for the next pass, so the caller can lay other
// values over the defaults first.
void SKV3Options::ResetDefaultValues(bool applyImmediate)
{
    schematizeSizesSolarSystem.v(1.0f);
    schematizeSizesNightsky.v(0.0f);
    schematizeSizesSolarSystemArchive.v(1.0f);
    schematizeSizesNightskyArchive.v(0.0f);
    SetDeviceOrientationDefaults();
    draggableBodies.v(false);
    showPlanets.v(true);
    showMoons.v(true);
    showDwarfs.v(true);
    showComets.v(false);
    showSpacecrafts.v(false);
    showStars.v(true);
    showMessierObjects.v(false);
    showStarsTopicsMain.v(false);
    showMessierObjectsTopics.v(true);
    showStarPositionLines.v(true);
    showConstellationLines.v(true);
    showConstellationNames.v(false);
    showConstellationBoundaries.v(false);
    showConstellationAsterisms.v(true);
    // Latin names are the default when the program runs in English; other languages start with
    // localized names.
    constellationNamesLatin.v(Plat::Localization::Instance().CurrentLanguageCode() == "en");
    showAsteroidBelt.v(true);
    showPathLines.v(true);
    showScaleGrid.v(true);
    showGroundAndAtmosphere.v(true);
    showDistantNamesAndLines.v(false);
    for (OptionsBool* b :
         {&showAzimutalLine, &showAzimutalGrid, &showEquatorialLine, &showEquatorialGrid, &showEclipticLine,
          &showEclipticGrid, &showGalacticLine, &showGalacticGrid, &selectableConstellations, &selectableStars})
        b->v(false);
    starsCountAuto.v(true);
    if (applyImmediate) ApplyOptionsValues(false);
}

void SKV3Options::Frame()
{
    // Presets may be missing; the settings then follow the rules of Other.
    ViewPresets* p = Presets();
    const Type current = p ? p->current() : Type::Other;
    if (preset != current) {
        // Night sky and solar system keep separate schematic values. Crossing between them changes
        // which one counts although neither value was edited, so one is marked as changed to make
        // PushChanged send the value now in force.
        if (preset == Type::Nightsky) {
            schematizeSizesNightsky.SetChanged();
        } else if (current == Type::Nightsky) {
            schematizeSizesSolarSystem.SetChanged();
        }
        // Set before the rules and the push below, since both read it to choose pins and the
        // schematic value.
        preset = current;
        UpdateCurrentPresetOptions();
    }
    ApplyOptionsValues(true);
    ViewAddons::ViewAddonsList* l = addons();
    if (auto* topics =
            l ? dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(l->screenTopics.get()) : nullptr) {
        // Runs in each frame, outside the change test, because it depends on the preset as well as
        // on a setting. With schematic sizes in the solar system, moons get StatsOnly labels;
        // otherwise their labels are all enabled.
        if (topics->bodyTopics) {
            const bool stats = preset == Type::SolarSystem && schematizeSizesSolarSystem.v() > 0.0f;
            topics->bodyTopics->paramsMoon.enableType = stats ? TopicsType::StatsOnly : TopicsType::All;
        }
    }
}

void SKV3Options::UpdateCurrentPresetOptions()
{
    // Pins of the previous preset must go first, or a setting that the new preset leaves free
    // would stay fixed.
    for (OptionsValue* o : all) o->ClearFixedAndHidden();
    ViewAddons::ViewAddonsList* l = addons();
    auto* schematizer = l ? dynamic_cast<ViewAddons::Schematizer*>(l->schematizer.get()) : nullptr;
    if (schematizer) schematizer->nightskyModeID.clear();
    // Device orientation is the reverse of the other settings: fixed off by default and freed by
    // the last line here when the preset allows it. That line has to come last, as it undoes this
    // pin.
    cameraDeviceOrientation.SetFixedAndHidden(false);

    ViewPresets* p = Presets();
    const ViewPresets::OptionRules rules = p ? p->RulesOf(preset) : ViewPresets::StandardRules(preset);
    for (const ViewPresets::Pin& pin : rules.fixedHidden) {
        // Pins carry a bool, so the cast lets through on/off settings only. An unknown name, or a
        // setting of another kind, ends in the log and the remaining pins still apply.
        if (auto* b = dynamic_cast<OptionsBool*>(Find(pin.name))) {
            b->SetFixedAndHidden(pin.value);
        } else {
            Plat::Log::Error("SKV3Options: a preset pins an unknown setting [{}]", pin.name);
        }
    }
    // A preset that says nothing about terrains keeps the choice of the one before.
    if (rules.setsTerrains) enableTerrains = rules.enableTerrains;
    if (schematizer && !rules.nightskyModeID.empty()) schematizer->nightskyModeID = std::string(rules.nightskyModeID);
    if (rules.freeDeviceOrientation) cameraDeviceOrientation.ClearFixedAndHidden();
}

// Decides anew in each pass which settings the view's present state allows. Pins set here can
// change what v() gives, so this runs before the changes are counted.
void SKV3Options::ApplyViewRules()
{
    View* v = view();
    ViewAddons::ViewAddonsList* l = addons();

    // Schematic sizes.
    if (preset == Type::SolarSystem) {
        schematizeSizesSolarSystem.ClearFixedAndHidden();
        // Looked at only while sizes are real: close to a body, switching to schematic sizes is
        // withheld, but a view already schematic is not forced back.
        if (!(schematizeSizesSolarSystem.v() > 0.0f) && v) {
            Element* e = v->target().focus().GetElementOrCreatedGroupKeyElement();
            if (e) {
                const auto& table = ViewAddons::Schematizer::SchemSize();
                if (table.find(e->id) != table.end()) {
                    const MSpace& p = e->viewPosition();
                    const float d = p.vector().magnitude();
                    const float r = e->radius().GetSize(p.space());
                    // Both lengths are in the space of the body's view position. For a radius of
                    // 1000 the limit is 2500: at distance 2400 the setting is fixed to 0, at 2600
                    // it stays free.
                    if (d < 2.5f * r) schematizeSizesSolarSystem.SetFixedAndHidden(0.0f);
                }
            }
        }
    } else if (preset == Type::Nightsky) {
        schematizeSizesNightsky.ClearFixedAndHidden();
    } else {
        // Outside the two presets with schematic sizes both values are fixed to real sizes.
        schematizeSizesSolarSystem.SetFixedAndHidden(0.0f);
        schematizeSizesNightsky.SetFixedAndHidden(0.0f);
    }

    // Position lines: only far out and while no flight is moving.
    auto* move = l ? dynamic_cast<ViewAddons::ViewInteractMove*>(l->interactMove.get()) : nullptr;
    // A missing move interaction counts as no flight. During a flight the lines are pinned off and
    // come back in the first pass after it.
    if (IsFarPreset(preset) && !(move && move->moving())) {
        showStarPositionLines.ClearFixedAndHidden();
    } else {
        showStarPositionLines.SetFixedAndHidden(false);
    }

    // Belts: hidden with the schematic value.
    {
        OptionsFloat& s = schematizeSizes();
        // Only the hidden flag is written, so the user's choice for the belts survives. At value 0
        // the entry is hidden; otherwise it follows the schematic setting's own flag.
        showAsteroidBelt.valueHidden = s.v() == 0.0f ? true : s.valueHidden;
    }

    // Body drag.
    draggableParentType = Body::BodyType::Other;
    // Pinned off first and freed only when a draggable parent is found, so a night sky, a missing
    // add-on or no valid parent all end with dragging off.
    draggableBodies.SetFixedAndHidden(false);
    if (preset != Type::Nightsky && l) {
        if (auto* drag = dynamic_cast<ViewAddons::BodyDrag*>(l->bodyDrag.get())) {
            if (Body* parent = drag->FindFirstValidDraggableParent()) {
                draggableParentType = parent->type;
                draggableBodies.ClearFixedAndHidden();
            }
        }
    }

    // Device orientation.
    if (cameraDeviceOrientation.v()) {
        // Each sensor's setting is free only when the device has that sensor; with device
        // orientation off, all three dependent settings are pinned off.
        if (Plat::Accelerometer::Main().supported())
            cameraDeviceOrientationAccelerometer.ClearFixedAndHidden();
        else
            cameraDeviceOrientationAccelerometer.SetFixedAndHidden(false);
        if (Plat::Gyroscope::Main().supported())
            cameraDeviceOrientationGyroscope.ClearFixedAndHidden();
        else
            cameraDeviceOrientationGyroscope.SetFixedAndHidden(false);
        cameraDeviceOrientationSmooth.ClearFixedAndHidden();
    } else {
        cameraDeviceOrientationAccelerometer.SetFixedAndHidden(false);
        cameraDeviceOrientationGyroscope.SetFixedAndHidden(false);
        cameraDeviceOrientationSmooth.SetFixedAndHidden(false);
    }

    // Labels of stars and deep-sky objects only with what they name.
    if (showStars.v())
        showStarsTopicsMain.ClearFixedAndHidden();
    else
        showStarsTopicsMain.SetFixedAndHidden(false);
    if (showMessierObjects.v())
        showMessierObjectsTopics.ClearFixedAndHidden();
    else
        showMessierObjectsTopics.SetFixedAndHidden(false);

    // Constellation figures: only near the star group (or with distant lines).
    bool near = true;
    // Without a star group `near` stays true and the figures remain available.
    if (v && v->elementsAll.starsGroup) {
        Element* group = static_cast<Element*>(v->elementsAll.starsGroup);
        // The target is rebuilt only when the group is another object than the one it holds.
        if (starsGroupTarget_.IsEmpty() || starsGroupTarget_.GetElement() != group) starsGroupTarget_.SetElement(group);
        v->target().FindElementViewPositonAndRotation(starsGroupTarget_, sunPosition, std::nan(""));
        const MDist& limit = ViewPresets::focusDistance_maxSolarSystem;
        // The limit is converted into the space of the position, because the two numbers can be
        // compared in the same unit only.
        near = sunPosition.vector().magnitude() <= limit.GetSize(sunPosition.space());
    }
    if (near || showDistantNamesAndLines.v())
        showConstellationLines.ClearFixedAndHidden();
    else
        showConstellationLines.SetFixedAndHidden(false);
}

bool SKV3Options::ChangedAny() const
{
    return std::any_of(all.begin(), all.end(), [](const OptionsValue* o) { return o->changed(); });
}

// Keeps two settings from being on together: the one just switched on switches the other off. If a
// grid is on and its line is turned on, the grid goes off. If both were turned on in one pass, the
// first argument stays. Switching one off does not touch the other.
void SKV3Options::ApplySingleValue(OptionsBool& first, OptionsBool& second)
{
    if (first.changed() && first.v()) {
        second.v(false);
    } else if (second.changed() && second.v()) {
        first.v(false);
    }
}

void SKV3Options::ApplyOptionsValues(bool tween)
{
    if (!autoUpdate) return;
    // Must precede ChangedAny: a pin set by these rules can itself be the change that has to be
    // pushed.
    ApplyViewRules();
    changed = ChangedAny();
    if (!changed) return;

    // Settled before the push, so that the targets do not see both settings of a pair on.
    ApplySingleValue(cameraDeviceOrientationAccelerometer, cameraDeviceOrientationGyroscope);
    ApplySingleValue(showConstellationAsterisms, showConstellationBoundaries);
    ApplySingleValue(showAzimutalLine, showAzimutalGrid);
    ApplySingleValue(showEquatorialLine, showEquatorialGrid);
    ApplySingleValue(showEclipticLine, showEclipticGrid);
    ApplySingleValue(showGalacticLine, showGalacticGrid);
    ApplySingleValue(selectableStars, selectableConstellations);

    if (!IsFarPreset(preset) || showDistantNamesAndLines.v()) {
        showConstellationNames.ClearFixedAndHidden();
        constellationNamesLatin.ClearFixedAndHidden();
    } else {
        showConstellationNames.SetFixedAndHidden(false);
        constellationNamesLatin.SetFixedAndHidden(false);
    }

    PushChanged(tween);
    // Saving earlier would make changed() false inside PushChanged, and nothing would reach the
    // view.
    for (OptionsValue* o : all) o->SaveValueLast();

    ViewAddons::ViewAddonsList* l = addons();
    // Hiding the planets disables the earth along with its type. On the night sky it is the ground
    // under the observer, so its id is enabled again.
    if (auto* enabler = l ? dynamic_cast<ViewAddons::BodiesEnabler*>(l->bodiesEnabler.get()) : nullptr)
        enabler->ReenableIDs("earth", !showPlanets.v() && preset == Type::Nightsky);
    // Comes after PushChanged, which writes the plain setting to the same flag; on the night sky
    // this line has the last word and allows distant labels.
    if (auto* vis = l ? dynamic_cast<ViewAddons::BodyTopicsVisibility*>(l->bodyTopicsVisibility.get()) : nullptr)
        vis->allowDistant = preset == Type::Nightsky ? true : showDistantNamesAndLines.v();
}

// Writes settings to their targets, mostly those reported as changed. A missing add-on or star
// group skips its own part and the rest goes on.
void SKV3Options::PushChanged(bool tween)
{
    View* v = view();
    ViewAddons::ViewAddonsList* l = addons();
    Stars::StarsGroup* stars = v ? v->elementsAll.starsGroup : nullptr;
    auto* schematizer = l ? dynamic_cast<ViewAddons::Schematizer*>(l->schematizer.get()) : nullptr;
    auto* topics = l ? dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(l->screenTopics.get()) : nullptr;
    auto* look = l ? l->interactLook.get() : nullptr;
    CameraDeviceOrientation* cdo = deviceOrientation();

    // #1, #2: one call with the current preset's value.
    // An inactive schematizer already shows real sizes: only a schematic
    // value switches it on, also when it is the value the schematizer holds
    // (which alone would leave it off).
    if ((schematizeSizesSolarSystem.changed() || schematizeSizesNightsky.changed()) && schematizer) {
        // Value 0 is sent only to an active schematizer, which then goes back to real sizes. An
        // inactive one is left alone.
        const float value = schematizeSizes().v();
        if (value != 0.0f) schematizer->sceneObject().SetActive(true);
        if (value != 0.0f || schematizer->sceneObject().activeInHierarchy()) schematizer->SchematizeSizes(value, tween);
    }
    if (cameraDeviceOrientation.changed() && look) {
        using Rot = ViewAddons::ViewInteractLook::CameraDeviceOrientationRotationType;
        look->cameraDeviceOrientationRotationType =
            cameraDeviceOrientation.v() ? Rot::OverrideLookRotations : Rot::None;
    }
    // The input holds its sensors only while the device may steer.
    if (cameraDeviceOrientation.changed() && cdo) cdo->enabled(cameraDeviceOrientation.v());
    if ((cameraDeviceOrientationAccelerometer.changed() || cameraDeviceOrientationGyroscope.changed()) && cdo) {
        using Input = CameraDeviceOrientation::InputType;
        // The accelerometer wins if both are on; with both off the input type is None.
        cdo->inputType(cameraDeviceOrientationAccelerometer.v() ? Input::Accelerometer
                       : cameraDeviceOrientationGyroscope.v()   ? Input::Gyroscope
                                                                : Input::None);
    }
    // Written in each push, changed or not, and after the input type above, so that the smoothing
    // reaches the input in use now.
    if (cdo) {
        if (CameraDeviceOrientation::DeviceOrientationInput* in = cdo->input())
            in->enableLowPass = cameraDeviceOrientationSmooth.v();
    }
    if (draggableBodies.changed() && l && l->bodyDrag) l->bodyDrag->sceneObject().SetActive(draggableBodies.v());

    if (auto* enabler = l ? dynamic_cast<ViewAddons::BodiesEnabler*>(l->bodiesEnabler.get()) : nullptr) {
        const std::pair<OptionsBool*, Body::BodyType> types[] = {{&showPlanets, Body::BodyType::Planet},
                                                                 {&showMoons, Body::BodyType::Moon},
                                                                 {&showDwarfs, Body::BodyType::Dwarf},
                                                                 {&showComets, Body::BodyType::Comet},
                                                                 {&showSpacecrafts, Body::BodyType::Spacecraft}};
        for (const auto& [setting, type] : types) {
            // The enabler takes the opposite sense, disable instead of show, hence the negation.
            if (setting->changed()) enabler->DisableType(type, !setting->v());
        }
    }
    // AfterElementsAttach writes this flag as well and combines it with the daylight, so the star
    // setting alone does not decide it.
    if (showStars.changed() && stars) stars->stars.enableParticles = showStars.v();
    if (showMessierObjects.changed() && l) {
        if (auto* dso = dynamic_cast<ViewAddons::DSOEnabler*>(l->dsoEnabler.get()))
            dso->disableMessierObjects = !showMessierObjects.v();
    }
    if (showStarsTopicsMain.changed() && topics && topics->starTopics)
        topics->starTopics->enableType = Topics(showStarsTopicsMain.v());
    if (showMessierObjectsTopics.changed() && topics && topics->dsoTopics)
        topics->dsoTopics->enableType = Topics(showMessierObjectsTopics.v());
    if (showStarPositionLines.changed() && l && l->positionLines)
        l->positionLines->sceneObject().SetActive(showStarPositionLines.v());
    if (stars) {
        using CType = Stars::ConstellationsControl::EnableType;
        Stars::ConstellationsControl& c = stars->constellations;
        // Lines switched off become StatsOnly here too, in the same way as the labels.
        if (showConstellationLines.changed()) c.enableType = showConstellationLines.v() ? CType::All : CType::StatsOnly;
        if (showConstellationBoundaries.changed()) {
            c.enableBoundaryLines = showConstellationBoundaries.v();
            c.enableLinesAsterisSwitch2DTo3D = true;
        }
        if (showConstellationAsterisms.changed()) c.enableAsterismLines = showConstellationAsterisms.v();
        if (constellationNamesLatin.changed())
            c.data.nameSource = constellationNamesLatin.v() ? Stars::ConstellationsData::NameSource::Latin
                                                            : Stars::ConstellationsData::NameSource::Localized;
    }
    if (showConstellationNames.changed() && topics && topics->constellationTopics)
        topics->constellationTopics->enableType = Topics(showConstellationNames.v());
    if (constellationNamesLatin.changed() && topics && topics->constellationTopics)
        topics->constellationTopics->nameSource = constellationNamesLatin.v()
                                                      ? Stars::ConstellationsData::NameSource::Latin
                                                      : Stars::ConstellationsData::NameSource::Localized;
    if (showAsteroidBelt.changed() && schematizer) {
        // One setting drives both belts.
        schematizer->enableAsteroidBelt = showAsteroidBelt.v();
        schematizer->enableKuiperBelt = showAsteroidBelt.v();
    }
    if (showPathLines.changed() && l) {
        if (auto* paths = dynamic_cast<ViewAddons::PathLineVisibility*>(l->pathLineVisibility.get()))
            paths->allow = showPathLines.v();
    }
    if (showScaleGrid.changed() && l && l->groundGrid) l->groundGrid->sceneObject().SetActive(showScaleGrid.v());

    // Called without a test, as it does its own: it depends on the preset's enableTerrains besides
    // the setting.
    ApplyGroundBlock();

    if (showDistantNamesAndLines.changed() && l) {
        if (auto* paths = dynamic_cast<ViewAddons::PathLineVisibility*>(l->pathLineVisibility.get()))
            paths->allowDistant = showDistantNamesAndLines.v();
        if (auto* vis = dynamic_cast<ViewAddons::BodyTopicsVisibility*>(l->bodyTopicsVisibility.get()))
            vis->allowDistant = showDistantNamesAndLines.v();
    }

    auto* gridAddon = l ? dynamic_cast<ViewAddons::SphereGrid::SphereGridAddon*>(l->sphereGrid.get()) : nullptr;
    ViewAddons::SphereGrid::SphereGridElement* grid = gridAddon ? gridAddon->gridElement.get() : nullptr;
    if (grid) {
        // Line and full grid share one type field, so a change of either writes both.
        if (showAzimutalLine.changed() || showAzimutalGrid.changed())
            SetGrid(grid->linesAzimutal.get(), showAzimutalLine.v(), showAzimutalGrid.v());
        if (showEquatorialLine.changed() || showEquatorialGrid.changed())
            SetGrid(grid->linesEquatorial.get(), showEquatorialLine.v(), showEquatorialGrid.v());
        if (showEclipticLine.changed() || showEclipticGrid.changed())
            SetGrid(grid->linesEcliptic.get(), showEclipticLine.v(), showEclipticGrid.v());
        if (showGalacticLine.changed() || showGalacticGrid.changed())
            SetGrid(grid->linesGalactic.get(), showGalacticLine.v(), showGalacticGrid.v());
    }
    if ((selectableConstellations.changed() || selectableStars.changed()) && stars) {
        using Find = Stars::StarsGroup::EnableFindingPointerObject;
        // Only one kind of object can be found by the pointer at a time, and constellations go
        // before stars.
        stars->enableFindingPointerObject = selectableConstellations.v() ? Find::Constellation
                                            : selectableStars.v()        ? Find::Star
                                                                         : Find::None;
    }
}

void SKV3Options::ApplyGroundBlock()
{
    if (!showGroundAndAtmosphere.changed() && enableTerrains == enableTerrainsPrev) return;
    enableTerrainsPrev = enableTerrains;
    View* v = view();
    if (!v) return;
    const bool show = showGroundAndAtmosphere.v();
    for (Element* t : v->elementsAll.terrains) {
        // Terrains need both the setting and the preset, the earth and its atmosphere just the
        // setting. With show on and enableTerrains off, the terrains vanish while the earth is
        // still drawn.
        if (t) t->enableElement = show && enableTerrains;
    }
    auto it = v->elementsAll.bodyIDDict.find("earth");
    // A scene without the earth is valid; the terrains above are already done by then.
    if (it == v->elementsAll.bodyIDDict.end() || !it->second) return;
    Body* earth = it->second;
    earth->enableDisplay = show;
    if (auto* model = dynamic_cast<ModelPlanetSphere*>(earth->model.get())) model->enableAtmosphere = show;
}

// Called through the view's update event, so it works from the positions of that update, also in
// frames where no setting changed.
void SKV3Options::AfterElementsAttach()
{
    View* v = view();
    if (!v || !v->elementsAll.starsGroup) return;
    const float p = GetStarsHighlightPercent();
    Stars::StarsControl& s = v->elementsAll.starsGroup->stars;
    // The day sky over the ground: with the atmosphere drawn and the Sun up,
    // the stars, figures and grids fade as the sky brightens.
    daylightShare = 0.0f;
    // The share was reset to 0 just above, so other presets, a hidden atmosphere or a missing
    // earth or sun give a full night sky.
    if (preset == Type::Nightsky && showGroundAndAtmosphere.v()) {
        const auto& bodies = v->elementsAll.bodyIDDict;
        const auto earth = bodies.find("earth");
        const auto sun = bodies.find("sun");
        if (earth != bodies.end() && sun != bodies.end() && earth->second && sun->second) {
            const MSpace& e = earth->second->viewPosition();
            const float distance = e.vector().magnitude();
            // The radius is asked for in the space of the earth's position, to match the unit of
            // `distance`.
            const float radius = earth->second->radius().GetSize(e.space());
            daylightShare = DaylightShare(e.vector(), distance, radius, sun->second->viewPosition().vector());
        }
    }
    // A highlight of 0.5 gives a particle scale of 1.2 and a brightness of 1.3, the latter then
    // multiplied by the daylight factor. At 0 both start from 1.
    s.particleScale = Plat::Mathf::Lerp(1.0f, 1.4f, p);
    s.brightnessScale = Plat::Mathf::Lerp(1.0f, 1.6f, p) * StarsDaylightScale(daylightShare);
    // In full day no star shows through the sky (even the faintest image of
    // the star atlas would); the pointer still finds them.
    s.enableParticles = showStars.v() && daylightShare < kStarsHiddenDaylight;
    // Out in space the sky's lines stand back behind the orbits' paths.
    SphereLineWidth::skyLinesFade() =
        LinesDaylightFade(daylightShare) * (preset == Type::Nightsky ? 1.0f : kSpaceLinesFade);
}

ViewPresets* SKV3Options::Presets() const
{
    // Presets set directly on the settings go before those of the engine.
    if (presets) return presets;
    SKV3Engine* e = engine.get();
    return e ? e->viewPresets.get() : nullptr;
}

void SKV3Options::Describe(Plat::FieldList& f)
{
    // The settings in `all` are not listed here; they get their values from the defaults.
    f.Add("engine", &SKV3Options::engine);
    f.Add("cameraDeviceOrientationInput", &SKV3Options::cameraDeviceOrientationInput);
    f.Add("autoUpdate", &SKV3Options::autoUpdate);
}

}  // namespace Caelix::SKV3
