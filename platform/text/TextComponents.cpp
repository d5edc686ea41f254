/*
 * Binds each text component class to the name string it is registered under; the registry belongs
 * to the caller and nothing is kept here.
 */
#include "platform/text/TextComponents.h"
#include "platform/text/TextComponent.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/math/Color32.h"
#include "platform/text/BidiIsolate.h"
#include "platform/text/RightToLeftTextComponent.h"
#include "platform/text/TextContext.h"
#include <cmath>

namespace Plat {

void RegisterTextComponents(ComponentRegistry& registry)
{
    registry.Register<TextComponent>("Plat.TextComponent");
    registry.Register<RightToLeftTextComponent>("Plat.RightToLeftTextComponent");
}

}  // namespace Plat
