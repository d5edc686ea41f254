#pragma once
// Registration for the program: its own scene-file types
// ("Caelix.Program.PendingAddon",
// "Caelix.Program.MainSceneStart"), and
// RegisterEverything, which registers the component types and templates of
// every library the main scene uses, lowest layer first. Call before any scene is loaded (the test host clears
// the registries, so tests call it after making the host). LoadProgramTerms
// loads the texts of every shipped language from <content>/terms, so that
// names (the bodies' labels among them) read in the current language.

#include <string_view>

namespace Plat {
class ComponentRegistry;
class TemplateRegistry;
}  // namespace Plat

namespace Caelix::Program {

void RegisterProgramComponents(Plat::ComponentRegistry& registry);
void RegisterEverything(Plat::ComponentRegistry& registry, Plat::TemplateRegistry& templates);
// Loads <contentRoot>/terms into the localisation service (English current
// unless a language was chosen before). False, after a logged error, when
// the folder cannot be read: names then show as the bodies' ids.
bool LoadProgramTerms(std::string_view contentRoot);

}  // namespace Caelix::Program
