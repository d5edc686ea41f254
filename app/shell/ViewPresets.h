#pragma once
// Caelix::SKV3::ViewPresets: the app's named arrangements of the view (night
// sky from the ground, orbit around a body, a planet with its moons, the
// solar system, the Sun's neighbourhood, the galaxy). SetPreset places the
// camera, chooses the interaction mode and glides in with a short tween (in
// decades of distance for the orbit mode, in degrees of field of view for the
// look mode); each stepped frame the application engine asks which preset the
// live view is nearest to (UpdateCurrentPreset), whatever the user did with
// the camera since. Visit (ScreenTweenToPlanetOrbit) flies to a body and ends
// in the planet-orbit preset.
//
// Distances are metres x 10^exponent (MDist, MSpace); angles are degrees; a
// log distance is log10 of metres. It owns no scene objects: it works through
// the view, the add-on list's interaction modes and the schematizer. While
// enabled it also sets the Earth's atmosphere opacity by the camera's
// altitude, after the elements attach. Targets that are empty or missing skip
// the steps that need them. Main thread only; the recognition allocates
// nothing after its first call.

#include "engine/ElementTarget.h"
#include "engine/View.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

#include <span>
#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix {
class Body;
class LatLonElement;
class ElementGroup;
namespace ViewAddons {
class ViewAddonsList;
class ViewInteractOrbit;
class ViewInteractLook;
class ViewInteractMove;
class Schematizer;
}  // namespace ViewAddons
namespace UI {
class TimePlaySlider;
}
}  // namespace Caelix

namespace Caelix::SKV3 {

class SKV3Engine;
class SKV3Options;

class ViewPresets : public Plat::Behaviour {
public:
    enum class Type : int {
        Other = 0,
        Nightsky = 1,
        PlanetOrbit = 2,
        ObjectOnOrbit = 3,
        PlanetSystem = 4,
        SolarSystem = 5,
        StarSystem = 6,
        NearStars = 7,
        Galaxy = 8,
    };
    static std::string_view TypeName(Type type);

    // What the settings need of a preset: the settings it pins (fixed at a
    // value with their control hidden), whether it shows surface terrain,
    // the body the night-sky observer stands on (the schematic mode keeps it
    // at its real size), and whether the device orientation may steer.
    struct Pin {
        std::string_view name;
        bool value = false;
    };
    struct OptionRules {
        std::span<const Pin> fixedHidden;
        // True: the preset shows surface terrain; false: it does not; the
        // presets that say neither keep the last value.
        bool setsTerrains = false;
        bool enableTerrains = false;
        std::string_view nightskyModeID;
        // The device orientation may steer the camera (else it is pinned off).
        bool freeDeviceOrientation = false;
    };
    // The application's rules of each preset.
    static OptionRules StandardRules(Type preset);

    // One switch of focus: where the camera stood relative to the new focus
    // before the switch (positionFrom, view frame) tells the tween-in which
    // side the camera comes from.
    class Switcher {
    public:
        ViewPresets* presets = nullptr;
        Element::Target targetFrom;
        Element::Target target;
        MSpace positionFrom;

        void Init(ViewPresets* owner) { presets = owner; }
        void SwitchToElement(ElementGroup* group, int key);
        void SwitchToElement(Element* element);
        void SwitchToElement(const Element::Target& element);
        void SwitchFinishWithTween();
    };

    // ---- Scene references ----------------------------------------------------
    Plat::Ref<SKV3Engine> engine;
    // The observer standing on the Earth (the night-sky focus).
    Plat::Ref<LatLonElement> latLon;
    // The time-play slider whose speed curve each preset switch sets (the
    // night sky's or the default); the time-play screen gives its own when
    // the scene sets none.
    Plat::Ref<Caelix::UI::TimePlaySlider> timeplaySlider;

    // ---- Tuning -------------------------------------------------------------------
    float defaultPlanetOrbitScreenSize = 0.7f;
    float defaultPlanetSystemScreenSize = 1.0f;
    float interactOrbitLogTweenStep = 0.15f;
    float interactOrbitLogTweenMaxPSShort = 0.5f;
    float interactOrbitLogTweenMaxPSLong = 2.0f;
    float interactLookFOVTweenStep = 10.0f;
    float interactLookFOVTweenMaxPS = 250.0f;
    float alphaAtmosphereOnGround = 0.7f;

    // ---- State ----------------------------------------------------------------------
    Switcher switcher;
    View::Target prevView;
    bool firstRun = true;
    Element::Target sunTarget;
    MSpace tempPosition;
    MSpace lowestOrbitPointOfChildMoons;
    MDist largestSMAxisOfChildMoons;
    bool majorChange = true;
    int majorChangeFrame = -1;
    Type _current = Type::Other;
    Element::Target currentTarget;
    MDist distanceFromGround;

