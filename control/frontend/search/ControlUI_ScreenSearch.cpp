/*
 * Builds and drives the search screen: a typed search and, beside it, columns of rows leading from
 * categories to single bodies, constellations or stars. SetView opens the base column of a view; a
 * clicked category or a selected body is then followed by OpenAndSelectButton, which marks a row
 * in the last open column and opens the next through OpenList. `lists` keeps one reusable column
 * per type, while `listsOpened` is the stack of those showing, base first. Rows are (type, key)
 * values resolved through SearchSceneLink. Refresh hands changed rows and sizes to the recycled
 * scroll list, which CellCount, CellSize and CellView supply.
 */
#include "control/frontend/search/ControlUI_ScreenSearch.h"

#include "control/widgets/encyclopedia/UIReadingDirection.h"

#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/frontend/search/ControlUI_SearchManual.h"
#include "platform/canvas/InputField.h"
#include "control/frontend/search/ControlUI_ScreenViewSelect.h"
#include "control/frontend/search/PlanetListUIButton.h"
#include "control/frontend/search/SearchLook.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;
using Data = ControlUI_SearchListCellData;
using DType = Data::Type;
using LType = ControlUI_SearchList::Type;
using Kind = SearchSceneLink::BodyKind;

const Data Data::Empty{DType::None, -1};

namespace {

SearchSceneLink& Link() { return SearchSceneLink::Current(); }
const std::string& Tr(std::string_view term) { return Plat::Localization::Instance().GetTranslation(term); }

// The list type that a category opens.
LType ListOfCategory(DType t)
{
    // A row that stands for a single object gives None, and OpenAndSelectButton takes that as the
    // end of its walk. A new category needs its case here, or its row can be marked but opens no
    // column.
    switch (t) {
        case DType::Planets: return LType::Planets;
        case DType::Moons: return LType::Moons;
        case DType::DwarfPlanets: return LType::DwarfPlanets;
        case DType::Comets: return LType::Comets;
        case DType::Constellations: return LType::Constellations;
        case DType::Stars: return LType::Stars;
        default: return LType::None;
    }
}

// Reference sizes of the screen.
constexpr float kManualWidth = 600.0f;
constexpr float kColumnWidth = 380.0f;
constexpr float kTitleHeight = 72.0f;
constexpr float kScrollbarWidth = 8.0f;

}  // namespace

// The key matters just for bodies, constellations and stars; category names come from the
// translation alone. Single comets are listed as SolarBody rows, so the Comet type has no label
// and gives an empty string, like None.
std::string Data::Label() const
{
    switch (type) {
        case DType::Planets: return Tr("objects/types/planet_plural");
        case DType::Moons: return Tr("objects/types/moon_plural");
        case DType::DwarfPlanets: return Tr("objects/types/dwarfPlanet_plural");
        case DType::Comets: return Tr("objects/types/comet_plural");
        case DType::Constellations: return Tr("objects/types/constellation_plural");
        case DType::Stars: return Tr("objects/types/star_plural");
        case DType::SolarBody: return Link().BodyLocalizedName(key);
        case DType::Constellation: return Link().ConstellationName(key);
        case DType::Star: return Link().StarName(key);
        case DType::None:
        case DType::Comet: break;
    }
    return {};
}

// ---- Cell view ------------------------------------------------------------------

void ControlUI_SearchListCellView::SetData(const Data& d)
{
    // Cells are reused on each reload, often for the same row, so equal data skips the new label
    // and the layout work it brings.
    if (d == data) return;
    data = d;
    UpdateText();
}

void ControlUI_SearchListCellView::UpdateText()
{
    const std::string label = data.Label();
    if (text) {
        text->text(label);
        FollowReadingDirection(*text);
    }
    sceneObject().name = label.empty() ? std::string("EmptyCell") : label;
}

void ControlUI_SearchListCellView::OnClick()
{
    if (onButton) onButton(data);
}

void ControlUI_SearchListCellView::SetLocalizationEvents()
{
    // Dropping both handlers first keeps a repeated call from subscribing twice. It also covers a
    // cell whose data has changed type since the last call, as the event is picked by the type
    // held now.
    UnsetLocalizationEvents();
    if (data.type == DType::Constellation)
        Link().constellationNamesChanged += {this, &ControlUI_SearchListCellView::UpdateText};
    else
        Plat::Localization::Instance().OnLocalizeEvent += {this, &ControlUI_SearchListCellView::UpdateText};
}

