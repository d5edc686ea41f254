#pragma once

namespace Plat {
class ComponentRegistry;
class TemplateRegistry;
}  // namespace Plat

namespace Caelix {

// Registers the toolkit's base components with their scene-file fields
// (named as the members): "Caelix.UI.CanvasUtils" (canvasScaler),
// "Caelix.UI.CanvasUtils_Scaler" (baseScaleFactor, pixelReferenceDPI,
// manualScale, manualScaleFromView, canvasScaler),
// "Caelix.UI.AspectRatioToLayoutElementSize" (aspectMode, aspectRatio,
// layoutElementSizeType), "Caelix.UI.UITable" (the pooled list's fields),
// "Caelix.UI.UITable.Cell", "Caelix.BidixSwitcher" (fieldType,
// updateType) and "Caelix.BidixSwitcher.BidixComponent". Pooled lists are
// templates over their item type: each concrete list registers itself with
// ItemsListInstancer<T>::Describe.
void RegisterUiBaseComponents(Plat::ComponentRegistry& registry);

// The persistent template "BidixSwitcher" (a root object with the switch)
// for the single-instance switch; one registered under that name already
// (from a scene file) is kept.
void RegisterUiBaseTemplates(Plat::TemplateRegistry& templates);

}  // namespace Caelix
