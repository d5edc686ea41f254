#include "apps/caelix/MainSceneStart.h"

#include "app/shell/SKV3Options.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "startup/base/ControlSKV3AssetsPreloader.h"
#include "view_addons/base/ViewAddon.h"
#include "view_addons/interact/ViewAddonsList.h"
#include "view_addons/interact/ViewInteract.h"

namespace Caelix::Program {

bool MainSceneStart::TryApply()
{
    if (done) return true;
    ViewAddons::ViewAddonsList* list = addons.get();
    if (!list) {
        if (!missingLogged_) Plat::Log::Error("MainSceneStart: add-on list missing");
        missingLogged_ = true;
        return false;
    }
    // The engine prepares the list while it sets up the view.
    if (!list->initDone) return false;
    // A scene restarted in place has its add-ons and mode from the snapshot.
    if (SKV3::SKV3Options::IsLoadAvalilable()) {
        done = true;
        return true;
    }
    for (const Plat::Ref<ViewAddons::ViewAddon>& a : enable) {
        if (ViewAddons::ViewAddon* addon = a.get()) addon->sceneObject().SetActive(true);
    }
    list->SetInteract(interact.get());
    done = true;
    return true;
}

void MainSceneStart::Start()
{
    // The bodies' smallest maps load now and stay, so a globe shows a map
    // from the first frame it is drawn.
    if (ControlSKV3AssetsPreloader* preloader = ControlSKV3AssetsPreloader::Instance()) preloader->Preload();
    if (TryApply() || missingLogged_) enabled(false);
}

void MainSceneStart::Update()
{
    if (TryApply() || missingLogged_) enabled(false);
}

void MainSceneStart::Describe(Plat::FieldList& f)
{
    f.Add("addons", &MainSceneStart::addons);
    f.Add("interact", &MainSceneStart::interact);
    f.Add("enable", &MainSceneStart::enable);
}

}  // namespace Caelix::Program
