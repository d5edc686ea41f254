#pragma once
// CaelixControl::StarInfo, ConstellationInfo, BayerDesignation and StarsList:
// the star and constellation records of the Control front end's sky and the
// component that holds them (StarsList::A).
//
// The records are not a second catalogue: they are made at start from the
// star catalogue and the constellation data that the build's one star
// converter writes for both front ends (StarsCatalogueList.h). Positions are
// in parsecs in the star frame: +x toward the March equinox, +y toward the
// ecliptic north pole (the main catalogue's ecliptic frame), at J2000 with
// proper motion applied.
//
// The list also keeps the star count limit (automatic by the render quality
// level: 1500 / 3000 / 6000, or set by the user) and whether constellation
// names show in Latin or in the user's language. Main thread only; the
// records live as long as the list and are never copied by their readers.

#include "engine/base/ActionValue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace CaelixControl {

class StarsList;

// The Greek letters by Bayer index 0 (alpha) to 23 (omega).
struct BayerDesignation {
    static const std::array<std::string_view, 24> Names;
    static const std::array<std::string_view, 24> NamesAbr;
};

struct StarInfo {
    std::string Name;
    std::string _NameBayer;
    std::string _NameBayerSimple;
    std::string _NameHip;
    int ID_Con = -1;
    // Our own catalogue id plus one (0 marks a figure break, never a star).
    int ID_Hyg = 0;
    int ID_Hip = -1;
    int ID_Bayer = -1;
    int ID_Bayer_Num = -1;
    int ID_Bayer_Num2 = -1;
    int ID_Flam = -1;
    float RA = 0.0f;
    float DE = 0.0f;
    float VMag = 0.0f;
    float AMag = 0.0f;
    float AMagP = 0.0f;
    std::string SpectralType;
    float Dist = 0.0f;
    Plat::Vector3 Pos3D;
    Plat::Vector3 Pos3DN;
    int key = -1;
    // B-V colour index (NaN for none): the colour the star field draws it in.
    float ColorIndex = std::numeric_limits<float>::quiet_NaN();

    // Designation with numbers ("61 Cygni", "Pi 3 Orionis"); empty without
    // constellation or designation.
    const std::string& NameBayer();
    // Letter and genitive only ("Pi Orionis").
    const std::string& NameBayerSimple();
    // "Hip <n>", empty without a Hipparcos number.
    const std::string& NameHip();
    // The proper name, else NameBayer, else NameHip, else empty.
    const std::string& NameComb();

    // The brightness factor of a magnitude: 1 at -1 and brighter, falling to
    // 0.0002 at 8.
    static float CalcVMagP(float magnitude);
    // Equatorial right ascension (hours), declination (degrees) and distance
    // to the star frame (the equator turned by the obliquity 23.4393 deg).
    static Plat::Vector3 CalcPos3D(float RA, float DE, float Dist);
    // The inverse: right ascension (hours, 0..24) and declination (degrees)
    // of a star-frame direction (x, y of the result); (0, 0) for zero.
    static void CalcRaDe(const Plat::Vector3& pos3D, float& RA, float& DE);
    // The 14-field "|" line: Name, ID_Con, ID_Hyg, ID_Hip, ID_Bayer,
    // ID_Bayer_Num, ID_Bayer_Num2, ID_Flam (empty: -1), RA, DE, VMag, AMag,
    // SpectralType, Dist. False (record unchanged) when the line has fewer
    // fields or a number does not read.
    static bool CreateFromLine(std::string_view line, int key, StarInfo& star);

    // The constellation data names use (set by the list; may be null).
    const StarsList* list = nullptr;

private:
    const std::string& Genitive() const;
};

class ConstellationInfo {
public:
    explicit ConstellationInfo(int constellationID = -1) : id(constellationID) {}

    int id = -1;
    // Member stars and figure points (pointers into the list's stars; a
    // figure break is the shared empty record, ID_Hyg 0).
    std::vector<const StarInfo*> Stars;
    std::vector<const StarInfo*> LineStars;
    Plat::Vector3 Center;
    Plat::Vector3 CenterN;
    Plat::Vector3 LineStarsCenter;
    Plat::Vector3 LineStarsCenterN;
    std::string nameLatin;
    std::string nameLatinAbr;
    std::string nameLatinGenitive;
    std::string nameLocalized;
    std::string nameActual;

    // The term "objects/list/constellations/array<id>" in the current language.
    std::string GetNameLocalized() const;
    // Members from the list's stars (ID_Con == id) and their mean position;
    // with no member the centre stays zero.
    void CreateDataFromStars(const std::vector<StarInfo>& stars);
    // The figure from "|"-separated ids (HYG ids; "||" breaks a polyline);
    // unknown or unreadable ids give breaks. With no figure star the figure
    // centre stays zero.
    void CreateConstLineDataFromLine(std::string_view line, const std::vector<StarInfo>& stars);
    // The figure from star keys in drawing order, -1 breaking a polyline.
    void CreateConstLineDataFromKeys(const std::vector<int>& keys, const std::vector<StarInfo>& stars);
    // "abr|Latin|Genitive".
    void CreateConstNamesFromLine(std::string_view line);

    // The break entry every figure shares.
    static const StarInfo& Break();

private:
    void UpdateLineCenter();
};

class StarsList : public Plat::Behaviour {
public:
    static StarsList* A;
    static constexpr int kLimitCountMin = 1500;

    StarsList();
    ~StarsList() override;

    std::vector<StarInfo> stars;
    std::vector<int> starKeysIndi;
    std::vector<int> starKeysMain;
    std::vector<int> starKeysNamed;
    std::vector<int> starKeysNamedBayer;
    std::vector<ConstellationInfo> constellations;
    Plat::Event<> OnListsUpdate;
    int qualityLevelAuto = -1;

    static Plat::Event<> OnUpdateConstellationNames;
    static bool constellationNamesInLatin;
    static std::string currentLanguageCode;

    // The arrays of A (empty without one).
    static std::vector<StarInfo>& Stars();
    static const std::vector<int>& StarKeysIndi();
    static const std::vector<int>& StarKeysMain();
    static const std::vector<int>& StarKeysNamed();
    static const std::vector<int>& StarKeysNamedBayer();
    static std::vector<ConstellationInfo>& Constellations();

    // The star count limit (created holding the star count, then set by the
    // automatic mode at once) and its automatic mode (on at creation).
    static ActionValue<int>& LimitCount();
    static ActionValue<bool>& LimitCountAuto();
    static int LimitCountMin() { return kLimitCountMin; }
    // 6000 above quality level 3, 3000 above 1, else 1500; never above the
    // star count.
    static int GetLimitCountFromQualityLevel();
    // Applies the quality level's limit when the automatic mode is on and the
    // level differs from the one last applied.
    void UpdateLimitCountAuto();

    static void SetConstellationNamesInLatin(bool latin);
    static void UpdateConstellationNames(bool update);

    // Sets every record's key and list link, the members and centres of the
    // constellations; run once the arrays are filled.
    void Link();

    // Forgets the static state (names in Latin, no language) for tests.
    static void ResetStatics();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnLanguage();

    std::unique_ptr<ActionValue<int>> _limitCount;
    std::unique_ptr<ActionValue<bool>> _limitCountAuto;
};

}  // namespace CaelixControl
