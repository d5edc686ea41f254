#pragma once
// Caelix::ProjectSwitcher: the running edition of the app and a few
// per-edition switches. One live instance, made from the persistent template
// "ProjectSwitcher" on first use and kept across scene loads; the build sets
// its values on that template. Main thread only.

#include "platform/core/Singleton.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {

class ProjectSwitcher : public Plat::Singleton<ProjectSwitcher> {
public:
    static constexpr const char* singletonTemplate = "ProjectSwitcher";

    enum class Project : int { SKV3 = 0, VR = 1, VRRingfall = 2, ProxyProject = 3, None = 4 };

    // The edition; None unless the template sets another.
    Project project = Project::None;
    // Carried on the template; nothing reads them.
    bool ExternalLinksEnabled = false;
    bool OculusEnabled = false;
    // No quit offer anywhere.
    bool disableExit = false;
    // The main menu opens without its news page.
    bool disableNewsScreen = false;
    // A language code made current at start; empty: none forced.
    std::string forceSingleLanguageCode;

    // The running edition: the instance's `project`, None when there is no
    // instance (no template).
    static Project CurrentProject();
    // True when `projects` holds the running edition.
    static bool Contains(const std::vector<Project>& projects, Project project);
    // "SKV3", "VR", "VRRingfall", "ProxyProject", "None"; "" for other values.
    static const char* ProjectName(Project project);
    // The edition of that name (as ProjectName gives it), or none.
    static std::optional<Project> ParseProject(std::string_view name);
    // The edition asked for at start (the program's --edition): when set,
    // every switch made from the template takes it in place of the
    // template's value.
    static std::optional<Project>& StartProject();

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override;
};

}  // namespace Caelix
