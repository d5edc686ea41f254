/*
 * Resolves constellation names, finds the constellation that holds a sky direction, and loads the
 * zones and records both depend on. The two loaders fill local lists and move them in at the end,
 * so a refused load leaves the earlier data in place. LoadBoundaryZones refuses the whole text for
 * one bad line, while LoadConstellationData drops only the bad entry. Link must follow any
 * replacement of the records, since GetCurrentName reaches its name source through the pointer set
 * there.
 */
#include "sky/Constellation.h"

#include "platform/core/Log.h"
#include "platform/core/LogRepeats.h"
#include "platform/services/Localization.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsData.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cctype>
#include <cstdint>

#include <cstddef>

namespace Caelix::Stars {

std::string Constellation::GetCurrentName() const
{
    // A record that Link has not reached still gives a usable name, but logs on each call.
    if (!data) {
        Plat::Log::Error(
            "Data reference not found in Constellation - run AddConstellationReferenceToData() in "
            "ConstellationsData (ConstellationsDataBuilder) editor");
        return latinName;
    }
    if (data->nameSource == ConstellationsData::NameSource::Localized) {
        const std::string& name = GetLocalizedName();
        if (!name.empty()) return name;
    }
    return latinName;
}

// The reference is to the cached member, so a call after a language change overwrites the text it
// refers to. The cache checks only the language: a new id or localizedPath takes effect at the
// next language change.
const std::string& Constellation::GetLocalizedName() const
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    if (localizedNameReady_ && localizedLang == loc.CurrentLanguageCode()) return localizedName;
    // Marked before the lookup, so a missing translation is cached too, as an empty name, and not
    // looked up again on each call.
    localizedNameReady_ = true;
    localizedLang = loc.CurrentLanguageCode();
    const std::string path =
        localizedPath.empty() ? "objects/list/constellations/array" + std::to_string(id) : localizedPath;
    // The string may still hold the previous language's name, so a miss has to empty it.
    if (!loc.TryGetTranslation(path, localizedName)) localizedName.clear();
    return localizedName;
}

void Constellation::ConvertViewPositionStarsToConstellationApparentCenter(
    MSpace& viewPosition, const Plat::Quaternion& starsGroupViewRotation) const
{
    // The target stands in the centre's direction 1e16 m from the group's
    // origin, the distance of the star field's clip plane.
    viewPosition.SubVectorRotated(lineStarsApparentCenter, 16, starsGroupViewRotation);
}

// Makes each id equal its index, which Get relies on. The stored pointer is this object's address,
// so it holds only while the object stays where it is.
void ConstellationsData::Link()
{
    for (std::size_t i = 0; i < constellations.size(); ++i) {
        constellations[i].id = static_cast<int>(i);
        constellations[i].data = this;
    }
}

// The pointer goes into the vector, so it must not be kept across a LoadConstellationData, which
// puts a new vector in place. An id out of range gives null.
Constellation* ConstellationsData::Get(int constellationID)
{
    if (constellationID < 0 || constellationID >= count()) return nullptr;
    return &constellations[static_cast<std::size_t>(constellationID)];
}

int ConstellationsData::FindConstellationIDFromRaDe(Plat::Vector2 raDe) const
{
    // The zone edges are given for equinox 1875 and the argument for 2000, so the point is
    // precessed before it is compared. x is in hours, y in degrees.
    const Plat::Vector2 b1875 = StarsData::PrecessHrDeg(raDe, 2000.0f, 1875.0f);
    // The first match wins, and a zone has no upper declination, so of zones that overlap in right
    // ascension the more northern must come first. With lower edges 80 and then 60, a point at 70
    // fails the first and takes the second; in reverse order the 60 zone would also claim a point
    // at 85. The upper right ascension is excluded, so a shared edge belongs to one side only.
    for (const BoundaryPoint& zone : boundaryPoints)
        if (b1875.y >= zone.soDec && b1875.x >= zone.lrAsc && b1875.x < zone.urAsc) return zone.constellationID;
    return -1;
}

int ConstellationsData::FindConstellationIDFromPosition(Plat::Vector3 position) const
{
    return FindConstellationIDFromRaDe(StarsData::ConvertPosition3DToRaDe(position));
}

namespace {

// "h:mm:ss" or "[-]dd:mm" as a signed value in its first unit.
bool ReadSexagesimal(std::string_view text, float& out)
{
    // The sign is kept apart from the number because an integer zero has none: "-00:30" must give
    // -0.5, not 0.5.
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    double value = 0.0;
    double scale = 1.0;
    int parts = 0;
    while (!text.empty() && parts < 3) {
        const std::size_t colon = text.find(':');
        const std::string_view piece = text.substr(0, colon);
        int number = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // The whole piece must be digits, so "12a" and an empty piece fail. from_chars itself
        // takes a minus, hence the test that refuses one inside the value, as in "1:-30".
        if (ec != std::errc() || end != piece.data() + piece.size() || number < 0) return false;
        // Each further piece weighs a sixtieth of the one before: "5:30:36" is 5 + 30/60 + 36/3600
        // = 5.51.
        value += number * scale;
        scale /= 60.0;
        ++parts;
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (parts == 0) return false;
    out = static_cast<float>(negative ? -value : value);
    return true;
}

}  // namespace

// Each line holds lower and upper right ascension, lower declination and an abbreviation, parted
// by white space. The order of lines is kept, as the lookup depends on it.
bool ConstellationsData::LoadBoundaryZones(std::string_view text)
{
    std::vector<BoundaryPoint> zones;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // A last line without a newline takes all the remaining text, which ends the loop.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        std::string_view fields[4];
        int count = 0;
        std::size_t i = 0;
        // Counting goes on to five so that a line with a field too many is refused; only the first
        // four are stored.
        while (i < line.size() && count < 5) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            const std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            if (i > start) {
                if (count < 4) fields[count] = line.substr(start, i - start);
                ++count;
            }
        }
        // Blank lines are skipped but still counted, so the line number in an error matches the
        // text.
        if (count == 0) continue;
        BoundaryPoint zone;
        bool ok = count == 4 && ReadSexagesimal(fields[0], zone.lrAsc) && ReadSexagesimal(fields[1], zone.urAsc) &&
                  ReadSexagesimal(fields[2], zone.soDec);
        if (ok) {
            for (int c = 0; c < Constellation::Count; ++c) {
                const std::string_view abr = Constellation::Abrs[static_cast<std::size_t>(c)];
                // Equal lengths are needed before the loop below may index both strings by k. Only
                // the field is lowered, as the table is already lower case.
                if (abr.size() != fields[3].size()) continue;
                bool same = true;
                for (std::size_t k = 0; k < abr.size(); ++k)
                    same = same && std::tolower(static_cast<unsigned char>(fields[3][k])) == abr[k];
                if (same) zone.constellationID = c;
            }
            ok = zone.constellationID >= 0;
        }
        if (!ok) {
            Plat::Log::Error("Constellation zone line {} not read: [{}]", lineNumber, std::string(line));
            return false;
        }
        zones.push_back(zone);
    }
    boundaryPoints = std::move(zones);
    return true;
}