void ControlUI_SearchListCellView::UnsetLocalizationEvents()
{
    // Both events are cleared without looking at the type, because a reused cell may no longer
    // hold the type it subscribed with.
    Link().constellationNamesChanged -= {this, &ControlUI_SearchListCellView::UpdateText};
    Plat::Localization::Instance().OnLocalizeEvent -= {this, &ControlUI_SearchListCellView::UpdateText};
}

void ControlUI_SearchListCellView::Start()
{
    if (UI_Stats_Element* b = button.get()) {
        // Removing before adding leaves exactly one subscription, however often this runs; two
        // would report each click twice.
        b->onClick -= {this, &ControlUI_SearchListCellView::OnClick};
        b->onClick += {this, &ControlUI_SearchListCellView::OnClick};
    }
}

void ControlUI_SearchListCellView::OnEnable()
{
    SetLocalizationEvents();
    UpdateText();
}

void ControlUI_SearchListCellView::OnDisable() { UnsetLocalizationEvents(); }

void ControlUI_SearchListCellView::Describe(Plat::FieldList& f)
{
    f.Add("text", &ControlUI_SearchListCellView::text).Add("button", &ControlUI_SearchListCellView::button);
}

// ---- Column ---------------------------------------------------------------------

const char* ControlUI_SearchList::TypeName(Type t)
{
    switch (t) {
        case Type::BaseHeliocentric: return "BaseHeliocentric";
        case Type::BaseNightsky: return "BaseNightsky";
        case Type::BasePlanetSystem: return "BasePlanetSystem";
        case Type::BaseStarsNear: return "BaseStarsNear";
        case Type::Planets: return "Planets";
        case Type::Moons: return "Moons";
        case Type::DwarfPlanets: return "DwarfPlanets";
        case Type::Comets: return "Comets";
        case Type::Constellations: return "Constellations";
        case Type::Stars: return "Stars";
        case Type::None: break;
    }
    return "None";
}

ControlUI_SearchList* ControlUI_SearchList::Create(Plat::SceneObject& parent)
{
    Plat::RectTransform* rect = Kit::Panel(parent, "SearchList");
    auto* layout = rect->sceneObject().AddComponent<Plat::LayoutElement>();
    // Preferred and minimum width are equal, so a column neither asks for more nor shrinks when
    // several stand side by side in the screen's row.
    layout->preferredWidth(kColumnWidth);
    layout->minWidth(kColumnWidth);
    auto* list = rect->sceneObject().AddComponent<ControlUI_SearchList>();

    Plat::RectTransform* viewport = Kit::Rect(*rect, "Viewport");
    viewport->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    viewport->sceneObject().AddComponent<Plat::RectMask>();
    viewport->sceneObject().AddComponent<Plat::Image>()->color({0.0f, 0.0f, 0.0f, 0.0f});
    auto* scroll = viewport->sceneObject().AddComponent<Plat::ScrollRect>();
    scroll->horizontal = false;
    Plat::RectTransform* content = Kit::Rect(*viewport, "Content");
    scroll->content = content;

    Plat::RectTransform* bar = Kit::Panel(*rect, "Scrollbar", Kit::Lighter(Kit::PanelColor, 0.08f));
    // Anchored to the right edge over the full height: the bar is kScrollbarWidth wide and ends
    // one step short of the top and the bottom.
    bar->Set({1.0f, 0.0f}, {1.0f, 1.0f}, {-kScrollbarWidth, Kit::Step}, {0.0f, -Kit::Step}, {1.0f, 0.5f});
    auto* scrollbar = bar->sceneObject().AddComponent<Plat::Scrollbar>();
    scrollbar->handleRect = Kit::Panel(*bar, "Handle", Kit::Accent);
    scroll->verticalScrollbar = scrollbar;
    // The bar starts hidden. Refresh shows it, and narrows the viewport by its width, once the
    // rows no longer fit.
    bar->sceneObject().SetActive(false);
    list->scrollbar = scrollbar;

    // The row template, kept hidden beside the content.
    Plat::RectTransform* cell = Kit::Rect(*viewport, "CellTemplate");
    auto* view = cell->sceneObject().AddComponent<ControlUI_SearchListCellView>();
    view->button = MakeRowButton(*cell);
    Plat::RectTransform* label = Kit::Rect(*cell, "Label");
    label->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, 0.0f});
    view->text = Kit::Label(*label, "Text", "", Kit::Body);
    cell->sceneObject().SetActive(false);
    list->cellProtoform = view;

    auto* recycled = viewport->sceneObject().AddComponent<Plat::RecycledScrollList>();
    recycled->scrollRect = scroll;
    recycled->cellTemplate = &cell->sceneObject();
    recycled->spacing = 0.0f;
    list->scroller = recycled;
    return list;
}

void ControlUI_SearchList::SetType(Type t, int k)
{
    // The same type and key keep the rows as they are. For a moon column the key decides the
    // contents, so a change of key alone must rebuild too.
    if (t == type && k == key) return;
    type = t;
    key = k;
    UpdateType();
}

void ControlUI_SearchList::AddData(const Data& d) { data.push_back(d); }

// Refills the rows for the current type and key. The cells on screen are not touched here: they
// keep their old data until Refresh sees updateContent and reloads the list.
void ControlUI_SearchList::UpdateType()
{
    SearchSceneLink& link = Link();
    data.clear();
    const auto body = [&](int id) {
        // Negative ids and hidden bodies add no row, so the calls below can pass on the result of
        // a name lookup unchecked.
        if (id >= 0 && !link.BodyHidden(id)) AddData({DType::SolarBody, id});
    };
    const auto category = [&](DType t) { AddData({t, -1}); };
    const int sun = link.BodyFromName("Sun");
    // The key may be a planet or one of its moons; both lead to the same planet. CreateSearchList
    // first sets each column up with key -1, so the Moons case can ask the link for the moons of
    // -1.
    const int keyPlanet = key != -1 ? link.PlanetOf(key) : -1;
    switch (type) {
        case Type::BaseHeliocentric:
            body(sun);
            for (DType t : {DType::Planets, DType::DwarfPlanets, DType::Comets, DType::Constellations, DType::Stars})
                category(t);
            break;
        case Type::BaseNightsky:
            body(sun);
            body(link.BodyFromName("Moon"));
            for (DType t : {DType::Planets, DType::DwarfPlanets, DType::Comets, DType::Constellations, DType::Stars})
                category(t);
            break;
        case Type::BasePlanetSystem: {
            body(sun);
            // With the Sun as the view's body there is no planet row and no moons, since the Sun's
            // own row is already in.
            if (keyPlanet >= 0 && keyPlanet != sun) {
                body(keyPlanet);
                // Two or more moons are gathered under a Moons entry, while a single one is listed
                // directly, sparing a column with one row: Earth gives the row of the Moon itself.
                // The entry carries the column's key, not the planet's id, so finding it again
                // means comparing planets, as SelectSearchButtonAuto does.
                const std::vector<int> moons = link.Moons(keyPlanet);
                if (moons.size() > 1)
                    AddData({DType::Moons, key});
                else if (moons.size() == 1)
                    body(moons.front());
            }
            for (DType t : {DType::Planets, DType::Constellations, DType::Stars}) category(t);
            break;
        }
        case Type::BaseStarsNear: category(DType::Stars); break;
        case Type::Planets:
            for (int id : link.Planets()) body(id);
            break;
        case Type::Moons:
            for (int id : link.Moons(keyPlanet)) body(id);
            break;
        case Type::DwarfPlanets:
            for (int id : link.DwarfPlanets()) body(id);
            break;
        case Type::Comets:
            for (int id : link.Comets()) body(id);
            break;
        case Type::Constellations:
            for (int i = 0; i < link.ConstellationCount(); ++i) AddData({DType::Constellation, i});
            break;
        case Type::Stars: {
            int n = 0;
            for (int k : link.MainStarKeys()) {
                // `n` counts added rows, not keys looked at, so leaving out Sol below does not
                // cost a place: the column still reaches MaxStars if there are enough other stars.
                if (n >= MaxStars) break;
                if (link.StarName(k) == "Sol" || link.StarSimpleName(k) == "Sol") continue;
                AddData({DType::Star, k});
                ++n;
            }
            break;
        }
        case Type::None: break;
    }
    updateContent = true;
}

// Selects `e` if the column has such a row and clears the selection otherwise. The result tells
// whether anything is selected afterwards, which lets SelectSearchButtonAuto try the row itself
// before its category.
bool ControlUI_SearchList::SetDataSel(const Data& e)
{
    if (e == dataSel) return !(e == Data::Empty);
    if (e == Data::Empty)
        dataSel = Data::Empty;
    else
        dataSel = std::find(data.begin(), data.end(), e) != data.end() ? e : Data::Empty;
    MarkVisible();
    return !(dataSel == Data::Empty);
}

void ControlUI_SearchList::MarkVisible()
{
    // Just the cells now in view exist, so most rows of a long column give null here. Those get
    // their mark from CellView when they scroll in.
    Plat::RecycledScrollList* s = scroller.get();
    if (!s) return;
    for (int i = 0; i < static_cast<int>(data.size()); ++i) {
        Plat::RectTransform* cell = s->VisibleCell(i);
        if (!cell) continue;
        // The mark is judged by the data the cell shows, not by data[i]. Between UpdateType and
        // the next reload the two can differ, and a comparison by index would light the wrong row.
        if (auto* view = cell->sceneObject().GetComponent<ControlUI_SearchListCellView>())
            if (UI_Stats_Element* b = view->button.get()) b->stats().sel.v(view->data == dataSel);
    }
}

void ControlUI_SearchList::SelectSearchButtonAuto(DType t, int k)
{
    // The object's own row comes first, then the category that leads to it. With a planet, the
    // heliocentric base column has no such row and selects Planets; the Planets column opened next
    // holds the row itself. A failed try has also cleared the selection, so the default case below
    // can leave things as they are.
    if (SetDataSel({t, k})) return;
    SearchSceneLink& link = Link();
    switch (t) {
        case DType::SolarBody:
            switch (link.Kind(k)) {
                case Kind::Planet: SetDataSel({DType::Planets, -1}); break;
                case Kind::Dwarf: SetDataSel({DType::DwarfPlanets, -1}); break;
                case Kind::Comet: SetDataSel({DType::Comets, -1}); break;
                case Kind::Moon: {
                    // The Moons entry of the moon's own planet (its key is the
                    // body the column was made for).
                    const int planet = link.PlanetOf(k);
                    // A column without a matching Moons entry, such as the heliocentric base,
                    // leaves this Empty. The selection is then cleared and the walk through the
                    // columns stops there.
                    Data found = Data::Empty;
                    for (const Data& d : data)
                        if (d.type == DType::Moons && planet >= 0 && link.PlanetOf(d.key) == planet) found = d;
                    SetDataSel(found);
                    break;
                }
                default: SetDataSel(Data::Empty); break;
            }
            break;
        case DType::Comet: SetDataSel({DType::Comets, -1}); break;
        case DType::Constellation: SetDataSel({DType::Constellations, -1}); break;
        case DType::Star: SetDataSel({DType::Stars, -1}); break;
        default: break;
    }
}

void ControlUI_SearchList::OnButton(const Data& d)
{
    if (onButton) onButton(d);
}

float ControlUI_SearchList::ParentHeight()
{
    // The parent's rectangle is looked up once and kept. Without one the height is 0, and CellSize
    // falls back to cellHeight.
    if (!rt) {
        if (Plat::SceneObject* p = sceneObject().parent()) rt = p->GetComponent<Plat::RectTransform>();
    }
    return rt ? rt->rect().height : 0.0f;
}

// Brings the scroll list in line with the rows and the column's height. It is cheap to call when
// nothing changed, as it then returns before the reload.
void ControlUI_SearchList::Refresh()
{
    const float h = ParentHeight();
    if (h != lastHeight) {
        lastHeight = h;
        // A new height reloads on this call and on the next four: the counter goes 4, 3, 2, 1, 0
        // and rests at -1. This lets the list follow a layout that needs several passes to settle.
        updateSizeCount = 4;
    }
    // The test uses the smallest row height. If cellHeight were 60 in a column 600 high, ten rows
    // would fit exactly (600 < 600 is false) and the eleventh would bring the bar.
    const bool scroll = h < cellHeight * static_cast<float>(data.size());
    if (scroll != scrollbarVisibile) {
        scrollbarVisibile = scroll;
        // The bar's width is taken off the viewport's right edge while the bar shows and given
        // back when it goes. Without a bar the width is 0 and the viewport keeps its full size.
        const float width = scrollbar ? std::trunc(scrollbar->GetComponent<Plat::RectTransform>()->rect().width) : 0.0f;
        if (Plat::RecycledScrollList* s = scroller.get()) {
            if (auto* viewport = s->GetComponent<Plat::RectTransform>())
                viewport->offsetMax({scroll ? -width : 0.0f, viewport->offsetMax().y});
        }
        if (scrollbar) scrollbar->sceneObject().SetActive(scroll);
        updateSizeCount = 4;
    } else if (updateSizeCount < 0 && !updateContent) {
        return;
    }
    // The flag is cleared before the reload, so a change of content alone costs one reload and
    // does not start the counter.
    updateContent = false;
    if (Plat::RecycledScrollList* s = scroller.get()) {
        s->dataSource = this;
        s->ReloadData();
    }
    if (updateSizeCount >= 0) --updateSizeCount;
}

