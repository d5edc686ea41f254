#pragma once
// Caelix::SKV3::UI::Screens::Components::ViewSelectList::ViewsList: the
// column of view buttons of the view selection screen (solar system, night
// sky, a planet to explore, a planet system, a star to explore, the near
// stars, the Messier objects, the intro). After each frame's updates, when
// the language code changed, the captions are made again from their terms:
// two lines with one word enlarged (GenerateTopicText). The intro button
// keeps the text it was made with. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace Plat {
class FieldList;
class SceneObject;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList {

class ViewsList : public Plat::Behaviour {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonSolarSystem;
    Plat::Ref<Caelix::UI::UIButton> buttonNightsky;
    Plat::Ref<Caelix::UI::UIButton> buttonPlanetExplore;
    Plat::Ref<Caelix::UI::UIButton> buttonPlanetSystem;
    Plat::Ref<Caelix::UI::UIButton> buttonStarExplore;
    Plat::Ref<Caelix::UI::UIButton> buttonNearStars;
    Plat::Ref<Caelix::UI::UIButton> buttonMessier;
    Plat::Ref<Caelix::UI::UIButton> buttonIntro;
    // The language code of the current captions (empty: none made yet).
    std::string localizedLang;

    // Makes the seven captions for the current language.
    void UpdateTopics();
    // The caption of one button from a term, word `enlarged` made bigger;
    // logged and left as it was when the button, its text or the
    // translation is missing.
    static void GenerateTopicText(Plat::SceneObject* button, std::string_view localizedPath, int enlarged);
    // The caption of a translation: split at spaces (else hyphens, else
    // line breaks), words of at most two letters kept with the next word
    // (a short last word with the word before it), one part a line, part
    // `enlarged` wrapped in a size tag. A translation without separators
    // comes back unchanged; an index beyond the parts enlarges nothing.
    static std::string CaptionText(std::string_view translation, int enlarged);

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override;

private:
    // The captions were made once (a language may have an empty code).
    bool made_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList
