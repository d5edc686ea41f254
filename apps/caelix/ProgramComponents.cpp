#include "apps/caelix/ProgramComponents.h"

#include "platform/storage/PackedData.h"

#include "app/AppComponents.h"
#include "app/explore/ExploreComponents.h"
#include "apps/caelix/MainSceneStart.h"
#include "apps/caelix/PendingAddon.h"
#include "control/scene/ControlComponents.h"
#include "engine/BodyComponents.h"
#include "engine/EngineComponents.h"
#include "engine/location/LocationComponents.h"
#include "engine/satellites/SatellitesMaker.h"
#include "orbits/OrbitsComponents.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/gfx/GfxComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "platform/text/gfx/TextRenderer.h"
#include "render/RenderComponents.h"
#include "sky/StarsGroup.h"
#include "startup/StartupComponents.h"
#include "startup/audio/AudioManager.h"
#include "ui/base/BidixPlatformTexts.h"
#include "ui/base/UiBaseComponents.h"
#include "view_addons/overlays/LensFlares.h"
#include "view_addons/topics/ScreenTopicsAddon.h"
#include "view_addons/ViewAddonsComponents.h"

#include <string>
#include "engine/satellites/SatellitesComponents.h"
#include "platform/text/TextComponents.h"
#include "platform/text/gfx/TextGfxComponents.h"
#include "sky/SkyComponents.h"
#include "startup/audio/AudioComponents.h"
#include "platform/canvas/CanvasComponents.h"
#include "view_addons/topics/TopicsComponents.h"

namespace Caelix::Program {

void RegisterProgramComponents(Plat::ComponentRegistry& r)
{
    r.Register<PendingAddon>("Caelix.Program.PendingAddon");
    r.Register<MainSceneStart>("Caelix.Program.MainSceneStart");
}

void RegisterEverything(Plat::ComponentRegistry& r, Plat::TemplateRegistry& t)
{
    Plat::RegisterCoreComponents(r);
    Plat::RegisterGfxComponents(r);
    Plat::RegisterPhysicsComponents(r);
    Plat::RegisterTextComponents(r);
    Plat::RegisterTextGfxComponents(r);
    Plat::RegisterCanvasComponents(r);
    Plat::RegisterCanvasWidgets(r);
    RegisterUiBaseComponents(r);
    InstallBidixPlatformTexts();
    // The scene's labels and glows stay under the interface's panels.
    Plat::TextRenderer::coveredTest() = [](Plat::Vector2 p) { return Plat::Canvas::CoversPoint(p); };
    Plat::TextRenderer::coveredBoxTest() = [](Plat::Vector2 lo, Plat::Vector2 hi) {
        return Plat::Canvas::CoversBox(Plat::CanvasRect::MinMax(lo.x, lo.y, hi.x, hi.y));
    };
    ViewAddons::LensFlares::LensFlare::uiHitTest() = [](const Plat::Vector2& p) {
        return Plat::Canvas::CoversPoint(p);
    };
    RegisterUiBaseTemplates(t);
    RegisterOrbitsComponents(r);
    RegisterLocationComponents(r);
    RegisterLocationTemplates(t);
    CaelixControl::RegisterControlComponents(r);
    CaelixControl::RegisterControlTemplates(t);
    RegisterEngineComponents(r);
    RegisterBodyComponents(r);
    RegisterSatellitesComponents(r);
    // The drawn models replace the engine's plain ones of the same names.
    RegisterRenderComponents(r);
    Stars::RegisterSkyComponents(r);
    RegisterViewAddonsComponents(r);
    ViewAddons::ScreenTopics::RegisterScreenTopicsComponents(r);
    RegisterStartupComponents(r);
    RegisterStartupTemplates(t);
    RegisterStartupAudio(r, t);
    RegisterAppComponents(r);
    RegisterExploreComponents(r);
    RegisterProgramComponents(r);
}

bool LoadProgramTerms(std::string_view contentRoot)
{
    std::string folder(contentRoot);
    folder += "/terms";
    if (!Plat::Localization::Instance().LoadFolder(folder)) return false;
    // The encyclopedia's texts, a source of their own (English; the other
    // languages fall back to it).
    const bool encyclopedia = Plat::Localization::Instance().LoadFolder(folder + "/encyclopedia");
    // The calendar words of every language (from Unicode CLDR), made by the
    // build; the authored terms above come first.
    if (const auto calendar = Plat::PackedData::Resolve("Terms/languages.json"))
        Plat::Localization::Instance().LoadFolder(calendar->parent_path().string());
    // The object names of every language from the translation catalogues of
    // Debian's data packages, made by the build; below the authored terms.
    if (const auto names = Plat::PackedData::Resolve("ObjectNames/languages.json"))
        Plat::Localization::Instance().LoadFolder(names->parent_path().string());
    return encyclopedia;
}

}  // namespace Caelix::Program
