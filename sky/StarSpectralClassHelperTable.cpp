/*
 * Estimates a star's temperature, colour index, absolute magnitude, radius and mass from three
 * tables of spectral class rows. Rows come in through ReadRows, either from the tables file or
 * from a scene field, and are only read afterwards. A look-up by class takes the first table that
 * has the class, tries the closest match there and then widens to averages. Temperature can fall
 * back to the colour index, and radius and mass to the nearest row on the Hertzsprung-Russell
 * diagram. NaN stands for an unknown value throughout, both in rows and in results, and it is what
 * makes a caller try its next source.
 */
#include "sky/StarSpectralClassHelperTable.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>

namespace Caelix::Stars {

namespace {

using MK = SpectralClass::MKClass;
using YK = SpectralClass::YerkesClass;
using Table = StarSpectralClassHelperTable::Table;
using Row = Table::Row;
// NaN compares unequal to everything, itself included, so a missing value has to be tested with
// std::isnan, and a row without a subclass never matches one by ==.
constexpr float NaN = SpectralClass::NaN;

// Mean of a column over the rows that match; NaN when none does.
template <class Match>
float Average(const std::vector<Row>& rows, float Row::*column, Match match)
{
    // A matching row whose column is NaN makes the whole mean NaN, which callers treat like no
    // match at all.
    double sum = 0.0;
    int count = 0;
    for (const Row& r : rows) {
        if (!match(r)) continue;
        sum += r.*column;
        ++count;
    }
    return count == 0 ? NaN : static_cast<float>(sum / count);
}

float Lerp01(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

void LogEmptyTemperature() { Plat::Log::Error("cannot find temperature from empty mkClass"); }

}  // namespace

// ReadRows admits no row of class None, so for rows read that way None is never found, and the
// outer look-ups get no table for it.
bool Table::ContainsRowWithMKClass(MKClass mk) const
{
    return std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.mkClass == mk; });
}

float Table::FindTemperatureK(MKClass mk) const
{
    if (mk == MK::None) {
        LogEmptyTemperature();
        return NaN;
    }
    // All subclasses and luminosity classes of the class count equally, one share per row.
    return Average(rows, &Row::temperatureK, [&](const Row& r) { return r.mkClass == mk; });
}

// Interpolates between the nearest subclasses on either side. With rows at 2 and 4 holding 9000
// and 8000, subclass 2.5 gives a fraction of 0.25 and so 8750.
float Table::FindTemperatureK(MKClass mk, float sub) const
{
    if (mk == MK::None) {
        LogEmptyTemperature();
        return NaN;
    }
    if (std::isnan(sub)) return FindTemperatureK(mk);
    // Several rows may share a subclass and differ in luminosity class; their mean stands for the
    // subclass.
    const auto ofClass = [&](float s) {
        return Average(rows, &Row::temperatureK, [&](const Row& r) { return r.mkClass == mk && r.mkClassExt == s; });
    };
    float lower = NaN;
    float upper = NaN;
    for (const Row& r : rows) {
        if (r.mkClass != mk) continue;
        if (r.mkClassExt == sub) return ofClass(sub);
        // Keeps the highest subclass below the wanted one, and the next line the lowest above it,
        // so the rows need not be sorted. Rows without a subclass fail each comparison and drop
        // out.
        if (r.mkClassExt < sub && (std::isnan(lower) || r.mkClassExt > lower)) lower = r.mkClassExt;
        if (r.mkClassExt > sub && (std::isnan(upper) || r.mkClassExt < upper)) upper = r.mkClassExt;
    }
    if (!std::isnan(lower) && !std::isnan(upper))
        return Lerp01(ofClass(lower), ofClass(upper), (sub - lower) / (upper - lower));
    // Beyond the end of the known subclasses the nearest one is used as it is; nothing is
    // extrapolated.
    if (!std::isnan(lower)) return ofClass(lower);
    if (!std::isnan(upper)) return ofClass(upper);
    // Reached when the class has no rows, or only rows without a subclass.
    return NaN;
}

