/*
 * Makes the sound components known by name and prepares the two persistent templates from which
 * the audio singletons are built. Both templates go through one helper, whose factory creates an
 * object named after the template and lets a callback attach and wire the components.
 */
#include "startup/audio/AudioComponents.h"
#include "startup/audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/audio/AudioBundleLoader.h"
#include "startup/audio/AudioMusic.h"
#include "startup/audio/AudioSFX.h"

namespace {

template <class T, class SetUp>
void RegisterTemplate(Plat::TemplateRegistry& templates, SetUp setUp)
{
    // A template already registered under this name is kept; the factory here only fills a gap.
    if (templates.Has(T::singletonTemplate)) return;
    templates.RegisterFactory(
        T::singletonTemplate,
        [setUp](Plat::Scene& scene, Plat::SceneObject* parent) {
            Plat::SceneObject* o = scene.CreateObject(T::singletonTemplate, parent);
            setUp(*o);
            return o;
        },
        true);
}

}  // namespace

void RegisterStartupAudio(Plat::ComponentRegistry& registry, Plat::TemplateRegistry& templates)
{
    registry.Register<AudioBundleLoader>("AudioBundleLoader");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<AudioMusic>("AudioMusic");
    registry.Register<AudioSFX>("AudioSFX");
    registry.Register<AudioSFX::SoundControl>("AudioSFX.SoundControl");
    registry.Register<Plat::AudioSource>("Plat.AudioSource");
    RegisterTemplate<AudioBundleLoader>(templates, [](Plat::SceneObject& o) {
        // The default package list: the packages the sound converter wrote.
        o.AddComponent<AudioBundleLoader>()->LoadIndex();
    });
    // The players are added before the manager, so they are already on the object when the
    // manager's Awake looks for them, and the two assignments below give it the same pair.
    RegisterTemplate<AudioManager>(templates, [](Plat::SceneObject& o) {
        o.AddComponent<Plat::AudioSource>();
        auto* music = o.AddComponent<AudioMusic>();
        auto* sfx = o.AddComponent<AudioSFX>();
        auto* m = o.AddComponent<AudioManager>();
        m->music = music;
        m->sfx = sfx;
    });
}

