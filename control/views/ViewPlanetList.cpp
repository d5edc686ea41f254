/*
 * Fills a fixed array of button entries from a list type and a chosen body, and turns clicks on
 * those buttons into either a new list or a selected body. Set and SetFromBody store the body, its
 * planet and the list type first and then rebuild through UpdateContent if the view is active;
 * otherwise the values wait for OnEnable, which rebuilds too. The click handlers look entries up
 * by index, so an index means whatever the last rebuild put there. Cell sizing runs apart from
 * this in the late update and works only after a change of rectangle or transform.
 */
#include "control/views/ViewPlanetList.h"

#include <vector>

#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "control/scene/SolarBody.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

namespace {
struct SchemSize {
    const char* name;
    float size;
};
// The pictures' sizes by list, so that the grid reads as a set of like
// balls: the gas giants fill their cells, the small bodies a part of them.
constexpr SchemSize kSolarSystemSizes[] = {{"Mercury", 0.5f}, {"Venus", 0.98f},  {"Earth", 0.98f}, {"Mars", 0.8f},
                                           {"Saturn", 0.92f}, {"Uranus", 0.7f}, {"Neptune", 0.7f}, {"Pluto", 0.6f}};
// The scene spells Neptune's moon "Proteus"; so does this table.
constexpr SchemSize kPlanetSystemSizes[] = {
    {"Moon", 0.6f},   {"Phobos", 0.4f},    {"Deimos", 0.3f}, {"Io", 0.6f},      {"Europa", 0.6f},
    {"Callisto", 0.8f}, {"Mimas", 0.4f},   {"Enceladus", 0.4f}, {"Tethys", 0.85f}, {"Dione", 0.6f},
    {"Rhea", 0.85f},  {"Hyperion", 0.4f},  {"Iapetus", 0.6f}, {"Puck", 0.4f},    {"Miranda", 0.6f},
    {"Ariel", 0.8f},  {"Umbriel", 0.8f},   {"Oberon", 0.9f}, {"Proteus", 0.5f}};

// The match on the scene object's name is exact and case-sensitive. "Saturn" gives 0.92 from the
// first table, while a name without a row, such as "Jupiter", falls through to 1.0, so only bodies
// drawn smaller than a full cell need a row.
template <std::size_t N>
float Lookup(const SchemSize (&table)[N], const std::string& name)
{
    for (const SchemSize& s : table)
        if (name == s.name) return s.size;
    return 1.0f;
}
}  // namespace

float ViewPlanetList::GetSchemSize(const CalcOrbital& b) const
{
    const std::string& name = b.gameObject().name;
    // The table follows the list on show, not the kind of body, so listType must be set before
    // entries are built. Earth is 0.98 among the planets but 1.0 at the head of its moon list,
    // whose table holds no planets.
    switch (listType) {
        case ListType::SolarSystem: return Lookup(kSolarSystemSizes, name);
        case ListType::PlanetSystem: return Lookup(kPlanetSystemSizes, name);
        default: return 1.0f;
    }
}

std::string ViewPlanetList::BodyName() const
{
    const CalcOrbital* b = body.get();
    return b ? b->gameObject().name : std::string();
}

// Picks the list that suits b. A moon leads to its planet's moon list, unless it is the planet's
// single moon: ButtonSubClick opens no list for one moon, so the solar system is shown instead. A
// null body lands on the solar system as well.
void ViewPlanetList::SetFromBody(CalcOrbital* b)
{
    body = b;
    planet = ViewBodies::PlanetOf(b);
    if (b && ViewBodies::Kind(*b) == BodyKind::Dwarf) listType = ListType::Dwarfs;
    else if (b && ViewBodies::Kind(*b) == BodyKind::Moon)
        listType = planet && ViewBodies::MoonCount(*planet) == 1 ? ListType::SolarSystem : ListType::PlanetSystem;
    else listType = ListType::SolarSystem;
    if (isActiveAndEnabled()) UpdateContent();
}

