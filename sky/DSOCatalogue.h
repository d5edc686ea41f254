#pragma once
// The deep-sky catalogue the build makes from OpenNGC (tools/dso): one record
// per object with its kind, J2000 position, magnitude, apparent size, names,
// NGC and IC numbers, and for the 110 Messier objects their number, type
// override, major flag, published distance and detailed type. Read once at start; main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace Caelix::DeepSpace {

enum class DSOType : int {
    GlobularCluster = 0,
    OpenCluster = 1,
    Galaxy = 2,
    SupernovaRemnant = 3,
    DiffuseNebula = 4,
    PlanetaryNebula = 5,
    Other = 6
};

enum class MessierTypeOverride : int {
    DontOverride = 0,
    DiffuseNebulaAndOpenCluster = 1,
    EmissionNebulaAndOpenCluster = 2,
    DoubleStar = 3,
    Asterism = 4,
    MilkyWayStarCloud = 5
};

// One New General Catalogue or Index Catalogue number.
struct NGCIC {
    enum class Type : int { NGC = 0, IC = 1 };
    Type type = Type::NGC;
    int id = 0;
};

struct DSORecord {
    DSOType kind = DSOType::Other;
    bool dark = false;
    float ra = 0.0f;         // hours
    float de = 0.0f;         // degrees
    float appMag = 0.0f;     // NaN when unknown
    float majorAxis = 0.0f;  // arc minutes, NaN when unknown
    float minorAxis = 0.0f;
    float positionAngle = 0.0f;  // degrees, NaN when unknown
    std::string name;
    std::string commonName;
    std::vector<NGCIC> ngcIc;
    int messier = 0;  // 1 to 110, 0 for none
    MessierTypeOverride typeOverride = MessierTypeOverride::DontOverride;
    bool major = false;
    // Published distance (parsecs) and its range, NaN when not given (all
    // three given or none; min <= distance <= max).
    float distancePc = 0.0f;
    float distanceMinPc = 0.0f;
    float distanceMaxPc = 0.0f;
    // Detailed type: a galaxy type ("Spiral", "BarredSpiral", ...), a nebula
    // type ("Emission", "Reflection"), or empty.
    std::string detail;
};

// The general type term of a kind ("objects/types/dso/galaxy", ...); empty
// for Other and values outside the table.
std::string_view GetLocalizedDSOTypePath(DSOType type);
// The type term of a Messier override; empty for DontOverride and others.
std::string_view GetLocalizedMessierOverrideTypePath(MessierTypeOverride type);
// "objects/list/messier/m" followed by the number.
std::string GetLocalizedCommonPath(int messierID);

// False, after logging "Deep-sky catalogue not read: <reason>", when the
// text is not a catalogue (not JSON, no object list, or no record reads);
// `out` is then unchanged. A record that does not read (an unknown kind or
// override name, a position out of range...) or repeats the name of an
// earlier one is left out alone, logged as
// "Deep-sky catalogue [source] record N left out: <reason>" (N from 1; past
// the first ten only counted).
bool LoadDSOCatalogue(std::string_view json, std::vector<DSORecord>& out, std::string_view source = "dso.json");
// Reads the file through Plat::DataFile (at most DataFile::DeepSkyMaxBytes)
// and loads it.
bool LoadDSOCatalogueFile(const std::string& path, std::vector<DSORecord>& out);

}  // namespace Caelix::DeepSpace
