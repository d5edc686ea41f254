#include "platform/audio/AudioDiskCapture.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace Plat {

AudioDiskCapture::AudioDiskCapture(std::filesystem::path file, int rate, int bufferFrames)
    : file_(std::move(file)), rate_(rate), buffer_(bufferFrames)
{
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", file_.string().c_str(), 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    AudioDeviceOptions o;
    o.rate = rate;
    o.bufferFrames = bufferFrames;
    o.paced = true;
    AudioDevice& d = AudioDevice::OpenShared(o);
    ok_ = d.open() && d.driver() == "disk";
    buffer_ = d.bufferFrames();
    unsetenv("SDL_AUDIODRIVER");
    if (!ok_) Log::Error("[Audio] The disk driver did not open");
}

AudioDiskCapture::~AudioDiskCapture()
{
    if (!finished_) Finish();
}

void AudioDiskCapture::Step() { Advance(static_cast<double>(buffer_) / rate_); }

void AudioDiskCapture::Advance(double seconds)
{
    if (!ok_ || !(seconds > 0)) return;
    AudioMixer& m = AudioDevice::Shared().mixer();
    grantedSeconds_ += seconds;
    const auto total = static_cast<std::uint64_t>(std::llround(grantedSeconds_ * rate_));
    m.Grant(total - target_);
    target_ = total;
    const std::uint64_t whole = total / static_cast<std::uint64_t>(buffer_) * static_cast<std::uint64_t>(buffer_);
    while (m.mixedFrames() < whole) std::this_thread::yield();
}

double AudioDiskCapture::seconds() const { return static_cast<double>(target_) / rate_; }

std::vector<float> AudioDiskCapture::Finish()
{
    finished_ = true;
    AudioDevice::CloseShared();
    std::vector<float> out;
    if (!ok_) return out;
    FILE* f = std::fopen(file_.string().c_str(), "rb");
    if (!f) return out;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    out.resize(static_cast<std::size_t>(size > 0 ? size : 0) / sizeof(float));
    const std::size_t got = std::fread(out.data(), sizeof(float), out.size(), f);
    out.resize(got);
    std::fclose(f);
    // The driver writes silence of its own while the device opens paused,
    // as much as the machine lets it run before the device starts (more on
    // a loaded machine): the file's frames beyond the mixer's ones come
    // first, and are not part of the capture.
    const std::uint64_t fileFrames = out.size() / 2;
    const std::uint64_t mixed = AudioDevice::LastClosedMixedFrames();
    const std::size_t lead = fileFrames > mixed ? static_cast<std::size_t>(fileFrames - mixed) * 2 : 0;
    if (lead > 0) out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(lead));
    // Keep the granted frames only: the device may have written one buffer
    // ahead (the one it was waiting to be allowed to make).
    const std::size_t keep = static_cast<std::size_t>(target_) * 2;
    if (out.size() > keep) out.resize(keep);
    return out;
}

}  // namespace Plat
