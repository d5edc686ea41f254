#pragma once

#include <functional>
#include <string>

#include "control/frontend/ControlShellLink.h"
#include "control/frontend/ViewFind.h"
#include "platform/core/Behaviour.h"

namespace Plat {
class Scene;
class SceneObject;
}  // namespace Plat

namespace CaelixControl {

class ControlSKV3;

// The Control main scene's link to its services: the exit question, the
// selection hub (the selected body, constellation and star, selecting one,
// the find action), the night sky following a found object, the interface
// scaler (published for the scene's labels, its manual scale) and the base
// cameras. The exit question is the Popup back-stack entry with its prompt in
// the log: the back key closes it (one step back), Return confirms and the
// program quits. The popup screen, when the scene has one, shows the
// question with its Quit and Cancel buttons as it opens; while it shows
// another message (a question of a view, a loading notice) Return does not
// quit.
class ControlMainLink : public Plat::Behaviour, public ControlShellLink {
public:
    static constexpr const char* QuitLog = "ControlSKV3: quit";
    static constexpr const char* QuestionLog = "ControlSKV3: exit question open (Return quits, Escape stays)";

    Plat::Ref<ControlUI> ui;
    // The search screen's set-up for a view (filled by the search screens).
    std::function<void(const std::string& viewId, const std::string& bodyName)> searchView;

    void ShowExitQuestion(ControlUI& machine) override;
    // The sound services, when the program registered them: their content
    // loads (once a run) and both players are switched on, so the music
    // plays as the stored choice says and the audio screen's buttons act.
    void StartServices() override;
    void SetSearchView(const std::string& viewId, const std::string& bodyName) override
    {
        if (searchView) searchView(viewId, bodyName);
    }
    // The view chooser's page (filled by the view chooser).
    std::function<void(UIScreen, const std::string& bodyName)> viewSelect;
    void SetViewSelect(UIScreen screen, const std::string& bodyName) override
    {
        if (viewSelect) viewSelect(screen, bodyName);
    }
    // The planet menu's form (filled by the planet menu).
    std::function<void(PlanetMenuType)> showPlanetMenu;
    void ShowPlanetMenu(PlanetMenuType type) override
    {
        if (showPlanetMenu) showPlanetMenu(type);
    }
    // The options screen's page for an option screen, and the views'
    // switches back to their defaults (set by the options screens' builder).
    std::function<void(UIScreen)> optionsContentType;
    std::function<void()> resetViewOptions;

    void SetOptionsContentType(UIScreen screen) override
    {
        if (optionsContentType) optionsContentType(screen);
    }
    void ResetViewOptions() override
    {
        if (resetViewOptions) resetViewOptions();
    }
    // The intro, when the scene has one (its library fills these).
    std::function<bool(std::function<void()>)> runIntro;
    std::function<void()> finishIntro;
    bool RunIntro(std::function<void()> onEnd) override { return runIntro ? runIntro(std::move(onEnd)) : false; }
    void FinishIntro() override
    {
        if (finishIntro) finishIntro();
    }

    std::optional<SelectedBody> GetSelectedBody() override;
    std::optional<FindTarget> SelectedBodyTarget() override;
    std::optional<FindTarget> SelectedConstellationTarget() override;
    std::optional<FindTarget> SelectedStarTarget() override;
    void Select(const FindTarget& target) override;
    void SetFindAction(std::function<void(const FindTarget&)> action, const void* owner) override;
    void ClearFindAction(const void* owner) override;
    void FollowInNightsky(ViewConstruct& view, const FindTarget& target) override;
    void FindInView(ViewConstruct& view, const FindTarget& target) override { FindInControlView(view, target); }
    void PublishCanvasScaler(bool publish) override;
    std::optional<float> GetUIManualScale() override;
    void SetUIManualScale(float scale) override;
    void DeactivateBaseCameras() override;

protected:
    void Update() override;

private:
    const void* findOwner_ = nullptr;
};

// Adds the front end's shell to a built Control scene: the screen state
// machine, the application controller and the main link, with the six views
// the scene has (plain views stand in for those it lacks). Returns the
// controller.
ControlSKV3* BuildControlShell(Plat::Scene& scene);

}  // namespace CaelixControl
