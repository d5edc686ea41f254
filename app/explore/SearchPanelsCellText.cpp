#include "app/explore/SearchPanelsCellText.h"

#include "app/explore/SearchDataCell.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"

namespace Caelix::SKV3::UI::Screens::Components::Search::Panels {

void CellText::Set(Data::Cell* cell)
{
    data = cell;
    UpdateData();
}

void CellText::UpdateData()
{
    if (!topic) topic = sceneObject().GetComponentInChildren<Plat::TextComponent>();
    if (!data) return;
    const std::string text = data->GetLocalizedTopic();
    if (Plat::TextComponent* t = topic.get(); t && t->text() != text) t->text(text);
    if (sceneObject().name != text) sceneObject().name = text;
}

void CellText::LateUpdate() { UpdateData(); }

void CellText::OnDisable() { sceneObject().name = "EmptyCell"; }

void CellText::Describe(Plat::FieldList& f) { f.Add("topic", &CellText::topic); }

}  // namespace Caelix::SKV3::UI::Screens::Components::Search::Panels
