/*
 * Fills a table with cells for planets, moons or dwarf planets, and turns a tap into either
 * another grid or a callback with the chosen target. The grid builders begin with StartGrid, which
 * records the content type, takes back the old buttons and sizes the table; buttons are then added
 * by cell index. The content type later decides how large a body is drawn and what a tap means.
 * Rebuilding a grid also clears the button whose tap caused it, so a target still needed must be
 * copied first. Init has to supply the view before the grids can show bodies.
 */
#include "app/explore/ViewSelectListPlanetsList.h"

#include "app/explore/ViewSelectListButton.h"
#include "engine/Body.h"
#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "sky/StarsGroup.h"
#include "ui/base/UITable.h"

#include <string_view>

namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList {

namespace {

// Pairs a body id with its drawing scale, where 1 is full size.
struct Factor {
    std::string_view id;
    float factor;
};

// Moons drawn smaller than their planet in a planet's moons grid.
constexpr Factor kMoonFactors[] = {
    {"moon", 0.6f},     {"io", 0.6f},      {"europa", 0.6f},   {"dione", 0.6f},     {"iapetus", 0.6f},
    {"miranda", 0.6f},  {"phobos", 0.4f},  {"mimas", 0.4f},    {"enceladus", 0.4f}, {"hyperion", 0.4f},
    {"puck", 0.4f},     {"deimos", 0.3f},  {"protheus", 0.5f}, {"ariel", 0.8f},     {"umbriel", 0.8f},
    {"callisto", 0.8f}, {"tethys", 0.85f}, {"rhea", 0.85f},    {"oberon", 0.9f},
};
// Planets beside each other in the solar-system grids.
constexpr Factor kPlanetFactors[] = {
    {"mercury", 0.5f}, {"venus", 0.98f}, {"earth", 0.98f},  {"mars", 0.8f},
    {"saturn", 0.92f}, {"uranus", 0.7f}, {"neptune", 0.7f},
};

// Takes the first match, and 1.0 for an id that is not listed, so the tables need just the
// exceptions: "io" gives 0.6, "ganymede" 1.0.
float Lookup(const Factor* begin, const Factor* end, std::string_view id)
{
    for (const Factor* f = begin; f != end; ++f)
        if (f->id == id) return f->factor;
    return 1.0f;
}

}  // namespace

// The string is static because the method returns a reference to it.
const std::string& PlanetsList::poolItemName() const
{
    static const std::string name = "ButtonPoolItem";
    return name;
}

// Prepares a button that the base class supplies: its content is built if need be, its taps are
// bound to this list, and it is left blank.
Button* PlanetsList::InstantiateOrCreate()
{
    Button* b = ItemsListInstancer<Button>::InstantiateOrCreate();
    if (!b) return nullptr;
    b->BuildContent();
    b->onClickMain = [this](Button& button) { ButtonClickMain(button); };
    b->onClickSub = [this](Button& button) { ButtonClickSub(button); };
    b->Clear();
    return b;
}

void PlanetsList::ClearItems()
{
    // The buttons leave their cells before the table is cleared below, so they are not inside the
    // cells when the table drops them.
    for (Plat::Ref<Button>& item : items) {
        if (Button* b = item.get()) {
            b->sceneObject().SetParent(&itemsParent().sceneObject(), false);
            b->Clear();
        }
    }
    ItemsListInstancer<Button>::ClearItems();
    // The table is looked up here on first need. StartGrid depends on that, as it calls ClearItems
    // before it tests `table`.
    if (!table) table = GetComponent<Caelix::UI::UITable>();
    if (table) table->ClearItems();
}

void PlanetsList::Init(View* v, std::function<void(const Element::Target&)> explore,
                       std::function<void(const Element::Target&)> system)
{
    // The first call decides; a later one changes neither the view nor the callbacks.
    if (initDone) return;
    initDone = true;
    // Cells call back into their own list: they stay in this list's pool.
    poolType = PoolType::Local;
    view = v;
    onSelectPlanetExplore = std::move(explore);
    onSelectPlanetSystem = std::move(system);
}

void PlanetsList::StartGrid(ContentType content, int colCount, int rowCount, bool smallGrid)
{
    // Recorded before buttons are added, because AddBody scales each body by the current content
    // type.
    contentType = content;
    ClearItems();
    if (table) {
        if (smallGrid) {
            // Passes the 4 by 3 counts of the other grids as the basis for the cell size, so a
            // grid with fewer cells does not get larger ones.
            table->CreateGridWithCellSizeFromDifferentCount(colCount, rowCount, 4, 3);
        } else {
            table->CreateGrid(colCount, rowCount);
        }
    }
    // The marks are set again in the next frame.
    sel.ClearElement();
}

Button* PlanetsList::AddButtonToCell(int row, int col)
{
    // Bodies beyond the grid are not shown.
    if (!table || row < 0 || col < 0 || row >= table->rowCount() || col >= table->colCount()) return nullptr;
    Caelix::UI::UITable::Cell* cell = table->GetCell(row, col);
    if (!cell) return nullptr;
    // A button is taken only once the cell is known to exist, so a body beyond the grid uses none.
    Button* b = AddItem();
    if (!b) return nullptr;
    b->sceneObject().SetParent(&cell->sceneObject(), false);
    if (auto* rt = b->GetComponent<Plat::RectTransform>())
        rt->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 8.0f}, {-8.0f, -8.0f});
    b->view = view.get();
    return b;
}

