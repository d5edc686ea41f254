#pragma once
// Caelix::ViewAddons::ViewAddon: base of the plug-ins of the view. An add-on
// is a component on a scene object of its own; it is switched on and off by
// activating or deactivating that object. After Init it keeps `registered`
// in step with being active and enabled: Register subscribes its handlers to
// the view's frame events, Unregister removes them, so an add-on that is off
// costs nothing in the frame. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix {
class View;
}

namespace Caelix::ViewAddons {

class ViewAddon : public Plat::Behaviour {
public:
    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<View> view;
    bool initDone = false;
    bool registered = false;

    // ---- Virtual operations, in slot order --------------------------------
    // Once: stores the view, then RegisterCheck.
    virtual void Init(View& view);
    // The base versions only set and clear `registered`.
    virtual void Register();
    virtual void Unregister();

    // Nothing before Init; then Register when active and enabled and not
    // registered, Unregister when not and still registered.
    void RegisterCheck();

    // Namespace and class joined by dots ("Caelix.ViewAddons.AutoAmbient"):
    // the name in the active add-ons text. The base answers the registered
    // scene-file name of the dynamic type, else "Caelix.ViewAddons.ViewAddon".
    virtual std::string_view FullTypeName() const;

    static void Describe(Plat::FieldList& fields);

protected:
    // The enabled and disabled hooks: both RegisterCheck.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Caelix::ViewAddons