// The caller chooses the list here; nothing checks that b appears in it. If it does not, no body
// of the list is marked as selected.
void ViewPlanetList::Set(ListType type, CalcOrbital* b)
{
    body = b;
    planet = ViewBodies::PlanetOf(b);
    listType = type;
    if (isActiveAndEnabled()) UpdateContent();
}

void ViewPlanetList::OnEnable()
{
    ViewConstruct::OnEnable();
    if (onShown) onShown(true);
    if (Plat::SceneObject* s = screen.get()) s->SetActive(true);
    // Forgetting the last rectangle makes the next UpdateCellSize see a difference and size the
    // cells again after the screen was hidden.
    lastUIRect = Plat::CanvasRect{};
    UpdateContent();
}

void ViewPlanetList::OnDisable()
{
    if (Plat::SceneObject* s = screen.get()) s->SetActive(false);
    if (onShown) onShown(false);
    ViewConstruct::OnDisable();
}

void ViewPlanetList::UpdateCellSize()
{
    Plat::RectTransform* rect = GridUIRect.get();
    Plat::GridLayoutGroup* grid = GridUI.get();
    if (!rect || !grid) return;
    const Plat::CanvasRect r = rect->rect();
    // The flag stays raised until it is cleared below, so a move noticed while the grid is missing
    // is still handled once the grid is there.
    const bool moved = transform().hasChanged;
    if (!moved && r.x == lastUIRect.x && r.y == lastUIRect.y && r.width == lastUIRect.width &&
        r.height == lastUIRect.height)
        return;
    lastUIRect = r;
    transform().hasChanged = false;
    float w = 0.0f, h = 0.0f;
    const Plat::Vector2 spacing = grid->spacing();
    CellSize(r.width, r.height, spacing.x, spacing.y, w, h);
    // A grid smaller than its own spacing gives a negative cell size, which is cut to zero here.
    grid->cellSize({w > 0.0f ? w : 0.0f, h > 0.0f ? h : 0.0f});
}

void ViewPlanetList::UpdateContent()
{
    // 1. Sky and stars behind the list.
    ViewSceneParts::Call(ViewSceneParts::Get().sunFlareActive, true);
    if (CameraControl* cameras = Control::A ? Control::A->camera.get() : nullptr) {
        if (Plat::Camera* c = cameras->Camera_Skybox.get()) c->gameObject().SetActive(true);
        if (Plat::Camera* c = cameras->Camera_Stars.get()) c->gameObject().SetActive(true);
    }
    // 2. The list's camera and light.
    const Plat::Quaternion forward = Plat::Quaternion::LookRotation(Plat::Vector3::forward, Plat::Vector3::up);
    if (Plat::Camera* c = camera.get()) c->transform().SetPositionAndRotation({0.0f, 0.0f, -100.0f}, forward);
    if (Plat::Light* l = light.get()) l->transform().SetPositionAndRotation({0.0f, 0.0f, -100.0f}, forward);
    // 3. The bodies stand still on the list's layer, drawn as balls only:
    // no point-sized stand-in and no name label beside the button's own.
    const int layer = ControlLayers::Selection();
    for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All()) {
        CalcOrbital* c = ref.get();
        if (!c) continue;
        c->enabled(false);
        ViewBodies::SetLayer(*c, layer);
        if (SolarBody* solar = ViewBodies::Solar(*c)) {
            // Exactly the current body is marked and the mark is taken off the others, so a
            // rebuild also repairs what ClearSelected removed before a click led here.
            solar->Stats.sel.v(c == body.get());
            solar->SetQuadHideDistancePercent(1.0f);
        }
    }
    ViewSceneParts::Call(ViewSceneParts::Get().hideBodyLabels);
    // 4. Every button cleared (all of them before any shows its new body,
    // which another button may have shown before).
    for (Entry& e : entries) e = Entry{};
    if (showEntry)
        for (int i = 0; i < kButtons; ++i) showEntry(i, entries[i]);
    // 5. The content.
    auto bodyEntry = [&](int i, CalcOrbital* b, bool moonsButton) {
        // Bodies beyond the twelfth button are dropped here, so the loops below may count past the
        // end of the array.
        if (!b || i >= kButtons) return;
        entries[i].type = Entry::Type::Body;
        entries[i].body = b;
        entries[i].schemSize = GetSchemSize(*b);
        entries[i].withMoonsButton = moonsButton && ViewBodies::MoonCount(*b) > 0;
    };
    // The first row is kept for the entries that lead elsewhere or head the list. The bodies start
    // at index 4, which leaves eight cells, 4 to 11, just enough for the eight planets.
    int next = kCellsX;
    switch (listType) {
        case ListType::SolarSystem:
            bodyEntry(0, ViewBodies::Sun(), true);
            if (CalcOrbital* pluto = ViewBodies::Find("Pluto")) {
                entries[1].type = Entry::Type::Dwarfs;
                entries[1].body = pluto;
                entries[1].schemSize = GetSchemSize(*pluto);
            }
            for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All())
                if (CalcOrbital* c = ref.get(); c && ViewBodies::Kind(*c) == BodyKind::Planet) bodyEntry(next++, c, true);
            break;
        case ListType::PlanetSystem:
            entries[0].type = Entry::Type::SolarSystem;
            // The planet gets no moons button here, because its moons are already on show below
            // it.
            bodyEntry(1, planet.get(), false);
            if (CalcOrbital* p = planet.get()) {
                std::vector<CalcOrbital*> moons;
                ViewBodies::Moons(*p, moons);
                for (CalcOrbital* m : moons) bodyEntry(next++, m, true);
            }
            break;
        case ListType::Dwarfs:
            entries[0].type = Entry::Type::SolarSystem;
            for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All())
                if (CalcOrbital* c = ref.get(); c && ViewBodies::Kind(*c) == BodyKind::Dwarf) bodyEntry(next++, c, true);
            break;
        case ListType::None: break;
    }
    if (showEntry)
        for (int i = 0; i < kButtons; ++i) showEntry(i, entries[i]);
}

