#pragma once
// Plat::AudioDevice: the sound output through SDL (stereo float, 48 kHz by
// default, SDL converting to what the hardware takes) with our mixer on
// SDL's audio thread. One shared device, opened on first use. Without a
// sound device (a server, CI) it falls back to SDL's dummy driver with one
// logged line and the app runs on silently; when not even that opens, the
// mixer runs offline (commands only change its state).
//
// Tests open it with SDL's disk driver (SDL_AUDIODRIVER=disk, the file in
// SDL_DISKAUDIOFILE) in paced mode, where the mixer produces only the
// frames the test grants, so captures advance faster than real time and
// exactly in the test's steps. Main thread only.

#include "platform/audio/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Plat {

struct AudioDeviceOptions {
    int rate = 48000;
    int bufferFrames = 1024;
    bool paced = false;
    // No SDL at all: the mixer keeps the commanded state only (tests of
    // the players' logic).
    bool offline = false;
};

class AudioDevice {
public:
    explicit AudioDevice(const AudioDeviceOptions& options);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The shared device, opened with the default options on first use.
    static AudioDevice& Shared();
    // Closes the shared device (if open) and opens it anew (tests).
    static AudioDevice& OpenShared(const AudioDeviceOptions& options);
    // Closes the shared device; the next Shared() opens it again.
    static void CloseShared();
    static bool SharedIsOpen();
    // Counts the shared device's openings, so that voices of a closed one
    // are not used on the next.
    static std::uint64_t SharedGeneration();
    // The frames the mixer of the device last closed produced, counted once
    // its audio thread had stopped (0 before any closed). What a device
    // wrote beyond them came from the driver itself: the silence it plays
    // while the device opens paused.
    static std::uint64_t LastClosedMixedFrames();

    AudioMixer& mixer() { return *mixer_; }
    // The SDL driver in use ("alsa", "pulseaudio", "dummy", "disk", ...);
    // empty when offline.
    const std::string& driver() const { return driver_; }
    int rate() const { return rate_; }
    int bufferFrames() const { return bufferFrames_; }
    bool open() const { return device_ != 0; }

private:
    bool TryOpen(const AudioDeviceOptions& options, std::string& error);
    static void Callback(void* user, unsigned char* stream, int bytes);

    std::unique_ptr<AudioMixer> mixer_;
    std::uint32_t device_ = 0;
    bool subsystem_ = false;
    std::string driver_;
    int rate_ = 48000;
    int bufferFrames_ = 1024;
};

}  // namespace Plat