// Same idea as the look-up without luminosity class, but confined to rows that share it and using
// single rows rather than means. Without a subclass the luminosity class is ignored too, and the
// class mean is returned.
float Table::FindTemperatureK(MKClass mk, float sub, YerkesClass yerkes) const
{
    if (mk == MK::None) {
        LogEmptyTemperature();
        return NaN;
    }
    if (std::isnan(sub)) return FindTemperatureK(mk);
    if (yerkes == YK::None) return FindTemperatureK(mk, sub);
    const Row* first = nullptr;
    const Row* lower = nullptr;
    const Row* upper = nullptr;
    for (const Row& r : rows) {
        if (r.mkClass != mk || r.yerkesClass != yerkes) continue;
        if (!first) {
            first = &r;
            if (r.mkClassExt == sub) return r.temperatureK;
        }
        if (r.mkClassExt < sub && (!lower || r.mkClassExt > lower->mkClassExt)) lower = &r;
        // An exact subclass counts as upper. If lower is 3 and upper is the wanted 5, the fraction
        // is (5 - 3) / (5 - 3) = 1 and the result is the upper row's temperature. Among equal
        // subclasses the first row stays.
        if (r.mkClassExt >= sub && (!upper || r.mkClassExt < upper->mkClassExt)) upper = &r;
    }
    if (first) {
        if (lower && upper)
            return Lerp01(lower->temperatureK, upper->temperatureK,
                          (sub - lower->mkClassExt) / (upper->mkClassExt - lower->mkClassExt));
        if (lower) return lower->temperatureK;
        if (upper) return upper->temperatureK;
        // The class and luminosity class do occur, but in no row with a subclass; the search is
        // not widened in this case.
        return NaN;
    }
    // No row has this pair of classes, so the luminosity class is dropped and the subclass kept.
    if (ContainsRowWithMKClass(mk)) return FindTemperatureK(mk, sub);
    return NaN;
}

float Table::FindAverageTemperatureKOfColorIndex(float colorIndex) const
{
    // Exact equality of floats works because the callers here pass a colour index taken from a
    // row, not a measured one.
    return Average(rows, &Row::temperatureK, [&](const Row& r) { return r.colorIndex == colorIndex; });
}

// Finds the row with the nearest colour index, then averages every row that shares that index. If
// two indices are equally far away, the earlier row decides. An empty table gives NaN.
float Table::FindTemperatureKFromColorIndex(float colorIndex) const
{
    const Row* best = nullptr;
    for (const Row& r : rows)
        if (!best || std::abs(r.colorIndex - colorIndex) < std::abs(best->colorIndex - colorIndex)) best = &r;
    return best ? FindAverageTemperatureKOfColorIndex(best->colorIndex) : NaN;
}

float Table::FindTemperatureKFromColorIndex(MKClass mk, float colorIndex) const
{
    const Row* best = nullptr;
    for (const Row& r : rows) {
        if (r.mkClass != mk) continue;
        if (!best || std::abs(r.colorIndex - colorIndex) < std::abs(best->colorIndex - colorIndex)) best = &r;
    }
    // A class that is absent from this table is ignored and the whole table searched by colour
    // alone.
    if (!best) return FindTemperatureKFromColorIndex(colorIndex);
    // The class only chose the index; the mean takes in rows of other classes that have the same
    // one.
    return FindAverageTemperatureKOfColorIndex(best->colorIndex);
}

// Absolute magnitude and colour index share their narrower look-ups; they
// differ in the fall-back of the full class.
namespace {

float ByClass(const Table& t, float Row::*column, MK mk)
{
    return Average(t.rows, column, [&](const Row& r) { return r.mkClass == mk; });
}

// Unlike temperature, these values are not interpolated: either the subclass is present or the
// mean of the whole class is used.
float ByClassSub(const Table& t, float Row::*column, MK mk, float sub)
{
    if (mk == MK::None) return NaN;
    if (!std::isnan(sub)) {
        const float v = Average(t.rows, column, [&](const Row& r) { return r.mkClass == mk && r.mkClassExt == sub; });
        if (!std::isnan(v)) return v;
    }
    return ByClass(t, column, mk);
}

float ByClassYerkes(const Table& t, float Row::*column, MK mk, YK yerkes)
{
    if (mk == MK::None) return NaN;
    if (yerkes != YK::None) {
        const float v =
            Average(t.rows, column, [&](const Row& r) { return r.mkClass == mk && r.yerkesClass == yerkes; });
        // NaN here covers both no matching row and a match without a value; either way the class
        // mean follows.
        if (!std::isnan(v)) return v;
    }
    return ByClass(t, column, mk);
}

// Returns the first row equal in all three parts. A NaN subclass equals nothing and so finds no
// row, while a luminosity class of None matches rows that have none.
const Row* ExactRow(const Table& t, MK mk, float sub, YK yerkes)
{
    for (const Row& r : t.rows)
        if (r.mkClass == mk && r.mkClassExt == sub && r.yerkesClass == yerkes) return &r;
    return nullptr;
}

}  // namespace

