/*
 * Fills the two registries with what the base UI needs: component types under their names, and a
 * template that builds an object carrying a BidixSwitcher. Each component entry pairs a name with
 * the type's Describe function, or with nullptr where no fields are described.
 */
#include "ui/base/UiBaseComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "ui/base/AspectRatioToLayoutElementSize.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/CanvasUtils_Scaler.h"
#include "ui/base/UIButton.h"
#include "ui/base/UITable.h"
#include "ui/base/UITweenOpener.h"
#include "ui/base/TermText.h"
#include "ui/base/UITweenScreen.h"
#include "ui/base/testTweenMono.h"

#include <string>

namespace Caelix {

void RegisterUiBaseComponents(Plat::ComponentRegistry& registry)
{
    registry.Register<UI::CanvasUtils>("Caelix.UI.CanvasUtils", &UI::CanvasUtils::Describe);
    registry.Register<UI::CanvasUtils_Scaler>("Caelix.UI.CanvasUtils_Scaler", &UI::CanvasUtils_Scaler::Describe);
    registry.Register<UI::AspectRatioToLayoutElementSize>("Caelix.UI.AspectRatioToLayoutElementSize",
                                                          &UI::AspectRatioToLayoutElementSize::Describe);
    registry.Register<UI::UITable>("Caelix.UI.UITable", &UI::UITable::Describe);
    registry.Register<UI::UIButton>("Caelix.UI.UIButton", &UI::UIButton::Describe);
    registry.Register<UI::UITweenOpener>("Caelix.UI.UITweenOpener", &UI::UITweenOpener::Describe);
    registry.Register<UI::UITweenScreen>("Caelix.UI.UITweenScreen", nullptr);
    registry.Register<UI::TermText>("Caelix.UI.TermText", nullptr);
    registry.Register<testTweenMono>("testTweenMono", nullptr);
    // A nested type is registered under its outer type's name plus a dot. The string is
    // independent of the C++ scope, so renaming a class leaves the registered name as it was.
    registry.Register<UI::UITable::Cell>("Caelix.UI.UITable.Cell", nullptr);
    registry.Register<BidixSwitcher>("Caelix.BidixSwitcher", &BidixSwitcher::Describe);
    registry.Register<BidixSwitcher::BidixComponent>("Caelix.BidixSwitcher.BidixComponent", nullptr);
}

void RegisterUiBaseTemplates(Plat::TemplateRegistry& templates)
{
    const char* name = BidixSwitcher::singletonTemplate;
    if (templates.Has(name)) return;
    // The lambda owns a std::string copy of the name, so it depends on nothing local when it runs
    // after this function has returned. The created object gets the same name as the template.
    templates.RegisterFactory(
        name,
        [objectName = std::string(name)](Plat::Scene& scene, Plat::SceneObject* parent) {
            Plat::SceneObject* object = scene.CreateObject(objectName, parent);
            object->AddComponent<BidixSwitcher>();
            return object;
        },
        true);
}

}  // namespace Caelix
