#include "sky/Constellation.h"

#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "sky/ConstellationsControl.h"
#include "sky/StarsData.h"

#include <charconv>
#include <cctype>

#include <cstddef>

namespace Caelix::Stars {

std::string Constellation::GetCurrentName() const
{
    if (!data) {
        Plat::Log::Error("Constellation [{}] has no data: showing its Latin name", id);
        return latinName;
    }
    if (data->nameSource == ConstellationsData::NameSource::Localized && !localizedPath.empty()) {
        std::string text;
        if (Plat::Localization::Instance().TryGetTranslation(localizedPath, text) && !text.empty()) return text;
    }
    return latinName;
}

void Constellation::ConvertViewPositionStarsToConstellationApparentCenter(
    MSpace& viewPosition, const Plat::Quaternion& starsGroupViewRotation) const
{
    const Plat::Vector3 center = lineStarsApparentCenter * lineStarsCenterM16.magnitude();
    viewPosition.SubVectorRotated(center, 16, starsGroupViewRotation);
}

void ConstellationsData::Link()
{
    for (std::size_t i = 0; i < constellations.size(); ++i) {
        constellations[i].id = static_cast<int>(i);
        constellations[i].data = this;
    }
}

Constellation* ConstellationsData::Get(int constellationID)
{
    if (constellationID < 0 || constellationID >= count()) return nullptr;
    return &constellations[static_cast<std::size_t>(constellationID)];
}

int ConstellationsData::FindConstellationIDFromRaDe(Plat::Vector2 raDe) const
{
    const Plat::Vector2 b1875 = StarsData::PrecessHrDeg(raDe, 2000.0f, 1875.0f);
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
        if (ec != std::errc() || end != piece.data() + piece.size() || number < 0) return false;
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

bool ConstellationsData::LoadBoundaryZones(std::string_view text)
{
    std::vector<BoundaryPoint> zones;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;
        std::string_view fields[4];
        int count = 0;
        std::size_t i = 0;
        while (i < line.size() && count < 5) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            const std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            if (i > start) {
                if (count < 4) fields[count] = line.substr(start, i - start);
                ++count;
            }
        }
        if (count == 0) continue;
        BoundaryPoint zone;
        bool ok = count == 4 && ReadSexagesimal(fields[0], zone.lrAsc) && ReadSexagesimal(fields[1], zone.urAsc) &&
                  ReadSexagesimal(fields[2], zone.soDec);
        if (ok) {
            for (int c = 0; c < Constellation::Count; ++c) {
                const std::string_view abr = Constellation::Abrs[static_cast<std::size_t>(c)];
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

}  // namespace Caelix::Stars
