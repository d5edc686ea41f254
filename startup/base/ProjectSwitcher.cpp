/*
 * Keeps the running edition as one value on the singleton and turns it to and from its name. An
 * edition stored through StartProject takes effect only when an instance awakes: Awake copies it
 * over the template's value, so storing one later leaves the live instance as it is.
 */
#include "startup/base/ProjectSwitcher.h"

#include "platform/core/FieldList.h"

#include <algorithm>

namespace Caelix {

ProjectSwitcher::Project ProjectSwitcher::CurrentProject()
{
    const ProjectSwitcher* s = Instance();
    return s ? s->project : Project::None;
}

bool ProjectSwitcher::Contains(const std::vector<Project>& projects, Project value)
{
    return std::find(projects.begin(), projects.end(), value) != projects.end();
}

const char* ProjectSwitcher::ProjectName(Project value)
{
    switch (value) {
    case Project::SKV3: return "SKV3";
    case Project::VR: return "VR";
    case Project::VRRingfall: return "VRRingfall";
    case Project::ProxyProject: return "ProxyProject";
    case Project::None: return "None";
    }
    return "";
}

std::optional<ProjectSwitcher::Project> ProjectSwitcher::ParseProject(std::string_view name)
{
    // Each name is compared with ProjectName, so parsing and naming cannot drift apart. Case
    // counts: "VR" matches, "vr" gives nullopt. An edition missing from this list would have a
    // name but could not be parsed.
    for (Project p : {Project::SKV3, Project::VR, Project::VRRingfall, Project::ProxyProject, Project::None}) {
        if (name == ProjectName(p)) return p;
    }
    return std::nullopt;
}

std::optional<ProjectSwitcher::Project>& ProjectSwitcher::StartProject()
{
    static std::optional<Project> project;
    return project;
}

void ProjectSwitcher::Awake()
{
    if (StartProject()) project = *StartProject();
}

void ProjectSwitcher::Describe(Plat::FieldList& f)
{
    // These names repeat the ones in ProjectName, so a new edition has to be added here too.
    f.Enum("project", &ProjectSwitcher::project,
           {{"SKV3", Project::SKV3},
            {"VR", Project::VR},
            {"VRRingfall", Project::VRRingfall},
            {"ProxyProject", Project::ProxyProject},
            {"None", Project::None}});
    f.Add("ExternalLinksEnabled", &ProjectSwitcher::ExternalLinksEnabled);
    f.Add("OculusEnabled", &ProjectSwitcher::OculusEnabled);
    f.Add("disableExit", &ProjectSwitcher::disableExit);
    f.Add("disableNewsScreen", &ProjectSwitcher::disableNewsScreen);
    f.Add("forceSingleLanguageCode", &ProjectSwitcher::forceSingleLanguageCode);
}

}  // namespace Caelix