int ControlUI_SearchList::CellCount(Plat::RecycledScrollList&) { return static_cast<int>(data.size()); }

float ControlUI_SearchList::CellSize(Plat::RecycledScrollList&, int)
{
    // Few rows share the whole height, many keep the minimum. With a cellHeight of 60 and a column
    // of 600, five rows get 120 each and twenty get 60. The count is taken as at least 1 to avoid
    // dividing by zero. lastHeight must be current, which Refresh sees to before it reloads.
    const float n = static_cast<float>(std::max<std::size_t>(data.size(), 1));
    return std::max(cellHeight, lastHeight / n);
}

Plat::RectTransform* ControlUI_SearchList::CellView(Plat::RecycledScrollList& list, int dataIndex)
{
    Plat::RectTransform* cell = list.DequeueCell();
    if (!cell) return nullptr;
    auto* view = cell->sceneObject().GetComponent<ControlUI_SearchListCellView>();
    if (view && dataIndex >= 0 && dataIndex < static_cast<int>(data.size())) {
        // The cell may come from another row, so data, handler and mark are all set again. The
        // data must come first, because the mark below compares what the cell now holds.
        view->SetData(data[static_cast<std::size_t>(dataIndex)]);
        view->onButton = [this](const Data& d) { OnButton(d); };
        if (UI_Stats_Element* b = view->button.get()) b->stats().sel.v(view->data == dataSel);
    }
    return cell;
}

void ControlUI_SearchList::Describe(Plat::FieldList& f)
{
    f.Add("scroller", &ControlUI_SearchList::scroller)
        .Add("cellProtoform", &ControlUI_SearchList::cellProtoform)
        .Add("scrollbar", &ControlUI_SearchList::scrollbar)
        .Add("cellHeight", &ControlUI_SearchList::cellHeight);
}

// ---- Screen ---------------------------------------------------------------------

ControlUI_ScreenSearch* ControlUI_ScreenSearch::Create(Plat::RectTransform& parent)
{
    Plat::RectTransform* root = Kit::Rect(parent, "ScreenSearch");
    auto* screen = root->sceneObject().AddComponent<ControlUI_ScreenSearch>();
    Kit::BackgroundCloser(*root);

    Plat::RectTransform* panel = Kit::Panel(*root, "SearchPanel");
    panel->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, -Kit::Margin});
    Plat::RectTransform* title = Kit::Rect(*panel, "Title");
    title->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {Kit::Margin, -kTitleHeight}, {-Kit::Margin, 0.0f}, {0.5f, 1.0f});
    screen->title =
        Kit::Localize(Kit::Label(*title, "T_Title", "Search", Kit::Title, Plat::TextAlignment::Left), "ui/sceneView/search");
    Plat::RectTransform* closeRect = Kit::Rect(*title, "ButtonClose");
    Kit::Place(closeRect, Kit::Anchor::Right, {0.0f, 0.0f}, {Kit::Touch, Kit::Touch});
    screen->buttonClose = MakeRowButton(*closeRect);
    Kit::Label(*closeRect, "Icon", "\u2715", Kit::Heading, Plat::TextAlignment::Center);

    Plat::RectTransform* body = Kit::Rect(*panel, "Body");
    body->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {Kit::Margin, Kit::Margin}, {-Kit::Margin, -kTitleHeight});

    Plat::RectTransform* manualHolder = Kit::Rect(*body, "SearchManualHolder");
    manualHolder->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {kManualWidth, 0.0f}, {0.0f, 0.5f});
    screen->searchManualHolder = &manualHolder->sceneObject();
    screen->searchManual = ControlUI_SearchManual::Create(*manualHolder);

    Plat::RectTransform* columns = Kit::Rect(*body, "PanelsHolder");
    // The columns start one margin to the right of the typed search and take the rest of the
    // width.
    columns->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {kManualWidth + Kit::Margin, 0.0f}, {0.0f, 0.0f});
    auto* row = columns->sceneObject().AddComponent<Plat::HorizontalLayoutGroup>();
    row->spacing(Kit::Step * 2.0f);
    row->childControlWidth(true);
    // Spare width is not shared out, so the columns keep the width from their LayoutElement and
    // stand together; the height is stretched to the full row.
    row->childForceExpandWidth(false);
    row->childControlHeight(true);
    row->childForceExpandHeight(true);
    screen->panelsHolder = &columns->sceneObject();
    // Columns from the right, read from the right, in a right-to-left language.
    root->sceneObject().AddComponent<UIReadingDirection>();
    return screen;
}

