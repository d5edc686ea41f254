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

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

TopicsType Topics(bool all) { return all ? TopicsType::All : TopicsType::StatsOnly; }

// The split of `text` on `sep`, empty parts kept, into `out` (cleared).
void Split(std::string_view text, std::string_view sep, std::vector<std::string_view>& out)
{
    out.clear();
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(sep, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            return;
        }
        out.push_back(text.substr(from, at - from));
        from = at + sep.size();
    }
}

bool IsFarPreset(Type p) { return p == Type::NearStars || p == Type::Galaxy; }

void SetGrid(ViewAddons::SphereGrid::SphereGridLines* grid, bool line, bool full)
{
    if (!grid) return;
    grid->type = line ? GridType::EquatorialLine : (full ? GridType::FullSphereGrid : GridType::None);
}

}  // namespace

// ---- Values ---------------------------------------------------------------------------

void SKV3Options::OptionsValue::DeserializeValue(std::string_view text)
{
    if (!ReadValue(text)) Plat::Log::Error(ValueError());
}

bool SKV3Options::OptionsValue::ReadValue(std::string_view text)
{
    (void)text;
    return false;
}

const char* SKV3Options::OptionsValue::ValueError() const
{
    return "SKV3Options Value DeserializeValue Error - Needs to Override";
}

bool SKV3Options::OptionsValue::TryDeserializeString(std::string_view item)
{
    const std::size_t eq = item.find('=');
    if (item.empty() || eq == std::string_view::npos || item.find('=', eq + 1) != std::string_view::npos) {
        Plat::Log::Error("SKV3Options Value TryDeserializeString Error");
        return false;
    }
    if (item.substr(0, eq) != name) return false;
    DeserializeValue(item.substr(eq + 1));
    return true;
}

std::string SKV3Options::OptionsBool::SerializeString() const { return name + "=" + (_v ? "True" : "False"); }

bool SKV3Options::OptionsBool::ReadValue(std::string_view text)
{
    const std::string_view t = Trim(text);
    if (EqualsNoCase(t, "true")) {
        _v = true;
    } else if (EqualsNoCase(t, "false")) {
        _v = false;
    } else {
        return false;
    }
    return true;
}

const char* SKV3Options::OptionsBool::ValueError() const { return "SKV3Options ValueBool DeserializeValue Error"; }

std::string SKV3Options::OptionsFloat::SerializeString() const
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof(buf), _v);
    return name + "=" + std::string(buf, r.ec == std::errc() ? r.ptr : buf);
}

bool SKV3Options::OptionsFloat::ReadValue(std::string_view text)
{
    const std::string_view t = Trim(text);
    float value = 0.0f;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    // Every number setting is a schematic size, a blend from 0 to 1: a value
    // outside it (or not a number) would reach the sizes of the bodies.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !(value >= 0.0f && value <= 1.0f))
        return false;
    _v = value;
    return true;
}

const char* SKV3Options::OptionsFloat::ValueError() const { return "SKV3Options ValueFloat DeserializeValue Error"; }

// ---- Snapshot holder --------------------------------------------------------------------

SKV3Options::SerializedOptionsObject* SKV3Options::SerializedOptionsObject::GetOrCreate()
{
    if (SerializedOptionsObject* a = A.get()) return a;
    Plat::SceneObject* o = Plat::Scene::Current().CreateObject("SerializedOptions");
    SerializedOptionsObject* holder = o->AddComponent<SerializedOptionsObject>();
    o->DontDestroyOnLoad();
    A = holder;
    return holder;
}

// ---- Settings -----------------------------------------------------------------------------

