#pragma once
// Caelix::SKV3::SKV3Options: the application's view settings. Thirty-nine
// named settings (what bodies, labels, lines, grids and overlays are shown,
// schematic sizes, device-orientation steering, body dragging, what a tap may
// select), each with the user's own value and, while a rule pins it, a fixed
// effective value; rules never overwrite the user's value, so lifting one
// restores the user's choice. The rules come from the current view preset
// (ViewPresets) and from the view itself.
//
// Each frame `Frame` runs the apply pass: the view-dependent rules, then,
// only when some effective value differs from the one applied last, the
// exclusion pairs and the push of each changed setting into the view's
// add-ons, the star field, the constellations, the sky grids and the bodies.
// `changed` tells the application engine's frame gate whether anything was
// applied. The settings are written and read as one text of name "=" value
// items joined by "|" (no escaping: names and values never hold "|" or "=");
// one user slot is kept in the preference store under "SavedOptions".
//
// The restart snapshot (SerializeAndSave / LoadAndApply) carries the view
// target, the clock, the active add-ons, the screen history and the settings
// across a reload of the scenes in the holder object "SerializedOptions".
//
// Text that does not read never throws: each bad item is logged once with
// its place in the text ("SKV3Options Value TryDeserializeString Error",
// "SKV3Options ValueBool DeserializeValue Error", "SKV3Options ValueFloat
// DeserializeValue Error", "SKV3Options: unknown setting", each followed by
// "[item N, byte B]" and the item) and skipped; after MaxLoggedBadItems
// lines one more says how many others there were ("and N more"). A number
// outside its setting's range (the schematic sizes read 0 to 1) is refused
// like one that does not read. Main thread only; a frame without changes reads the view
// rules and the thirty-nine flags and allocates nothing.

#include "app/shell/ViewPresets.h"
#include "engine/Body.h"
#include "engine/ElementTarget.h"
#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {
class CameraDeviceOrientation;
class View;
}  // namespace Caelix

namespace Caelix::ViewAddons {
class ViewAddonsList;
}

namespace Caelix::SKV3 {

class SKV3Engine;

// The screen history as text (the screen manager writes and reads it).
class ScreenHistory {
public:
    virtual ~ScreenHistory() = default;
    virtual std::string SerializeString() const = 0;
    virtual void DeserializeString(std::string_view text) = 0;
};

class SKV3Options : public Plat::Behaviour {
public:
    static constexpr const char* SavedOptionsKey = "SavedOptions";
    static constexpr std::string_view SnapshotSeparator = "|||";
    static constexpr int Count = 39;
    // Bad items of one settings text logged one by one; the rest are counted.
    static constexpr std::size_t MaxLoggedBadItems = 20;

    // ---- One named setting ----------------------------------------------------
    class OptionsValue {
    public:
        explicit OptionsValue(std::string n) : name(std::move(n)) {}
        virtual ~OptionsValue() = default;
        OptionsValue(const OptionsValue&) = delete;
        OptionsValue& operator=(const OptionsValue&) = delete;

        const std::string name;
        bool valueHidden = false;
        bool isFixed() const { return _isFixed; }

        virtual bool changed() const { return false; }
        virtual void ClearFixedAndHidden()
        {
            _isFixed = false;
            valueHidden = false;
        }
        virtual void SaveValueLast() {}
        virtual std::string SerializeString() const { return {}; }
        // Reads a value text into the user's value, or logs ValueError().
        virtual void DeserializeValue(std::string_view text);
        // Reads a value text into the user's value without logging; false
        // (value unchanged) when it does not read or is out of range.
        virtual bool ReadValue(std::string_view text);
        // The log line of a value text that ReadValue refused.
        virtual const char* ValueError() const;
        // An item "name=value": false when it names another setting; empty
        // items and items without exactly one "=" are logged and refused.
        bool TryDeserializeString(std::string_view item);

    protected:
        bool _isFixed = false;
    };

    template <class T>
    class OptionsValueGeneric : public OptionsValue {
    public:
        OptionsValueGeneric(std::string n, T value) : OptionsValue(std::move(n)), _v(value), _vLast(value) {}

        // The effective value: the fixed one while fixed, else the user's.
        T v() const { return _isFixed ? _vFixed : _v; }
        // Writes the user's own value (also while fixed).
        void v(T value) { _v = value; }
        T vOrig() const { return _v; }

        bool changed() const override { return _vFirst || _vLast != v(); }
        void SetFixed(T value)
        {
            _vFixed = value;
            _isFixed = true;
        }
        void SetFixedAndHidden(T value)
        {
            SetFixed(value);
            valueHidden = true;
        }
        void SetChanged() { _vFirst = true; }
        void SaveValueLast() override
        {
            _vFirst = false;
            _vLast = v();
        }

