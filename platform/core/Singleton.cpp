/*
 * Collects one reset callback per Singleton type used and runs them in the order added, keeping
 * them for later resets.
 */
#include "platform/core/Singleton.h"

namespace Plat {

namespace {
std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void SingletonRegistry::AddReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void SingletonRegistry::ResetAll()
{
    for (auto& r : Resets()) r();
}

}  // namespace Plat
