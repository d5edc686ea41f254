/*
 * Keeps a table of measured values per body and finds a body's record by its id. Awake reads the
 * records file when the table has no records yet, and LoadRecords turns its JSON into BodyParams,
 * whose values are rebuilt through MakeKind. Each value is stored as a JSON text plus a kind name
 * in two parallel lists, because the concrete Metrics type has to be restored on reading. The id
 * index is built on first use and holds pointers into bodyParams, so whoever replaces that vector
 * must also clear initDone, as LoadRecords does.
 */
#include "engine/BodyMetricsTable.h"

#include "platform/core/DataFile.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PackedData.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

namespace Caelix {

namespace {

using Params = BodyMetricsTable::Params;

struct Kind {
    const char* name;
    std::function<bool(const Metrics&)> is;
    std::function<std::shared_ptr<Metrics>()> make;
};

// The test is a dynamic_cast, so it also accepts classes derived from T; this is why the order of
// the list matters.
template <class T>
Kind KindOf(const char* name)
{
    return {name, [](const Metrics& m) { return dynamic_cast<const T*>(&m) != nullptr; },
            [] { return std::make_shared<T>(); }};
}

// The eight kinds; the most derived first.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        KindOf<Params::Mass>("Caelix.BodyMetricsTable.Params.Mass"),
        KindOf<Params::OrbitalPeriod>("Caelix.BodyMetricsTable.Params.OrbitalPeriod"),
        KindOf<Params::SurfaceGravity>("Caelix.BodyMetricsTable.Params.SurfaceGravity"),
        KindOf<Params::SurfaceTemperature>("Caelix.BodyMetricsTable.Params.SurfaceTemperature"),
        KindOf<Params::SurfaceTemperatureDay>("Caelix.BodyMetricsTable.Params.SurfaceTemperatureDay"),
        KindOf<Params::SurfaceTemperatureNight>("Caelix.BodyMetricsTable.Params.SurfaceTemperatureNight"),
        KindOf<Params::SurfaceTemperatureSummer>("Caelix.BodyMetricsTable.Params.SurfaceTemperatureSummer"),
        KindOf<Params::SurfaceTemperatureWinter>("Caelix.BodyMetricsTable.Params.SurfaceTemperatureWinter"),
    };
    return kinds;
}

// A missing "type" succeeds and keeps the default unit. With a count of 3 the values 0, 1 and 2
// are accepted and 3 fails. The count has to follow the number of enumerators in E.
template <class E>
bool ReadUnit(const nlohmann::json& j, E& unit, int count)
{
    if (!j.contains("type")) return true;
    const auto& t = j["type"];
    if (!t.is_number_integer()) return false;
    const int v = t.get<int>();
    if (v < 0 || v >= count) return false;
    unit = static_cast<E>(v);
    return true;
}

}  // namespace

std::string BodyMetricsTable::KindName(const Metrics& value)
{
    for (const Kind& k : Kinds())
        if (k.is(value)) return k.name;
    return {};
}

// Returns null for an unknown kind, malformed JSON or a bad field, so callers have to expect empty
// values.
std::shared_ptr<Metrics> BodyMetricsTable::MakeKind(std::string_view kindName, std::string_view json)
{
    const Kind* kind = nullptr;
    for (const Kind& k : Kinds())
        if (kindName == k.name) kind = &k;
    if (!kind) return nullptr;
    // The last argument turns exceptions off; a syntax error shows up as a discarded value
    // instead.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return nullptr;
    const auto size = j.find("_size");
    const auto space = j.find("_space");
    if (size == j.end() || !size->is_number() || space == j.end() || !space->is_number_integer()) return nullptr;
    const double s = size->get<double>();
    const long long e = space->get<long long>();
    // The limit on the exponent also keeps the cast to int below within range.
    if (!std::isfinite(s) || e < -1000 || e > 1000) return nullptr;
    std::shared_ptr<Metrics> value = kind->make();
    value->size(static_cast<float>(s));
    value->space(static_cast<int>(e));
    // A bad unit drops the whole value, since its number would mean something else in the default
    // unit.
    if (auto* t = dynamic_cast<Metrics::Time*>(value.get()); t && !ReadUnit(j, t->type, 5)) return nullptr;
    if (auto* t = dynamic_cast<Metrics::Temperature*>(value.get()); t && !ReadUnit(j, t->type, 3)) return nullptr;
    return value;
}