    protected:
        T _v;
        T _vLast;
        bool _vFirst = true;
        T _vFixed{};
    };

    class OptionsBool final : public OptionsValueGeneric<bool> {
    public:
        using OptionsValueGeneric<bool>::OptionsValueGeneric;
        std::string SerializeString() const override;
        bool ReadValue(std::string_view text) override;
        const char* ValueError() const override;
    };

    class OptionsFloat final : public OptionsValueGeneric<float> {
    public:
        using OptionsValueGeneric<float>::OptionsValueGeneric;
        std::string SerializeString() const override;
        bool ReadValue(std::string_view text) override;
        const char* ValueError() const override;
    };

    // The holder of the restart snapshot, kept across scene loads.
    class SerializedOptionsObject : public Plat::Behaviour {
    public:
        static inline Plat::Ref<SerializedOptionsObject> A;
        std::string data;
        static SerializedOptionsObject* GetOrCreate();
    };

    SKV3Options();
    ~SKV3Options() override;

    // ---- Fields ------------------------------------------------------------------
    Plat::Ref<SKV3Engine> engine;
    // The device-orientation input; when unset, the look mode's.
    Plat::Ref<CameraDeviceOrientation> cameraDeviceOrientationInput;
    bool autoUpdate = true;

    OptionsFloat schematizeSizesSolarSystem{"schematizeSizesSolarSystem", 1.0f};
    OptionsFloat schematizeSizesNightsky{"schematizeSizesNightsky", 0.0f};
    OptionsFloat schematizeSizesSolarSystemArchive{"schematizeSizesSolarSystemArchive", 1.0f};
    OptionsFloat schematizeSizesNightskyArchive{"schematizeSizesNightskyArchive", 0.0f};
    OptionsBool cameraDeviceOrientation{"cameraDeviceOrientation", false};
    OptionsBool cameraDeviceOrientationAccelerometer{"cameraDeviceOrientationAccelerometer", false};
    OptionsBool cameraDeviceOrientationGyroscope{"cameraDeviceOrientationGyroscope", false};
    OptionsBool cameraDeviceOrientationSmooth{"cameraDeviceOrientationSmooth", false};
    OptionsBool draggableBodies{"draggableBodies", false};
    OptionsBool showPlanets{"showPlanets", true};
    OptionsBool showMoons{"showMoons", true};
    OptionsBool showDwarfs{"showDwarfs", true};
    OptionsBool showComets{"showComets", false};
    OptionsBool showSpacecrafts{"showSpacecrafts", false};
    OptionsBool showStars{"showStars", true};
    OptionsBool showMessierObjects{"showMessierObjects", false};
    OptionsBool showStarsTopicsMain{"showStarsTopicsMain", false};
    OptionsBool showMessierObjectsTopics{"showMessierObjectsTopics", true};
    OptionsBool showStarPositionLines{"showStarPositionLines", true};
    OptionsBool showConstellationLines{"showConstellationLines", true};
    OptionsBool showConstellationNames{"showConstellationNames", false};
    OptionsBool showConstellationBoundaries{"showConstellationBoundaries", false};
    OptionsBool showConstellationAsterisms{"showConstellationAsterisms", true};
    OptionsBool constellationNamesLatin{"constellationNamesLatin", true};
    OptionsBool showAsteroidBelt{"showAsteroidBelt", true};
    OptionsBool showPathLines{"showPathLines", true};
    OptionsBool showScaleGrid{"showScaleGrid", true};
    OptionsBool showGroundAndAtmosphere{"showGroundAndAtmosphere", true};
    OptionsBool showDistantNamesAndLines{"showDistantNamesAndLines", false};
    OptionsBool showAzimutalLine{"showAzimutalLine", false};
    OptionsBool showAzimutalGrid{"showAzimutalGrid", false};
    OptionsBool showEquatorialLine{"showEquatorialLine", false};
    OptionsBool showEquatorialGrid{"showEquatorialGrid", false};
    OptionsBool showEclipticLine{"showEclipticLine", false};
    OptionsBool showEclipticGrid{"showEclipticGrid", false};
    OptionsBool showGalacticLine{"showGalacticLine", false};
    OptionsBool showGalacticGrid{"showGalacticGrid", false};
    OptionsBool selectableConstellations{"selectableConstellations", false};
    OptionsBool selectableStars{"selectableStars", false};
    // Not in `all`: neither written nor applied.
    OptionsBool starsCountAuto{"starsCountAuto", true};

