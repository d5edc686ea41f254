#pragma once
// Caelix::ViewAddons::Schematizer: the schematic mode. Two factors between 0
// (real) and 1 (schematic) drive it: the size factor blends the radii of the
// Sun, the planets, the Moon, the dwarf planets and the comets toward fixed
// schematic radii; the distance factor blends the planets' (and Pluto's)
// distances from the Sun toward an evenly spaced row 0.6 to 3.0 AU. Each
// factor moves toward its target on a tween. It draws nothing itself: it
// hooks each affected body's orbit position (Calc::overrideCalcJDPosition)
// and radius update (Element::onUpdatePositionRotationAndRadius), and the
// view's update start, so models, labels and orbit paths follow. While the
// size factor is not zero it shows the two schematic belts around the Sun.
// Distances are metres x 10^exponent (MDist). Main thread only.

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "engine/Element.h"
#include "engine/ElementTarget.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "view_addons/base/ViewAddon.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Caelix {
class Body;
class Calc;
class SchematicAsteroidField;
}  // namespace Caelix

namespace Caelix::ViewAddons {

class Schematizer : public ViewAddon {
public:
    // ---- Fields, in declaration order ------------------------------------
    float _schematizeSizes = 1.0f;
    float _schematizeSizesLast = 1.0f;
    float _schematizeSizesFinal = 1.0f;
    float _schematizeDistances = 0.0f;
    float _schematizeDistancesLast = 0.0f;
    float _schematizeDistancesFinal = 0.0f;
    bool enableAsteroidBelt = true;
    bool enableKuiperBelt = true;
    float duration = DurationDefault;
    Plat::Ref<SchematicAsteroidField> asteroidBelt;
    Plat::Ref<SchematicAsteroidField> kuiperBelt;
    std::vector<Plat::Ref<Body>> bodies;
    std::vector<std::string> bodyIDs;
    std::vector<Element*> elementsNext;
    std::vector<Plat::Ref<Body>> bodiesNext;
    std::vector<std::string> bodyIDsNext;
    // The body the observer stands on in the night-sky preset ("earth"), or empty.
    std::string nightskyModeID;
    std::unique_ptr<Element::Target> sunTarget;
    Plat::TweenHandle tweenerSchematizeSizes;
    Plat::TweenHandle tweenerSchematizeDistances;

    // ---- Static data -------------------------------------------------------
    static constexpr float SchemSizeAUBase = 0.1f;
    static constexpr float SchemSizeAUTerra = 1.0f;
    static constexpr float SchemSizeAUGiant = 1.5f;
    static constexpr float SchemSizeAUDwarf = SchemSizeAUTerra * 0.5f;
    static constexpr float DurationDefault = 0.5f;
    static constexpr float SchemDistAUBase = 0.3f;
    static constexpr float SchemDistAUFirst = 0.6f;
    static constexpr float SchemDistMoonFromEarthRadius = 1.5f;
    static const std::array<std::string_view, 9> SchemDistQueue;
    // Schematic radius of each listed body, by element id.
    static const std::unordered_map<std::string, MDist>& SchemSize();
    // 5 x 10^9 m, every comet.
    static const MDist& SchemSizeComet();
    // Index in SchemDistQueue, or -1.
    static int DistQueueIndex(std::string_view id);

    // ---- Interface ------------------------------------------------------------
    // The factors while active and enabled, else 0.
    float schematizeSizes() const;
    float schematizeDistances() const;
    bool schematizeSizesFinished() const { return _schematizeSizes == _schematizeSizesFinal; }
    bool schematizeDistancesFinished() const { return _schematizeDistances == _schematizeDistancesFinal; }

    void SchematizeSizes(float value, bool tween);
    void SchematizeDistances(float value, bool tween);
    void UpdateSizesImmediately();

    void Register() override;
    void Unregister() override;

    // The hooks (public for tests; installed by Register / RegisterBody).
    void OnUpdateViewStart();
    void OverrideCalcJDPosition(Calc& calc, double jd, MSpace& position);
    void OnElementUpdatePositionAndRotation(Element& element, double jd);
    static void UpdateBodyViewDistanceMax(Body& body, const MDist& schematicDist, float t);

    static void Describe(Plat::FieldList& fields);

private:
    // The body of each orbit this add-on hooks, so the hook run after every
    // position computation finds it without a search of the components.
    struct HookedCalc {
        const Calc* calc = nullptr;
        Plat::Ref<Body> body;
    };
    std::vector<HookedCalc> hookedCalcs_;
    Body* BodyOf(Calc& calc) const;

    static bool IsHooked(Body& body);
    void RegisterBody(Body& body);
    void UnregisterBody(Body& body);
    static void ResetJDPosition(Body& body);
    static double ClockJD();
    void SetBeltsParent(bool attach);
};

}  // namespace Caelix::ViewAddons
