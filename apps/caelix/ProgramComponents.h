#pragma once
// Registration for the program: its own scene-file types
// ("Caelix.Program.PendingAddon", "Caelix.Program.PendingInteract",
// "Caelix.Program.MainSceneStart"), and RegisterEverything, which registers
// the component types and templates of every library the main scene uses,
// lowest layer first. Call before any scene is loaded (the test host clears
// the registries, so tests call it after making the host).

namespace Plat {
class ComponentRegistry;
class TemplateRegistry;
}  // namespace Plat

namespace Caelix::Program {

void RegisterProgramComponents(Plat::ComponentRegistry& registry);
void RegisterEverything(Plat::ComponentRegistry& registry, Plat::TemplateRegistry& templates);

}  // namespace Caelix::Program