Button* PlanetsList::AddButtonToCell(int cellIndex)
{
    // Also guards the division and remainder below against zero columns.
    if (!table || table->colCount() <= 0) return nullptr;
    // Cells count row by row: with 4 columns, index 6 is row 1, column 2. Index 12 is row 3, which
    // a grid of three rows rejects.
    Button* b = AddButtonToCell(cellIndex / table->colCount(), cellIndex % table->colCount());
    if (b) b->sceneObject().name = "Button";
    return b;
}

// Puts a body on the main side of a cell at its scheme size times bodyScaleMain. A null body or a
// cell outside the grid gives null, so callers must test the result before adding a companion.
Button* PlanetsList::AddBody(int cellIndex, Body* body, const char* localizedPath)
{
    if (!body) return nullptr;
    Button* b = AddButtonToCell(cellIndex);
    if (!b) return nullptr;
    const Element::Target& t = body->selfTarget();
    b->SetTargetMain(t, GetSchemSize(contentType, t) * bodyScaleMain,
                     localizedPath ? std::optional<std::string>(localizedPath) : std::nullopt);
    return b;
}

// Uses find, so a view without this body gives null and its dictionary gains no entry.
Body* PlanetsList::Pluto() const
{
    if (!view) return nullptr;
    const auto& ids = view->elementsAll.bodyIDDict;
    auto it = ids.find("pluto");
    return it == ids.end() ? nullptr : it->second;
}

void PlanetsList::CreateContentPlanetExplore_SolarSystem()
{
    StartGrid(ContentType::PlanetExplore_Root, 4, 3, false);
    if (!view) return;
    View::ElementsCategorized& all = view->elementsAll;
    if (all.starsGroup) {
        if (Button* b = AddButtonToCell(0)) {
            const Element::Target sun(all.starsGroup, 0);
            b->SetTargetMain(sun, GetSchemSize(contentType, sun) * bodyScaleMain, std::nullopt);
        }
    }
    // This cell stands for the whole group: it shows Pluto's picture under the plural term, and
    // ButtonClickMain opens the dwarf planets from it.
    AddBody(1, Pluto(), "objects/types/dwarfPlanet_plural");
    // The planets start on the second row; eight of them fill cells 4 to 11 exactly.
    int cell = 4;
    for (Body* planet : all.planets) {
        Button* b = AddBody(cell++, planet);
        if (!b) continue;
        auto moons = all.moonsDict.find(planet);
        const std::size_t count = moons == all.moonsDict.end() ? 0 : moons->second.size();
        // Several moons give an arrow to their own grid, a single moon is shown itself, and a
        // planet without moons has no companion. ButtonClickSub repeats this test.
        if (count > 1) {
            b->SetSubArrowDown("objects/types/moon_plural");
        } else if (count == 1) {
            const Element::Target& moon = moons->second.front()->selfTarget();
            b->SetTargetSub(moon, GetSchemSize(contentType, moon) * bodyScaleSub, std::nullopt);
        }
    }
}

// `planet` is read after StartGrid has cleared the old buttons, so it must not refer to a target
// held by one of them. A target that is no planet is logged, and the grid is still started with
// its up arrow.
void PlanetsList::CreateContentPlanetExplore_Moons(const Element::Target& planet)
{
    StartGrid(ContentType::PlanetExplore_Moons, 4, 3, false);
    Body* body = planet.GetBody();
    if (!body || body->type != Body::BodyType::Planet)
        Plat::Log::Error("trying to create moons list from planet target which is not element->body->planet");
    if (Button* up = AddButtonToCell(0)) up->SetMainArrowUp("objects/list/solarSystem");
    if (!body) return;
    AddBody(1, body);
    if (!view) return;
    auto moons = view->elementsAll.moonsDict.find(body);
    if (moons == view->elementsAll.moonsDict.end()) return;
    // The first row holds the arrow and the planet. That leaves eight cells for moons, and AddBody
    // drops those beyond them.
    int cell = 4;
    for (Body* moon : moons->second) AddBody(cell++, moon);
}

void PlanetsList::CreateContentPlanetExplore_Dwarfs()
{
    StartGrid(ContentType::PlanetExplore_Dwarfs, 4, 3, false);
    if (Button* up = AddButtonToCell(0)) up->SetMainArrowUp("objects/list/solarSystem");
    if (!view) return;
    int cell = 4;
    for (Body* dwarf : view->elementsAll.dwarfs) AddBody(cell++, dwarf);
}

void PlanetsList::CreateContentPlanetSystem()
{
    StartGrid(ContentType::PlanetSystem, 3, 2, true);
    if (!view) return;
    View::ElementsCategorized& all = view->elementsAll;
    int cell = 0;
    for (Body* planet : all.planets)
        if (all.moonsDict.count(planet)) AddBody(cell++, planet);
}

