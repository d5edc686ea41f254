#pragma once
// Caelix::Stars::StarsData: the star catalogue. Parallel lists by a dense
// star id (0 is the Sun at the origin): position relative to the Sun in
// units of 10^16 m in the ecliptic frame (+x towards the March equinox, +y
// towards the north ecliptic pole, +z towards ecliptic longitude 90
// degrees), absolute magnitude, Hipparcos number (-1 for none), B-V index
// (NaN for none); sparse lists by star id (names, HD and HR numbers,
// designations, stored temperatures, radii and masses); the spectral-type
// texts; and the principal stars in display order. The lists come with the
// catalogue and never change while the program runs.
//
// The same class holds the star formulas (magnitudes and distances with one
// parsec = 3.0856776 units of 10^16 m, right ascension in hours and
// declination in degrees to and from the ecliptic frame, precession,
// coordinate labels, temperature from B-V and back, radius from temperature
// and magnitude) as static operations, in StarsDataFormulas.cpp.
//
// Multiple-star systems are trees of nodes (StarsDataNode.h). Names are
// plain text, never markup. Main thread only.

#include "engine/base/MDist.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "platform/math/Gradient.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "sky/BayerFlamsteedDesignation.h"
#include "sky/base/SpectralClass.h"
#include "sky/StarSpectralClassHelperTable.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Caelix {
class Body;
class View;
}  // namespace Caelix

namespace Caelix::Stars {

class ConstellationsData;
class GenericStarSystem;

class StarsData {
public:
    // Values by star id, each id at most once.
    template <class T>
    struct IDList {
        std::vector<int> ids;
        std::vector<T> values;
        // Linear search; false (and the type's zero) when the id is absent.
        bool Get(int id, T& value) const
        {
            for (std::size_t i = 0; i < ids.size() && i < values.size(); ++i) {
                if (ids[i] == id) {
                    value = values[i];
                    return true;
                }
            }
            value = T{};
            return false;
        }
    };
    using IDFloatList = IDList<float>;
    using IDStringList = IDList<std::string>;
    using IDIntList = IDList<int>;
    using IDBFList = IDList<BayerFlamsteedDesignation>;

    // Each distinct spectral-type text once; per star id its index, -1 for none.
    struct IDSpecTypeDictionary {
        std::vector<std::string> specTypes;
        std::vector<int> starSpecTypeKeys;
        // The text of a star; "" for none or an id outside the list.
        const std::string& Get(int id) const;
    };

    enum class SortType { AbsMag = 0, AppMag = 1, Distance = 2, ColorIndex = 3 };
    using Equation = std::function<float(float)>;

    // The view the catalogue's star group was last attached to (set by the
    // group; none before) and the constellation table of that group (may
    // be null).
    Plat::Ref<View> view;
    const ConstellationsData* constellations = nullptr;
    std::vector<Plat::Vector3> starPositions;
    std::vector<float> starAbsMags;
    std::vector<int> starHIPIDs;
    std::vector<float> starColorIndices;
    std::vector<int> primaryStarIDs;
    IDStringList starNames;
    IDIntList starIDsHD;
    IDIntList starIDsHR;
    IDBFList starBFDesignations;
    IDSpecTypeDictionary starSpectralTypes;
    IDFloatList starTemperaturesK;
    IDFloatList starRadiusRatios;
    IDFloatList starMassRatios;
    // Reference rows for what a star lacks (the scene's table); may be null.
    const StarSpectralClassHelperTable* starSpectralHelperTable = nullptr;
    int nearestStarID = -1;
    float nearestStarDistM16 = 0.0f;
    int furthestStarID = -1;
    float furthestStarDistM16 = 0.0f;

    // The multiple-star trees (StarsDataNode.h), roots in catalogue order,
    // and their text form; the trees are read from the text by
    // OnAfterDeserialize and written to it by OnBeforeSerialize.
    class Node;
    std::vector<std::unique_ptr<Node>> starSystems;
    std::string starSystemsSerialized;
    bool initDone = false;
    // The builder of the star bodies (set by the star group; may be null):
    // names by separation and type names of bodies ask it.
    GenericStarSystem* genericStarSystem = nullptr;

    StarsData();
    ~StarsData();
    StarsData(StarsData&&) noexcept;
    StarsData& operator=(StarsData&&) noexcept;

    static const Plat::Quaternion EquatorialToEclipticPlaneRotation;
    static const Plat::Quaternion EclipticToEquatorialPlaneRotation;
    static constexpr float ParsecSpace16 = 3.0856776f;
    static constexpr float SunAppMag = -26.742094f;