float Table::FindAbsMag(MKClass mk) const { return ByClass(*this, &Row::absMag, mk); }
float Table::FindAbsMag(MKClass mk, float sub) const { return ByClassSub(*this, &Row::absMag, mk, sub); }
float Table::FindAbsMag(MKClass mk, YerkesClass yerkes) const { return ByClassYerkes(*this, &Row::absMag, mk, yerkes); }
// Widens from the exact row to the mean of class and luminosity class, then to the class mean. For
// G2V without a row of its own, the G rows of class V are averaged, whatever their subclass.
float Table::FindAbsMag(MKClass mk, float sub, YerkesClass yerkes) const
{
    if (mk == MK::None) return NaN;
    if (yerkes == YK::None) return FindAbsMag(mk, sub);
    if (!std::isnan(sub)) {
        // An exact row ends the search even if its magnitude is NaN.
        if (const Row* r = ExactRow(*this, mk, sub, yerkes)) return r->absMag;
    }
    return FindAbsMag(mk, yerkes);
}

float Table::FindColorIndex(MKClass mk) const { return ByClass(*this, &Row::colorIndex, mk); }
float Table::FindColorIndex(MKClass mk, float sub) const { return ByClassSub(*this, &Row::colorIndex, mk, sub); }
float Table::FindColorIndex(MKClass mk, YerkesClass yerkes) const
{
    return ByClassYerkes(*this, &Row::colorIndex, mk, yerkes);
}
// Gives up the luminosity class before the subclass, the reverse of FindAbsMag: for G2V without a
// row of its own, all G2 rows are averaged. The pair of class and luminosity class is used only
// when there is no subclass.
float Table::FindColorIndex(MKClass mk, float sub, YerkesClass yerkes) const
{
    if (mk == MK::None) {
        Plat::Log::Error("cannot find colorIndex from empty mkClass");
        return NaN;
    }
    if (yerkes != YK::None) {
        if (std::isnan(sub)) return FindColorIndex(mk, yerkes);
        if (const Row* r = ExactRow(*this, mk, sub, yerkes)) return r->colorIndex;
    }
    return FindColorIndex(mk, sub);
}

// Takes an exact row or nothing, with no averaging. An incomplete class is logged as an error, so
// callers check HasAllClasses first; a complete class without a row gives NaN silently.
float Table::FindRadiusRatio(MKClass mk, float sub, YerkesClass yerkes) const
{
    if (mk == MK::None || std::isnan(sub) || yerkes == YK::None) {
        Plat::Log::Error("cannot find radiusRatio from empty mkClass, empty mkClassExt, or empty yerkesClass");
        return NaN;
    }
    const Row* r = ExactRow(*this, mk, sub, yerkes);
    return r ? r->radiusRatio : NaN;
}

// Follows the same rules as FindRadiusRatio: all three parts are required, and a miss is a silent
// NaN.
float Table::FindMassRatio(MKClass mk, float sub, YerkesClass yerkes) const
{
    if (mk == MK::None || std::isnan(sub) || yerkes == YK::None) {
        Plat::Log::Error("cannot find massRatio from empty mkClass, empty mkClassExt, or empty yerkesClass");
        return NaN;
    }
    const Row* r = ExactRow(*this, mk, sub, yerkes);
    return r ? r->massRatio : NaN;
}

const Table* StarSpectralClassHelperTable::FindTableWithMKClass(MKClass mk) const
{
    // The order of tables() decides when a class occurs in more than one; rows of that class in
    // later tables are then not consulted.
    for (const Table* t : tables())
        if (t->ContainsRowWithMKClass(mk)) return t;
    return nullptr;
}

// The spectral class comes first and the colour index is the fall-back. Either may be missing, the
// class as null and the index as NaN; with both missing the result is NaN.
float StarSpectralClassHelperTable::FindTemperatureK(const SpectralClass* specClass, float colorIndex) const
{
    if (specClass) {
        const float t = FindTemperatureK(*specClass);
        if (!std::isnan(t)) return t;
    }
    if (std::isnan(colorIndex)) return NaN;
    // Even when the class gave no temperature, it still narrows the colour search to its own rows.
    if (specClass) return FindTemperatureKFromColorIndex(specClass->mkClass, colorIndex);
    return FindTemperatureKFromColorIndex(colorIndex);
}

