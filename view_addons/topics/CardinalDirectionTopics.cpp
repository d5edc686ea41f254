/*
 * Places four or eight labels on a unit circle around the local up axis and fills them with
 * translated compass words. UpdateTopics allocates, names and positions the labels but writes no
 * text; it clears localizedLang, and UpdateLanguage sets the texts. Both passes pair items[i] with
 * directions[i], and one table supplies name, azimuth and translation key.
 */
#include "view_addons/topics/CardinalDirectionTopics.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/services/Localization.h"

#include <cstddef>

namespace Caelix::ViewAddons::ScreenTopics {

namespace {

struct DirectionInfo {
    const char* name;
    float azimuth;
    const char* word;
};
// Indexed by the value of Direction, so the rows must keep the enum's order: SE is 5 and reads the
// sixth row, 135 degrees.
constexpr DirectionInfo kInfo[8] = {
    {"N", 0.0f, "north"},       {"E", 90.0f, "east"},        {"S", 180.0f, "south"},      {"W", 270.0f, "west"},
    {"NE", 45.0f, "northeast"}, {"SE", 135.0f, "southeast"}, {"SW", 225.0f, "southwest"}, {"NW", 315.0f, "northwest"}};

const DirectionInfo* Info(CardinalDirectionTopics::Direction d)
{
    const auto i = static_cast<std::int32_t>(d);
    return i >= 0 && i < 8 ? &kInfo[i] : nullptr;
}

}  // namespace

Plat::Vector3 CardinalDirectionTopics::GetTopicLocalPosition(Direction direction)
{
    const DirectionInfo* info = Info(direction);
    const float azimuth = info ? info->azimuth : 0.0f;
    // Turning +z about +y by 90 degrees gives +x, so E lands there; NE, at 45, gives about (0.71,
    // 0, 0.71).
    return Plat::Quaternion::AngleAxis(azimuth, Plat::Vector3{0.0f, 1.0f, 0.0f}) * Plat::Vector3{0.0f, 0.0f, 1.0f};
}

std::string CardinalDirectionTopics::GetLocalizedPath(Direction direction)
{
    const DirectionInfo* info = Info(direction);
    return info ? std::string(LocalizedPathBase) + info->word : std::string();
}

std::string CardinalDirectionTopics::DirectionName(Direction direction)
{
    const DirectionInfo* info = Info(direction);
    return info ? info->name : std::string();
}

void CardinalDirectionTopics::UpdateTopics()
{
    const int n = enableSecondaryDirections ? 8 : 4;
    // The count alone decides: while it matches, existing labels are neither renamed nor moved,
    // and localizedLang stays as it is.
    if (static_cast<int>(items.size()) == n) return;
    UI::ItemsListInstancer<Plat::TextComponent>::AllocItemsCount(n);
    for (std::size_t i = 0; i < items.size() && i < directions.size(); ++i) {
        Plat::TextComponent* t = items[i].get();
        if (!t) continue;
        t->sceneObject().name = "Topic_" + DirectionName(directions[i]);
        t->transform().localPosition(GetTopicLocalPosition(directions[i]));
    }
    localizedLang.clear();
}

void CardinalDirectionTopics::UpdateLanguage()
{
    Plat::Localization& loc = Plat::Localization::Instance();
    for (std::size_t i = 0; i < items.size() && i < directions.size(); ++i) {
        Plat::TextComponent* t = items[i].get();
        if (!t) continue;
        const std::string& word = loc.GetTranslation(GetLocalizedPath(directions[i]));
        // Assigns only when the word differs, so an unchanged label is not written again.
        if (t->text() != word) t->text(word);
    }
}

void CardinalDirectionTopics::Describe(Plat::FieldList& f)
{
    ItemsListInstancer::Describe(f);
    f.Add("enableSecondaryDirections", &CardinalDirectionTopics::enableSecondaryDirections);
}

}  // namespace Caelix::ViewAddons::ScreenTopics
