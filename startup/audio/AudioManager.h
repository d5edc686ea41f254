#pragma once
// AudioManager: the single entry point of the app's sound. Its object
// carries the music player (AudioMusic, with the music's source) and the
// interface-sound player (AudioSFX); it starts their loading once, reports
// whether there is any sound content, whether loading has finished and how
// far it is, combines their mute switches, and enables both players when the
// application engine starts (before that packages load but nothing plays).
// One live instance, made from the persistent template "AudioManager" on
// first use and kept across scene loads. Main thread only.

#include "platform/core/Singleton.h"

class AudioMusic;
class AudioSFX;

namespace Plat {
class TemplateRegistry;
class ComponentRegistry;
}  // namespace Plat

class AudioManager : public Plat::Singleton<AudioManager> {
public:
    static constexpr const char* singletonTemplate = "AudioManager";

    AudioSFX* sfx = nullptr;
    AudioMusic* music = nullptr;
    bool initDone = false;

    void InitAndLoad();
    void SetEnabled();
    bool mute() const;
    void mute(bool value);
    bool hasContent() const;
    bool loadFinished() const;
    float GetLoadProgress(float& totalSize) const;
    float GetLoadProgress() const
    {
        float total = 0;
        return GetLoadProgress(total);
    }

protected:
    void Awake() override;
};