SKV3Options::SKV3Options()
{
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

std::string& SKV3Options::StartText()
{
    static std::string text;
    return text;
}

View* SKV3Options::view() const
{
    SKV3Engine* e = engine.get();
    return e ? e->view.get() : nullptr;
}

ViewAddons::ViewAddonsList* SKV3Options::addons() const
{
    if (ViewAddons::ViewAddonsList* l = addons_.get()) return l;
    ViewAddons::ViewAddonsList* l = ViewAddons::ViewAddonsList::ForView(view());
    addons_ = l;
    return l;
}

CameraDeviceOrientation* SKV3Options::deviceOrientation() const
{
    if (CameraDeviceOrientation* c = cameraDeviceOrientationInput.get()) return c;
    ViewAddons::ViewAddonsList* l = addons();
    ViewAddons::ViewInteractLook* look = l ? l->interactLook.get() : nullptr;
    return look ? dynamic_cast<CameraDeviceOrientation*>(look->cameraDeviceOrientation.get()) : nullptr;
}

void SKV3Options::Init()
{
    if (initDone) return;
    initDone = true;
    if (ViewAddons::ViewAddonsList* l = addons()) {
        l->EnableAllAddons();
        // The schematic mode is switched on by the first pass below when the
        // preset's value is schematic (and off again at real values).
        if (l->schematizer) l->schematizer->sceneObject().SetActive(false);
        if (auto* topics = dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(l->screenTopics.get())) {
            topics->EnableAllTypes();
            if (topics->starTopics) topics->starTopics->enableType = TopicsType::StatsOnly;
            if (topics->dsoTopics) topics->dsoTopics->enableType = TopicsType::StatsOnly;
        }
    }
    // The rules of the preset the settings start in (the first frame
    // re-prepares them when the view is recognised as another).
    ViewPresets* p = Presets();
    preset = p ? p->current() : Type::Other;
    UpdateCurrentPresetOptions();
    ResetDefaultValues(true);
    if (View* v = view()) {
        subscribedView_ = v;
        afterAttachToken_ = v->onUpdateView_AfterElementsAttach.Add([this] { AfterElementsAttach(); });
    }
}

void SKV3Options::OnDestroy()
{
    if (View* v = subscribedView_.get()) {
        if (afterAttachToken_) v->onUpdateView_AfterElementsAttach.Remove(afterAttachToken_);
    }
    afterAttachToken_ = 0;
}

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
    cameraDeviceOrientation.v(Plat::Gyroscope::Main().supported() || Plat::Accelerometer::Main().supported());
    cameraDeviceOrientationAccelerometer.v(def == Input::Accelerometer);
    cameraDeviceOrientationGyroscope.v(def == Input::Gyroscope);
    cameraDeviceOrientationSmooth.v(def == Input::Accelerometer);
}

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
    ViewPresets* p = Presets();
    const Type current = p ? p->current() : Type::Other;
    if (preset != current) {
        if (preset == Type::Nightsky) {
            schematizeSizesNightsky.SetChanged();
        } else if (current == Type::Nightsky) {
            schematizeSizesSolarSystem.SetChanged();
        }
        preset = current;
        UpdateCurrentPresetOptions();
    }
    ApplyOptionsValues(true);
    ViewAddons::ViewAddonsList* l = addons();
    if (auto* topics =
            l ? dynamic_cast<ViewAddons::ScreenTopics::ScreenTopicsAddon*>(l->screenTopics.get()) : nullptr) {
        if (topics->bodyTopics) {
            const bool stats = preset == Type::SolarSystem && schematizeSizesSolarSystem.v() > 0.0f;
            topics->bodyTopics->paramsMoon.enableType = stats ? TopicsType::StatsOnly : TopicsType::All;
        }
    }
}

void SKV3Options::UpdateCurrentPresetOptions()
{
    for (OptionsValue* o : all) o->ClearFixedAndHidden();
    ViewAddons::ViewAddonsList* l = addons();
    auto* schematizer = l ? dynamic_cast<ViewAddons::Schematizer*>(l->schematizer.get()) : nullptr;
    if (schematizer) schematizer->nightskyModeID.clear();
    cameraDeviceOrientation.SetFixedAndHidden(false);

    ViewPresets* p = Presets();
    const ViewPresets::OptionRules rules = p ? p->RulesOf(preset) : ViewPresets::StandardRules(preset);
    for (const ViewPresets::Pin& pin : rules.fixedHidden) {
        if (auto* b = dynamic_cast<OptionsBool*>(Find(pin.name))) {
            b->SetFixedAndHidden(pin.value);
        } else {
            Plat::Log::Error("SKV3Options: a preset pins an unknown setting [{}]", pin.name);
        }
    }
    if (rules.setsTerrains) enableTerrains = rules.enableTerrains;
    if (schematizer && !rules.nightskyModeID.empty()) schematizer->nightskyModeID = std::string(rules.nightskyModeID);
    if (rules.freeDeviceOrientation) cameraDeviceOrientation.ClearFixedAndHidden();
}

