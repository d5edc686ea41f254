/*
 * Keeps a source's settings on the component and forwards them to a mixer voice taken when first
 * needed. Playback calls go through Voice(), which returns the cached index or, when the shared
 * device has changed, takes a new voice and replays the stored settings into it. Setters store
 * their value before asking for the voice, so a new voice starts with it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <vector>

namespace Plat {

namespace {

AudioSpectrum& Analyzer()
{
    static AudioSpectrum spectrum;
    return spectrum;
}

// All sources share this buffer, sized for the largest request, so its contents last only until
// the next spectrum call.
std::vector<float>& SpectrumInput()
{
    static std::vector<float> input(AudioSpectrum::MaxBins * 2);
    return input;
}

}  // namespace

AudioSource::~AudioSource() { OnDestroy(); }

void AudioSource::OnDestroy()
{
    // An index from an earlier device may belong to another source by now, so the voice is given
    // back only if the generation matches.
    if (voice_ >= 0 && AudioDevice::SharedIsOpen() && AudioDevice::SharedGeneration() == generation_) {
        AudioDevice::Shared().mixer().DestroyVoice(voice_);
    }
    voice_ = -1;
}

int AudioSource::Voice() const
{
    const std::uint64_t gen = AudioDevice::SharedIsOpen() ? AudioDevice::SharedGeneration() : 0;
    if (voice_ >= 0 && gen == generation_) return voice_;
    AudioMixer& m = AudioDevice::Shared().mixer();
    // Read after Shared(), so it describes the device the voice is made on. If no voice is free,
    // voice_ stays -1 and the next call tries again. Play state and position are not carried over
    // to a new voice.
    generation_ = AudioDevice::SharedGeneration();
    voice_ = m.CreateVoice();
    if (voice_ >= 0) {
        m.SetClip(voice_, clip_);
        m.SetLoop(voice_, loop_);
        m.SetVolume(voice_, volume_);
        m.SetPitch(voice_, pitch_);
        if (capture_) m.SetCapture(voice_, true);
    }
    return voice_;
}

void AudioSource::clip(AudioClipPtr value)
{
    clip_ = std::move(value);
    const int v = Voice();
    if (v >= 0) AudioDevice::Shared().mixer().SetClip(v, clip_);
}

void AudioSource::Play()
{
    const int v = Voice();
    if (v >= 0) AudioDevice::Shared().mixer().Play(v);
}

void AudioSource::Pause()
{
    const int v = Voice();
    if (v >= 0) AudioDevice::Shared().mixer().Pause(v);
}

void AudioSource::UnPause()
{
    const int v = Voice();
    if (v >= 0) AudioDevice::Shared().mixer().Unpause(v);
}

void AudioSource::Stop()
{
    const int v = Voice();
    if (v >= 0) AudioDevice::Shared().mixer().Stop(v);
}

bool AudioSource::isPlaying() const
{
    const int v = Voice();
    return v >= 0 && AudioDevice::Shared().mixer().IsPlaying(v);
}

float AudioSource::time() const
{
    const int v = Voice();
    return v >= 0 ? static_cast<float>(AudioDevice::Shared().mixer().Position(v)) : 0.0f;
}

void AudioSource::time(float seconds)
{
    const int v = Voice();
    if (v >= 0) AudioDevice::Shared().mixer().SetPosition(v, seconds);
}

void AudioSource::loop(bool value)
{
    loop_ = value;
    const int v = Voice();
    if (v >= 0) AudioDevice::Shared().mixer().SetLoop(v, value);
}

void AudioSource::volume(float value)
{
    // NaN fails the comparison and becomes 0, while std::clamp alone would let it through.
    volume_ = std::clamp(value > 0 ? value : 0.0f, 0.0f, 1.0f);
    const int v = Voice();
    if (v >= 0) AudioDevice::Shared().mixer().SetVolume(v, volume_);
}

void AudioSource::pitch(float value)
{
    pitch_ = std::clamp(value > 0 ? value : 0.0f, 0.0f, AudioMixer::MaxPitch);
    const int v = Voice();
    if (v >= 0) AudioDevice::Shared().mixer().SetPitch(v, pitch_);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale)
{
    const int v = Voice();
    if (v >= 0 && oneShot) AudioDevice::Shared().mixer().PlayOneShot(v, std::move(oneShot), volumeScale);
}

bool AudioSource::GetSpectrumData(float* samples, int bins, int channel, FFTWindow window)
{
    if (!samples || !AudioSpectrum::ValidBins(bins)) return false;
    const int v = Voice();
    AudioMixer* m = v >= 0 ? &AudioDevice::Shared().mixer() : nullptr;
    if (!capture_) {
        // Remembered so that Voice() turns capture on for later voices; the present one was made
        // before this and needs the call below.
        capture_ = true;
        if (m) m->SetCapture(v, true);
    }
    std::vector<float>& input = SpectrumInput();
    // The transform takes two samples per bin, so 8192 bins need 16384, exactly CaptureFrames.
    if (channel != 0 || !m || !m->ReadCapture(v, input.data(), 2 * bins)) {
        std::fill(samples, samples + bins, 0.0f);
        return true;
    }
    return Analyzer().Compute(input.data(), bins, window, samples);
}

}  // namespace Plat
