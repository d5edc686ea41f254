/*
 * Forwards the app's sound requests to the two players on the same object and merges their answers
 * into one. Either player may be missing: each call checks its pointers, and an absent player
 * counts as having no content and nothing left to load.
 */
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
    // Interface sounds without a package or a loader count as done, so a wait for loading does not
    // hang on them.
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
    // Progress is weighted by package size: sounds of size 1 at 1.0 and music of size 3 at 0.5
    // give (1.5 + 1) / 4 = 0.625. Without a sound size the plain mean is returned and totalSize
    // stays 0.
    if (a > 0) {
        totalSize = a + b;
        return (p2 * b + p1 * a) / (a + b);
    }
    return 0.5f * p1 + 0.5f * p2;
}