float StarSpectralClassHelperTable::FindTemperatureK(const SpectralClass& specClass) const
{
    const Table* t = FindTableWithMKClass(specClass.mkClass);
    return t ? t->FindTemperatureK(specClass.mkClass, specClass.mkClassExt, specClass.yerkesClass) : NaN;
}

float StarSpectralClassHelperTable::FindTemperatureKFromColorIndex(float colorIndex) const
{
    // Without a class only the basic table is searched, so colour alone never leads to the other
    // two tables.
    return tableBasic.FindTemperatureKFromColorIndex(colorIndex);
}

float StarSpectralClassHelperTable::FindTemperatureKFromColorIndex(MKClass mk, float colorIndex) const
{
    const Table* t = FindTableWithMKClass(mk);
    return t ? t->FindTemperatureKFromColorIndex(mk, colorIndex) : FindTemperatureKFromColorIndex(colorIndex);
}

float StarSpectralClassHelperTable::FindColorIndex(const SpectralClass& specClass) const
{
    const Table* t = FindTableWithMKClass(specClass.mkClass);
    return t ? t->FindColorIndex(specClass.mkClass, specClass.mkClassExt, specClass.yerkesClass) : NaN;
}

float StarSpectralClassHelperTable::FindAbsMag(const SpectralClass& specClass) const
{
    const Table* t = FindTableWithMKClass(specClass.mkClass);
    return t ? t->FindAbsMag(specClass.mkClass, specClass.mkClassExt, specClass.yerkesClass) : NaN;
}

// Tries the exact row first, then the nearest row on the diagram, where gaps in the measured
// values are filled from the class.
float StarSpectralClassHelperTable::FindRadiusRatio(float colorIndex, float absMag,
                                                    const SpectralClass* specClass) const
{
    if (specClass && specClass->HasAllClasses()) {
        if (const Table* t = FindTableWithMKClass(specClass->mkClass)) {
            const float r = t->FindRadiusRatio(specClass->mkClass, specClass->mkClassExt, specClass->yerkesClass);
            if (!std::isnan(r)) return r;
        }
    }
    if (specClass) {
        // Only missing values are replaced; a measured magnitude or colour index takes precedence
        // over the table's.
        if (std::isnan(absMag)) absMag = FindAbsMag(*specClass);
        if (std::isnan(colorIndex)) colorIndex = FindColorIndex(*specClass);
    }
    // The class is not passed on, so rows at equal distance are not chosen by their likeness to
    // it.
    const Row* row = FindNearesRowAccordingToHRDiagramDistance(colorIndex, absMag, nullptr);
    return row ? row->radiusRatio : NaN;
}

float StarSpectralClassHelperTable::FindMassRatio(float colorIndex, float absMag, const SpectralClass* specClass) const
{
    if (specClass && specClass->HasAllClasses()) {
        if (const Table* t = FindTableWithMKClass(specClass->mkClass)) {
            const float m = t->FindMassRatio(specClass->mkClass, specClass->mkClassExt, specClass->yerkesClass);
            if (!std::isnan(m)) return m;
        }
    }
    // Colour index and magnitude are used as given here, so if either is NaN there is no nearest
    // row and the result is NaN.
    const Row* row = FindNearesRowAccordingToHRDiagramDistance(colorIndex, absMag, nullptr);
    return row ? row->massRatio : NaN;
}

// Scales both quantities by the diagram's ranges so that they can be combined into one distance;
// the aspect sets how much a step in magnitude weighs against one in colour. Values outside the
// ranges are not clamped and land beyond the diagram's edges.
Plat::Vector2 StarSpectralClassHelperTable::ApproximatePercentualPositionOnHRDiagram(float colorIndex, float absMag)
{
    return {(colorIndex - HRDiagram_ColorIndexMin) / (HRDiagram_ColorIndexMax - HRDiagram_ColorIndexMin),
            (absMag - HRDiagram_AbsMagMin) / (HRDiagram_AbsMagMax - HRDiagram_AbsMagMin) /
                HRDiagram_ColorIndexAbsMagAspect};
}

