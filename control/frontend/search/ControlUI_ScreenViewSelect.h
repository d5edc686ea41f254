#pragma once
// The view chooser: a first page of five big buttons (the solar system, a
// planet system, exploring one body, the night sky, the near stars) and a
// grid page of 4 x 3 body pictures: the planets with moons for the
// planet-system choice; for exploring, the Sun, the dwarf-planet group and
// the eight planets with their moons, descending into one planet's moons or
// the dwarf planets and back up. Picking a body opens its planet-system view
// or its planet menu. Bodies are named by their index in the solar
// system's body list (SearchSceneLink); their pictures come from the
// picture hook (the scene's body render-to-texture fills it). Grid rows,
// cells and buttons are pooled and never destroyed. Main thread only.

#include "control/frontend/UIScreen.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Plat {
class RectTransform;
class SceneObject;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

// The body picture of a grid button: the holder to draw in, the body (-1:
// none, clear it) and the scale of the body in it.
using BodyPictureHook = std::function<void(Plat::SceneObject& holder, int body, float scale)>;
BodyPictureHook& ViewSelectPictures();

class ControlUI_ViewSelectBaseButton : public TechUI_ButtonHover {
public:
    enum class Type : int { SolarSystem = 0, PlanetSystem = 1, PlanetExplore = 2, Nightsky = 3, StarsNear = 4 };
    Plat::Ref<Plat::TextComponent> buttonTopic;
    Type type = Type::SolarSystem;

    static const char* CaptionTerm(Type t);
    static int SmallWord(Type t);
    // The caption of a translation: split at spaces (else "-", else line
    // breaks), the small word wrapped in <size=70%>, joined by line breaks.
    static std::string Caption(const std::string& text, int smallWord);
    void UpdateTopic();

protected:
    // Replace the widget base's enable handling (over and down are set by
    // the page); the caption follows the language.
    void OnEnable() override;
    void OnDisable() override;
};

class ControlUI_ViewSelectBase : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_ViewSelectBaseButton> buttonSolarSystem;
    Plat::Ref<ControlUI_ViewSelectBaseButton> buttonPlanetSystem;
    Plat::Ref<ControlUI_ViewSelectBaseButton> buttonPlanetExplore;
    Plat::Ref<ControlUI_ViewSelectBaseButton> buttonNightsky;
    Plat::Ref<ControlUI_ViewSelectBaseButton> buttonNearStars;
    // What the marks read: the current view's id, and whether the first
    // entry below the chooser screens on the back stack is a planet menu.
    struct Marks {
        std::string viewId;
        bool explore = false;
    };
    std::function<Marks()> marks;
    std::function<void(ControlUI_ViewSelectBaseButton::Type)> onButton;

    void UpdateMarks();

protected:
    void OnEnable() override { UpdateMarks(); }
};

class ControlUI_ViewSelectPlanetsButton : public Plat::Behaviour {
public:
    using Action = std::function<void(int body)>;
    Plat::Ref<TechUI_ButtonHover> buttonMain;
    Plat::Ref<TechUI_ButtonHover> buttonSub;
    Plat::Ref<Plat::SceneObject> buttonSubAlt;
    Plat::Ref<Plat::TextComponent> topicMain;
    Plat::Ref<Plat::TextComponent> topicSub;
    Plat::Ref<Plat::SceneObject> renderMain;
    Plat::Ref<Plat::SceneObject> renderSub;
    Plat::Ref<Plat::SceneObject> renderSubAlt;
    Plat::Ref<Plat::SceneObject> arrowMainUp;
    Plat::Ref<Plat::SceneObject> arrowSubDown;
    int bodyMain = -1;
    int bodySub = -1;
    Action actionMain;
    Action actionSub;
    std::string topicLocalizedMain;
    std::string topicLocalizedSub;

    static ControlUI_ViewSelectPlanetsButton* Create(Plat::SceneObject& parent);

    void SetMain(Action action, int body, float size, std::string term = {});
    void SetMainArrowUp(Action action, std::string term);
    void SetSub(Action action, int body, float size, std::string term = {});
    void SetSubArrowDown(Action action, std::string term);
    void Clear();
    void UpdateTopics();
    void ClickMain();
    void ClickSub();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool wired_ = false;
};

class ControlUI_ViewSelectPlanets : public Plat::Behaviour {
public:
    enum class ListType : int {
        None = 0,
        SelectPlanetSystem = 1,
        SelectPlanetExplore_SolarSystem = 2,
        SelectPlanetExplore_PlanetSystem = 3,
        SelectPlanetExplore_Dwarfs = 4,
    };
    static constexpr int Columns = 4;
    static constexpr int Rows = 3;

    int body = -1;
    int planet = -1;
    float bodyScaleMain = 1.0f;
    float bodyScaleSub = 1.0f;
    Plat::Ref<Plat::RectTransform> protoformRow;
    Plat::Ref<Plat::RectTransform> protoformCell;
    Plat::Ref<ControlUI_ViewSelectPlanetsButton> protoformButton;
    Plat::Ref<Plat::SceneObject> gridParent;
    std::vector<Plat::Ref<Plat::SceneObject>> rows;
    std::vector<Plat::Ref<Plat::SceneObject>> cells;
    std::vector<Plat::Ref<ControlUI_ViewSelectPlanetsButton>> buttons;
    std::vector<Plat::Ref<Plat::SceneObject>> poolRows;
    std::vector<Plat::Ref<Plat::SceneObject>> poolCells;
    std::vector<Plat::Ref<ControlUI_ViewSelectPlanetsButton>> poolButtons;
    ListType listType = ListType::None;
    // Set by the shell: the planet-system screen and the planet menu of a body.
    std::function<void(const std::string&)> onSelectPlanetSystem;
    std::function<void(const std::string&)> onSelectPlanetMenu;

    void SetType(ListType t, int b);
    float GetSchemSize(int b) const;
    void UpdateContent();
    void CreateGrid(int columns, int rowCount);
    void ClearGrid();
    void ButtonAction_SelectBody(int b);
    void ButtonAction_SelectPlanetExplore_SolarSystem(int b);
    void ButtonAction_SelectPlanetExplore_PlanetSystem(int b);
    void ButtonAction_SelectPlanetExplore_Dwarfs(int b);

private:
    ControlUI_ViewSelectPlanetsButton* At(int index) const;
};

class ControlUI_ScreenViewSelect : public Plat::Behaviour {
public:
    std::function<void()> onButtonClose;
    std::function<void()> onButtonBack;
    Plat::Ref<UI_Stats_Element> backgroundClose;
    Plat::Ref<UI_Stats_Element> buttonBack;
    Plat::Ref<ControlUI_ViewSelectBase> contentBase;
    Plat::Ref<ControlUI_ViewSelectPlanets> contentPlanets;

    // The chooser laid out by code over `parent`.
    static ControlUI_ScreenViewSelect* Create(Plat::RectTransform& parent);

    void SetView(UIScreen screen, int b);

protected:
    void Start() override;

private:
    bool wired_ = false;
};

}  // namespace CaelixControl