namespace {

bool ReadVector(const nlohmann::json& j, Plat::Vector3& out)
{
    // All checks come before the write, so a refused value leaves out unchanged, and get is not
    // called on a non-number, where it would throw.
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

}  // namespace

bool ConstellationsData::LoadConstellationData(std::string_view json, std::string_view source)
{
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    const auto fail = [](const char* reason) {
        Plat::Log::Error(std::string("Constellation data not read: ") + reason);
        return false;
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    const auto zonesIt = j.find("zones");
    const auto recordsIt = j.find("constellations");
    if (zonesIt == j.end() || !zonesIt->is_array() || recordsIt == j.end() || !recordsIt->is_array())
        return fail("zones and constellations lists needed");
    // One bad zone or record is one lost entry: the others still load.
    Plat::LogRepeats leftOut(fmt::format("Constellation data [{}] entries left out", source));
    std::vector<BoundaryPoint> zones;
    std::size_t index = 0;
    for (const auto& z : *zonesIt) {
        ++index;
        const auto bad = [&](const char* reason) {
            leftOut.Add(fmt::format("Constellation data [{}] zone {} left out: {}", source, index, reason));
        };
        // The types are settled first because get throws on a wrong one. Zone edges here are plain
        // decimal numbers, not "h:mm:ss" text.
        if (!z.is_array() || z.size() != 4 || !z[0].is_number() || !z[1].is_number() || !z[2].is_number() ||
            !z[3].is_number_integer()) {
            bad("bad zone");
            continue;
        }
        BoundaryPoint p;
        p.lrAsc = z[0].get<float>();
        p.urAsc = z[1].get<float>();
        p.soDec = z[2].get<float>();
        // Read as 64 bits so that a large id cannot wrap into range before the test: 4294967301
        // cut to 32 bits would pass as 5.
        const auto id = z[3].get<std::int64_t>();
        if (id < 0 || id >= Constellation::Count) {
            bad("zone of an unknown constellation");
            continue;
        }
        p.constellationID = static_cast<int>(id);
        zones.push_back(p);
    }
    // Every id gets a record with its names up front, so a constellation absent from the list can
    // still be named and the index stays equal to the id.
    std::vector<Constellation> records(Constellation::Count);
    for (int i = 0; i < Constellation::Count; ++i) {
        records[static_cast<std::size_t>(i)].id = i;
        records[static_cast<std::size_t>(i)].latinName =
            std::string(Constellation::NamesLatin[static_cast<std::size_t>(i)]);
        records[static_cast<std::size_t>(i)].localizedPath = "objects/list/constellations/array" + std::to_string(i);
    }
    index = 0;
    for (const auto& r : *recordsIt) {
        ++index;
        const auto bad = [&](const char* reason) {
            leftOut.Add(fmt::format("Constellation data [{}] record {} left out: {}", source, index, reason));
        };
        if (!r.is_object() || !r.contains("id") || !r["id"].is_number_integer()) {
            bad("bad record");
            continue;
        }
        const auto id = r["id"].get<std::int64_t>();
        if (id < 0 || id >= Constellation::Count) {
            bad("record of an unknown constellation");
            continue;
        }
        // Read into a copy, so that a record that fails half-way changes nothing.
        Constellation c = records[static_cast<std::size_t>(id)];
        const char* why = nullptr;
        if (r.contains("lines")) {
            if (!r["lines"].is_array()) {
                why = "bad figure lines";
            } else {
                for (const auto& k : r["lines"]) {
                    // -1 is let through as the end of a polyline; the upper limit keeps the later
                    // cast to int in range.
                    if (!k.is_number_integer() || k.get<std::int64_t>() < -1 || k.get<std::int64_t>() > 100000000) {
                        why = "bad figure star";
                        break;
                    }
                    // Keys are appended to what the copy holds, so a second record with the same
                    // id extends the first one's lines, whereas its vectors and radii replace
                    // them.
                    c.lineStarPositionKeys.push_back(static_cast<int>(k.get<std::int64_t>()));
                }
            }
        }
        if (!why && r.contains("centerM16") && !ReadVector(r["centerM16"], c.lineStarsCenterM16)) why = "bad centre";
        if (!why && r.contains("apparentCenter") && !ReadVector(r["apparentCenter"], c.lineStarsApparentCenter))
            why = "bad apparent centre";
        if (why) {
            bad(why);
            continue;
        }
        // A radius of the wrong type is passed over and the old value stays; unlike a bad vector
        // it does not cost the record.
        if (r.contains("radiusM16") && r["radiusM16"].is_number()) c.lineStarsRadiusM16 = r["radiusM16"].get<float>();
        if (r.contains("apparentRadius") && r["apparentRadius"].is_number())
            c.lineStarsApparentRadius = r["apparentRadius"].get<float>();
        records[static_cast<std::size_t>(id)] = std::move(c);
    }
    leftOut.Finish();
    boundaryPoints = std::move(zones);
    constellations = std::move(records);
    // Has to come after the move, since it works on the member list; until then the new records
    // have a null data pointer.
    Link();
    return true;
}

}  // namespace Caelix::Stars