const Row* StarSpectralClassHelperTable::FindNearesRowAccordingToHRDiagramDistance(float colorIndex, float absMag,
                                                                                   const SpectralClass* specClass) const
{
    // The basic table must have rows because its first one starts the search, even if the other
    // tables are filled.
    if (std::isnan(colorIndex) || std::isnan(absMag) || tableBasic.rows.empty()) return nullptr;
    const Plat::Vector2 q = ApproximatePercentualPositionOnHRDiagram(colorIndex, absMag);
    // The squared distance is enough, as it is only compared with others of its kind.
    const auto distance = [&](const Row& r) {
        const Plat::Vector2 p = ApproximatePercentualPositionOnHRDiagram(r.colorIndex, r.absMag);
        const float dx = p.x - q.x;
        const float dy = p.y - q.y;
        return dx * dx + dy * dy;
    };
    const MK mk = specClass ? specClass->mkClass : MK::None;
    const float sub = specClass ? specClass->mkClassExt : NaN;
    const YK yerkes = specClass ? specClass->yerkesClass : YK::None;

    const Row* best = &tableBasic.rows.front();
    float bestDistance = distance(*best);
    for (const Table* t : tables()) {
        for (const Row& r : t->rows) {
            // The starting row would tie with itself, so it is kept out of the comparison below.
            if (&r == &tableBasic.rows.front()) continue;
            const float d = distance(r);
            if (d < bestDistance) {
                best = &r;
                bestDistance = d;
                continue;
            }
            // From here on only exact ties remain. A row without colour index or magnitude has a
            // NaN distance, which is unequal to everything, so it is skipped here.
            if (d != bestDistance) continue;
            const bool mkSame = best->mkClass == mk;
            const bool yerkesSame = best->yerkesClass == yerkes;
            bool replace = false;
            // The more the current best already agrees with the wanted class, the harder it is to
            // displace. If both classes agree, only a closer subclass counts: for a wanted 2, a
            // best at 5 is 3 away and gives way to a 3, which is 1 away. If one class agrees, the
            // other must be matched, and if neither does, a match in either is enough.
            if (mkSame && yerkesSame)
                replace = !std::isnan(sub) && best->mkClassExt != sub &&
                          std::abs(r.mkClassExt - sub) < std::abs(best->mkClassExt - sub);
            else if (mkSame)
                replace = r.yerkesClass == yerkes;
            else if (yerkesSame)
                replace = r.mkClass == mk;
            else if (best->mkClassExt == sub)
                replace = r.mkClass == mk || r.yerkesClass == yerkes;
            else
                replace = r.mkClass == mk || r.yerkesClass == yerkes || r.mkClassExt == sub;
            // bestDistance stays as it is, because the new row is equally far away.
            if (replace) best = &r;
        }
    }
    return best;
}

namespace {

// Null, text or any other non-number is read as an unknown value and does not cost the row.
float ReadValue(const nlohmann::json& j) { return j.is_number() ? j.get<float>() : NaN; }

}  // namespace

