#include "engine/location/InputEnabler.h"

#include <algorithm>

namespace Caelix {

void InputEnabler::Enable(bool on, const void* caller) { EnableImpl(on, caller, nullptr); }

void InputEnabler::Enable(bool on, Plat::Object* caller) { EnableImpl(on, static_cast<const void*>(caller), caller); }

bool InputEnabler::HasCaller(const void* caller) const
{
    return std::any_of(callers.begin(), callers.end(), [caller](const Caller& c) { return c.key == caller; });
}

void InputEnabler::EnableImpl(bool on, const void* key, Plat::Object* object)
{
    if (key) {
        // An address of a destroyed caller may have been reused: forget the old entry.
        std::erase_if(callers, [key](const Caller& c) { return c.key == key && c.tracked && !c.object; });
        auto it = std::find_if(callers.begin(), callers.end(), [key](const Caller& c) { return c.key == key; });
        if (on && it == callers.end()) {
            Caller c;
            c.key = key;
            c.tracked = object != nullptr;
            if (object) c.object = Plat::Ref<Plat::Object>(object);
            callers.push_back(std::move(c));
        } else if (!on && it != callers.end()) {
            callers.erase(it);
        }
    }
    UpdateEnabled();
}

void InputEnabler::DropDestroyedCallers()
{
    std::erase_if(callers, [](const Caller& c) { return c.tracked && !c.object; });
    UpdateEnabled();
}

}  // namespace Caelix
