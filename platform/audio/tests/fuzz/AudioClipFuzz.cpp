// libFuzzer target: the input is read as a sound asset (WAVE or Ogg Vorbis
// headers); a WAVE that is accepted is then played through the mixer with
// a pitch, a loop and a seek. Checks memory safety and that a clip's
// fields stay in range.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    auto clip = Plat::AudioClip::FromEncoded("fuzz", std::move(bytes));
    if (!clip) return 0;
    if (clip->channels() < 1 || clip->channels() > 2 || clip->frequency() < Plat::AudioClip::MinRate ||
        clip->frequency() > Plat::AudioClip::MaxRate || clip->samples() < 0)
        std::abort();
    if (clip->kind() != Plat::AudioClip::Kind::Samples) return 0;
    Plat::AudioMixer m(48000);
    const int v = m.CreateVoice();
    m.SetClip(v, clip);
    m.SetLoop(v, size % 2 == 0);
    m.SetPitch(v, 0.5f + static_cast<float>(size % 7));
    m.Play(v);
    std::vector<float> out(512 * 2);
    m.Mix(out.data(), 512);
    m.SetPosition(v, clip->length() * 0.5);
    m.Mix(out.data(), 512);
    return 0;
}
