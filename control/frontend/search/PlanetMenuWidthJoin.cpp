#include "control/frontend/search/PlanetMenuWidthJoin.h"

#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/frontend/search/ControlUI_PlanetViewMenu.h"
#include "control/views/ViewPlanetStructure.h"
#include "control/views/ViewPlanetSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"

namespace CaelixControl {

namespace {

// On the menu's object: after the frame's updates (the menu measures
// itself in its own) the views get the menu's share when it changed.
class PlanetMenuWidthFollower : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_PlanetViewMenu> menu;
    Plat::Ref<ViewPlanetSystem> planetSystem;
    Plat::Ref<ViewPlanetSystem> planetStructure;

protected:
    void LateUpdate() override
    {
        const ControlUI_PlanetViewMenu* m = menu.get();
        Give(m ? m->sceneWidthPercent : 1.0f);
    }
    void OnDisable() override { Give(1.0f); }

private:
    void Give(float share)
    {
        // A share outside (0, 1] would frame the body off the screen.
        if (!(share > 0.0f) || share > 1.0f) share = 1.0f;
        for (ViewPlanetSystem* v : {planetSystem.get(), planetStructure.get()})
            if (v && v->widthPercent != share) v->widthPercent = share;
    }
};

}  // namespace

bool JoinPlanetMenuWidth(ControlSKV3& controller)
{
    ControlUI* ui = controller.ui.get();
    Plat::SceneObject* panel =
        ui ? ui->panels[static_cast<std::size_t>(ControlUI::Panel::PlanetMenu)].get() : nullptr;
    ControlUI_PlanetViewMenu* menu = panel ? panel->GetComponent<ControlUI_PlanetViewMenu>() : nullptr;
    auto* system = dynamic_cast<ViewPlanetSystem*>(controller.view_planetSystem.get());
    auto* structure = dynamic_cast<ViewPlanetSystem*>(controller.view_planetStructure.get());
    if (!menu || (!system && !structure)) return false;
    auto* follower = panel->AddComponent<PlanetMenuWidthFollower>();
    follower->menu = menu;
    follower->planetSystem = system;
    follower->planetStructure = structure;
    return true;
}

}  // namespace CaelixControl
