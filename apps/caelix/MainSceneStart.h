#pragma once
// Caelix::Program::MainSceneStart: switches on the main scene's add-ons and
// its interaction mode once the engine has prepared the view's add-on list.
// This is the program's start-up choice until the settings and view presets
// make it: the add-ons of `enable` are switched on in order, then `interact`
// becomes the one active mode (the list's SetInteract, which resets it).
//
// After a restart in place (a restart snapshot is held) it leaves the
// add-ons and the mode as the snapshot restored them.
//
// Before the first frame step it starts the preload of the bodies'
// smallest texture packages (ControlSKV3AssetsPreloader).
//
// It runs before the first frame step and, while the list is not prepared
// yet, again in each frame until it is; then it switches itself off. A
// missing list logs "MainSceneStart: add-on list missing" once and does
// nothing. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix::ViewAddons {
class ViewAddon;
class ViewAddonsList;
class ViewInteract;
}  // namespace Caelix::ViewAddons

namespace Caelix::Program {

class MainSceneStart : public Plat::Behaviour {
public:
    Plat::Ref<ViewAddons::ViewAddonsList> addons;
    Plat::Ref<ViewAddons::ViewInteract> interact;
    std::vector<Plat::Ref<ViewAddons::ViewAddon>> enable;
    // Set once the add-ons and the mode have been switched on.
    bool done = false;

    // Switches on what the fields name when the list is prepared; true once
    // that has happened (now or before).
    bool TryApply();

    static void Describe(Plat::FieldList& fields);

protected:
    void Start() override;
    void Update() override;

private:
    bool missingLogged_ = false;
};

}  // namespace Caelix::Program
