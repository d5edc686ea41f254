#pragma once
// Registers the canvas's controls with the scene-file registry:
// "Plat.Slider", "Plat.Scrollbar", "Plat.ScrollRect", "Plat.RecycledScrollList", "Plat.InputField".

namespace Plat {

class ComponentRegistry;

void RegisterCanvasWidgets(ComponentRegistry& registry);

}  // namespace Plat
