#include "platform/audio/AudioDevice.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace Plat {

namespace {

// The sound library under SDL's ALSA driver writes its own lines to stderr
// (eight of them where there is no sound card) while a device is looked for.
// Its messages come here instead: while a device is being opened they are
// dropped, since the open's outcome is logged once (a device, or the dummy
// driver and why); once a device plays, they go to the log as warnings.
std::atomic<int>& OpeningCount()
{
    static std::atomic<int> count{0};
    return count;
}

__attribute__((format(printf, 5, 6))) void AlsaMessage(const char* file, int line, const char* function, int err,
                                                       const char* format, ...)
{
    (void)file;
    (void)line;
    if (OpeningCount().load() > 0) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (err != 0)
        Log::Warning("[Audio] ALSA: {}: {}: {}", function ? function : "", text, snd_strerror(err));
    else
        Log::Warning("[Audio] ALSA: {}: {}", function ? function : "", text);
}

// Marks a device opening for the span of a scope; installs the handler once.
struct OpeningDevice {
    OpeningDevice()
    {
        static std::once_flag once;
        std::call_once(once, [] { snd_lib_error_set_handler(&AlsaMessage); });
        ++OpeningCount();
    }
    ~OpeningDevice() { --OpeningCount(); }
    OpeningDevice(const OpeningDevice&) = delete;
    OpeningDevice& operator=(const OpeningDevice&) = delete;
};

std::unique_ptr<AudioDevice>& SharedSlot()
{
    static std::unique_ptr<AudioDevice> device;
    return device;
}

std::uint64_t& ClosedMixedFrames()
{
    static std::uint64_t frames = 0;
    return frames;
}

std::uint64_t& Generation()
{
    static std::uint64_t generation = 0;
    return generation;
}

}  // namespace

AudioDevice::AudioDevice(const AudioDeviceOptions& options)
{
    if (options.offline) {
        mixer_ = std::make_unique<AudioMixer>(options.rate);
        mixer_->SetOffline();
        return;
    }
    const OpeningDevice opening;
    std::string error;
    if (!TryOpen(options, error)) {
        // No sound device: the dummy driver takes the output, silently.
        const char* asked = SDL_getenv("SDL_AUDIODRIVER");
        if (!(asked && SDL_strcmp(asked, "dummy") == 0)) {
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            std::string second;
            if (TryOpen(options, second)) {
                Log::Warning("[Audio] No sound device ({}): playing to the dummy driver", error);
                SDL_ResetHint(SDL_HINT_AUDIODRIVER);
                return;
            }
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            error += "; dummy: " + second;
        }
        Log::Error("[Audio] No sound output ({}): sound is off", error);
        mixer_ = std::make_unique<AudioMixer>(options.rate);
        mixer_->SetOffline();
    }
}

bool AudioDevice::TryOpen(const AudioDeviceOptions& options, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = options.rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options.bufferFrames);
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The mixer must exist before the device calls it.
    mixer_ = std::make_unique<AudioMixer>(options.rate);
    if (options.paced) mixer_->SetPaced(true);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer_.reset();
        return false;
    }
    subsystem_ = true;
    rate_ = options.rate;
    bufferFrames_ = have.samples > 0 ? have.samples : options.bufferFrames;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

AudioDevice::~AudioDevice()
{
    if (device_ != 0) {
        mixer_->Release();
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        ClosedMixedFrames() = mixer_->mixedFrames();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint64_t AudioDevice::LastClosedMixedFrames() { return ClosedMixedFrames(); }

void AudioDevice::Callback(void* user, unsigned char* stream, int bytes)
{
    auto* self = static_cast<AudioDevice*>(user);
    self->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

AudioDevice& AudioDevice::Shared()
{
    auto& slot = SharedSlot();
    if (!slot) {
        slot = std::make_unique<AudioDevice>(AudioDeviceOptions{});
        ++Generation();
    }
    return *slot;
}

AudioDevice& AudioDevice::OpenShared(const AudioDeviceOptions& options)
{
    auto& slot = SharedSlot();
    slot.reset();
    slot = std::make_unique<AudioDevice>(options);
    ++Generation();
    return *slot;
}

void AudioDevice::CloseShared() { SharedSlot().reset(); }

bool AudioDevice::SharedIsOpen() { return SharedSlot() != nullptr; }

std::uint64_t AudioDevice::SharedGeneration() { return Generation(); }

}  // namespace Plat
