/*
 * Turns translated terms into the stacked captions of the view buttons. LateUpdate compares the
 * current language code with the one stored at the last pass, and calls UpdateTopics before the
 * first pass or on a difference. UpdateTopics hands the buttons one by one to GenerateTopicText,
 * which finds the text component, fetches the term and writes what CaptionText makes of it.
 * CaptionText works on strings alone and touches no object.
 */
#include "app/explore/ViewSelectListViewsList.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"

#include <cstddef>
#include <vector>

namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList {

namespace {

// Letters (code points) of a UTF-8 text.
std::size_t Letters(std::string_view s)
{
    // Bytes of the form 10xxxxxx continue a code point and are skipped, so a two-byte "é" counts
    // as one letter.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0u) != 0x80u) ++n;
    return n;
}

std::string_view Trim(std::string_view s)
{
    // The result is a view into the caller's text, and a text of blanks alone ends up empty.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string ViewsList::CaptionText(std::string_view translation, int enlarged)
{
    // One kind of separator serves the whole text: once there is a space, hyphens stay inside
    // their words.
    char separator = 0;
    if (translation.find(' ') != std::string_view::npos) {
        separator = ' ';
    } else if (translation.find('-') != std::string_view::npos) {
        separator = '-';
    } else if (translation.find('\n') != std::string_view::npos) {
        separator = '\n';
    } else {
        return std::string(translation);
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // A separator at the very end gives one last empty part. Empty parts are dropped, so doubled
    // separators make no blank lines.
    while (start <= translation.size()) {
        std::size_t end = translation.find(separator, start);
        if (end == std::string_view::npos) end = translation.size();
        const std::string_view part = Trim(translation.substr(start, end - start));
        if (!part.empty()) parts.emplace_back(part);
        start = end + 1;
    }
    // Short words go onto the line of the word after them, from the end.
    for (std::size_t i = parts.size(); i-- > 1;) {
        // Going backwards lets short words pile up: "a b cde" becomes "a", "b cde" and then "a b
        // cde".
        const std::size_t k = i - 1;
        if (Letters(parts[k]) <= 2) {
            parts[k + 1] = parts[k] + " " + parts[k + 1];
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    // The last word has no word after it, so "Planet X" is joined here into a single line.
    if (parts.size() > 1 && Letters(parts.back()) <= 2) {
        parts[parts.size() - 2] += " " + parts.back();
        parts.pop_back();
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '\n';
        // An index beyond the joined parts enlarges nothing.
        if (enlarged >= 0 && static_cast<std::size_t>(enlarged) == i) {
            // The index counts joined parts, not words: in "Explore a planet" index 1 enlarges "a
            // planet".
            out += "<size=140%>" + parts[i] + "</size>";
        } else {
            out += parts[i];
        }
    }
    return out;
}

void ViewsList::GenerateTopicText(Plat::SceneObject* button, std::string_view localizedPath, int enlarged)
{
    if (!button) {
        Plat::Log::Error("could not find scenenode of view button");
        return;
    }
    Plat::TextComponent* text = nullptr;
    for (std::size_t i = 0; i < button->childCount() && !text; ++i)
        text = button->GetChild(i)->GetComponentInChildren<Plat::TextComponent>(true);
    if (!text) {
        Plat::Log::Error("could not find Glyphon text field in view button");
        return;
    }
    const std::string& translation = Plat::Localization::Instance().GetTranslation(localizedPath);
    if (translation.empty()) {
        Plat::Log::Error("could not find any translation for view button : localizedPath[{}]", localizedPath);
        return;
    }
    text->text(CaptionText(translation, enlarged));
}

void ViewsList::UpdateTopics()
{
    // Stored before the captions are written, so a term that is missing is logged once per
    // language and not again every frame.
    localizedLang = Plat::Localization::Instance().CurrentLanguageCode();
    made_ = true;
    // An unset button becomes null, which GenerateTopicText logs and skips; the other captions are
    // still made.
    const auto object = [](const Plat::Ref<Caelix::UI::UIButton>& b) { return b ? &b->sceneObject() : nullptr; };
    GenerateTopicText(object(buttonSolarSystem), "objects/list/solarSystem", 0);
    GenerateTopicText(object(buttonNightsky), "ui/view/nightsky", 1);
    GenerateTopicText(object(buttonPlanetExplore), "ui/view/planetExplore", 1);
    GenerateTopicText(object(buttonPlanetSystem), "ui/view/planetSystem", 1);
    GenerateTopicText(object(buttonStarExplore), "ui/view/starExplore", 1);
    GenerateTopicText(object(buttonNearStars), "ui/view/nearStars", 1);
    GenerateTopicText(object(buttonMessier), "objects/types/messierObject_plural", 0);
    // The intro's caption in the language too (the builder's text is the
    // English one).
    GenerateTopicText(object(buttonIntro), "ui/view/intro", -1);
}

void ViewsList::LateUpdate()
{
    if (!made_ || Plat::Localization::Instance().CurrentLanguageCode() != localizedLang) UpdateTopics();
}

void ViewsList::Describe(Plat::FieldList& f)
{
    f.Add("buttonSolarSystem", &ViewsList::buttonSolarSystem);
    f.Add("buttonNightsky", &ViewsList::buttonNightsky);
    f.Add("buttonPlanetExplore", &ViewsList::buttonPlanetExplore);
    f.Add("buttonPlanetSystem", &ViewsList::buttonPlanetSystem);
    f.Add("buttonStarExplore", &ViewsList::buttonStarExplore);
    f.Add("buttonNearStars", &ViewsList::buttonNearStars);
    f.Add("buttonMessier", &ViewsList::buttonMessier);
    f.Add("buttonIntro", &ViewsList::buttonIntro);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList
