// libFuzzer target: the input is a star-system text. It is read into trees,
// every tree is walked and queried, and the trees are written back and read
// again. Checks memory safety, bounded depth and that nothing throws.

#include "platform/core/Log.h"
#include "sky/StarsDataNode.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        Plat::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)ready;
    using Caelix::Stars::StarsData;
    StarsData stars;
    stars.starHIPIDs = {-1, 1, 2, 3};
    stars.starSystemsSerialized.assign(reinterpret_cast<const char*>(data), size);
    stars.OnAfterDeserialize();
    stars.Init();
    for (const auto& root : stars.starSystems) {
        std::vector<StarsData::Node*> nodes;
        root->GetAllNodes(nodes);
        for (StarsData::Node* n : nodes) {
            (void)n->FindParentStarNode();
            (void)n->GetSystemNameCombined(stars, true);
            (void)n->GetAbsMagBrightestMain();
            (void)n->GetColorIndexNearestMain();
            (void)n->GetSpecClass();
            (void)n->ToString();
        }
    }
    (void)stars.GetStarsCount(1, true);
    (void)stars.GetStarNameCombinedBasedOnDistance(2);
    stars.OnBeforeSerialize();
    const std::string written = stars.starSystemsSerialized;
    stars.OnAfterDeserialize();
    stars.OnBeforeSerialize();
    if (stars.starSystemsSerialized != written) __builtin_trap();
    return 0;
}
