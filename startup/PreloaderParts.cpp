/*
 * Lays out the start-up progress bar and connects the asset preload to the sound service through
 * four callbacks, which look the service up when they run instead of holding a pointer to it.
 */
#include "startup/PreloaderParts.h"

#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/UIPreloaderBar.h"
#include "startup/audio/AudioManager.h"
#include "startup/base/ControlSKV3AssetsPreloader.h"
#include "ui/base/UIKit.h"

namespace Caelix::PreloaderAddons {

UIPreloaderBar* BuildLoaderBar(Plat::RectTransform& root)
{
    namespace Kit = Caelix::UI::Kit;
    Plat::RectTransform* bar = Kit::Panel(root, "LoaderBar");
    Kit::Place(bar, Kit::Anchor::Bottom, {0.0f, 140.0f}, {720.0f, 14.0f});
    Plat::RectTransform* filled = Kit::Panel(*bar, "Progress", Kit::Accent);
    // Both x anchors are 0, so the filled part starts with no width.
    filled->Set({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* component = bar->sceneObject().AddComponent<UIPreloaderBar>();
    component->progressRect = filled;
    component->enableAutoIncement = true;
    return component;
}

void HandAudioToAssetsPreloader(ControlSKV3AssetsPreloader& assets)
{
    // Callbacks that are already set stay as they are, and without the service's template none are
    // set.
    if (assets.audio.present() || !Plat::TemplateRegistry::Global().Has(AudioManager::singletonTemplate)) return;
    assets.audio.start = [] {
        if (AudioManager* a = AudioManager::Instance()) a->InitAndLoad();
    };
    assets.audio.hasContent = [] {
        AudioManager* a = AudioManager::InstanceIfExists();
        return a && a->hasContent();
    };
    // With no service the load counts as finished and its progress as 1, so the preload has
    // nothing to wait for.
    assets.audio.finished = [] {
        AudioManager* a = AudioManager::InstanceIfExists();
        return !a || a->loadFinished();
    };
    assets.audio.progress = [](float& size) {
        AudioManager* a = AudioManager::InstanceIfExists();
        return a ? a->GetLoadProgress(size) : 1.0f;
    };
}

}  // namespace Caelix::PreloaderAddons