void BodyMetricsTable::BodyParams::OnBeforeSerialize()
{
    serializedData.clear();
    serializedTypes.clear();
    for (const auto& v : data) {
        nlohmann::json j = nlohmann::json::object();
        std::string kind;
        if (v) {
            j["_size"] = v->size();
            j["_space"] = v->space();
            if (auto* t = dynamic_cast<const Metrics::Time*>(v.get())) j["type"] = static_cast<int>(t->type);
            if (auto* t = dynamic_cast<const Metrics::Temperature*>(v.get())) j["type"] = static_cast<int>(t->type);
            kind = KindName(*v);
        }
        // Both lists grow by one even for a null value, which is written as an empty object
        // without a kind and comes back as null.
        serializedData.push_back(j.dump());
        serializedTypes.push_back(kind);
    }
}

void BodyMetricsTable::BodyParams::OnAfterDeserialize()
{
    data.clear();
    // Lists of unequal length are cut to the shorter one: 8 data texts with 7 kind names give 7
    // values. A value that cannot be rebuilt stays as a null entry, so the positions hold.
    const std::size_t n = std::min(serializedData.size(), serializedTypes.size());
    for (std::size_t i = 0; i < n; ++i) data.push_back(MakeKind(serializedTypes[i], serializedData[i]));
}

void BodyMetricsTable::Awake()
{
    // The first table to wake serves the static lookups; later ones do not replace it.
    if (!A) A = this;
    if (!bodyParams.empty() || recordsFile.empty()) return;
    // The content root the program runs with, else the packed data's.
    const std::string& root = Plat::SceneManager::ContentRoot();
    std::optional<std::string> text;
    std::error_code ec;
    if (!root.empty() && std::filesystem::exists(root + "/" + recordsFile, ec)) {
        std::string read;
        if (Plat::DataFile::ReadText(root + "/" + recordsFile, Plat::DataFile::SmallJsonMaxBytes, "Body metrics file",
                                     read))
            text = std::move(read);
    }
    // Also reached when the file exists under the content root but could not be read.
    if (!text) text = Plat::PackedData::ReadText(recordsFile);
    if (!text)
        Plat::Log::Error("[BodyMetricsTable] Cannot read [{}]", recordsFile);
    else
        LoadRecords(*text);
}

void BodyMetricsTable::Describe(Plat::FieldList& fields) { fields.Add("recordsFile", &BodyMetricsTable::recordsFile); }

void BodyMetricsTable::Init()
{
    if (initDone) return;
    initDone = true;
    _bodyIDDict.clear();
    // The index stores addresses of the vector's elements, so bodyParams must not grow or be
    // reassigned while it is in use.
    for (BodyParams& p : bodyParams) {
        // A duplicate id keeps the first record.
        if (!_bodyIDDict.emplace(p.id, &p).second) {
            Plat::Log::Error("BodyMetricsTable duplicate body id [" + p.id + "]");
        }
    }
}

std::unordered_map<std::string, BodyMetricsTable::BodyParams*>& BodyMetricsTable::bodyIDDict()
{
    Init();
    return _bodyIDDict;
}

// Null when no table is awake or the id is unknown. The pointer belongs to the table and ends when
// LoadRecords replaces the records.
BodyMetricsTable::BodyParams* BodyMetricsTable::GetBodyParams(std::string_view id)
{
    BodyMetricsTable* table = A.get();
    if (!table) return nullptr;
    auto& dict = table->bodyIDDict();
    auto it = dict.find(std::string(id));
    return it == dict.end() ? nullptr : it->second;
}

bool BodyMetricsTable::LoadRecords(std::string_view json)
{
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        Plat::Log::Error("BodyMetricsTable Deserialization Error");
        return false;
    }
    std::vector<BodyParams> records;
    for (const auto& r : j) {
        // A record without a string id could not be looked up, so it is skipped and the rest still
        // load.
        if (!r.is_object() || !r.contains("id") || !r["id"].is_string()) continue;
        BodyParams p;
        p.id = r["id"].get<std::string>();
        auto strings = [](const nlohmann::json& a, std::vector<std::string>& out) {
            if (!a.is_array()) return;
            // An entry that is not a string becomes an empty one instead of being dropped;
            // otherwise later data texts would pair with the wrong kind names.
            for (const auto& s : a) out.push_back(s.is_string() ? s.get<std::string>() : std::string());
        };
        if (r.contains("serializedData")) strings(r["serializedData"], p.serializedData);
        if (r.contains("serializedTypes")) strings(r["serializedTypes"], p.serializedTypes);
        p.OnAfterDeserialize();
        records.push_back(std::move(p));
    }
    // Replaced only after the whole array has been read, so a failed parse leaves the old records
    // and index in use.
    bodyParams = std::move(records);
    initDone = false;
    return true;
}

}  // namespace Caelix