void ControlUI_ScreenSearch::Start()
{
    // Wiring happens once: a second pass would add another click handler to the close button.
    if (wired_) return;
    wired_ = true;
    if (UI_Stats_Element* b = buttonClose.get()) b->onClick += {this, [this] { Close(); }};
    for (const auto& l : lists)
        if (l) l->onButton = [this](const Data& d) { OnSearchButton(d); };
    if (ControlUI_SearchManual* m = searchManual.get())
        m->onSearch = [this](const SearchResult& r) { OnSearchManual(r); };
}

void ControlUI_ScreenSearch::Close()
{
    // Closing is left to the owner: this reports the wish and does not hide the screen itself.
    if (onButtonClose) onButtonClose();
}

void ControlUI_ScreenSearch::OnEnable()
{
    if (Plat::TextComponent* t = title.get()) {
        t->text(Tr("ui/sceneView/search"));
        FollowReadingDirection(*t);
    }
    // OnDisable has reset bodySel to -1, so a body still selected counts as new here and its
    // columns open again.
    UpdateSel();
    FocusField();
}

void ControlUI_ScreenSearch::FocusField()
{
    // The typed search takes the keys as soon as it shows.
    if (!isActiveAndEnabled()) return;
    const Plat::SceneObject* holder = searchManualHolder.get();
    ControlUI_SearchManual* manual = searchManual.get();
    Plat::InputField* field = manual ? manual->inputField.get() : nullptr;
    // The field is hidden with its holder in the planet-system and near-stars views, and then must
    // not take the keys. One that already has the focus is left alone.
    if (holder && holder->activeInHierarchy() && field && !field->isFocused()) field->Select();
}

void ControlUI_ScreenSearch::OnDisable() { DeselectAndClose(); }

void ControlUI_ScreenSearch::DeselectAndClose()
{
    bodySel = -1;
    DeselectButtons();
    // Level 1 keeps the base column, so the screen shows the view's categories when it returns
    // without SetView being called.
    CloseLists(1);
}

void ControlUI_ScreenSearch::DeselectButtons()
{
    for (const auto& l : lists)
        if (l) l->Deselect();
}

ControlUI_SearchList* ControlUI_ScreenSearch::CreateSearchList(ListType t)
{
    if (t == ListType::None) return nullptr;
    Plat::SceneObject* parent = panelsHolder ? panelsHolder.get() : &sceneObject();
    ControlUI_SearchList* list = nullptr;
    // A prototype, if set, is cloned with its look; otherwise the column is built by code and then
    // handed to UIReadingDirection, as it joins after the screen was made.
    if (const ControlUI_SearchList* proto = searchListProtoform.get())
        list = Plat::Instantiate(*proto, parent);
    else if ((list = ControlUI_SearchList::Create(*parent)))
        UIReadingDirection::Adopt(list->sceneObject());
    if (!list) {
        Plat::Log::Error("ControlUI_ScreenSearch: no column could be made for [{}]", ControlUI_SearchList::TypeName(t));
        return nullptr;
    }
    // The column is left inactive and filled with key -1. OpenList gives it its real key and shows
    // it.
    list->sceneObject().SetActive(false);
    list->sceneObject().name = ControlUI_SearchList::TypeName(t);
    list->SetType(t, -1);
    lists.emplace_back(list);
    list->onButton = [this](const Data& d) { OnSearchButton(d); };
    return list;
}