// Opens the page on which the target can be found: dwarf planets on theirs, a moon among its
// planet's moons, and a planet with several moons on its own page. Others, and a null target, get
// the solar system, where a single moon is already shown beside its planet.
void PlanetsList::CreateContentPlanetExplore(const Element::Target* target)
{
    Body* body = target ? target->GetBody() : nullptr;
    if (body && body->type == Body::BodyType::Dwarf) {
        CreateContentPlanetExplore_Dwarfs();
        return;
    }
    if (body && body->type == Body::BodyType::Moon) {
        CreateContentPlanetExplore_Moons(body->parentTarget());
        return;
    }
    if (body && body->type == Body::BodyType::Planet && view) {
        auto moons = view->elementsAll.moonsDict.find(body);
        if (moons != view->elementsAll.moonsDict.end() && moons->second.size() > 1) {
            CreateContentPlanetExplore_Moons(body->selfTarget());
            return;
        }
    }
    CreateContentPlanetExplore_SolarSystem();
}

void PlanetsList::ButtonClickMain(Button& button)
{
    // The test is limited to the root page; on the dwarf planets' page Pluto is an ordinary choice
    // and goes to the callback.
    if (contentType == ContentType::PlanetExplore_Root) {
        Body* pluto = Pluto();
        if (pluto && button.targetMain.GetTypeValue() == Element::Target::Type::Element &&
            button.targetMain.GetElement() == pluto) {
            CreateContentPlanetExplore_Dwarfs();
            return;
        }
    }
    switch (contentType) {
    case ContentType::PlanetExplore_Root:
    case ContentType::PlanetExplore_Moons:
    case ContentType::PlanetExplore_Dwarfs:
        // An empty main target belongs to the up arrow, since SetMainArrowUp sets none.
        if (button.targetMain.IsEmpty()) {
            CreateContentPlanetExplore_SolarSystem();
        } else if (onSelectPlanetExplore) {
            onSelectPlanetExplore(button.targetMain);
        }
        break;
    case ContentType::PlanetSystem:
        if (onSelectPlanetSystem) onSelectPlanetSystem(button.targetMain);
        break;
    case ContentType::None: break;
    }
}

void PlanetsList::ButtonClickSub(Button& button)
{
    if (contentType != ContentType::PlanetExplore_Root) return;
    Body* main = button.targetMain.GetBody();
    if (main && view) {
        auto moons = view->elementsAll.moonsDict.find(main);
        // The same limit as when the grid was built: with two or more moons the companion was an
        // arrow and opens their grid, with one it was the moon and is selected below.
        if (moons != view->elementsAll.moonsDict.end() && moons->second.size() > 1) {
            // Copied: building the grid clears the button.
            const Element::Target planet = button.targetMain;
            CreateContentPlanetExplore_Moons(planet);
            return;
        }
    }
    if (onSelectPlanetExplore) onSelectPlanetExplore(button.targetSub);
}

// Gives a body's relative size on a page, before bodyScaleMain or bodyScaleSub. On the root page
// "mars" gives 0.8 and a dwarf planet 0.6; on a moons page "phobos" gives 0.4 while the planet
// stays at 1.0. Group members, such as the Sun's cell, get 1.0.
float PlanetsList::GetSchemSize(ContentType content, const Element::Target& target)
{
    if (target.GetTypeValue() != Element::Target::Type::Element) return 1.0f;
    Element* e = target.GetElement();
    Body* body = e ? e->body() : nullptr;
    if (!body) return 1.0f;
    switch (content) {
    case ContentType::PlanetExplore_Moons:
        if (body->type != Body::BodyType::Moon) return 1.0f;
        return Lookup(std::begin(kMoonFactors), std::end(kMoonFactors), body->id);
    case ContentType::PlanetExplore_Dwarfs: return 1.0f;
    case ContentType::PlanetExplore_Root:
    case ContentType::PlanetSystem:
        if (body->type == Body::BodyType::Planet)
            return Lookup(std::begin(kPlanetFactors), std::end(kPlanetFactors), body->id);
        if (body->type == Body::BodyType::Dwarf) return 0.6f;
        return 1.0f;
    case ContentType::None: break;
    }
    return 1.0f;
}

void PlanetsList::LateUpdate()
{
    if (!initDone || !view || !view->pointerEvents) return;
    const Element::Target& now = view->pointerEvents->GetElementSel();
    // The marks are updated just when the selection changes. StartGrid empties `sel`, so an
    // existing selection differs again and marks the new buttons.
    if (now == sel) return;
    sel.CopyFrom(now);
    for (Plat::Ref<Button>& item : items)
        if (Button* b = item.get()) b->UpdateSel(sel);
}

void PlanetsList::Describe(Plat::FieldList& f)
{
    // Keeps the base class's fields in the list ahead of this class's own.
    ItemsListInstancer<Button>::Describe(f);
    f.Add("bodyScaleMain", &PlanetsList::bodyScaleMain);
    f.Add("bodyScaleSub", &PlanetsList::bodyScaleSub);
    f.Add("table", &PlanetsList::table);
}

}  // namespace Caelix::SKV3::UI::Screens::Components::ViewSelectList