void SKV3Options::ApplyViewRules()
{
    View* v = view();
    ViewAddons::ViewAddonsList* l = addons();

    // Schematic sizes.
    if (preset == Type::SolarSystem) {
        schematizeSizesSolarSystem.ClearFixedAndHidden();
        if (!(schematizeSizesSolarSystem.v() > 0.0f) && v) {
            Element* e = v->target().focus().GetElementOrCreatedGroupKeyElement();
            if (e) {
                const auto& table = ViewAddons::Schematizer::SchemSize();
                if (table.find(e->id) != table.end()) {
                    const MSpace& p = e->viewPosition();
                    const float d = p.vector().magnitude();
                    const float r = e->radius().GetSize(p.space());
                    if (d < 2.5f * r) schematizeSizesSolarSystem.SetFixedAndHidden(0.0f);
                }
            }
        }
    } else if (preset == Type::Nightsky) {
        schematizeSizesNightsky.ClearFixedAndHidden();
    } else {
        schematizeSizesSolarSystem.SetFixedAndHidden(0.0f);
        schematizeSizesNightsky.SetFixedAndHidden(0.0f);
    }

    // Position lines: only far out and while no flight is moving.
    auto* move = l ? dynamic_cast<ViewAddons::ViewInteractMove*>(l->interactMove.get()) : nullptr;
    if (IsFarPreset(preset) && !(move && move->moving())) {
        showStarPositionLines.ClearFixedAndHidden();
    } else {
        showStarPositionLines.SetFixedAndHidden(false);
    }

    // Belts: hidden with the schematic value.
    {
        OptionsFloat& s = schematizeSizes();
        showAsteroidBelt.valueHidden = s.v() == 0.0f ? true : s.valueHidden;
    }

    // Body drag.
    draggableParentType = Body::BodyType::Other;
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
    if (v && v->elementsAll.starsGroup) {
        Element* group = static_cast<Element*>(v->elementsAll.starsGroup);
        if (starsGroupTarget_.IsEmpty() || starsGroupTarget_.GetElement() != group) starsGroupTarget_.SetElement(group);
        v->target().FindElementViewPositonAndRotation(starsGroupTarget_, sunPosition, std::nan(""));
        const MDist& limit = ViewPresets::focusDistance_maxSolarSystem;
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
    ApplyViewRules();
    changed = ChangedAny();
    if (!changed) return;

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
    for (OptionsValue* o : all) o->SaveValueLast();

    ViewAddons::ViewAddonsList* l = addons();
    if (auto* enabler = l ? dynamic_cast<ViewAddons::BodiesEnabler*>(l->bodiesEnabler.get()) : nullptr)
        enabler->ReenableIDs("earth", !showPlanets.v() && preset == Type::Nightsky);
    if (auto* vis = l ? dynamic_cast<ViewAddons::BodyTopicsVisibility*>(l->bodyTopicsVisibility.get()) : nullptr)
        vis->allowDistant = preset == Type::Nightsky ? true : showDistantNamesAndLines.v();
}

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
        cdo->inputType(cameraDeviceOrientationAccelerometer.v() ? Input::Accelerometer
                       : cameraDeviceOrientationGyroscope.v()   ? Input::Gyroscope
                                                                : Input::None);
    }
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
            if (setting->changed()) enabler->DisableType(type, !setting->v());
        }
    }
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
        schematizer->enableAsteroidBelt = showAsteroidBelt.v();
        schematizer->enableKuiperBelt = showAsteroidBelt.v();
    }
    if (showPathLines.changed() && l) {
        if (auto* paths = dynamic_cast<ViewAddons::PathLineVisibility*>(l->pathLineVisibility.get()))
            paths->allow = showPathLines.v();
    }
    if (showScaleGrid.changed() && l && l->groundGrid) l->groundGrid->sceneObject().SetActive(showScaleGrid.v());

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
        if (t) t->enableElement = show && enableTerrains;
    }
    auto it = v->elementsAll.bodyIDDict.find("earth");
    if (it == v->elementsAll.bodyIDDict.end() || !it->second) return;
    Body* earth = it->second;
    earth->enableDisplay = show;
    if (auto* model = dynamic_cast<ModelPlanetSphere*>(earth->model.get())) model->enableAtmosphere = show;
}