ControlUI_SearchList* ControlUI_ScreenSearch::GetSearchList(ListType t)
{
    // A closed column is found here as well as an open one, so reopening a type reuses its object
    // and, with the same key, its rows.
    for (const auto& l : lists)
        if (l && l->type == t) return l.get();
    return CreateSearchList(t);
}

void ControlUI_ScreenSearch::CloseLists(std::size_t level)
{
    // Columns come off the end of the stack and are switched off, not destroyed. `level` is the
    // number that stay: 0 closes all, 1 leaves the base column.
    while (listsOpened.size() > level) {
        if (ControlUI_SearchList* l = listsOpened.back().get()) l->sceneObject().SetActive(false);
        listsOpened.pop_back();
    }
}

void ControlUI_ScreenSearch::OpenList(ListType t, int k, std::size_t level)
{
    // Closing comes before the lookup's check against the open columns: a column of this type
    // standing at or above `level` is freed for use, while one below it still blocks the opening.
    CloseLists(level);
    ControlUI_SearchList* list = GetSearchList(t);
    if (!list) return;
    for (const auto& open : listsOpened)
        if (open.get() == list) return;  // already open below (one column per type)
    // Moons opened for another planet has a new key and is refilled; Planets keeps its key of -1
    // on a click and so keeps its rows.
    if (list->key != k || list->type != t) list->SetType(t, k);
    list->sceneObject().SetActive(true);
    // Columns are reused, so their order under the parent may stem from an earlier opening. The
    // newest is moved to the end of the reading order each time.
    PlaceLastInReadingOrder(list->sceneObject());
    listsOpened.emplace_back(list);
}

void ControlUI_ScreenSearch::SetView(const std::string& id, int planetViewBody)
{
    // Repeating the current view leaves the opened columns and the selection alone. Another body
    // in the same view counts as a change, as the planet-system column depends on it.
    if (id == viewID && planetViewBody == viewPlanet) return;
    viewID = id;
    viewPlanet = planetViewBody;
    CloseLists(0);
    if (id == "heliocentric")
        OpenList(ListType::BaseHeliocentric, -1, 0);
    else if (id == "nightsky")
        OpenList(ListType::BaseNightsky, -1, 0);
    else if (id == "starsNear")
        OpenList(ListType::BaseStarsNear, -1, 0);
    else if (id == "planetSystem")
        OpenList(ListType::BasePlanetSystem, planetViewBody, 0);
    if (Plat::SceneObject* h = searchManualHolder.get()) h->SetActive(id == "heliocentric" || id == "nightsky");
    // All columns were just closed, so the remembered body is forgotten; otherwise SetSel would
    // see no change and not open its columns. While the screen is hidden, OnEnable does this step
    // later.
    bodySel = -1;
    if (isActiveAndEnabled()) UpdateSel();
    FocusField();
}

void ControlUI_ScreenSearch::UpdateSel()
{
    SearchSceneLink& link = Link();
    int b = link.SelectedBody();
    // With nothing selected, the planet-system view falls back to its own body if that belongs to
    // another planet, as a moon does. A planet viewed there gets no such mark.
    if (b < 0 && viewID == "planetSystem" && viewPlanet >= 0 && link.PlanetOf(viewPlanet) != viewPlanet) b = viewPlanet;
    SetSel(b);
}

void ControlUI_ScreenSearch::SetSel(int body)
{
    if (body == bodySel) return;
    DeselectButtons();
    bodySel = body;
    // A negative body just clears the marks; the columns already open stay.
    if (body >= 0) OpenAndSelectButton(body);
}

void ControlUI_ScreenSearch::OpenAndSelectButton(DType t, int k, bool first)
{
    // Each pass opens at most one more column; the list types bound the walk.
    for (int pass = 0; !listsOpened.empty() && pass < 16; ++pass) {
        // With `first` set, the opening pass just returns to the base column, so a category
        // replaces the columns opened from the one before.
        if (pass == 0 && first) {
            CloseLists(1);
            continue;
        }
        ControlUI_SearchList* last = listsOpened.back().get();
        if (!last) break;
        last->SelectSearchButtonAuto(t, k);
        if (last->dataSel == Data::Empty) break;
        const LType next = ListOfCategory(last->dataSel.type);
        if (next == LType::None) break;
        OpenList(next, k, listsOpened.size());
        // OpenList adds nothing when the type is already open or no column could be made. The last
        // column is then unchanged, and going on would repeat the same step.
        if (listsOpened.empty() || listsOpened.back().get() == last) break;
    }
}