    // ---- Recognition scratch and limits, one set for the program ---------------------
    static MSpace targetViewPosition;
    static MSpace focusViewPosition;
    static Plat::Quaternion focusViewRotation;
    static MDist focusDistance;
    static MDist focusRadius;
    static MDist focusDistance_maxNightsky;
    static MDist focusDistance_maxPlanetOrbit;
    static MDist focusDistance_maxPlanetSystem;
    static MDist focusDistance_maxPlanetSystem_maxChildSMAxisDist;
    static MDist focusDistance_maxStarSystem;
    static MDist focusDistance_maxStarSystem_maxChildSMAxisDist;
    static MDist focusDistance_maxSolarSystem;
    static MDist focusDistance_maxNearStars;

    ViewPresets();

    // ---- Operations ----------------------------------------------------------------
    void SetPreset(Type type, const Element::Target* target);
    void SetPreset(Type type, const Element::Target& target) { SetPreset(type, &target); }
    void ScreenTweenToPlanetOrbit(const Element::Target& target);
    void ScreenTweenToObjectOnOrbit(const Element::Target& target) { SetPreset(Type::ObjectOnOrbit, &target); }
    void UpdateCurrentPreset();
    // The preset last recognised; recognised anew first while the view's
    // focus is still the one of the last recognition.
    virtual Type current();
    // The rules of a preset the settings apply (the standard ones).
    virtual OptionRules RulesOf(Type preset) const { return StandardRules(preset); }
    Type GetNearestPresetFromView();
    Type GetNearestPresetFromView(View& view, const View::Target* viewTarget, float addLogDistance);
    Type GetNearestPresetFromViewAfterMove();
    bool IsMajorChange() const;
    void RotateAccordingToTargetViewRotation(const Element::Target& target, bool tween,
                                             const Plat::Quaternion& addRotation, bool resetDistLogRemain);
    void TweenToNearStarsSunOnScreenDistance();
    // Runs after the elements attach: the Earth's atmosphere by altitude.
    void AfterElementsAttach();

    static bool IsSpacecraftTLE(const Element::Target& target);
    // The Sun itself or a body of its system.
    bool IsTargetSunOrAroundSun(const Element::Target& target) const;
    static bool CheckSimilarTarget(const View::Target& a, const View::Target& b);
    static void CalculateMaxDistancePlanetOrbit(Body& body, MDist& result);
    static void CalculateMaxDistancePlanetSystem(Body& body, MDist& result);
    static void CalculateMaxDistancePlanetSystem(const Element::Target& target, MDist& result);
    static void CalculateMaxDistanceStarSystem(Body& star, MDist& result);
    // The star highest up the target's parent chain, or null.
    static Body* GetUpmostStarBody(const Element::Target& target);
    // The atmosphere opacity at a camera distance h from the ground and D
    // from the centre, for an atmosphere of height H (relative to the
    // radius): 1 above 60 % of H, `onGround` from half of H down.
    static float AtmosphereOpacity(float h, float d, float height, float onGround);

    static void Describe(Plat::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Recognition compares the camera's distance with the distance at which
    // a sphere fills this share of the screen at this field of view.
    static constexpr float kRecognitionScreenShare = 0.2f;
    static constexpr float kRecognitionFOV = 60.0f;
    // The camera distance (exponent of the radius) at which a sphere fills
    // `share` of the screen height at `fov` degrees.
    static void SphereDistance(const MDist& radius, float share, float fov, MDist& result);
    // Equal, counting a created group member as its group and key.
    static bool SameTarget(const Element::Target& a, const Element::Target& b);
    static Element::Target GroupForm(const Element::Target& t);

    View* view() const;
    ViewAddons::ViewAddonsList* addons() const;
    ViewAddons::ViewInteractOrbit* orbit() const;
    ViewAddons::ViewInteractLook* look() const;
    ViewAddons::ViewInteractMove* move() const;
    SKV3Options* options() const;
    ViewAddons::Schematizer* schematizer() const;
    bool OrbitActiveAndEnabled() const;
    void SetActiveInteract(bool lookMode);
    void PlaceNightsky(View& v, const Element::Target& target);
    void PlacePlanetOrbit(View& v, const Element::Target& target, const Element::Target* lookFrom, bool turn);
    void PlaceObjectOnOrbit(View& v, const Element::Target& target);
    void PlacePlanetSystem(View& v, const Element::Target& target);
    void PlaceSolarSystem(View& v, const Element::Target& target);
    void PlaceNearStars(View& v);
    void OrbitTweenIn(float direction);
    void LookTweenIn(float direction);
    // The schematic sizes that suit a preset, through the settings (none:
    // left as they are): off for the near presets, the user's own value back
    // for the solar system and the night sky.
    void SchematicSizesOff();
    void SchematicSizesRestore(bool nightsky);
    double Jd() const;

    bool subscribed_ = false;
};

}  // namespace Caelix::SKV3
