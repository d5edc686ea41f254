#include "sky/Constellation.h"

#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "sky/ConstellationsControl.h"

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

}  // namespace Caelix::Stars
