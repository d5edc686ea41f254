#include "sky/StarsData.h"

#include "engine/Body.h"

#include <cstddef>

namespace Caelix::Stars {

int StarsData::SystemOf(int starID) const
{
    if (starID < 0 || static_cast<std::size_t>(starID) >= starSystemOfStar.size()) return -1;
    const int system = starSystemOfStar[static_cast<std::size_t>(starID)];
    if (system < 0 || static_cast<std::size_t>(system) >= starSystems.size()) return -1;
    return system;
}

void StarsData::GetAllStarIDsInStarSystem(int starID, std::vector<int>& list) const
{
    const int system = SystemOf(starID);
    if (system < 0) return;
    for (int id : starSystems[static_cast<std::size_t>(system)]) list.push_back(id);
}

std::string StarsData::GetStarNameCombinedBasedOnDistance(int starID) const
{
    if (!IsValidStarID(starID)) return {};
    const int system = SystemOf(starID);
    if (system >= 0) {
        const auto& members = starSystems[static_cast<std::size_t>(system)];
        if (!members.empty() && members.front() == starID &&
            static_cast<std::size_t>(system) < starSystemNames.size() &&
            !starSystemNames[static_cast<std::size_t>(system)].empty())
            return starSystemNames[static_cast<std::size_t>(system)];
    }
    const auto index = static_cast<std::size_t>(starID);
    if (index < starNames.size() && !starNames[index].empty()) return starNames[index];
    return "starID" + std::to_string(starID);
}

std::string StarsData::GetStarNameCombinedBasedOnDistance(Body& body) const
{
    if (body.keyElementGroup && IsValidStarID(body.keyElementKey))
        return GetStarNameCombinedBasedOnDistance(body.keyElementKey);
    return body.GetLocalizedName();
}

}  // namespace Caelix::Stars