    int starCount() const { return static_cast<int>(starPositions.size()); }
    bool IsValidStarID(int starID) const { return starID >= 0 && starID < starCount(); }

    // --- Names ---------------------------------------------------------------

    // Sun: the term "objects/list/sun"; else the proper name, else the
    // designation (abbreviated when bfAbbr), else "HIP <n>". An id outside
    // the catalogue logs "error starID out of range : id[<id>]" and gives "".
    std::string GetStarNameCombined(int starID, bool bfAbbr) const;
    // The name of the star's system when it has one, else the star's name.
    std::string GetStarSystemNameCombined(int starID, bool bfAbbr) const;
    // The label name: the system name for a system's primary, else the
    // star's name (abbreviated designation).
    std::string GetStarNameCombinedBasedOnDistance(int starID) const;
    // A star built as a body: by its key in a star group, else the body's
    // localised name.
    std::string GetStarNameCombinedBasedOnDistance(Body& body) const;

    // --- Systems -------------------------------------------------------------

    // Resolves every node's star id from its Hipparcos number, once.
    void Init();
    void OnBeforeSerialize();
    void OnAfterDeserialize();
    // The root of the star's system, the star's own node; null when none.
    Node* GetStarSystem(int starID) const;
    Node* GetStarNode(int starID) const;
    void GetAllStarNodesInStarSystem(int starID, std::vector<Node*>& list) const;
    void GetAllStarIDsInStarSystem(int starID, std::vector<int>& list) const;
    int GetFirstStarIDInStarSystem(int starID) const;
    // Stars of the star's system (or its own branch); a star in no system
    // counts 2 when its spectral type names a companion, else 1.
    int GetStarsCount(int starID, bool countInWholeSystem) const;

    // --- Types, colours, sorting ----------------------------------------------

    // The translation of "objects/types/star", cached per language code.
    static std::string GetStarTypeNameBase();
    static std::string GetStarTypeName(const SpectralClass* specClass, float colorIndex);
    static std::string GetStarTypeName(std::string_view specType, float colorIndex);
    std::string GetStarTypeName(int starID) const;
    std::optional<Plat::Gradient> GetStarGradient(int starID) const;
    // Ascending; stars without a B-V index sort last by colour.
    void SortStarsList(std::vector<int>& starIDs, SortType sortType) const;
    int CompareStars(int starID1, int starID2, SortType sortType) const;
    // Nearest star other than the Sun and furthest star, by position length.
    void UpdateNearestAndFurthestStar();

    // --- Per-star physical values (stored, else computed) -----------------------

    float ComputeStarAppMag(int starID) const;
    float GetStarSurfaceTemperatureK(int starID) const;
    float GetStarRadiusRatio(int starID) const;
    // Metres as mantissa and exponent; false (NaN, 0) when unknown.
    bool GetStarRadius(int starID, float& radius, int& space) const;
    float GetStarMassRatio(int starID) const;
    float GetStarSurfaceTemperatureK(const SpectralClass* specClass, float colorIndex) const;
    float GetStarRadiusRatio(float colorIndex, float absMag, const SpectralClass* specClass) const;
    float GetStarMassRatio(float colorIndex, float absMag, const SpectralClass* specClass) const;

    // --- Formulas (static) -----------------------------------------------------

    static float ComputeApparentMagnitudeFromDistanceSpace16(float absoluteMagnitude, float distanceSpace16);
    static float ComputeAbsoluteMagnitudeFromDistanceSpace16(float apparentMagnitude, float distanceSpace16);
    static float ComputeDistanceSpace16FromApparentMagnitude(float absoluteMagnitude, float apparentMagnitude);
    static float ComputeApparentMagnitudeFromDistancePC(float absoluteMagnitude, float distancePC);
    static float ComputeAbsoluteMagnitudeFromDistancePC(float apparentMagnitude, float distancePC);
    static float ComputeDistancePCFromApparentMagnitude(float absoluteMagnitude, float apparentMagnitude);
    static float ComputeStarLuminosityRelativeFromAbsoluteMagnitude(float absMag);

