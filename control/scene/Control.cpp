#include "control/scene/Control.h"

#include "control/scene/DateControl.h"
#include "control/scene/GeoControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ViewConstruct.h"

namespace CaelixControl {

Control* Control::A = nullptr;

Control::Control() { A = this; }

Control::~Control()
{
    if (A == this) A = nullptr;
}

void Control::Awake()
{
    // Lines are drawn as geometry in the scene by the platform's drawing, so
    // there is no line mode to switch.
    ViewConstruct::ResetDefaults();
}

ViewConstruct* Control::GetViewFromID(std::string_view id)
{
    if (A == nullptr) return nullptr;
    for (const Plat::Ref<ViewConstruct>& view : A->views) {
        if (ViewConstruct* v = view.get(); v != nullptr && v->id == id) return v;
    }
    return nullptr;
}

}  // namespace CaelixControl
