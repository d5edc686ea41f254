#pragma once
// Caelix::ViewAddons::ViewAddonsList: the view's list of its twenty add-ons
// in a fixed order: the four interaction modes (look, orbit, first person,
// move), then sixteen others. It prepares them once, switches them on and
// off through their scene objects, selects the interaction mode, and writes
// and reads the set of switched-on add-ons as text: their full type names in
// list order joined by "|". The list owns nothing.
//
// The references are set in the scene and all twenty are required; with one
// missing, Init logs which and the framework stays empty (every operation
// then does nothing). Add-ons of other subsystems are held by their base
// type. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Plat {
class FieldList;
}

namespace Caelix {
class View;
}

namespace Caelix::ViewAddons {

class ViewAddon;
class ViewInteract;
class ViewInteractLook;
class ViewInteractOrbit;
class ViewInteractFirstPerson;
class ViewInteractMove;
class AutoAmbient;
class BodyDrag;

class ViewAddonsList : public Plat::Behaviour {
public:
    // ---- Fields (set in the scene), in declaration order ------------------
    Plat::Ref<View> view;
    Plat::Ref<ViewInteractLook> interactLook;
    Plat::Ref<ViewInteractOrbit> interactOrbit;
    // The first-person mode (ViewInteractFirstPerson); held by its base so a
    // scene may still hold a stand-in there. See firstPerson().
    Plat::Ref<ViewInteract> interactFirstPerson;
    Plat::Ref<ViewInteract> interactMove;
    Plat::Ref<ViewAddon> bodiesEnabler;
    Plat::Ref<ViewAddon> dsoEnabler;
    Plat::Ref<ViewAddon> schematizer;
    Plat::Ref<ViewAddon> sphereGrid;
    Plat::Ref<ViewAddon> groundGrid;
    Plat::Ref<ViewAddon> positionLines;
    Plat::Ref<ViewAddon> screenTopics;
    Plat::Ref<ViewAddon> selectionBox;
    Plat::Ref<ViewAddon> searchPointer;
    Plat::Ref<ViewAddon> lensFlares;
    Plat::Ref<AutoAmbient> autoAmbient;
    Plat::Ref<ViewAddon> fastOptions;
    Plat::Ref<ViewAddon> pathLineVisibility;
    Plat::Ref<ViewAddon> bodyTopicsVisibility;
    Plat::Ref<ViewAddon> planetStructure;
    Plat::Ref<ViewAddon> bodyDrag;
    // The interaction modes, then the other add-ons.
    std::vector<ViewAddon*> all;
    std::vector<ViewAddon*> addons;
    std::vector<ViewInteract*> interacts;
    bool initDone = false;

    ViewAddonsList();
    ~ViewAddonsList() override;

    // Once: checks the references, fills the lists, prepares every member
    // with the view, then switches every member off.
    void Init();
    void DisableAll();
    void EnableAllAddons();
    // Every mode ends active exactly when it is `mode` (null: all off); a
    // mode that became active is reset at once.
    void SetInteract(ViewInteract* mode);
    void SetInteract(std::span<ViewInteract* const> modes);
    void ClearInteracts();
    std::string SerializeActiveAddons();
    // Empty text: every member off. Otherwise each member is on exactly when
    // its full type name is one of the "|"-separated pieces.
    void DeserializeActiveAddons(std::string_view text);

    // The first-person mode in its slot, or null when the slot is empty or
    // holds something else.
    ViewInteractFirstPerson* firstPerson() const;

    // The list whose view is `view` (the first such), or null.
    static ViewAddonsList* ForView(const View* view);

    static void Describe(Plat::FieldList& fields);

protected:
    // Prepares the list before the first frame when the view is set.
    void Start() override;

private:
    static void SetMemberActive(ViewAddon* member, bool active);
};

}  // namespace Caelix::ViewAddons