void ViewPlanetList::ClearSelected()
{
    for (const Plat::Ref<CalcOrbital>& ref : ViewBodies::All())
        if (CalcOrbital* c = ref.get())
            if (SolarBody* solar = ViewBodies::Solar(*c)) solar->Stats.sel.v(false);
}

void ViewPlanetList::ButtonMainClick(int index)
{
    if (index < 0 || index >= kButtons) return;
    ClearSelected();
    // A copy, because Set can rebuild the entries array while this click is still being handled.
    const Entry e = entries[index];
    switch (e.type) {
        case Entry::Type::Body:
            body = e.body;
            if (OnBodySelect) OnBodySelect();
            break;
        // Going back up selects the planet of the current body, so leaving a moon list marks the
        // planet it belongs to.
        case Entry::Type::SolarSystem: Set(ListType::SolarSystem, ViewBodies::PlanetOf(body.get())); break;
        case Entry::Type::Dwarfs: Set(ListType::Dwarfs, e.body.get()); break;
        case Entry::Type::None: break;
    }
}

void ViewPlanetList::ButtonSubClick(int index)
{
    if (index < 0 || index >= kButtons) return;
    ClearSelected();
    CalcOrbital* b = entries[index].body.get();
    if (!b) return;
    std::vector<CalcOrbital*> moons;
    ViewBodies::Moons(*b, moons);
    // A single moon needs no list of its own: it is selected at once, as a click on its own button
    // would do.
    if (moons.size() == 1) {
        body = moons[0];
        if (OnBodySelect) OnBodySelect();
        return;
    }
    Set(ListType::PlanetSystem, b);
}

void ViewPlanetList::CellSize(float gridWidth, float gridHeight, float spacingX, float spacingY, float& cellWidth,
                              float& cellHeight)
{
    // Four cells have five gaps, counting both margins. A width of 450 with spacing 10 gives (450
    // - 50) / 4 = 100; a height of 340 gives (340 - 40) / 3 = 100.
    cellWidth = (gridWidth - spacingX * (kCellsX + 1)) / kCellsX;
    cellHeight = (gridHeight - spacingY * (kCellsY + 1)) / kCellsY;
}

}  // namespace CaelixControl
