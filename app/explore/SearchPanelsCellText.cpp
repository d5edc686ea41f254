/*
 * Writes a cell's localized topic to a text component and to the object's name, through one helper
 * shared by both heading views. Set does this at once and LateUpdate repeats it, reading data
 * through a plain pointer that must stay valid while the view is enabled.
 */
#include "app/explore/SearchPanelsCellText.h"

#include "app/explore/SearchDataCell.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {

namespace {

// The heading's text and its object's name from the cell.
void ShowCell(Plat::SceneObject& object, Plat::Ref<Plat::TextComponent>& topic, Data::Cell* data)
{
    if (!topic) topic = object.GetComponentInChildren<Plat::TextComponent>();
    if (!data) return;
    const std::string text = data->GetLocalizedTopic();
    // Text and name are written only when they differ, so an unchanged cell costs two comparisons
    // a frame.
    if (Plat::TextComponent* t = topic.get(); t && t->text() != text) t->text(text);
    if (object.name != text) object.name = text;
}

}  // namespace

void CellText::Set(Data::Cell* cell)
{
    data = cell;
    UpdateData();
}

void CellText::UpdateData() { ShowCell(sceneObject(), topic, data); }

void CellTitle::Set(Data::Cell* cell)
{
    data = cell;
    UpdateData();
}

void CellTitle::UpdateData() { ShowCell(sceneObject(), topic, data); }

void CellTitle::OnDisable() { sceneObject().name = "EmptyCell"; }

void CellTitle::Describe(Plat::FieldList& f) { f.Add("topic", &CellTitle::topic); }

void CellText::LateUpdate() { UpdateData(); }

// data stays set, so a view enabled again without a new Set takes back its cell's name at the next
// LateUpdate.
void CellText::OnDisable() { sceneObject().name = "EmptyCell"; }

void CellText::Describe(Plat::FieldList& f) { f.Add("topic", &CellText::topic); }

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