    // The thirty-nine settings in their fixed order (text form, every pass).
    std::array<OptionsValue*, Count> all{};

    ViewPresets::Type preset = ViewPresets::Type::Other;
    bool enableTerrains = false;
    bool enableTerrainsPrev = false;
    Body::BodyType draggableParentType = Body::BodyType::Other;
    MSpace sunPosition;
    MDist tempDist;
    bool initDone = false;
    bool changed = true;

    // What classifies the view into a preset in place of the engine's view
    // presets (tests); not owned. With neither, the standard rules with the
    // preset `Other`.
    ViewPresets* presets = nullptr;
    // The screen manager's history (null: the snapshot's section is empty).
    ScreenHistory* screenHistory = nullptr;

    // ---- Operations -----------------------------------------------------------------
    View* view() const;
    // `presets`, else the engine's view presets, else null.
    ViewPresets* Presets() const;
    void Init();
    void Frame();
    void ResetDefaultValues(bool applyImmediate);
    void UpdateCurrentPresetOptions();
    void ApplyOptionsValues(bool tween);
    bool ChangedAny() const;
    static void ApplySingleValue(OptionsBool& first, OptionsBool& second);

    std::string SerializeString() const;
    void DeserializeString(std::string_view text);
    // The setting of that name, or null.
    OptionsValue* Find(std::string_view name) const;

    void SaveKeepsakeValues() const;
    void LoadKeepsakeValues();
    static bool HasKeepsakeValuesSaved();

    OptionsFloat& schematizeSizes();
    OptionsFloat& schematizeSizesArchive();
    void DisableSchematizeSizesSolarSystem();
    void LoadSchematizeSizesSolarSystemArchived();
    void LoadSchematizeSizesNightskyArchived();

    int GetStarsCount() const;
    int GetStarsCountMin() const;
    int GetStarsCountMax() const;
    int GetStarsCountMaxAvailable() const { return GetStarsCountMax(); }
    void CheckAvailableAndSetStarsCount(int count);
    void UpdateStarsCountFromAutoAndLimits();
    float GetStarsHighlightPercent();

    // How far the day has come at the place the camera stands, 0 (night,
    // the Sun 18 degrees or more below the horizon, or the camera off the
    // ground: more than 10 % of the planet's radius above its surface) to 1
    // (the Sun 6 degrees or more above the horizon), eased between. From
    // the planet's and the Sun's positions relative to the camera.
    static float DaylightShare(const Plat::Vector3& planetFromCamera, float planetDistance, float planetRadius,
                               const Plat::Vector3& sunFromCamera);
    // What the day sky leaves of the stars' brightness (7 magnitudes less
    // in full day: only the brightest few remain, faintly) and of the sky
    // lines' opacity (15 % in full day), for a daylight share.
    static float StarsDaylightScale(float share);
    // From this daylight share on the star field draws no quads.
    static constexpr float kStarsHiddenDaylight = 0.97f;
    // The sky lines' share of their light in the views out in space (any
    // but the night sky), where the orbits' paths come first.
    static constexpr float kSpaceLinesFade = 0.35f;
    static float LinesDaylightFade(float share);
    // The daylight share of the last frame (0 unless the night sky is shown
    // with its ground and atmosphere).
    float daylightShare = 0.0f;

    // ---- Restart snapshot --------------------------------------------------------
    // The five sections joined by "|||"; empty (and logged) when a section
    // holds the separator or begins or ends with "|", which would make the
    // split ambiguous.
    std::string SerializeSnapshot() const;
    void SerializeAndSave();
    static bool IsLoadAvalilable();
    void LoadAndApply();
    // Restores a snapshot text; false (logged) when it does not split into
    // five sections.
    bool ApplySnapshot(std::string_view text);

    // Settings text the program was started with (a command-line option or
    // a settings file), applied after the saved slot when the settings
    // initialise; empty: none.
    static std::string& StartText();

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

private:
    ViewAddons::ViewAddonsList* addons() const;
    CameraDeviceOrientation* deviceOrientation() const;
    void AfterElementsAttach();
    void ApplyViewRules();
    void PushChanged(bool tween);
    void ApplyGroundBlock();
    void SchematizeNow(OptionsFloat& setting, float value);
    void SetDeviceOrientationDefaults();

    mutable Plat::Ref<ViewAddons::ViewAddonsList> addons_;
    // The star group's own target, kept for the per-frame distance rule.
    Element::Target starsGroupTarget_;
    Plat::Ref<View> subscribedView_;
    std::uint64_t afterAttachToken_ = 0;
};

}  // namespace Caelix::SKV3
