#pragma once
// Caelix::ViewAddons::ScreenTopics::CardinalDirectionTopics: four or eight
// compass labels around the carrying element's local up axis, N on the
// forward axis (+z), E on +x, S on -z, W on -x, the secondary points between
// them, each a unit vector in the element's horizontal plane. Texts are the
// localised "basics/dirs/..." terms. Main thread only.

#include "view_addons/topics/FixedPositionTopics.h"

#include <array>
#include <cstdint>
#include <string>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons::ScreenTopics {

class CardinalDirectionTopics : public FixedPositionTopics {
public:
    enum class Direction : std::int32_t { N = 0, E = 1, S = 2, W = 3, NE = 4, SE = 5, SW = 6, NW = 7 };

    bool enableSecondaryDirections = true;
    static constexpr std::array<Direction, 8> directions{Direction::N,  Direction::E,  Direction::S,  Direction::W,
                                                         Direction::NE, Direction::SE, Direction::SW, Direction::NW};
    static constexpr const char* LocalizedPathBase = "basics/dirs/";

    void UpdateTopics() override;
    void UpdateLanguage() override;

    // Azimuth clockwise from +z seen from above; values outside 0..7 give 0.
    static Plat::Vector3 GetTopicLocalPosition(Direction direction);
    // "basics/dirs/north" and so on; empty for values outside 0..7.
    static std::string GetLocalizedPath(Direction direction);
    static std::string DirectionName(Direction direction);

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::ViewAddons::ScreenTopics
