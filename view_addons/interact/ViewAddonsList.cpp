/*
 * Lets a view find its own list among the live ones, and turns the scene's references into plain
 * pointer vectors that the other operations loop over. Init fills those vectors once, and the
 * switching operations call it first, so they work even before Start has run. A failed Init leaves
 * the vectors empty, which makes the later loops do nothing. Whether a member is on is not stored
 * here: it is read from and written to the member's scene object.
 */
#include "view_addons/interact/ViewAddonsList.h"

#include "engine/View.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "view_addons/interact/AutoAmbient.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"
#include "view_addons/interact/ViewInteractLook.h"
#include "view_addons/interact/ViewInteractOrbit.h"

#include <algorithm>

namespace Caelix::ViewAddons {

namespace {

// Built at the first call, so a list constructed during static initialisation still finds it
// ready. The pointers stay valid because the constructor adds each list and the destructor removes
// it.
std::vector<ViewAddonsList*>& LiveLists()
{
    static std::vector<ViewAddonsList*> lists;
    return lists;
}

}  // namespace

ViewAddonsList::ViewAddonsList() { LiveLists().push_back(this); }

ViewAddonsList::~ViewAddonsList() { std::erase(LiveLists(), this); }

ViewAddonsList* ViewAddonsList::ForView(const View* v)
{
    // A list whose view is not set also yields null from get(), so without this test a null
    // argument would match it.
    if (!v) return nullptr;
    for (ViewAddonsList* list : LiveLists())
        if (list->view.get() == v) return list;
    return nullptr;
}

ViewInteractFirstPerson* ViewAddonsList::firstPerson() const
{
    return dynamic_cast<ViewInteractFirstPerson*>(interactFirstPerson.get());
}

void ViewAddonsList::Start()
{
    // With no view yet, Init is not called and initDone stays false, so a later call can still
    // succeed once the view is set.
    if (view) Init();
}

void ViewAddonsList::Init()
{
    if (initDone) return;
    // Set before the checks for two reasons: DisableAll at the end calls Init again and must get
    // an immediate return, not a recursion; and a scene with a gap logs its error once, not at
    // every operation.
    initDone = true;
    struct Check {
        bool present;
        const char* message;
    };
    // The order of the checks (and so which message a scene with several
    // gaps gets) is fixed.
    const Check checks[] = {
        {static_cast<bool>(interactLook), "ViewInteractLook Missing!"},
        {static_cast<bool>(interactOrbit), "ViewInteractOrbit Missing!"},
        {static_cast<bool>(interactFirstPerson), "ViewInteractFirstPerson Missing!"},
        {static_cast<bool>(interactMove), "ViewInteractMove Missing!"},
        {static_cast<bool>(bodiesEnabler), "BodiesEnabler Missing!"},
        {static_cast<bool>(dsoEnabler), "DSOEnabler Missing!"},
        {static_cast<bool>(schematizer), "Schematizer Missing!"},
        {static_cast<bool>(sphereGrid), "SphereGridAddon Missing!"},
        {static_cast<bool>(groundGrid), "GroundGridAddon Missing!"},
        {static_cast<bool>(screenTopics), "ScreenTopicsAddon Missing!"},
        {static_cast<bool>(selectionBox), "SelectionBox Missing!"},
        {static_cast<bool>(positionLines), "PositionLines Missing!"},
        {static_cast<bool>(lensFlares), "LensFlaresAddon Missing!"},
        {static_cast<bool>(autoAmbient), "AutoAmbient Addon Missing!"},
        {static_cast<bool>(searchPointer), "SearchPointerAddon Missing!"},
        {static_cast<bool>(fastOptions), "FastOptions Missing!"},
        {static_cast<bool>(pathLineVisibility), "PathLineVisibility Missing!"},
        {static_cast<bool>(bodyTopicsVisibility), "BodyTopicsVisibility Missing!"},
        {static_cast<bool>(planetStructure), "PlanetStructureAddon Missing!"},
        {static_cast<bool>(bodyDrag), "BodyDragAddon Missing!"},
    };
    // Stops at the first gap, before any vector is filled. With both schematizer and bodyDrag
    // unset, only the schematizer message appears.
    for (const Check& c : checks) {
        if (!c.present) {
            Plat::Log::Error(c.message);
            return;
        }
    }
    View* v = view.get();
    if (!v) {
        // Without the view the add-ons have nothing to hook.
        Plat::Log::Error("View Missing!");
        return;
    }
    interacts = {interactLook.get(), interactOrbit.get(), interactFirstPerson.get(), interactMove.get()};
    addons = {bodiesEnabler.get(),      dsoEnabler.get(),           schematizer.get(),     sphereGrid.get(),
              groundGrid.get(),         positionLines.get(),        screenTopics.get(),    selectionBox.get(),
              searchPointer.get(),      lensFlares.get(),           autoAmbient.get(),     fastOptions.get(),
              pathLineVisibility.get(), bodyTopicsVisibility.get(), planetStructure.get(), bodyDrag.get()};
    all.assign(interacts.begin(), interacts.end());
    all.insert(all.end(), addons.begin(), addons.end());
    for (ViewAddon* member : all) member->Init(*v);
    DisableAll();
}

void ViewAddonsList::SetMemberActive(ViewAddon* member, bool active)
{
    if (member && member->sceneObject().activeSelf() != active) member->sceneObject().SetActive(active);
}

void ViewAddonsList::DisableAll()
{
    Init();
    for (ViewAddon* member : all) SetMemberActive(member, false);
}

void ViewAddonsList::EnableAllAddons()
{
    Init();
    for (ViewAddon* member : addons) SetMemberActive(member, true);
}

void ViewAddonsList::SetInteract(ViewInteract* mode)
{
    Init();
    for (ViewInteract* member : interacts) {
        // Members are non-null once Init has filled the vector, so a null mode matches none of
        // them and switches them all off.
        const bool wanted = member == mode;
        if (member->sceneObject().activeSelf() != wanted) {
            member->sceneObject().SetActive(wanted);
            // Only a mode that was off is reset; selecting the mode that is already active keeps
            // its state.
            if (wanted) member->Reset();
        }
    }
}

void ViewAddonsList::SetInteract(std::span<ViewInteract* const> modes)
{
    Init();
    for (ViewInteract* member : interacts) {
        // Several modes can be on together. Pointers that are not in the list are ignored, and an
        // empty span switches every mode off.
        const bool wanted = std::find(modes.begin(), modes.end(), member) != modes.end();
        if (member->sceneObject().activeSelf() != wanted) {
            member->sceneObject().SetActive(wanted);
            if (wanted) member->Reset();
        }
    }
}

void ViewAddonsList::ClearInteracts()
{
    Init();
    for (ViewInteract* member : interacts) SetMemberActive(member, false);
}

std::string ViewAddonsList::SerializeActiveAddons()
{
    Init();
    std::string text;
    for (ViewAddon* member : all) {
        if (!member->sceneObject().activeSelf()) continue;
        // The bar goes in only before a second or later name, so a single active add-on gives its
        // bare name.
        if (!text.empty()) text += '|';
        text += member->FullTypeName();
    }
    return text;
}

void ViewAddonsList::DeserializeActiveAddons(std::string_view text)
{
    if (text.empty()) {
        for (ViewAddon* member : all) SetMemberActive(member, false);
        return;
    }
    Init();
    for (ViewAddon* member : all) {
        const std::string_view name = member->FullTypeName();
        bool named = false;
        std::size_t start = 0;
        // Walks the pieces between bars. For "A|B" the first bar is at 1, giving "A"; start
        // becomes 2, no further bar is found, and the piece runs to the end, giving "B". The test
        // is <= because after a trailing bar start equals the size, which yields one empty piece
        // that is skipped. Pieces are compared whole, so a name that only begins like another does
        // not match.
        while (start <= text.size()) {
            const std::size_t bar = text.find('|', start);
            const std::size_t end = bar == std::string_view::npos ? text.size() : bar;
            const std::string_view piece = text.substr(start, end - start);
            if (!piece.empty() && piece == name) {
                named = true;
                break;
            }
            if (bar == std::string_view::npos) break;
            start = bar + 1;
        }
        // Unlike SetInteract, this calls no Reset; a mode whose reset flag is set carries it out
        // in its next frame step.
        SetMemberActive(member, named);
    }
}

void ViewAddonsList::Describe(Plat::FieldList& f)
{
    // Only the scene references are listed; the vectors and initDone are run-time state that Init
    // builds.
    f.Add("view", &ViewAddonsList::view);
    f.Add("interactLook", &ViewAddonsList::interactLook);
    f.Add("interactOrbit", &ViewAddonsList::interactOrbit);
    f.Add("interactFirstPerson", &ViewAddonsList::interactFirstPerson);
    f.Add("interactMove", &ViewAddonsList::interactMove);
    f.Add("bodiesEnabler", &ViewAddonsList::bodiesEnabler);
    f.Add("dsoEnabler", &ViewAddonsList::dsoEnabler);
    f.Add("schematizer", &ViewAddonsList::schematizer);
    f.Add("sphereGrid", &ViewAddonsList::sphereGrid);
    f.Add("groundGrid", &ViewAddonsList::groundGrid);
    f.Add("positionLines", &ViewAddonsList::positionLines);
    f.Add("screenTopics", &ViewAddonsList::screenTopics);
    f.Add("selectionBox", &ViewAddonsList::selectionBox);
    f.Add("searchPointer", &ViewAddonsList::searchPointer);
    f.Add("lensFlares", &ViewAddonsList::lensFlares);
    f.Add("autoAmbient", &ViewAddonsList::autoAmbient);
    f.Add("fastOptions", &ViewAddonsList::fastOptions);
    f.Add("pathLineVisibility", &ViewAddonsList::pathLineVisibility);
    f.Add("bodyTopicsVisibility", &ViewAddonsList::bodyTopicsVisibility);
    f.Add("planetStructure", &ViewAddonsList::planetStructure);
    f.Add("bodyDrag", &ViewAddonsList::bodyDrag);
}

}  // namespace Caelix::ViewAddons
