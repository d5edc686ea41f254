#pragma once
// Plat::AudioSource: a sound source on a scene object, playing one clip on
// a voice of the shared device's mixer (see AudioMixer for the threads):
// clip, play, pause, unpause, stop, is-playing, position in seconds, loop,
// volume 0..1, pitch (resampled, 0..4), one-shots over the source at a
// volume scale, and the spectrum of what it plays. The voice is taken on
// first use and given back when the component goes. Main thread only.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSpectrum.h"
#include "platform/core/Behaviour.h"

#include <cstdint>

namespace Plat {

class AudioMixer;

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops the source and puts it at the start.
    void clip(AudioClipPtr value);

    // Plays from the current position: the start after Stop, a clip change
    // or the end of a clip that does not loop; resumes a paused source.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;

    float time() const;
    void time(float seconds);
    bool loop() const { return loop_; }
    void loop(bool value);
    float volume() const { return volume_; }
    void volume(float value);
    float pitch() const { return pitch_; }
    void pitch(float value);

    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);

    // The spectrum of the source's output (see AudioSpectrum): bins is a
    // power of two 64..8192; only channel 0 is kept (other channels and the
    // first call, which starts the capture, read zeros). False for a bad size.
    bool GetSpectrumData(float* samples, int bins, int channel, FFTWindow window);

protected:
    void OnDestroy() override;

private:
    // The voice on the current shared device; -1 when none is free.
    int Voice() const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    mutable int voice_ = -1;
    mutable std::uint64_t generation_ = 0;
    bool capture_ = false;
};

}  // namespace Plat
