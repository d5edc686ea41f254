#pragma once
// The search screen: columns of lists (the current view's base list, then
// the list of the category picked in the column before), the typed search
// in the heliocentric and night-sky views, and a close button. Picking an
// object hands it to the scene's find step and closes the screen; picking a
// category opens its list beside. When the screen opens with a body
// selected, the columns open by themselves down to that body and mark it.
//
// Columns are recycled scroll lists (only visible rows have cell views),
// made on demand, one per list type, reused with a new key; a column reloads
// its view only when its entries or its size change (five reloads after a
// size change, while the layout settles). The Stars column holds at most
// 100 stars and never the Sun's own record ("Sol").
//
// A moon behind a Moons category: the category marked is the Moons entry of
// the moon's own planet, and the Moons column then opened lists that
// planet's moons with the moon marked. Main thread only.

#include "control/frontend/search/SearchSceneLink.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Plat {
class ComponentRegistry;
class FieldList;
class RectTransform;
class SceneObject;
class Scrollbar;
class TextComponent;
}  // namespace Plat

namespace CaelixControl {

class UI_Stats_Element;
class ControlUI_SearchManual;

struct ControlUI_SearchListCellData {
    enum class Type : int {
        None = 0,
        Planets = 1,
        Moons = 2,
        DwarfPlanets = 3,
        Comets = 4,
        Constellations = 5,
        Stars = 6,
        SolarBody = 7,
        Comet = 8,
        Constellation = 9,
        Star = 10,
    };
    Type type = Type::None;
    int key = -1;

    static const ControlUI_SearchListCellData Empty;
    static bool IsCategory(Type t) { return t >= Type::Planets && t <= Type::Stars; }
    friend bool operator==(const ControlUI_SearchListCellData&, const ControlUI_SearchListCellData&) = default;
    std::size_t Hash() const { return std::hash<int>{}(static_cast<int>(type)) ^ std::hash<int>{}(key); }
    // The label the entry shows (empty for None and Comet).
    std::string Label() const;
};

class ControlUI_SearchListCellView : public Plat::Behaviour {
public:
    using Data = ControlUI_SearchListCellData;

    Plat::Ref<Plat::TextComponent> text;
    Plat::Ref<UI_Stats_Element> button;
    Data data;
    std::function<void(const Data&)> onButton;

    void SetData(const Data& d);
    void UpdateText();
    void OnClick();
    void SetLocalizationEvents();
    void UnsetLocalizationEvents();

    static void Describe(Plat::FieldList& fields);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

class ControlUI_SearchList : public Plat::Behaviour, public Plat::IRecycledListDataSource {
public:
    enum class Type : int {
        None = 0,
        BaseHeliocentric = 1,
        BaseNightsky = 2,
        BasePlanetSystem = 3,
        BaseStarsNear = 4,
        Planets = 5,
        Moons = 6,
        DwarfPlanets = 7,
        Comets = 8,
        Constellations = 9,
        Stars = 10,
    };
    using Data = ControlUI_SearchListCellData;
    static constexpr int MaxStars = 100;

    Type type = Type::None;
    int key = -1;
    std::vector<Data> data;
    Plat::Ref<Plat::RecycledScrollList> scroller;
    Plat::Ref<ControlUI_SearchListCellView> cellProtoform;
    std::function<void(const Data&)> onButton;
    Data dataSel = Data::Empty;
    Plat::Ref<Plat::RectTransform> rt;
    float lastHeight = 0.0f;
    bool updateContent = false;
    int updateSizeCount = -1;
    Plat::Ref<Plat::Scrollbar> scrollbar;
    bool scrollbarVisibile = false;
    float cellHeight = 50.0f;

    static const char* TypeName(Type t);
    // A column laid out by code below `parent` (a scroll view with its
    // recycled list, scrollbar and row template).
    static ControlUI_SearchList* Create(Plat::SceneObject& parent);

    void SetType(Type t, int k);
    void UpdateType();
    void AddData(const Data& d);
    bool SetDataSel(const Data& e);
    void Deselect() { SetDataSel(Data::Empty); }
    void SelectSearchButtonAuto(Data::Type t, int k);
    void OnButton(const Data& d);
    // One frame of the column's refresh (public for tests).
    void Refresh();

    int CellCount(Plat::RecycledScrollList& list) override;
    float CellSize(Plat::RecycledScrollList& list, int dataIndex) override;
    Plat::RectTransform* CellView(Plat::RecycledScrollList& list, int dataIndex) override;

    static void Describe(Plat::FieldList& fields);

protected:
    void LateUpdate() override { Refresh(); }

private:
    float ParentHeight();
    void MarkVisible();
};

class ControlUI_ScreenSearch : public Plat::Behaviour {
public:
    using ListType = ControlUI_SearchList::Type;
    using Data = ControlUI_SearchListCellData;

    Plat::Ref<ControlUI_SearchManual> searchManual;
    Plat::Ref<Plat::SceneObject> searchManualHolder;
    Plat::Ref<ControlUI_SearchList> searchListProtoform;
    Plat::Ref<Plat::SceneObject> panelsHolder;
    Plat::Ref<UI_Stats_Element> buttonClose;
    std::function<void()> onButtonClose;
    // The screen's title (refreshed when the screen opens).
    Plat::Ref<Plat::TextComponent> title;
    // Opens the planet menu for a body (by object name); set by the shell.
    std::function<void(const std::string&)> onOpenPlanetMenu;
    std::vector<Plat::Ref<ControlUI_SearchList>> lists;
    std::vector<Plat::Ref<ControlUI_SearchList>> listsOpened;
    std::string viewID;
    int viewPlanet = -1;
    int bodySel = -1;

    // The screen laid out by code, filling `parent`.
    static ControlUI_ScreenSearch* Create(Plat::RectTransform& parent);

    void SetView(const std::string& id, int planetViewBody);
    void OpenList(ListType t, int k, std::size_t level);
    void OpenList(ControlUI_SearchList& list, std::size_t level) { OpenList(list.type, list.key, level); }
    void CloseLists(std::size_t level);
    void OpenAndSelectButton(int body) { OpenAndSelectButton(Data::Type::SolarBody, body, true); }
    void OpenAndSelectButton(Data::Type t, int k, bool first);
    void UpdateSel();
    void SetSel(int body);
    void DeselectButtons();
    // Focuses the typed search's field while it shows.
    void FocusField();
    void DeselectAndClose();
    void OnSearchButton(const Data& d);
    void OnSearchManual(const SearchResult& r);
    ControlUI_SearchList* GetSearchList(ListType t);
    ControlUI_SearchList* CreateSearchList(ListType t);

    static void Describe(Plat::FieldList& fields);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();
    bool wired_ = false;
};

void RegisterControlSearchComponents(Plat::ComponentRegistry& registry);

}  // namespace CaelixControl