// ---- Text form --------------------------------------------------------------------------

std::string SKV3Options::SerializeString() const
{
    std::string out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i) out += '|';
        out += all[i]->SerializeString();
    }
    return out;
}

void SKV3Options::DeserializeString(std::string_view text)
{
    if (text.empty()) {
        Plat::Log::Error("SKV3Options ValueBool DeserializeValue Error");
        return;
    }
    // Each bad item is logged once, with its number and where it starts,
    // and only the first few of them: a long damaged text logs a few lines.
    std::size_t bad = 0;
    const auto report = [&bad](const char* what, std::size_t number, std::size_t at, std::string_view item) {
        if (++bad > MaxLoggedBadItems) return;
        constexpr std::size_t shown = 60;
        std::string_view part = item.substr(0, shown);
        // Cut on a character boundary.
        if (part.size() < item.size()) {
            while (!part.empty() && (static_cast<unsigned char>(item[part.size()]) & 0xC0) == 0x80)
                part.remove_suffix(1);
        }
        Plat::Log::Error("{} [item {}, byte {}] [{}{}]", what, number, at, part,
                         part.size() < item.size() ? "..." : "");
    };
    std::size_t from = 0;
    std::size_t number = 0;
    while (from <= text.size()) {
        std::size_t at = text.find('|', from);
        if (at == std::string_view::npos) at = text.size();
        const std::string_view item = text.substr(from, at - from);
        ++number;
        const std::size_t eq = item.find('=');
        if (item.empty() || eq == std::string_view::npos || item.find('=', eq + 1) != std::string_view::npos) {
            report("SKV3Options Value TryDeserializeString Error", number, from, item);
        } else if (OptionsValue* o = Find(item.substr(0, eq))) {
            if (!o->ReadValue(item.substr(eq + 1))) report(o->ValueError(), number, from, item);
        } else {
            report("SKV3Options: unknown setting", number, from, item);
        }
        from = at + 1;
    }
    if (bad > MaxLoggedBadItems)
        Plat::Log::Error("SKV3Options: and {} more bad items in the settings text", bad - MaxLoggedBadItems);
}

SKV3Options::OptionsValue* SKV3Options::Find(std::string_view name) const
{
    for (OptionsValue* o : all) {
        if (o->name == name) return o;
    }
    return nullptr;
}

void SKV3Options::SaveKeepsakeValues() const
{
    Plat::PlayerPrefs::SetString(SavedOptionsKey, SerializeString());
    Plat::PlayerPrefs::Save();
}

void SKV3Options::LoadKeepsakeValues()
{
    if (!HasKeepsakeValuesSaved()) {
        Plat::Log::Error("error trying to load skv3 options while no options saved");
        return;
    }
    DeserializeString(Plat::PlayerPrefs::GetString(SavedOptionsKey));
}

bool SKV3Options::HasKeepsakeValuesSaved() { return Plat::PlayerPrefs::HasKey(SavedOptionsKey); }

// ---- Schematic sizes -----------------------------------------------------------------------

SKV3Options::OptionsFloat& SKV3Options::schematizeSizes()
{
    return preset == Type::Nightsky ? schematizeSizesNightsky : schematizeSizesSolarSystem;
}

SKV3Options::OptionsFloat& SKV3Options::schematizeSizesArchive()
{
    return preset == Type::Nightsky ? schematizeSizesNightskyArchive : schematizeSizesSolarSystemArchive;
}

void SKV3Options::SchematizeNow(OptionsFloat& setting, float value)
{
    setting.v(value);
    ViewAddons::ViewAddonsList* l = addons();
    auto* schematizer = l ? dynamic_cast<ViewAddons::Schematizer*>(l->schematizer.get()) : nullptr;
    if (!schematizer) return;
    if (schematizer->schematizeSizes() != value && schematizer->schematizeSizesFinished()) {
        schematizer->SchematizeSizes(value, false);
        schematizer->UpdateSizesImmediately();
        setting.SaveValueLast();
    }
}

void SKV3Options::DisableSchematizeSizesSolarSystem() { SchematizeNow(schematizeSizesSolarSystem, 0.0f); }

void SKV3Options::LoadSchematizeSizesSolarSystemArchived()
{
    SchematizeNow(schematizeSizesSolarSystem, schematizeSizesSolarSystemArchive.v());
}

void SKV3Options::LoadSchematizeSizesNightskyArchived()
{
    SchematizeNow(schematizeSizesNightsky, schematizeSizesNightskyArchive.v());
}

// ---- Star count and highlight ----------------------------------------------------------------

int SKV3Options::GetStarsCount() const
{
    View* v = view();
    return v && v->elementsAll.starsGroup ? v->elementsAll.starsGroup->stars.limitCount : 0;
}

int SKV3Options::GetStarsCountMin() const
{
    View* v = view();
    const int n = v && v->elementsAll.starsGroup ? v->elementsAll.starsGroup->stars.data.starCount() : 0;
    return std::min(n, 1000);
}

int SKV3Options::GetStarsCountMax() const
{
    View* v = view();
    const int n = v && v->elementsAll.starsGroup ? v->elementsAll.starsGroup->stars.data.starCount() : 0;
    return std::min(n, 20000);
}

void SKV3Options::CheckAvailableAndSetStarsCount(int count)
{
    View* v = view();
    if (!v || !v->elementsAll.starsGroup) return;
    v->elementsAll.starsGroup->stars.limitCount = count;
    if (count != GetStarsCountMax()) starsCountAuto.v(false);
}

void SKV3Options::UpdateStarsCountFromAutoAndLimits()
{
    View* v = view();
    if (!v || !v->elementsAll.starsGroup) return;
    int& count = v->elementsAll.starsGroup->stars.limitCount;
    const int max = GetStarsCountMax();
    if (starsCountAuto.v()) {
        if (count != max) count = max;
    } else if (std::max(count, GetStarsCountMin()) > max) {
        count = max;
    }
}

float SKV3Options::GetStarsHighlightPercent()
{
    if (preset == Type::Nightsky) return 0.5f;
    View* v = view();
    Element* e = v ? v->target().focus().GetElement() : nullptr;
    if (!e || !e->body()) return 0.5f;
    tempDist = e->radius();
    const float d0 = View::Camera::SphereDistance(tempDist.size(), 0.02f, 60.0f);
    if (!(d0 > 0.0f)) return 0.5f;
    const float d = e->viewPosition().vector().magnitude();
    const float dSame = Metrics::ConvertSize(d, e->viewPosition().space(), tempDist.space());
    return Plat::Mathf::Clamp01((dSame - d0) / (20.0f * d0)) * 0.5f;
}

float SKV3Options::DaylightShare(const Plat::Vector3& planetFromCamera, float planetDistance, float planetRadius,
                                 const Plat::Vector3& sunFromCamera)
{
    if (!(planetRadius > 0.0f) || !(planetDistance <= planetRadius * 1.1f)) return 0.0f;
    const float up = planetFromCamera.magnitude();
    const float sun = sunFromCamera.magnitude();
    if (!(up > 0.0f) || !(sun > 0.0f)) return 0.0f;
    // The camera's up is away from the planet's centre.
    const float sine = -Plat::Vector3::Dot(planetFromCamera, sunFromCamera) / (up * sun);
    const float altitude = std::asin(std::clamp(sine, -1.0f, 1.0f)) * 57.29578f;
    const float t = std::clamp((altitude + 18.0f) / 24.0f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float SKV3Options::StarsDaylightScale(float share)
{
    return std::pow(10.0f, -0.4f * 7.0f * std::clamp(share, 0.0f, 1.0f));
}

float SKV3Options::LinesDaylightFade(float share) { return 1.0f - 0.85f * std::clamp(share, 0.0f, 1.0f); }

void SKV3Options::AfterElementsAttach()
{
    View* v = view();
    if (!v || !v->elementsAll.starsGroup) return;
    const float p = GetStarsHighlightPercent();
    Stars::StarsControl& s = v->elementsAll.starsGroup->stars;
    // The day sky over the ground: with the atmosphere drawn and the Sun up,
    // the stars, figures and grids fade as the sky brightens.
    daylightShare = 0.0f;
    if (preset == Type::Nightsky && showGroundAndAtmosphere.v()) {
        const auto& bodies = v->elementsAll.bodyIDDict;
        const auto earth = bodies.find("earth");
        const auto sun = bodies.find("sun");
        if (earth != bodies.end() && sun != bodies.end() && earth->second && sun->second) {
            const MSpace& e = earth->second->viewPosition();
            const float distance = e.vector().magnitude();
            const float radius = earth->second->radius().GetSize(e.space());
            daylightShare = DaylightShare(e.vector(), distance, radius, sun->second->viewPosition().vector());
        }
    }
    s.particleScale = Plat::Mathf::Lerp(1.0f, 1.4f, p);
    s.brightnessScale = Plat::Mathf::Lerp(1.0f, 1.6f, p) * StarsDaylightScale(daylightShare);
    // Out in space the sky's lines stand back behind the orbits' paths.
    SphereLineWidth::skyLinesFade() =
        LinesDaylightFade(daylightShare) * (preset == Type::Nightsky ? 1.0f : kSpaceLinesFade);
}

// ---- Restart snapshot -------------------------------------------------------------------------

std::string SKV3Options::SerializeSnapshot() const
{
    std::array<std::string, 5> parts;
    if (View* v = view()) parts[0] = v->target().SerializeString();
    if (SKV3Engine* e = engine.get(); e && e->date) parts[1] = e->date->SerializeString();
    if (ViewAddons::ViewAddonsList* l = addons()) parts[2] = l->SerializeActiveAddons();
    if (screenHistory) parts[3] = screenHistory->SerializeString();
    parts[4] = SerializeString();
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // A "|" at either end would merge into the separator.
        if (p.find(SnapshotSeparator) != std::string::npos || (!p.empty() && (p.front() == '|' || p.back() == '|'))) {
            Plat::Log::Error("SKV3Options Serialization Error: a section would hold the separator [section] [{}]",
                             i + 1);
            return {};
        }
        if (i) out += SnapshotSeparator;
        out += p;
    }
    return out;
}

void SKV3Options::SerializeAndSave()
{
    SerializedOptionsObject* holder = SerializedOptionsObject::GetOrCreate();
    holder->data = SerializeSnapshot();
}

bool SKV3Options::IsLoadAvalilable()
{
    const SerializedOptionsObject* a = SerializedOptionsObject::A.get();
    return a && !a->data.empty();
}

void SKV3Options::LoadAndApply()
{
    const SerializedOptionsObject* a = SerializedOptionsObject::A.get();
    if (!a || a->data.empty()) {
        Plat::Log::Error("SKV3Options Deserialization Error");
        return;
    }
    const std::string text = a->data;
    ApplySnapshot(text);
}

bool SKV3Options::ApplySnapshot(std::string_view text)
{
    std::vector<std::string_view> parts;
    Split(text, SnapshotSeparator, parts);
    if (parts.size() != 5) {
        Plat::Log::Error("SKV3Options Deserialization Error");
        return false;
    }
    View* v = view();
    if (v) v->target().DeserializeString(parts[0], v);
    if (SKV3Engine* e = engine.get(); e && e->date) e->date->DeserializeString(parts[1]);
    if (ViewAddons::ViewAddonsList* l = addons()) l->DeserializeActiveAddons(parts[2]);
    if (screenHistory) screenHistory->DeserializeString(parts[3]);
    DeserializeString(parts[4]);
    UpdateCurrentPresetOptions();
    ApplyOptionsValues(false);
    return true;
}

ViewPresets* SKV3Options::Presets() const
{
    if (presets) return presets;
    SKV3Engine* e = engine.get();
    return e ? e->viewPresets.get() : nullptr;
}

void SKV3Options::Describe(Plat::FieldList& f)
{
    f.Add("engine", &SKV3Options::engine);
    f.Add("cameraDeviceOrientationInput", &SKV3Options::cameraDeviceOrientationInput);
    f.Add("autoUpdate", &SKV3Options::autoUpdate);
}

}  // namespace Caelix::SKV3
