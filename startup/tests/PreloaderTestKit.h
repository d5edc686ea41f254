#pragma once
// What the start-up scene's tests share: the registration of every
// component the start-up scene and its test main scenes use, and the
// program's start-up scene with another main scene and extra fields.

#include "engine/EngineComponents.h"
#include "engine/location/LocationComponents.h"
#include "orbits/OrbitsComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/gfx/GfxComponents.h"
#include "platform/canvas/Canvas.h"
#include "render/base/CubeSphereSource.h"
#include "startup/StartupComponents.h"
#include "ui/base/UiBaseComponents.h"

#include <fstream>
#include <iterator>
#include <string>

namespace Caelix::PreloaderTestKit {

inline void RegisterAll()
{
    Plat::RegisterCanvasComponents(Plat::ComponentRegistry::Global());
    Plat::RegisterGfxComponents(Plat::ComponentRegistry::Global());
    // The program registers it with the body renderer.
    Plat::ComponentRegistry::Global().Register<CubeSphereSource>("CubeSphereSource");
    RegisterEngineComponents(Plat::ComponentRegistry::Global());
    RegisterOrbitsComponents(Plat::ComponentRegistry::Global());
    RegisterLocationComponents(Plat::ComponentRegistry::Global());
    RegisterLocationTemplates(Plat::TemplateRegistry::Global(), "caelix.test");
    RegisterUiBaseComponents(Plat::ComponentRegistry::Global());
    RegisterUiBaseTemplates(Plat::TemplateRegistry::Global());
    RegisterStartupComponents(Plat::ComponentRegistry::Global());
    RegisterStartupTemplates(Plat::TemplateRegistry::Global());
}

// The program's start-up scene whose preloader opens mainName; extraFields
// ("\"name\": value, ...") are added to the preloader's fields. Empty when
// the scene file is not as expected.
inline std::string StartScene(const std::string& mainName, const std::string& extraFields = {})
{
    std::ifstream in(std::string(CAELIX_SOURCE_DIR) + "/content/scenes/EnginePreloader.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "\"sceneName\": \"main\"";
    const auto at = text.find(from);
    if (at == std::string::npos) return {};
    std::string to = "\"sceneName\": \"" + mainName + "\"";
    if (!extraFields.empty()) to += ", " + extraFields;
    text.replace(at, from.size(), to);
    return text;
}

}  // namespace Caelix::PreloaderTestKit