    // B-V to kelvin by the polynomial of the class's luminosity class; NaN
    // without a class or index.
    static float ConvertColorIndexToTemperatureK(float colorIndex, const SpectralClass* specClass);
    static Equation ConvertColorIndexToTemperatureK_GetEquation(SpectralClass::YerkesClass yerkesClass);
    static bool GetStarSurfaceTemperatureK_HasPreciseData(const SpectralClass* specClass, float colorIndex);
    // The B-V index at which the class's polynomial meets the temperature.
    static float ConvertTemperatureKToColorIndex(float temperatureK, const SpectralClass* specClass);
    // Stepping search for f(x) = target within accuracy, at most maxIterations steps.
    static float IterateValueToLinearEquationResult(const Equation& f, float target, float start, float step,
                                                    float accuracy, int maxIterations);
    // (5780 / T)^2 x sqrt(2.512^(4.83 - absMag)); NaN when either is NaN.
    static float ComputeStarRadiusRatio(float surfaceTemperatureK, float absMag);
    static bool ComputeStarRadius(float radiusRatio, float& radius, int& space);
    // The same into a distance; cleared on failure.
    static bool ComputeStarRadius(float radiusRatio, MDist& radius);
    // Size of an angle (arc seconds) seen at a distance, with the distance's exponent normalised.
    static void ComputeSizeFromAngleSecAndDistance(float angleSec, const MDist& distance, float& size, int& space);
    static void ComputeSizeFromAngleSecAndDistance(float angleSec, const MDist& distance, MDist& size);
    // The vector from one sky position at its distance to another (ra hours, de degrees).
    static void ComputeRelativePosition3DBetweenTwoRaDePositions(double raTo, double deTo, double raFrom, double deFrom,
                                                                 const MDist& distTo, const MDist& distFrom,
                                                                 Plat::Vector3& relativeVector, int& relativeSpace);
    static void ComputeRelativePosition3DBetweenTwoRaDePositions(double raTo, double deTo, double raFrom, double deFrom,
                                                                 const MDist& distTo, const MDist& distFrom,
                                                                 MSpace& relative);
    // The unit direction times the distance (its exponent normalised first).
    static void ConvertRaDeToPosition3D(double ra, double de, const MDist& distance, MSpace& position);
    // Mantissa into [1, 10) by moving the exponent; 0 and non-finite values stay.
    static void NormalizeSpace(double& value, int& space);

    static Plat::Vector3 ConvertRaDeToPosition3D(float ra, float de);
    static Plat::Vector3 ConvertRaDeToPosition3D(Plat::Vector2 raDe) { return ConvertRaDeToPosition3D(raDe.x, raDe.y); }
    static void ConvertRaDeToPosition3D(double ra, double de, double& posX, double& posY, double& posZ);
    static Plat::Vector3 ConvertRaDeToPosition3D(double ra, double de);
    // Right ascension in [0, 24) hours and declination in degrees.
    static Plat::Vector2 ConvertPosition3DToRaDe(Plat::Vector3 position);
    static void ConvertPosition3DToRaDe(Plat::Vector3 position, double& ra, double& de);

    // Equatorial coordinates between epochs (years), angles in radians.
    static void Precess(float ra1, float dec1, float epoch1, float epoch2, float& ra2, float& dec2);
    static void PrecessHrDeg(float ra1, float de1, float epoch1, float epoch2, float& ra2, float& de2);
    static Plat::Vector2 PrecessHrDeg(Plat::Vector2 raDe, float epoch1, float epoch2);

    static void ConvertAngleToVars(double angle, float& sign, int& whole, int& minutes, double& seconds);
    // "5h 30m 0s", "-12° 30′ 0″" with the seconds rounded to a quarter
    // (carried into the minutes and beyond, never "60s"); "" for NaN.
    static void ConvertRaDeToLabels(double ra, double de, std::string& raLabel, std::string& deLabel);
    static std::string ConvertRaDeToLabels(double ra, double de);
    // Rich-text forms with unit letters in superscript; the seconds are
    // rounded to two decimals and carried, never "60.00".
    static std::string ConvertRaToLabelsLocalizedGlyphon(double ra);
    static std::string ConvertDeToLabelsLocalizedGlyphon(double de);

    // --- Star bodies (MultipleStar.cpp) -------------------------------------------

    // The type name of a star body: by its key when it is a key child of a
    // star group, else by the catalogue node behind it, else the base name.
    std::string GetStarTypeName(const Body& starBody) const;
    // The same through the first star group above the body; the base name
    // when there is none.
    static std::string GetStarTypeNameStatic(const Body& starBody);

private:
    void BuildSystemMaps() const;
    mutable bool mapsBuilt_ = false;
    mutable std::unordered_map<int, Node*> starSystemsStarIDDict_;
    mutable std::unordered_map<int, Node*> starNodesStarIDDict_;
    const std::string& SpectralTypeOf(int starID) const;
    float ValueOr(const std::vector<float>& list, int starID) const;
};

}  // namespace Caelix::Stars
