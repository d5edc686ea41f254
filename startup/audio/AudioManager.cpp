#include "startup/audio/AudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "startup/audio/AudioBundleLoader.h"
#include "startup/audio/AudioMusic.h"
#include "startup/audio/AudioSFX.h"

void AudioManager::Awake()
{
    if (!sfx) sfx = gameObject().GetComponent<AudioSFX>();
    if (!music) music = gameObject().GetComponent<AudioMusic>();
}

void AudioManager::InitAndLoad()
{
    if (initDone) return;
    initDone = true;
    if (sfx) sfx->InitAndLoad();
    if (music) music->InitAndLoadFirst();
}

void AudioManager::SetEnabled()
{
    if (music) music->SetEnabled();
    if (sfx) sfx->SetEnabled();
}

bool AudioManager::mute() const { return sfx && music && sfx->mute() && music->mute(); }

void AudioManager::mute(bool value)
{
    if (sfx) sfx->mute(value);
    if (music) music->mute(value);
}

bool AudioManager::hasContent() const { return (music && music->hasContent()) || (sfx && sfx->hasContent()); }

bool AudioManager::loadFinished() const
{
    const bool sfxDone = !sfx || !sfx->bundleSource || !sfx->bundleSource->loader || sfx->bundleSource->loader->finished();
    return sfxDone && (!music || music->loadFinished());
}

float AudioManager::GetLoadProgress(float& totalSize) const
{
    totalSize = 0;
    const bool hasMusic = music && music->hasContent();
    const bool hasSfx = sfx && sfx->hasContent();
    if (!hasMusic && !hasSfx) return 1.0f;
    if (hasMusic && !hasSfx) return music->GetLoadProgress(totalSize);
    if (!hasMusic) return sfx->GetLoadProgress(totalSize);
    float a = 0, b = 0;
    const float p1 = sfx->GetLoadProgress(a);
    const float p2 = music->GetLoadProgress(b);
    if (a > 0) {
        totalSize = a + b;
        return (p2 * b + p1 * a) / (a + b);
    }
    return 0.5f * p1 + 0.5f * p2;
}

namespace {

template <class T, class SetUp>
void RegisterTemplate(Plat::TemplateRegistry& templates, SetUp setUp)
{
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
    RegisterTemplate<AudioManager>(templates, [](Plat::SceneObject& o) {
        o.AddComponent<Plat::AudioSource>();
        auto* music = o.AddComponent<AudioMusic>();
        auto* sfx = o.AddComponent<AudioSFX>();
        auto* m = o.AddComponent<AudioManager>();
        m->music = music;
        m->sfx = sfx;
    });
}
