/*
 * Parses the bytes of a star catalogue in one forward pass: the magic, five counts, then each
 * section in file order, taken through a bounds-checked cursor. The sections fill a local
 * StarsData, and the caller's object is touched only after the last check, so a refusal at any
 * point leaves it as it was. Once the arrays are moved over, the state derived from them is
 * rebuilt. Around the parser stand the helpers that fetch files through Plat::DataFile under a
 * size limit, place the constellation file beside the catalogue and collect the figure stars' ids.
 */
#include "sky/StarsCatalogueFile.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Caelix::Stars {

namespace {

constexpr std::string_view Magic = "CXSTAR01";
// Larger than any real catalogue; bounds what a damaged header can ask for.
constexpr std::uint32_t MaxStars = 5'000'000;

// A cursor over bytes it does not own; the buffer must outlive it. pos_ never passes
// bytes_.size(), since it moves only after a check, so the unsigned subtractions cannot wrap
// round.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool Read(T& out)
    {
        if (bytes_.size() - pos_ < sizeof(T)) return false;
        // Copied rather than cast, because a field can lie at any alignment once texts of odd
        // length came before it. The bytes are taken in the host's order, so the host must be
        // little-endian like the file.
        std::memcpy(&out, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool ReadText(std::string& out)
    {
        std::uint16_t length = 0;
        // The length is already consumed when the text proves short, so the cursor is of no use
        // after a failure; the callers give up at once.
        if (!Read(length) || bytes_.size() - pos_ < length) return false;
        out.assign(bytes_.data() + pos_, length);
        pos_ += length;
        return true;
    }
    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

bool Fail(const char* reason)
{
    Plat::Log::Error(std::string("Star catalogue file not read: ") + reason);
    return false;
}

}  // namespace

bool LoadStarsCatalogue(std::string_view bytes, StarsData& data)
{
    if (bytes.substr(0, Magic.size()) != Magic) return Fail("not a catalogue file");
    Reader r(bytes.substr(Magic.size()));
    std::uint32_t stars = 0, specs = 0, names = 0, designations = 0, primaries = 0;
    if (!r.Read(stars) || !r.Read(specs) || !r.Read(names) || !r.Read(designations) || !r.Read(primaries))
        return Fail("short header");
    // Checked before any resize, so the counts bound the allocations. The limit also lets every
    // count fit the int32 casts below. Only the star count must not be 0; the other sections may
    // be empty.
    if (stars == 0 || stars > MaxStars || specs > stars || names > stars || designations > stars || primaries > stars)
        return Fail("counts out of range");
    // 36 bytes a star: five floats (20) and four int32 (16), so 1000 stars need 36000. This one
    // check covers the whole star loop, which is why the reads there ignore their results.
    if (r.remaining() < std::size_t(stars) * 36) return Fail("short star records");

    StarsData out;
    out.starPositions.resize(stars);
    out.starAbsMags.resize(stars);
    out.starColorIndices.resize(stars);
    out.starHIPIDs.resize(stars);
    out.starSpectralTypes.starSpecTypeKeys.resize(stars);
    for (std::uint32_t i = 0; i < stars; ++i) {
        float v[5];
        std::int32_t ids[4];
        for (float& f : v) r.Read(f);
        for (std::int32_t& n : ids) r.Read(n);
        out.starPositions[i] = {v[0], v[1], v[2]};
        out.starAbsMags[i] = v[3];
        out.starColorIndices[i] = v[4];
        out.starHIPIDs[i] = ids[0];
        // HD and HR numbers are sparse: parallel lists of star id and value, with no entry for a
        // star whose number is 0 or negative. The ids come out ascending because the loop runs in
        // star order.
        if (ids[1] > 0) {
            out.starIDsHD.ids.push_back(static_cast<int>(i));
            out.starIDsHD.values.push_back(ids[1]);
        }
        if (ids[2] > 0) {
            out.starIDsHR.ids.push_back(static_cast<int>(i));
            out.starIDsHR.values.push_back(ids[2]);
        }
        // With 3 spectral texts the accepted indices are -1 (none) to 2.
        if (ids[3] < -1 || ids[3] >= static_cast<std::int32_t>(specs)) return Fail("spectral index out of range");
        out.starSpectralTypes.starSpecTypeKeys[i] = ids[3];
        if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return Fail("position not finite");
    }
    out.starSpectralTypes.specTypes.resize(specs);
    for (std::string& text : out.starSpectralTypes.specTypes)
        if (!r.ReadText(text)) return Fail("short spectral texts");
    out.starNames.ids.reserve(names);
    out.starNames.values.reserve(names);
    for (std::uint32_t i = 0; i < names; ++i) {
        std::int32_t id = 0;
        std::string text;
        if (!r.Read(id) || !r.ReadText(text)) return Fail("short names");
        if (id < 0 || id >= static_cast<std::int32_t>(stars)) return Fail("name of an unknown star");
        out.starNames.ids.push_back(id);
        out.starNames.values.push_back(std::move(text));
    }
    for (std::uint32_t i = 0; i < designations; ++i) {
        std::int32_t id = 0;
        std::int16_t f[4];
        if (!r.Read(id) || !r.Read(f[0]) || !r.Read(f[1]) || !r.Read(f[2]) || !r.Read(f[3]))
            return Fail("short designations");
        if (id < 0 || id >= static_cast<std::int32_t>(stars)) return Fail("designation of an unknown star");
        BayerFlamsteedDesignation d;
        d.flamsteedNumber = f[0];
        d.bayerGreekKey = f[1];
        d.bayerSuperscriptNumber = f[2];
        d.constellationID = f[3];
        out.starBFDesignations.ids.push_back(id);
        out.starBFDesignations.values.push_back(d);
    }
    out.primaryStarIDs.resize(primaries);
    for (int& id : out.primaryStarIDs) {
        std::int32_t v = 0;
        if (!r.Read(v)) return Fail("short principal stars");
        if (v < 0 || v >= static_cast<std::int32_t>(stars)) return Fail("principal star unknown");
        id = v;
    }
    std::uint32_t systemsLength = 0;
    // The text must fill the rest of the file exactly, so surplus bytes at the end are refused as
    // well as missing ones. That makes it the tail of `bytes`, and its start follows from the
    // total size.
    if (!r.Read(systemsLength) || r.remaining() != systemsLength) return Fail("star-system text length");
    out.starSystemsSerialized.assign(bytes.data() + (bytes.size() - systemsLength), systemsLength);

    // Moved member by member: whatever else `data` holds is not overwritten by the blank values of
    // `out`.
    data.starPositions = std::move(out.starPositions);
    data.starAbsMags = std::move(out.starAbsMags);
    data.starColorIndices = std::move(out.starColorIndices);
    data.starHIPIDs = std::move(out.starHIPIDs);
    data.starIDsHD = std::move(out.starIDsHD);
    data.starIDsHR = std::move(out.starIDsHR);
    data.starSpectralTypes = std::move(out.starSpectralTypes);
    data.starNames = std::move(out.starNames);
    data.starBFDesignations = std::move(out.starBFDesignations);
    data.primaryStarIDs = std::move(out.primaryStarIDs);
    data.starSystemsSerialized = std::move(out.starSystemsSerialized);
    // These work on the new arrays, so they must come after all the moves.
    data.OnAfterDeserialize();
    data.Init();
    data.UpdateNearestAndFurthestStar();
    return true;
}

bool LoadStarsCatalogueFile(const std::string& path, StarsData& data)
{
    std::string bytes;
    if (!Plat::DataFile::ReadText(path, Plat::DataFile::StarCatalogueMaxBytes, "Star catalogue file", bytes))
        return false;
    return LoadStarsCatalogue(bytes, data);
}

std::string ConstellationFileBeside(const std::string& cataloguePath)
{
    // "content/stars/a.bin" gives "content/stars/constellations.json"; a bare "a.bin" gives
    // "constellations.json". Only '/' counts as a separator.
    const std::size_t slash = cataloguePath.find_last_of('/');
    return (slash == std::string::npos ? std::string() : cataloguePath.substr(0, slash + 1)) + "constellations.json";
}

bool LoadConstellationDataFile(const std::string& path, ConstellationsData& data)
{
    std::string text;
    if (!Plat::DataFile::ReadText(path, Plat::DataFile::SmallJsonMaxBytes, "Constellation data file", text))
        return false;
    return data.LoadConstellationData(text, path);
}

std::vector<int> ConstellationFigureStarIDs(const ConstellationsData& data)
{
    std::vector<int> ids;
    for (const Constellation& c : data.constellations)
        for (int id : c.lineStarPositionKeys)
            if (id >= 0) ids.push_back(id);
    // std::unique drops only equal neighbours, so the sort has to come first: 7, 3, 7 becomes 3,
    // 7, 7 and then 3, 7. Negative keys were left out above.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace Caelix::Stars
