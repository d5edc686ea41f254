#pragma once
// Helpers of the tests of the view selection screen on the main scene: a
// plain screen standing in for the scene view at the bottom of the screen
// history (so that a choice has a screen to go back to), the screen opened
// over it through the manager, and lookups of its grids' cells.

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen.h"
#include "app/explore/SKV3UIScreen_ViewSelectList.h"
#include "app/explore/ViewSelectListButton.h"
#include "app/explore/ViewSelectListPlanetsList.h"
#include "engine/Body.h"
#include "engine/View.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "ui/base/UITable.h"

#include <string>

namespace Caelix::Program::Tests {

using ViewSelectScreen = SKV3::UI::Screens::SKV3UIScreen_ViewSelectList;
using PlanetsList = SKV3::UI::Screens::Components::ViewSelectList::PlanetsList;
using PlanetButton = SKV3::UI::Screens::Components::ViewSelectList::Button;

// Puts a stand-in scene view at the bottom of the history and opens the view
// selection screen over it; null when the scene has no such screen.
inline ViewSelectScreen* OpenViewSelect(SKV3::SKV3Engine& engine)
{
    SKV3::UI::SKV3UIControl* ui = engine.ui.get();
    if (!ui) return nullptr;
    auto* screen = dynamic_cast<ViewSelectScreen*>(ui->viewSelectList.get());
    if (!screen) return nullptr;
    if (!ui->sceneView) {
        Plat::SceneObject* o = Plat::SceneObject::Create("SceneViewStandIn", &ui->sceneObject());
        o->AddComponent<Plat::RectTransform>();
        auto* standIn = o->AddComponent<SKV3::UI::Screens::SKV3UIScreen>();
        ui->sceneView = standIn;
        ui->screensList.emplace(ui->screensList.begin(), standIn);
        standIn->Init(ui);
        ui->SetScreen(standIn);
    }
    ui->SetScreen(screen);
    return screen;
}

inline Body* BodyNamed(View& view, const std::string& id)
{
    const auto found = view.elementsAll.bodyIDDict.find(id);
    return found == view.elementsAll.bodyIDDict.end() ? nullptr : found->second;
}

// The grid's cell whose main body is `body`, or null.
inline PlanetButton* CellOf(PlanetsList& list, const Element* body)
{
    for (auto& r : list.items)
        if (PlanetButton* b = r.get(); b && b->targetMain.GetElementOrCreatedGroupKeyElement() == body) return b;
    return nullptr;
}

// The cell at an index of the grid's table (its item parent is the cell).
inline PlanetButton* CellAt(PlanetsList& list, int index)
{
    for (auto& r : list.items) {
        PlanetButton* b = r.get();
        if (!b || !b->sceneObject().parent()) continue;
        const std::string& cell = b->sceneObject().parent()->name;
        const int row = index / list.table->colCount(), col = index % list.table->colCount();
        if (cell == "Cell_Row" + std::to_string(row) + "_Col" + std::to_string(col)) return b;
    }
    return nullptr;
}

}  // namespace Caelix::Program::Tests