// Returns false only if the input is not a list, and then leaves the table alone. Bad rows are
// logged and skipped, so a true result can still mean fewer rows than were given, or none.
bool StarSpectralClassHelperTable::ReadRows(const nlohmann::json& rows, Table& table)
{
    if (!rows.is_array()) return false;
    std::vector<Row> out;
    out.reserve(rows.size());
    for (const nlohmann::json& r : rows) {
        // A row is the class text followed by six values: colour index, temperature, radius, mass,
        // luminosity and magnitude. The order must agree with the codec's Write.
        if (!r.is_array() || r.size() != 7 || !r[0].is_string()) {
            // A row from a scene may hold text that is not UTF-8: shown
            // with replacement characters rather than refused by the writer.
            Plat::Log::Error("Spectral table row skipped: " +
                             r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            continue;
        }
        const std::string& text = r[0].get_ref<const std::string&>();
        const SpectralClassPtr parsed = SpectralClass::Parse(text);
        // Class None is refused because the look-ups use it to mean that no class is given.
        if (!parsed || parsed->mkClass == MK::None) {
            Plat::Log::Error("Spectral table row skipped: class [" + text + "] does not parse");
            continue;
        }
        Row row;
        row.mkClass = parsed->mkClass;
        row.mkClassExt = parsed->mkClassExt;
        row.yerkesClass = parsed->yerkesClass;
        row.colorIndex = ReadValue(r[1]);
        row.temperatureK = ReadValue(r[2]);
        row.radiusRatio = ReadValue(r[3]);
        row.massRatio = ReadValue(r[4]);
        row.luminosityRatio = ReadValue(r[5]);
        row.absMag = ReadValue(r[6]);
        out.push_back(row);
    }
    table.rows = std::move(out);
    return true;
}

bool StarSpectralClassHelperTable::LoadTables(std::string_view json)
{
    // With exceptions switched off, a syntax error yields a discarded value, which is tested next.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Plat::Log::Error("Spectral tables file is not a JSON object");
        return false;
    }
    // Read into locals first, so a file that fails at any list leaves the current tables
    // untouched.
    Table basic;
    Table wolfRayet;
    Table carbon;
    const auto read = [&](const char* key, Table& t) {
        const auto it = j.find(key);
        return it != j.end() && ReadRows(*it, t);
    };
    // All three lists must be present, though each may be empty.
    if (!read("basic", basic) || !read("wolfRayet", wolfRayet) || !read("carbon", carbon)) {
        Plat::Log::Error("Spectral tables file needs the lists basic, wolfRayet and carbon");
        return false;
    }
    // This replaces the row storage, so row pointers obtained before, such as from the nearest-row
    // search, are no longer valid.
    tableBasic = std::move(basic);
    tableWolfRayet = std::move(wolfRayet);
    tableCarbon = std::move(carbon);
    return true;
}

}  // namespace Caelix::Stars

namespace Plat {

// A table in a scene file: the same rows as in the tables file.
template <>
struct FieldCodec<Caelix::Stars::StarSpectralClassHelperTable::Table> {
    using Table = Caelix::Stars::StarSpectralClassHelperTable::Table;
    static bool Read(const nlohmann::json& j, Table& v, FieldContext&)
    {
        return Caelix::Stars::StarSpectralClassHelperTable::ReadRows(j, v);
    }
    static nlohmann::json Write(const Table& v);
    static void Remap(Table&, const RemapTable&) {}
};

// Writes rows that ReadRows can take back, rebuilding the class text from its parts: G, 2.5 and V
// become G2.5V.
nlohmann::json FieldCodec<Caelix::Stars::StarSpectralClassHelperTable::Table>::Write(const Table& v)
{
    using Caelix::Stars::SpectralClass;
    // Indexed by the enum's numeric value, as is the list of luminosity classes below, so a change
    // to either enum's order or size needs the same change here. Entry 0 is empty because None
    // adds no text.
    static constexpr std::array<std::string_view, 19> mkNames = {"",   "O",  "B", "A", "F", "G", "K", "M", "N", "W",
                                                                 "WC", "WN", "R", "C", "S", "L", "T", "Y", "D"};
    static constexpr std::array<std::string_view, 13> yerkesNames = {"",   "0",   "Ia+", "Ia", "Iab", "Ib", "I",
                                                                     "II", "III", "IV",  "V",  "VI",  "VII"};
    // JSON has no NaN, so an unknown value is written as null, which ReadValue turns back into
    // NaN.
    const auto value = [](float f) { return std::isnan(f) ? nlohmann::json() : nlohmann::json(f); };
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& r : v.rows) {
        std::string text(mkNames[static_cast<std::size_t>(r.mkClass)]);
        if (!std::isnan(r.mkClassExt)) text += fmt::format("{}", r.mkClassExt);
        text += yerkesNames[static_cast<std::size_t>(r.yerkesClass)];
        rows.push_back(nlohmann::json::array({text, value(r.colorIndex), value(r.temperatureK), value(r.radiusRatio),
                                              value(r.massRatio), value(r.luminosityRatio), value(r.absMag)}));
    }
    return rows;
}

}  // namespace Plat

namespace Caelix::Stars {

// Each table is stored through the codec above. The field names are not the keys of the tables
// file, which are basic, wolfRayet and carbon.
void StarSpectralClassHelperTable::Describe(Plat::FieldList& f)
{
    f.Add("tableBasic", &StarSpectralClassHelperTable::tableBasic);
    f.Add("tableWolfRayet", &StarSpectralClassHelperTable::tableWolfRayet);
    f.Add("tableCarbon", &StarSpectralClassHelperTable::tableCarbon);
}

}  // namespace Caelix::Stars
