/*
 * Turns the JSON text of the deep-sky catalogue into DSORecord values and maps kinds and Messier
 * overrides to their term paths. LoadDSOCatalogueFile reads the text and hands it to
 * LoadDSOCatalogue, which walks the object list and lets ReadRecord check and fill one record at a
 * time. Failure comes in two sizes: a bad record is left out with a reason, while a text without
 * an object list, or whose entries all fail, makes the whole load fail and leaves the caller's
 * vector as it was. The name tables are tied to the enums by position, so the two must change
 * together.
 */
#include "sky/DSOCatalogue.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/core/LogRepeats.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>
#include <utility>

namespace Caelix::DeepSpace {

namespace {

// Order matters: ReadRecord casts the index found here straight to DSOType, so "Galaxy" at index 2
// becomes DSOType::Galaxy.
constexpr std::array<std::string_view, 7> kKindNames{"GlobularCluster", "OpenCluster",     "Galaxy", "SupernovaRemnant",
                                                     "DiffuseNebula",   "PlanetaryNebula", "Other"};
// Indexed by DSOType. Other is 6, one past the last entry, and so falls to the empty result of
// GetLocalizedDSOTypePath.
constexpr std::array<std::string_view, 6> kKindPaths{
    "objects/types/dso/globularCluster",  "objects/types/dso/openCluster",   "objects/types/dso/galaxy",
    "objects/types/dso/supernovaRemnant", "objects/types/dso/diffuseNebula", "objects/types/dso/planetaryNebula"};
// Same order as MessierTypeOverride: "Asterism" at index 4 is cast to the value 4.
constexpr std::array<std::string_view, 6> kOverrideNames{
    "DontOverride",     "DiffuseNebulaAndOpenCluster", "EmissionNebulaAndOpenCluster", "DoubleStar", "Asterism",
    "MilkyWayStarCloud"};
constexpr std::array<std::string_view, 6> kOverridePaths{"",
                                                         "objects/types/dso/diffuseNebulaAndOpenCluster",
                                                         "objects/types/dso/emissionNebulaAndOpenCluster",
                                                         "objects/types/dso/doubleStar",
                                                         "objects/types/dso/asterism",
                                                         "objects/types/dso/milkyWayStarCloud"};

template <std::size_t N>
int IndexOf(const std::array<std::string_view, N>& names, const std::string& name)
{
    // Exact, case-sensitive match: "galaxy" finds nothing and gives -1, which ReadRecord turns
    // into a rejected record.
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// A number, or NaN for null; false when the value is neither.
bool ReadOptional(const nlohmann::json& j, const char* key, float& out)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        // A missing key and an explicit null both succeed as NaN, so an unknown value stays
        // distinct from a real 0.
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (!it->is_number()) return false;
    out = it->get<float>();
    // Tested after the narrowing to float, so a number that becomes infinite there is refused.
    return std::isfinite(out);
}

// The value of a key, or the fallback when it is missing or of another type
// (the JSON library's own value() would throw on a wrong type).
std::string StringOr(const nlohmann::json& j, const char* key, std::string fallback)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
bool BoolOr(const nlohmann::json& j, const char* key, bool fallback)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
// An integer; NaN-free and in int range, else the fallback (-1 flags bad).
int IntOr(const nlohmann::json& j, const char* key, int fallback)
{
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    // A key that is present but not an integer, null included, gives -1 instead of the fallback,
    // which keeps a bad value apart from an absent one. 31.0 parses as a floating-point number and
    // is bad too.
    if (!it->is_number_integer()) return -1;
    const auto v = it->get<std::int64_t>();
    return v >= 0 && v <= 1000000 ? static_cast<int>(v) : -1;
}

bool Fail(const std::string& reason)
{
    Plat::Log::Error("Deep-sky catalogue not read: {}", reason);
    return false;
}

bool ReadRecord(const nlohmann::json& o, DSORecord& r, std::string& why)
{
    // The comma expression stores the reason and then returns false; the rejections below use the
    // same form.
    if (!o.is_object()) return why = "an entry is not an object", false;
    const auto kind = o.find("kind");
    const auto ra = o.find("ra");
    const auto de = o.find("de");
    const auto name = o.find("name");
    if (kind == o.end() || !kind->is_string() || ra == o.end() || !ra->is_number() || de == o.end() ||
        !de->is_number() || name == o.end() || !name->is_string())
        return why = "an entry lacks its kind, position or name", false;
    const int k = IndexOf(kKindNames, kind->get<std::string>());
    if (k < 0) return why = "unknown kind [" + kind->get<std::string>() + "]", false;
    r.kind = static_cast<DSOType>(k);
    r.ra = ra->get<float>();
    r.de = de->get<float>();
    // Negated ranges make NaN fail too. The test runs on the float: 23.99999999 rounds to 24.0f
    // and is rejected, while a declination of exactly 90 passes.
    if (!(r.ra >= 0.0f && r.ra < 24.0f) || !(r.de >= -90.0f && r.de <= 90.0f))
        return why = "position out of range for [" + name->get<std::string>() + "]", false;
    r.name = name->get<std::string>();
    if (!ReadOptional(o, "appMag", r.appMag) || !ReadOptional(o, "majorAxis", r.majorAxis) ||
        !ReadOptional(o, "minorAxis", r.minorAxis) || !ReadOptional(o, "positionAngle", r.positionAngle))
        return why = "a number does not read for [" + r.name + "]", false;
    r.commonName = StringOr(o, "commonName", std::string());
    r.dark = BoolOr(o, "dark", false);
    r.messier = IntOr(o, "messier", 0);
    if (r.messier < 0 || r.messier > 110) return why = "Messier number out of range for [" + r.name + "]", false;
    r.major = BoolOr(o, "major", false);
    const auto ovIt = o.find("typeOverride");
    // An absent key means index 0, DontOverride; a value that is not a string, null included,
    // gives -1 just like an unknown name.
    const int ov = ovIt == o.end() ? 0 : !ovIt->is_string() ? -1 : IndexOf(kOverrideNames, ovIt->get<std::string>());
    if (ov < 0) return why = "unknown type override for [" + r.name + "]", false;
    r.typeOverride = static_cast<MessierTypeOverride>(ov);
    if (!ReadOptional(o, "distancePc", r.distancePc) || !ReadOptional(o, "distanceMinPc", r.distanceMinPc) ||
        !ReadOptional(o, "distanceMaxPc", r.distanceMaxPc))
        return why = "a distance does not read for [" + r.name + "]", false;
    const bool anyDistance = !std::isnan(r.distancePc) || !std::isnan(r.distanceMinPc) || !std::isnan(r.distanceMaxPc);
    // One distance demands all three: with distancePc = 1250 alone, distanceMinPc is NaN, the
    // first comparison is false and the record is rejected.
    if (anyDistance && !(r.distanceMinPc > 0.0f && r.distanceMinPc <= r.distancePc && r.distancePc <= r.distanceMaxPc))
        return why = "distance range out of order for [" + r.name + "]", false;
    r.detail = StringOr(o, "detail", std::string());
    r.ngcIc.clear();
    // An absent or non-array list just leaves the numbers empty, but one malformed pair inside it
    // costs the whole record. The expected form is [["NGC", 224], ["IC", 10]].
    if (const auto ids = o.find("ngcIc"); ids != o.end() && ids->is_array()) {
        for (const auto& pair : *ids) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_number_integer())
                return why = "an NGC or IC number does not read for [" + r.name + "]", false;
            const std::string cat = pair[0].get<std::string>();
            if (cat != "NGC" && cat != "IC") return why = "unknown catalogue [" + cat + "]", false;
            r.ngcIc.push_back(NGCIC{cat == "NGC" ? NGCIC::Type::NGC : NGCIC::Type::IC, pair[1].get<int>()});
        }
    }
    return true;
}

}  // namespace

