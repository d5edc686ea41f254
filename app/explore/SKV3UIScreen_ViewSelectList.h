#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_ViewSelectList: the view selection
// screen. It offers the application's views as a column of large buttons
// (ViewsList): the solar system, the night sky and the near stars switch the
// view at once (through the view presets) and go back one screen; a planet
// to explore, a planet system, a star to explore and the Messier objects
// replace the column by a list in the same screen (the schematic planets
// grid, the star grid, the Messier grid); the intro button opens the intro.
// Back on a list returns to the column, back on the column closes the
// screen. Other screens open it directly on a list with SetContentType
// before opening it; closing the screen forgets the content, so opening it
// without one shows the column. Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "engine/Element.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace Caelix {
class View;
}

namespace Caelix::SKV3 {
class ViewPresets;
}

namespace Caelix::SKV3::UI::Screens {

namespace Components::ViewSelectList {
class ViewsList;
class PlanetsList;
}  // namespace Components::ViewSelectList
namespace Components::StarSelectList {
class StarList;
}
namespace Components::MessierSelectList {
class MessierList;
}

class SKV3UIScreen_ViewSelectList : public SKV3UIScreen {
public:
    enum class ContentType {
        None = 0,
        SelectView = 1,
        SelectPlanetExplore = 2,
        SelectPlanetSystem = 3,
        SelectStarExplore = 4,
        SelectMessierObject = 5
    };
    static std::string_view ContentTypeName(ContentType type);

    Plat::Ref<View> view;
    Plat::Ref<ViewPresets> viewPresets;
    Plat::Ref<Components::ViewSelectList::ViewsList> viewsList;
    Plat::Ref<Components::ViewSelectList::PlanetsList> planetsList;
    Plat::Ref<Components::StarSelectList::StarList> starList;
    Plat::Ref<Components::MessierSelectList::MessierList> messierList;
    Plat::Ref<Caelix::UI::UIButton> buttonBack;
    ContentType contentType = ContentType::None;

    std::string GetScreenID() const override { return "ViewSelectList"; }
    std::string GetSubScreenID() const override { return std::string(ContentTypeName(contentType)); }
    void Init(SKV3UIControl* manager) override;

    // What the screen shows, the list placed at `target` (may be none).
    void SetContentType(ContentType content, const Element::Target* target = nullptr);

    void ClickBack();
    void UIBackAndCloseImmediate();
    void ClickView_SolarSystem();
    void ClickView_Nightsky();
    void ClickView_NearStars();
    void ClickView_PlanetExplore();
    void ClickView_PlanetSystem();
    void ClickView_StarExplore();
    void ClickView_MessierObjects();
    void ClickView_Intro();
    void ClickTarget_PlanetExplore(const Element::Target& target);
    void ClickTarget_PlanetSystem(const Element::Target& target);

protected:
    void Build() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Places a preset (no target: the preset's own) and goes back.
    void PresetAndBack(int presetType, const Element::Target* target);
    std::string backLang_;
    bool backMade_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens
