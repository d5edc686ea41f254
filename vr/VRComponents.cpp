/*
 * Registers the stereo edition's components by their scene-file names and redirects the common
 * start-up scene to this edition's own. InstallVRStart does both: it fills the given registry,
 * then adds one scene-loaded handler that rewrites the target scene of the preloader it finds. The
 * handler acts on the common scene alone, so later scenes keep their own targets. IsVRStartScene
 * answers from the name and needs no prior installation.
 */
#include "vr/VRComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "startup/Preloader.h"
#include "vr/MouseScreenClick.h"
#include "vr/VRInteract.h"
#include "vr/VROptions.h"
#include "vr/VRRotation.h"
#include "vr/content/VRIntro.h"
#include "vr/content/VRPoints.h"
#include "vr/engine/VREngine.h"
#include "vr/engine/VRPreloader.h"
#include "vr/ui/VRPointerGraphics.h"
#include "vr/ui/VRUIBackground.h"
#include "vr/ui/VRUIBlackScreen.h"
#include "vr/ui/VRUIButton.h"
#include "vr/ui/VRUIControl.h"
#include "vr/ui/VRUIScreen_Popup.h"
#include "vr/ui/VRUIScreens.h"
#include "vr/ui/VRUITempVRStatus.h"

namespace Caelix::VR {

// Each string must stay as scene files spell it, whatever happens to the C++ name. Nested types
// are written with dots, and the aliases S and P shorten only the C++ side.
void RegisterVRComponents(Plat::ComponentRegistry& r)
{
    r.Register<CaelixVR::CaelixVR_Preloader>("CaelixVR.CaelixVR_Preloader");
    r.Register<CaelixVR::CaelixVR_Preloader::CaelixVR_AssetsPreloader>(
        "CaelixVR.CaelixVR_Preloader.CaelixVR_AssetsPreloader");
    r.Register<VREngine>("Caelix.VR.VREngine");
    r.Register<VROptions>("Caelix.VR.VROptions");
    r.Register<VRRotation>("Caelix.VR.VRRotation");
    r.Register<VRInteract>("Caelix.VR.VRInteract");
    r.Register<VRPoints>("Caelix.VR.VRPoints");
    r.Register<VRIntro>("Caelix.VR.VRIntro");
    r.Register<MouseScreenClick>("Caelix.VR.MouseScreenClick");
    r.Register<UI::VRUIControl>("Caelix.VR.UI.VRUIControl");
    r.Register<UI::VRUIBlackScreen>("Caelix.VR.UI.VRUIBlackScreen");
    r.Register<UI::VRUIBackground>("Caelix.VR.UI.VRUIBackground");
    r.Register<UI::VRUIButton>("Caelix.VR.UI.VRUIButton");
    r.Register<UI::VRPointerGraphics>("Caelix.VR.UI.VRPointerGraphics");
    r.Register<UI::VRUITempVRStatus>("Caelix.VR.UI.VRUITempVRStatus");
    namespace S = UI::Screens;
    r.Register<S::VRUIScreen_SelectMode>("Caelix.VR.UI.Screens.VRUIScreen_SelectMode");
    r.Register<S::VRUIScreen_ChooseVRInteractMode>("Caelix.VR.UI.Screens.VRUIScreen_ChooseVRInteractMode");
    r.Register<S::VRUIScreen_HelpVR>("Caelix.VR.UI.Screens.VRUIScreen_HelpVR");
    r.Register<S::VRUIScreen_HelpNonVR>("Caelix.VR.UI.Screens.VRUIScreen_HelpNonVR");
    r.Register<S::VRUIScreen_ControlsNonVR>("Caelix.VR.UI.Screens.VRUIScreen_ControlsNonVR");
    r.Register<S::VRUIScreen_VRPointerMenu>("Caelix.VR.UI.Screens.VRUIScreen_VRPointerMenu");
    r.Register<S::VRUIScreen_ViewSelect>("Caelix.VR.UI.Screens.VRUIScreen_ViewSelect");
    r.Register<S::VRUIScreen_About>("Caelix.VR.UI.Screens.VRUIScreen_About");
    r.Register<S::VRUIScreen_IntroLabel>("Caelix.VR.UI.Screens.VRUIScreen_IntroLabel");
    r.Register<S::VRUIScreen_LoadingLabel>("Caelix.VR.UI.Screens.VRUIScreen_LoadingLabel");
    r.Register<S::VRUIScreen_Popup>("Caelix.VR.UI.Screens.VRUIScreen_Popup");
    namespace P = S::Components::Popup;
    r.Register<P::ContentVRModeNotAvailable>("Caelix.VR.UI.Screens.Components.Popup.ContentVRModeNotAvailable");
    r.Register<P::ContentDeviceOrientationNotAvailable>(
        "Caelix.VR.UI.Screens.Components.Popup.ContentDeviceOrientationNotAvailable");
    r.Register<P::ContentDisableDeviceOrientation>(
        "Caelix.VR.UI.Screens.Components.Popup.ContentDisableDeviceOrientation");
    r.Register<P::ContentExitApp>("Caelix.VR.UI.Screens.Components.Popup.ContentExitApp");
    r.Register<P::ContentMessage>("Caelix.VR.UI.Screens.Components.Popup.ContentMessage");
}

void InstallVRStart(Plat::ComponentRegistry& registry)
{
    // Registration comes before the installed check, so a second registry still receives the
    // components.
    RegisterVRComponents(registry);
    // The flag belongs to the process, not to a registry. Without it a second call would add the
    // handler again, and each load of the common scene would run it twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The common start-up runs first (the edition's analytics, its quality,
    // the place, the packages); what it then reads is this edition's own
    // start-up scene. Its preloader asks for its scene after its first frame.
    Plat::SceneManager::sceneLoaded().Add([] {
        // The handler hears of other scene loads too. Without this test a preloader found in
        // another scene would be redirected as well, and this edition's start-up scene could be
        // pointed at itself.
        if (Plat::SceneManager::activeSceneName() != CommonStartSceneName) return;
        Caelix::Preloader* p = Plat::Scene::Current().FindObjectOfType<Caelix::Preloader>(true);
        if (!p) {
            // Without a preloader there is nothing to redirect; the error is logged and the loaded
            // scene is left as it is.
            Plat::Log::Error("CaelixVR_Preloader: the start-up scene has no preloader");
            return;
        }
        p->sceneName = CaelixVR::CaelixVR_Preloader::SceneName;
    });
}

bool IsVRStartScene(std::string_view sceneName)
{
    // Compares contents, not pointers, because one side is a string_view; the match is exact and
    // case-sensitive.
    return sceneName == CommonStartSceneName || sceneName == CaelixVR::CaelixVR_Preloader::SceneName;
}

}  // namespace Caelix::VR