std::string_view GetLocalizedDSOTypePath(DSOType type)
{
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kKindPaths.size()) ? kKindPaths[static_cast<std::size_t>(i)]
                                                             : std::string_view{};
}

std::string_view GetLocalizedMessierOverrideTypePath(MessierTypeOverride type)
{
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kOverridePaths.size()) ? kOverridePaths[static_cast<std::size_t>(i)]
                                                                 : std::string_view{};
}

std::string GetLocalizedCommonPath(int messierID) { return "objects/list/messier/m" + std::to_string(messierID); }

bool LoadDSOCatalogue(std::string_view json, std::vector<DSORecord>& out, std::string_view source)
{
    // The false argument makes a syntax error give a discarded value instead of an exception.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail("not JSON");
    const auto objects = j.find("objects");
    if (objects == j.end() || !objects->is_array()) return Fail("no object list");
    std::vector<DSORecord> records;
    records.reserve(objects->size());
    // One bad or repeated record is one lost record: the others still load.
    std::unordered_set<std::string> names;
    Plat::LogRepeats leftOut(fmt::format("Deep-sky catalogue [{}] records left out", source));
    std::string why;
    std::size_t index = 0;
    for (const auto& o : *objects) {
        ++index;
        DSORecord r;
        if (!ReadRecord(o, r, why)) {
            leftOut.Add(fmt::format("Deep-sky catalogue [{}] record {} left out: {}", source, index, why));
            continue;
        }
        // Tested after ReadRecord, so a rejected record does not claim its name and a later valid
        // one can still take it. Among valid ones the first wins.
        if (!names.insert(r.name).second) {
            leftOut.Add(
                fmt::format("Deep-sky catalogue [{}] record {} left out: [{}] is listed twice", source, index, r.name));
            continue;
        }
        records.push_back(std::move(r));
    }
    leftOut.Finish();
    // An empty object list is a success with no records; this failure needs at least one entry and
    // none that read.
    if (records.empty() && index > 0) return Fail("no record reads");
    // The first write to `out`: the early returns above leave it untouched, and success replaces
    // its contents instead of adding to them.
    out = std::move(records);
    return true;
}

bool LoadDSOCatalogueFile(const std::string& path, std::vector<DSORecord>& out)
{
    std::string text;
    if (!Plat::DataFile::ReadText(path, Plat::DataFile::DeepSkyMaxBytes, "Deep-sky catalogue", text)) return false;
    return LoadDSOCatalogue(text, out, path);
}

}  // namespace Caelix::DeepSpace
