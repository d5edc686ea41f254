/*
 * Makes the TextRenderer component known to the registry that the caller passes in.
 */
#include "platform/text/gfx/TextGfxComponents.h"
#include "platform/text/gfx/TextRenderer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Shader.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/text/TextContext.h"
#include "platform/text/gfx/TextMeshBuilder.h"
#include <algorithm>
#include <cmath>

namespace Plat {

// The registered name is a separate string, so renaming the C++ class does not change it.
void RegisterTextGfxComponents(ComponentRegistry& registry) { registry.Register<TextRenderer>("Plat.TextRenderer"); }

}  // namespace Plat
