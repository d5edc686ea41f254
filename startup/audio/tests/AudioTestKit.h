#pragma once
// Helpers of the sound-service tests: WAVE tones, sound packages written
// into a temporary packed-data root, a test world with the sound services,
// and onset counting on captured output.

#include "platform/audio/AudioDevice.h"
#include "platform/storage/ContentPackage.h"
#include "platform/storage/PackedData.h"
#include "startup/audio/AudioBundleLoader.h"
#include "startup/audio/AudioManager.h"
#include "startup/audio/AudioMusic.h"
#include "startup/audio/AudioSFX.h"
#include "startup/base/StartupBaseComponents.h"
#include "testing/TestFiles.h"
#include "testing/TestHost.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <thread>
#include <vector>
#include "startup/audio/AudioComponents.h"

namespace AudioTestKit {

// A 16-bit mono WAVE of a sine (hz 0: silence).
inline std::vector<std::uint8_t> Wave(double seconds, double hz, double amplitude = 0.5, int rate = 8000)
{
    const auto n = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    u32(36 + 2 * n);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(2 * n);
    for (std::uint32_t i = 0; i < n; ++i) {
        const double v = amplitude * std::sin(2 * std::numbers::pi * hz * i / rate);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
    }
    return b;
}

struct Clip {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

inline std::vector<std::uint8_t> Package(const std::vector<Clip>& clips)
{
    Plat::ContentPackageWriter w;
    for (const Clip& c : clips) w.Add(c.name, Plat::PackageAssetType::Sound, c.name + ".wav", c.bytes);
    return w.ToBytes();
}

// The sound services in a fresh test world over a temporary packed-data
// root, on an offline mixer unless a test opens the device itself.
class World {
public:
    explicit World(bool offline = true)
    {
        Plat::PackedData::SetRoot(folder.path());
        Caelix::RegisterStartupBaseComponents(host.registry());
        Caelix::RegisterStartupBaseTemplates(host.templates());
        RegisterStartupAudio(host.registry(), host.templates());
        if (offline) {
            Plat::AudioDeviceOptions o;
            o.offline = true;
            Plat::AudioDevice::OpenShared(o);
        }
    }
    ~World()
    {
        host.scene().DestroyAll(false);
        Plat::AudioDevice::CloseShared();
        Plat::PackedData::SetRoot({});
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Writes a package and registers it (in call order).
    void AddMusic(const std::string& file, const std::vector<Clip>& clips)
    {
        Plat::Testing::WriteFile(folder.path() / "Music" / file, Package(clips));
        AudioBundleLoader::Instance()->AddSource(AudioBundleLoader::AudioBundleSource::Type::Music, "Music/" + file,
                                                 1000000);
    }
    void AddMusicTone(const std::string& baseName, double seconds, double hz = 440)
    {
        AddMusic(baseName + ".bundle", {{baseName, Wave(seconds, hz)}});
    }
    void AddSfx(const std::vector<Clip>& clips)
    {
        Plat::Testing::WriteFile(folder.path() / "SFX/interface_sounds.bundle", Package(clips));
        AudioBundleLoader::Instance()->AddSource(AudioBundleLoader::AudioBundleSource::Type::SFX,
                                                 "SFX/interface_sounds.bundle", 500000);
    }
    AudioManager* Manager() { return AudioManager::Instance(); }
    // Steps frames until done() holds (package workers finish between
    // frames), at most 10 s of wall time.
    template <class F>
    bool StepUntil(F done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            host.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    Plat::Testing::TempFolder folder{"caelix-audio"};
    Plat::Testing::TestHost host;
};

// Level of channel 0 over [from, to) seconds of interleaved stereo.
inline double Rms(const std::vector<float>& pcm, double from, double to, int rate = 48000)
{
    const auto a = static_cast<std::size_t>(from * rate), b = static_cast<std::size_t>(to * rate);
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = a; i < b && 2 * i < pcm.size(); ++i, ++n) sum += pcm[2 * i] * pcm[2 * i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// Times (s) where the level over 10 ms windows rises above threshold after
// having been below it.
inline std::vector<double> Onsets(const std::vector<float>& pcm, double threshold = 0.05, int rate = 48000)
{
    std::vector<double> out;
    bool above = false;
    const double w = 0.01;
    for (double t = 0; 2 * static_cast<std::size_t>((t + w) * rate) <= pcm.size(); t += w) {
        const bool now = Rms(pcm, t, t + w, rate) > threshold;
        if (now && !above) out.push_back(t);
        above = now;
    }
    return out;
}

}  // namespace AudioTestKit