void ControlUI_ScreenSearch::OnSearchButton(const Data& d)
{
    SearchSceneLink& link = Link();
    // A category opens a column and keeps the screen up; a single object is sought in the scene
    // and the screen asks to be closed.
    if (Data::IsCategory(d.type)) {
        OpenAndSelectButton(d.type, d.key, true);
        return;
    }
    switch (d.type) {
        case DType::SolarBody: link.FindBody(d.key); break;
        case DType::Constellation: link.FindConstellation(d.key); break;
        case DType::Star: link.FindStar(d.key); break;
        default: break;
    }
    Close();
}

void ControlUI_ScreenSearch::OnSearchManual(const SearchResult& r)
{
    // The close callback runs before the result is used, so `r` must stay valid through it.
    Close();
    SearchSceneLink& link = Link();
    switch (r.type) {
        case SearchResult::Type::Constellation: link.FindConstellation(r.id); break;
        case SearchResult::Type::Star: link.FindStar(r.id); break;
        case SearchResult::Type::Body: {
            // A body shown in the scene is sought there. One that is not shown opens its planet
            // menu by name if it is a star, planet, moon or dwarf planet; a comet does nothing
            // more than close the screen.
            if (link.BodyShown(r.id)) {
                link.FindBody(r.id);
                break;
            }
            const Kind k = link.Kind(r.id);
            if ((k == Kind::Star || k == Kind::Planet || k == Kind::Moon || k == Kind::Dwarf) && onOpenPlanetMenu)
                onOpenPlanetMenu(link.BodyName(r.id));
            break;
        }
        case SearchResult::Type::None: break;
    }
}

void ControlUI_ScreenSearch::Describe(Plat::FieldList& f)
{
    f.Add("searchManual", &ControlUI_ScreenSearch::searchManual)
        .Add("searchManualHolder", &ControlUI_ScreenSearch::searchManualHolder)
        .Add("searchListProtoform", &ControlUI_ScreenSearch::searchListProtoform)
        .Add("panelsHolder", &ControlUI_ScreenSearch::panelsHolder)
        .Add("buttonClose", &ControlUI_ScreenSearch::buttonClose);
}

void RegisterControlSearchComponents(Plat::ComponentRegistry& r)
{
    // The null pointer just carries the type to the template and is never read. Types already
    // registered are skipped, so the function can run more than once on the same registry.
    const auto add = [&r]<class T>(T*, const char* name) {
        if (!r.Find(typeid(T))) r.Register<T>(std::string("CaelixControl.") + name);
    };
    add(static_cast<ControlUI_SearchListCellView*>(nullptr), "ControlUI_SearchListCellView");
    add(static_cast<ControlUI_SearchList*>(nullptr), "ControlUI_SearchList");
    add(static_cast<ControlUI_ScreenSearch*>(nullptr), "ControlUI_ScreenSearch");
    add(static_cast<ControlUI_SearchManualCell*>(nullptr), "ControlUI_SearchManualCell");
    add(static_cast<ControlUI_SearchManual*>(nullptr), "ControlUI_SearchManual");
    add(static_cast<ControlUI_PlanetViewMenu*>(nullptr), "ControlUI_PlanetViewMenu");
    add(static_cast<ControlUI_ScreenViewSelect*>(nullptr), "ControlUI_ScreenViewSelect");
    add(static_cast<PlanetListUIButton*>(nullptr), "PlanetListUIButton");
    add(static_cast<ControlUI_PlanetViewScene*>(nullptr), "ControlUI_PlanetViewScene");
    add(static_cast<ControlUI_SelBodyPanel*>(nullptr), "ControlUI_SelBodyPanel");
    add(static_cast<ControlUI_ViewSelectBase*>(nullptr), "ControlUI_ViewSelectBase");
    add(static_cast<ControlUI_ViewSelectBaseButton*>(nullptr), "ControlUI_ViewSelectBaseButton");
    add(static_cast<ControlUI_ViewSelectPlanets*>(nullptr), "ControlUI_ViewSelectPlanets");
    add(static_cast<ControlUI_ViewSelectPlanetsButton*>(nullptr), "ControlUI_ViewSelectPlanetsButton");
}

}  // namespace CaelixControl
